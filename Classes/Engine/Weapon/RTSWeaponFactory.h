#pragma once

#include <string>

namespace Quarvel {

class IRTSUnit;
class IRTSWeapon;

// Gives units their weapons from the weapon ids of their type.
class RTSWeaponFactory {
public:
    static RTSWeaponFactory* shared();   // created on first use
    static void purge();

    // A new weapon for the unit; an empty or unknown id gives one whose model has no
    // definition.
    IRTSWeapon* createWeapon(IRTSUnit* unit, const std::string& weaponId);
    // One id: the unit's weapon. Several: each in the unit's weapon list, in order, the
    // first also the current one.
    void createWeapons(IRTSUnit* unit);

private:
    RTSWeaponFactory() = default;
};

} // namespace Quarvel
