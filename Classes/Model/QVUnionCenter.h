#pragma once

#include "Game/QVBuilding.h"

namespace Quarvel {

// The alliance centre.
class QVUnionCenter : public QVBuilding {
public:
    explicit QVUnionCenter(QVData* record) : QVBuilding(record) { type_ = 28; }
};

} // namespace Quarvel
