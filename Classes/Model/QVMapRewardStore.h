#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The store of the world map's rewards, opened from the base.
class QVMapRewardStore : public QVBuilding {
public:
    explicit QVMapRewardStore(QVData* record) : QVBuilding(record) { type_ = 60; }
};

} // namespace Quarvel
