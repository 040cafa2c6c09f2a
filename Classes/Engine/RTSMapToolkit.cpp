/*
 * Keeps one shared marker node, a translucent red square, that joins the game layer the first time
 * it is moved while a layer exists. The static pointer owns a reference of its own, and the layer
 * holds another while the marker is shown.
 */
#include "Engine/RTSMapToolkit.h"

#include <climits>

#include "Foundation/IQVGameLayer.h"
#include "Platform/Draw/LayerColor.h"

namespace Quarvel {

namespace {
RTSMapToolkit* instance = nullptr;
}

RTSMapToolkit* RTSMapToolkit::shared() {
    if (!instance) {
        instance = platform::createAutoreleased<RTSMapToolkit>();
        // Without this reference the autorelease pool would free the marker and leave the static
        // pointer dangling.
        instance->retain();
    }
    return instance;
}

void RTSMapToolkit::purge() {
    if (!instance) return;
    // Detached first, because the parent's reference would otherwise keep the marker on screen
    // after the pointer is cleared.
    instance->removeFromParent();
    platform::releaseAndNull(instance);
}

bool RTSMapToolkit::init() {
    platform::LayerColor* marker = platform::LayerColor::create(platform::Color4B(255, 0, 0, 128), 10, 10);
    if (!marker) return false;
    marker->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    // Makes the position refer to the square's centre, so the marker sits centred on the point.
    marker->setIgnoreAnchorPointForPosition(false);
    addChild(marker);
    return true;
}

void RTSMapToolkit::moveTo(const platform::Vec2& point) {
    setPosition(point);
    IQVGameLayer* layer = IQVGameLayer::shared();
    // A node that has a parent must not be added again. With no layer yet, only the position is
    // kept, and a later call adds the marker.
    if (!isRunning() && layer && !getParent()) layer->addChild(this, INT_MAX);
}

} // namespace Quarvel
