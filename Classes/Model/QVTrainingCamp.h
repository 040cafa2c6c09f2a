#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// A building that runs research.
class QVTrainingCamp : public QVBuilding {
public:
    explicit QVTrainingCamp(QVData* record) : QVBuilding(record) {}
};

} // namespace Quarvel
