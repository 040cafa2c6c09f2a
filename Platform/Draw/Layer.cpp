/*
 * Gives a new layer its anchor and the window size that the shared Director reports when init
 * runs.
 */
#include "Platform/Draw/Layer.h"

#include "Platform/Scene/Director.h"

namespace platform {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace platform
