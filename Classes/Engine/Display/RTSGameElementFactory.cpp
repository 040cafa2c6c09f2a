/*
 * Builds the icons shown above a unit and the selection ring below it from frames of the texture
 * controller. Icons are found by kind in a table filled once by the constructor, while the ring is
 * scaled from the unit's radius and type. The factory keeps none of the sprites it returns.
 */
#include "Engine/Display/RTSGameElementFactory.h"

#include "Foundation/RTSDirector.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Sprite.h"

namespace Quarvel {

namespace {
RTSGameElementFactory* instance = nullptr;

constexpr const char* kSelectedFrame = "selected_128.png";
constexpr float kSmallestRing = 20;      // the ring of the smallest units
constexpr int kFlatOnTheGround = 90;     // aerial-view angle that lays a sprite down
}

RTSGameElementFactory* RTSGameElementFactory::shared() {
    if (!instance) instance = new RTSGameElementFactory();
    return instance;
}

void RTSGameElementFactory::purge() {
    delete instance;
    instance = nullptr;
}

RTSGameElementFactory::RTSGameElementFactory() {
    headerFrames_ = {
        {QV_ENGINE_UNIT_HEADER_ICON_METAL, "collectMetal.png"},
        {QV_ENGINE_UNIT_HEADER_ICON_OIL, "collectOil.png"},
        {QV_ENGINE_UNIT_HEADER_ICON_URANIUM, "collectUranium.png"},
        {QV_ENGINE_UNIT_HEADER_ICON_NONE, ""},
        {QV_ENGINE_UNIT_HEADER_ICON_LOW_POWER, "icon_low_power.png"},
    };
}

platform::Sprite* RTSGameElementFactory::getUnitHeaderIcon(int kind) {
    auto it = headerFrames_.find(kind);
    // An empty name marks a kind that is meant to have no picture; like an unknown kind it gives
    // null without a log entry.
    if (it == headerFrames_.end() || it->second.empty()) return nullptr;
    platform::Sprite* sprite = QVTextureController::shared()->createSpriteWiteFrameName(it->second);
    if (!sprite) {
        platform::log("RTSGameElementFactory: no sprite frame %s", it->second.c_str());
        return nullptr;
    }
    // The anchor is the middle of the lower edge, so icons of different heights stand on the same
    // point.
    sprite->setAnchorPoint(platform::Vec2(0.5f, 0));
    sprite->setIgnoreAnchorPointForPosition(false);
    return sprite;
}

platform::Sprite* RTSGameElementFactory::getUnitFooterIcon(int kind, IRTSUnit* unit) {
    if (kind != QV_ENGINE_UNIT_FOOTER_ICON_SELECTED || !unit || !unit->getModel()) return nullptr;
    platform::Sprite* sprite = QVTextureController::shared()->createSpriteWiteFrameName(kSelectedFrame);
    if (!sprite) {
        platform::log("RTSGameElementFactory: no sprite frame %s", kSelectedFrame);
        return nullptr;
    }
    const float width = sprite->getContentSize().width;
    IRTSUnitModel* model = unit->getModel();
    float s = model->getConfig() ? static_cast<float>(model->getConfig()->radius()) : 0;
    // The minimum is applied before the extra for wide wings: type 310 with a radius of 12 gets 20
    // + 50 = 70. A unit without a type record starts from 0 and so gets the smallest ring.
    if (s < kSmallestRing) s = kSmallestRing;
    // The two aircraft with wide wings get a wider ring.
    if (model->getType() == "310") s += 50;
    else if (model->getType() == "314") s += 30;
    // Scales the picture's width to s: 128 wide and s of 64 give 0.5. X and Z share the factor and
    // Y is left alone; a width of 0 would mean a division by zero.
    if (width > 0) {
        sprite->setScaleX(s / width);
        sprite->setScaleZ(s / width);
    }
    RTSDirector::getInstance()->setAerialView(sprite, kFlatOnTheGround);
    return sprite;
}

} // namespace Quarvel
