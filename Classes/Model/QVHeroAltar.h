#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The hero altar, where heroes are drawn and kept.
class QVHeroAltar : public QVBuilding {
public:
    explicit QVHeroAltar(QVData* record) : QVBuilding(record) { type_ = 44; }
};

} // namespace Quarvel
