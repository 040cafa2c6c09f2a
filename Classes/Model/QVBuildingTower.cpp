#include "Model/QVBuildingTower.h"

#include "Foundation/QVGlobals.h"
#include "Foundation/QVRandom.h"

namespace Quarvel {

QVBuildingTower::QVBuildingTower(QVData* record) : QVBuilding(record) {
    idleTurnCountdown_ = QVGlobals::shared()->random->nextInt(10, 30);
}

void QVBuildingTower::resetTick() {
    IRTSUnit::resetTick();
}

} // namespace Quarvel
