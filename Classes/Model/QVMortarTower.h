#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// The mortar tower.
class QVMortarTower : public QVBuildingTower {
public:
    explicit QVMortarTower(QVData* record) : QVBuildingTower(record) { type_ = 53; }
};

} // namespace Quarvel
