#pragma once

#include "Model/QVBuilding.h"

namespace Quarvel {

// A building that trains units.
class QVWeaponFactory : public QVBuilding {
public:
    explicit QVWeaponFactory(QVData* record) : QVBuilding(record) {}
};

} // namespace Quarvel
