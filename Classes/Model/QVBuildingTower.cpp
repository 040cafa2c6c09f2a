/*
 * Gives a tower its idle turn delay and a low-power icon.
 */
#include "Model/QVBuildingTower.h"

#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"
#include "Game/QVGameWorld.h"

namespace Quarvel {

QVBuildingTower::QVBuildingTower(QVData* record) : QVBuilding(record) {
    idleTurnCountdown_ = QVGlobals::shared()->random->nextInt(10, 30);
}

BUILDING::STATE_ICON QVBuildingTower::getStateIcon() {
    // The trap check comes first, so a trap shows no icon even with the power ratio below 1.
    if (model_ && model_->isTrap()) return BUILDING::STATE_ICON_NONE;
    if (QVGameWorld::shared()->getPowerRatio() < 1) return BUILDING::STATE_ICON_LOW_POWER;
    return QVBuilding::getStateIcon();
}

void QVBuildingTower::resetTick() {
    IRTSUnit::resetTick();
}

} // namespace Quarvel
