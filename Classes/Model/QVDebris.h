#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// Debris on the base (trees, rocks, wrecks); keeps the type of its record.
class QVDebris : public QVBuilding {
public:
    explicit QVDebris(QVData* record) : QVBuilding(record) {}
};

} // namespace Quarvel
