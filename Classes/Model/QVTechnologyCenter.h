#pragma once

#include "Model/QVTrainingCamp.h"

namespace Quarvel {

// The technology centre: researches the units' levels.
class QVTechnologyCenter : public QVTrainingCamp {
public:
    explicit QVTechnologyCenter(QVData* record) : QVTrainingCamp(record) { type_ = 57; }
};

} // namespace Quarvel
