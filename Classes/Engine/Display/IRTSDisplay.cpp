#include "Engine/Display/IRTSDisplay.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Display/RTSSprite.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"

namespace Quarvel {

namespace {
constexpr int kFlightHeight = 300;   // air units are drawn this high above their ground point
}

IRTSDisplay::~IRTSDisplay() {
    dettach();
    platform::releaseAndNull(sprite);   // a drawing given while not attached
}

void IRTSDisplay::dettach() {
    if (!attached) return;
    if (sprite) {
        sprite->removeFromParent();
        platform::releaseAndNull(sprite);
    }
    attached = false;
}

void IRTSDisplay::setConfig(const RTSConfig::RTSCfgDisplay* record) {
    config = record;
    item = record ? QVConfigs::shared()->getItem(std::atoi(record->displayid().c_str())) : nullptr;
    if (displayState.empty()) displayState = "static";
    if (!item) return;
    sizeX = item->sizeX;
    sizeY = item->sizeY;
    if (unit && unit->isAir()) flightHeight = kFlightHeight;
    const QVItem::STATE_DATA* state = item->getState(displayState);
    if (!state || state->frames.empty()) return;
    int highest = 0;
    for (const QVItem::FRAME_DATA& frame : state->frames) {
        const int h = static_cast<int>(std::trunc(state->frameH * 0.5 + frame.height * 0.5 - state->offsetY));
        if (h > highest) highest = h;
    }
    height = highest;
    // A state without frame sizes has no shape to take a ratio of.
    if (state->frameW <= 0 || state->frameH <= 0) {
        aspectRatio = 0;
        return;
    }
    aspectRatio = static_cast<float>(state->frameW) / static_cast<float>(state->frameH);
    if (aspectRatio < 1) aspectRatio = 1 / aspectRatio;
}

void IRTSDisplay::setDisplaySprite(RTSSprite* drawing) {
    platform::assignRetained(sprite, drawing);
}

platform::Rect IRTSDisplay::getRect() const {
    return sprite ? sprite->getBoundingBox() : platform::Rect();
}

void IRTSDisplay::setPosition3D(const platform::Vec3& position) {
    if (sprite) sprite->setPosition3D(position);
}

} // namespace Quarvel
