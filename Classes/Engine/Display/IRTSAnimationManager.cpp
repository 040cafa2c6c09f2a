/*
 * Shows effect sprites on a unit and keeps them at its position. The sprites come from the shared
 * effects, are retained in a map by id and hang under one holder node made on the first add.
 * updateAnimation() moves the holder and, separately, the sprites' particle systems to the unit's
 * point, so it has to be called whenever the unit moves.
 */
#include "Engine/Display/IRTSAnimationManager.h"

#include <cstdlib>

#include "Engine/Display/IRTSDisplay.h"
#include "Foundation/RTSSprite.h"
#include "Engine/Effect/RTSEffects.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Platform/Draw/Layer.h"
#include "Platform/Draw/ParticleSystem.h"
#include "Engine/Display/RTSBattleLayers.h"

namespace Quarvel {

namespace {
constexpr double kRadiusOfFullSize = 50;   // an effect is drawn for a unit of this radius
constexpr float kRaiseByHeight = 0.2f;     // effects sit a fifth of the way up the unit
}

IRTSAnimationManager::~IRTSAnimationManager() {
    removeAnimations();
}

void IRTSAnimationManager::addAnimation(const std::string& id, IRTSUnit* unit) {
    // An id already in the map is left alone, so a state applied twice neither restarts its
    // picture nor retains it twice.
    if (animations.count(id) || !unit || !unit->getModel()) return;
    if (!animationHolder) {
        animationHolder = platform::Node::create();
        // This reference keeps the holder alive even when there is no game layer to add it to;
        // removeAnimations() gives it back.
        animationHolder->retain();
        IQVGameLayer* gameLayer = battleGameLayer();
        if (gameLayer) gameLayer->getUpperBuildingEffectLayer()->addChild(animationHolder);
    }
    RTSSprite* sprite = RTSEffects::shared()->getEffect(std::atoi(id.c_str()), -1, -1);
    if (!sprite) return;
    const RTSConfig::RTSCfgUnit* type = unit->getModel()->getConfig();
    // A radius of 25 gives half size and 100 gives double; a unit without a type record gets scale
    // 0.
    const float s = static_cast<float>((type ? type->radius() : 0) / kRadiusOfFullSize);
    const float raise = kRaiseByHeight * (unit->getDisplay() ? unit->getDisplay()->getHeight() : 0);
    if (platform::Node* body = sprite->getBody()) {
        body->setScale(s);
        body->setPositionY(body->getPositionY() + raise);
    }
    // The sprite may still hang under another parent and has to leave it before the holder can
    // take it.
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
    animationHolder->addChild(sprite);
    for (platform::ParticleSystem* system : sprite->getParticles()) {
        system->setScale(s);
        system->setPositionY(system->getPositionY() + raise);
    }
    sprite->retain();   // the pool may be emptied before the unit goes
    animations[id] = sprite;
    updateAnimation(unit);
}

void IRTSAnimationManager::updateAnimation(IRTSUnit* unit) {
    if (animations.empty() || !unit || !unit->getModel()) return;
    const platform::Vec3& p = unit->getModel()->getPosition3D();
    if (animationHolder) animationHolder->setPosition3D(p);
    for (const auto& entry : animations) {
        for (platform::ParticleSystem* system : entry.second->getParticles()) system->setPosition3D(p);
    }
}

void IRTSAnimationManager::hide(RTSSprite* sprite) {
    sprite->setVisible(false);
    // Back in the pool it must not go on showing over this unit when it is taken again.
    if (animationHolder && sprite->getParent() == animationHolder) sprite->removeFromParentAndCleanup(false);
    // Balances the retain in addAnimation(). The sprite may be gone after this, so the caller must
    // drop its map entry.
    sprite->release();
}

void IRTSAnimationManager::removeAnimation(const std::string& id) {
    auto it = animations.find(id);
    if (it == animations.end()) return;
    hide(it->second);
    animations.erase(it);
}

void IRTSAnimationManager::removeAnimations() {
    for (const auto& entry : animations) hide(entry.second);
    animations.clear();
    // With the holder dropped as well, a later addAnimation() makes a new one in the game layer of
    // that time.
    if (animationHolder) {
        animationHolder->removeFromParent();
        platform::releaseAndNull(animationHolder);
    }
}

} // namespace Quarvel
