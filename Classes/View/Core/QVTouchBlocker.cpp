/*
 * Builds the black shade on the first entry into the scene and keeps it as a child, so later
 * entries reuse it and just take the window's size again.
 */
#include "View/Core/QVTouchBlocker.h"

#include "Platform/Draw/LayerColor.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"

namespace Quarvel {

QVTouchBlocker* QVTouchBlocker::create() {
    // The new layer is autoreleased, so a caller must add it to a parent or retain it to keep it.
    return platform::createAutoreleased<QVTouchBlocker>();
}

void QVTouchBlocker::onEnter() {
    platform::Layer::onEnter();
    const platform::Size& win = platform::Director::shared().getWinSize();
    if (!shade_) {
        // Black at 160 of 255: the game shows dimmed behind the dialog.
        shade_ = platform::LayerColor::create(platform::Color4B(0, 0, 0, 160), win.width, win.height);
        addChild(shade_);
    }
    setContentSize(win);
}

void QVTouchBlocker::onExit() {
    platform::Layer::onExit();
    if (listener_) {
        platform::TouchDispatcher::shared().removeEventListener(listener_);
        listener_ = nullptr;
    }
}

} // namespace Quarvel
