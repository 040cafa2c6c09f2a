/*
 * Stacks the visible children of an inner container; nodes go into that container, and
 * updateLayout() must run after each change.
 */
#include "Engine/UI/RTSHeaderInfoUI.h"

namespace Quarvel {

RTSHeaderInfoUI* RTSHeaderInfoUI::create() {
    return platform::createAutoreleased<RTSHeaderInfoUI>();
}

bool RTSHeaderInfoUI::init() {
    setAnchorPoint(platform::Vec2(0.5f, 0));
    setIgnoreAnchorPointForPosition(false);
    container = platform::Node::create();
    container->setIgnoreAnchorPointForPosition(false);
    container->setPosition(platform::Vec2(0, 0));
    addChild(container);
    return true;
}

void RTSHeaderInfoUI::updateLayout() {
    if (!container) return;
    float total = 0;
    float y = 0;
    // With spacing 1 and visible heights of 10 and 20 the children get y -11 and -32; hidden ones
    // take no room.
    for (platform::Node* child : container->getChildren()) {
        if (!child->isVisible()) continue;
        const float h = child->getContentSize().height;
        total += h;
        if (spacing != 0) y -= static_cast<float>(spacing);
        y -= h;
        child->setPosition(platform::Vec2(0, y));
    }
    container->setPositionY(total);
}

} // namespace Quarvel
