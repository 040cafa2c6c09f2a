#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The watch tower: how far the player sees on the world map.
class QVWatchTower : public QVBuilding {
public:
    explicit QVWatchTower(QVData* record) : QVBuilding(record) { type_ = 11; }
};

} // namespace Quarvel
