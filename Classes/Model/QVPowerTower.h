#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// A power tower (two kinds, 58 and 59); keeps the type of its record.
class QVPowerTower : public QVBuildingTower {
public:
    explicit QVPowerTower(QVData* record) : QVBuildingTower(record) {}
};

} // namespace Quarvel
