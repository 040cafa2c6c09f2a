#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// The machine-gun tower.
class QVMachineGunThrower : public QVBuildingTower {
public:
    explicit QVMachineGunThrower(QVData* record) : QVBuildingTower(record) { type_ = 54; }
};

} // namespace Quarvel
