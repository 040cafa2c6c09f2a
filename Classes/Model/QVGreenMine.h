#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// The green mine of the social-network build, filled by friends' gifts.
class QVGreenMine : public QVBuilding {
public:
    explicit QVGreenMine(QVData* record) : QVBuilding(record) { type_ = 48; }
};

} // namespace Quarvel
