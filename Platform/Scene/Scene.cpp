/*
 * Builds a root node whose size is the director's window size at the moment init() runs.
 */
#include "Platform/Scene/Scene.h"

#include "Platform/Scene/Director.h"

namespace platform {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace platform
