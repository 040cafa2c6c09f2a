/*
 * Chooses the icon shown over metal, oil and uranium factories, and makes a metal factory's drone
 * follow when the factory is moved. Each getStateIcon yields nothing while a build or upgrade
 * countdown runs, compares the stored amount with the capacity in build mode, and otherwise falls
 * back to the icon of QVResourceFactory. Metal and oil share one helper with a separate full icon,
 * while uranium has a single icon.
 */
#include <cmath>

#include "Engine/Move/IRTSMove.h"
#include "Engine/State/RTSStateMachine.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Game/QVModeManager.h"
#include "Model/QVMetalFactory.h"
#include "Model/QVOilFactory.h"
#include "Model/QVUraniumFactory.h"

namespace Quarvel {

namespace {
// The icon of a metal or oil factory: full, worth collecting (above 1 %), or none.
BUILDING::STATE_ICON fillIcon(QVResourceFactory* factory, BUILDING::STATE_ICON some, BUILDING::STATE_ICON full) {
    if (factory->getCountdownBuild() + factory->getCountdownUpgrade() > 0) return BUILDING::STATE_ICON_NONE;
    if (QVModeManager::shared()->isBuildMode()) {
        const int stored = factory->getStored();
        const int capacity = factory->getCapacity();
        // Full is tested first because a full store also passes the 1 % test. With a capacity of
        // 1000, 10 stored gives no icon, 11 the collect icon and 1000 the full one.
        if (stored >= capacity) return full;
        if (stored > capacity * 0.01) return some;
    }
    return BUILDING::STATE_ICON_NONE;
}

// The drone walks to the factory's front from wherever it stood.
constexpr float kDroneOffsetX = 30;
constexpr float kDroneOffsetY = 210;
constexpr int kUnitStateMove = 1;
} // namespace

QVMetalFactory::QVMetalFactory(QVData* record) : QVResourceFactory(record) {
    type_ = 1;
    kind_ = 0;
    collectSound_ = "snd_metal";
    // Inside the constructor this call resolves to this class's own getStateIcon, not to an
    // override in a subclass.
    if (getStateIcon() == BUILDING::STATE_ICON_METAL_FULL) producing_ = false;
}

BUILDING::STATE_ICON QVMetalFactory::getStateIcon() {
    const BUILDING::STATE_ICON icon = fillIcon(this, BUILDING::STATE_ICON_METAL, BUILDING::STATE_ICON_METAL_FULL);
    // The helper returns NONE both for a running countdown and for too little stored, so the
    // countdown is tested again: only the second case may show the base class's icon.
    if (icon != BUILDING::STATE_ICON_NONE || getCountdownBuild() + getCountdownUpgrade() > 0) return icon;
    return QVResourceFactory::getStateIcon();
}

void QVMetalFactory::placed(bool moved) {
    QVResourceFactory::placed(moved);
    if (!moved) return;
    IRTSUnit* drone = RTSUnitManager::shared()->getUnitByContainer(id_);
    if (!drone) return;
    // The drone lets go of its target in the move model and in the weapon before it enters the
    // move state; mover, model and weapon may each be missing.
    if (IRTSMove* mover = drone->getMover()) {
        if (mover->getModel()) mover->getModel()->setTarget(nullptr);
        mover->moveTo(platform::Vec2(hitPosition_.x + kDroneOffsetX, hitPosition_.y + kDroneOffsetY), true);
    }
    if (IRTSWeapon* weapon = drone->getWeapon()) weapon->targetGone(false);
    RTSStateMachine::shared()->changeState(drone, kUnitStateMove, true);
}

BUILDING::STATE_ICON QVOilFactory::getStateIcon() {
    const BUILDING::STATE_ICON icon = fillIcon(this, BUILDING::STATE_ICON_OIL, BUILDING::STATE_ICON_OIL_FULL);
    if (icon != BUILDING::STATE_ICON_NONE || getCountdownBuild() + getCountdownUpgrade() > 0) return icon;
    return QVResourceFactory::getStateIcon();
}

BUILDING::STATE_ICON QVUraniumFactory::getStateIcon() {
    if (getCountdownBuild() + getCountdownUpgrade() > 0) return BUILDING::STATE_ICON_NONE;
    if (QVModeManager::shared()->isBuildMode()) {
        // Levels count from 1 and the capacity entries from 0, so level 3 reads entry 2.
        const int capacity = item_ ? item_->get("capacity", static_cast<int>(getLevel()) - 1) : 0;
        if (getStored() > capacity * 0.01) return BUILDING::STATE_ICON_URANIUM;
    }
    return QVResourceFactory::getStateIcon();
}

} // namespace Quarvel
