/*
 * Guides the player by holding one prompt target for the screens to poll and by drawing pulsing
 * markers on the ground. Each script line with parameters is read through RTSTriggerActionParams,
 * whose letters give the expected types in order, and acts only if that succeeds. Both marker
 * actions end in addRect, which hangs a sprite on the air layer and lists it with RTSTriggersBiz,
 * and the clearing action empties that list.
 */
#include "Engine/Triggers/RTSTriggerPromptActions.h"

#include "Foundation/RTSDirector.h"
#include "Engine/Triggers/RTSTriggerActionParams.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/UI/RTSUIPrompt.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVTextureController.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/ActionInterval.h"
#include "Platform/Scene/ActionMotion.h"
#include "Platform/Scene/ActionRepeat.h"
#include "config.pb.h"

namespace Quarvel {

namespace {
// Made by the first shared() and deleted by purge(), so a pointer kept across purge() dangles; the
// next shared() starts again with target 0.
RTSTriggerActionPromptUI* promptInstance = nullptr;
constexpr RTS_PROMPT_UI kBlock = 10000;
}

RTSTriggerActionPromptUI* RTSTriggerActionPromptUI::shared() {
    if (!promptInstance) promptInstance = new RTSTriggerActionPromptUI();
    return promptInstance;
}

void RTSTriggerActionPromptUI::purge() {
    delete promptInstance;
    promptInstance = nullptr;
}

// Leaves the pointer on screen as it is; setCurrentTarget(0, ...) is the call that also hides it.
void RTSTriggerActionPromptUI::clear() {
    target_ = 0;
    data_.clear();
}

void RTSTriggerActionPromptUI::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("PromptUI", member, "it");
    if (params.isValid()) setCurrentTarget(params.integer(0), params.text(1));
}

void RTSTriggerActionPromptUI::setCurrentTarget(RTS_PROMPT_UI target, const std::string& data) {
    target_ = target;
    data_ = data;
    if (target == 0) RTSUIPrompt::shared()->hide();
}

bool RTSTriggerActionPromptUI::isPrompt(RTS_PROMPT_UI kind) const {
    // Without this test, a kind below 10000 would match "no target", as its block runs from 0 to
    // 9999.
    if (target_ == 0) return false;
    // Kind 20005 gives block 20000, so targets 20000 to 29999 match. The 64-bit type keeps the
    // upper bound from overflowing for kinds near the int32 limit.
    const int64_t block = static_cast<int64_t>(kind) - kind % kBlock;
    return block <= target_ && target_ <= block + kBlock - 1;
}

void RTSTriggerActionPromptRect::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("PromptRect", member, "iii");
    if (params.isValid()) {
        addRect(platform::Vec2(static_cast<float>(params.integer(0)), static_cast<float>(params.integer(1))),
                static_cast<float>(params.integer(2)));
    }
}

void RTSTriggerActionPromptRect::addRect(const platform::Vec2& point, float size) {
    IQVGameLayer* layer = IQVGameLayer::shared();
    if (!layer || !layer->getAirLayer()) {
        RTSTriggerActionParams::logSkipped("PromptRect", "no game layer to draw on");
        return;
    }
    platform::Sprite* sprite = QVTextureController::shared()->createSpriteWiteFrameName(kMarkerFrame);
    if (!sprite) {
        RTSTriggerActionParams::logSkipped("PromptRect", std::string("no sprite frame \"") + kMarkerFrame + "\"");
        return;
    }
    RTSDirector::getInstance()->setAerialView(sprite, RTSDirector::NO_ANGLE);
    // Size 64 is scale 1. Size 128 gives s = 2, drawn 2 by 1.2 and growing to 2.4 by 1.44.
    const float s = size / 64;
    sprite->setScale(s, s * 0.6f);
    // The point's y becomes the z of the scene; the height stays 0.
    sprite->setPosition3D(platform::Vec3(point.x, 0, point.y));
    layer->getAirLayer()->addChild(sprite);
    const float grownX = static_cast<float>(1.2 * static_cast<double>(s));
    const float grownY = static_cast<float>(1.2 * static_cast<double>(s) * 0.6);
    platform::Sprite* target = sprite;
    // Each round first restores opacity and scale, because the one-second fade and growth leave
    // the sprite invisible and enlarged; without the reset only the first pulse would show.
    sprite->runAction(platform::RepeatForever::create(platform::Sequence::create({
        platform::CallFunc::create([target, s] {
            target->setOpacity(255);
            target->setScale(s, s * 0.6f);
        }),
        platform::Spawn::create({platform::FadeOut::create(1.0f), platform::ScaleTo::create(1.0f, grownX, grownY)}),
    })));
    // Listing the sprite is what lets "PromptRectClear" find it later.
    RTSTriggersBiz::shared()->addPromptRect(sprite);
}

void RTSTriggerActionPromptRectByUnitType::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    const RTSTriggerActionParams params("PromptRectByUnitType", member, "t");
    if (!params.isValid()) return;
    // A copy: drawing never changes the list, but the walk should not depend on it.
    const std::vector<IRTSUnit*> units = RTSUnitManager::shared()->getUnits();
    for (IRTSUnit* unit : units) {
        IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
        if (!model || model->getType() != params.text(0)) continue;
        const RTSConfig::RTSCfgUnit* config = model->getConfig();
        // Without a config the size is 0, so the marker is listed but has no extent. A structure
        // of radius 2 gets 60, a scale of about 0.94.
        float size = config ? static_cast<float>(config->radius()) : 0;
        if (unit->isStructure()) size *= 30;
        // The position is read once, so the marker stays put when the unit moves on.
        RTSTriggerActionPromptRect::shared()->addRect(model->getPosition(), size);
    }
}

void RTSTriggerActionPromptRectClear::runAction(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member) return;
    RTSTriggersBiz::shared()->clearPromptRect();
}

} // namespace Quarvel
