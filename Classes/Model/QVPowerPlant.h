#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The power plant: its output feeds the base's power balance.
class QVPowerPlant : public QVBuilding {
public:
    explicit QVPowerPlant(QVData* record) : QVBuilding(record) { type_ = 6; }
};

} // namespace Quarvel
