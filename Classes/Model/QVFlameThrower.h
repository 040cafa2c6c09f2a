#pragma once

#include "Game/QVBuildingTower.h"

namespace Quarvel {

// The flame thrower.
class QVFlameThrower : public QVBuildingTower {
public:
    explicit QVFlameThrower(QVData* record) : QVBuildingTower(record) { type_ = 55; }
};

} // namespace Quarvel
