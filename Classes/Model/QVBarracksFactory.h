#pragma once

#include "Model/QVWeaponFactory.h"

namespace Quarvel {

// The barracks: trains the army and lines up its units.
class QVBarracksFactory : public QVWeaponFactory {
public:
    explicit QVBarracksFactory(QVData* record) : QVWeaponFactory(record) { type_ = 56; }
};

} // namespace Quarvel
