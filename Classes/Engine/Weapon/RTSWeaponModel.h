#pragma once

#include <string>

#include "Engine/Weapon/IRTSWeaponModel.h"

namespace Quarvel {

// The model of a weapon built from its definition's id: the definition and its ranges
// and rates; an unknown id gives a model without definition.
class RTSWeaponModel : public IRTSWeaponModel {
public:
    explicit RTSWeaponModel(const std::string& weaponId);
};

} // namespace Quarvel
