/*
 * Runs a one-shot trap on the tower's weapon. Outside build mode tick() seeks a target, glows when
 * one is in range, counts down and fires; exploded_ then sends later ticks to the plain tower
 * tick. The countdown and that flag are the only state kept between ticks.
 */
#include "Model/QVMineNormal.h"

#include "Engine/Effect/QVEffects.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Game/QVModeManager.h"
#include "Platform/Scene/Node.h"
#include "Foundation/QVMovieClip.h"

namespace Quarvel {

namespace {
constexpr int kBlastEffect = 725;
constexpr double kGlowSeconds = 2;
// Ticks from finding a target to the blast.
constexpr int kBlastTicks = 2;
}

void QVMineNormal::attach() {
    QVBuildingTower::attach();
    if (!QVModeManager::shared()->isBuildMode() && displayNode_) displayNode_->setVisible(false);
}

void QVMineNormal::update() {
    if (!attached_) return;
    QVBuilding::update(0, nullptr);
    if (auto* clip = dynamic_cast<QVMovieClip*>(getAnimLayer())) {
        if (clip->getAnimFrameCount() > 1) clip->gotoAndStop(exploded_ ? 0 : 1);
    }
}

void QVMineNormal::tick(float dt) {
    IRTSWeapon* weapon = getWeapon();
    if (QVModeManager::shared()->isBuildMode() || exploded_ || !weapon) {
        QVBuildingTower::tick(dt);
        return;
    }
    const platform::Vec2 ground = displayNode_ ? platform::Vec2(displayNode_->getPosition3D().x, displayNode_->getPosition3D().z)
                                               : displayPosition_;
    weapon->findTarget(false);
    // The zero countdown in this test keeps a lit mine from glowing again and restarting its
    // count.
    if (weapon->getModel() && weapon->getModel()->getTarget() && blastCountdown_ == 0 && weapon->isTargetInAttackRange()) {
        QVEffects::shared()->spawn(glowEffect(), ground, kGlowSeconds, -1, -1);
        blastCountdown_ = kBlastTicks;
        return;
    }
    // Found on tick 10, the count is 2; tick 11 makes it 1, tick 12 fires. It runs on even if the
    // target leaves.
    if (blastCountdown_ > 0 && --blastCountdown_ == 0) {
        weapon->fire();
        // Set before update(), which picks the picture from it.
        exploded_ = true;
        QVEffects::shared()->spawn(kBlastEffect, ground, 0, 1, -1);
        update();
        if (displayNode_) displayNode_->setVisible(false);
    }
}

} // namespace Quarvel
