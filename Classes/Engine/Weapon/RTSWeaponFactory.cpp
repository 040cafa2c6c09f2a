/*
 * Builds weapons together with their models and attaches them to units according to the weapon ids
 * of the unit's type.
 */
#include "Engine/Weapon/RTSWeaponFactory.h"

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/RTSWeapon.h"
#include "Engine/Weapon/RTSWeaponModel.h"

namespace Quarvel {

namespace {
RTSWeaponFactory* instance = nullptr;
}

RTSWeaponFactory* RTSWeaponFactory::shared() {
    if (!instance) instance = new RTSWeaponFactory();
    return instance;
}

void RTSWeaponFactory::purge() {
    delete instance;
    instance = nullptr;
}

IRTSWeapon* RTSWeaponFactory::createWeapon(IRTSUnit* unit, const std::string& weaponId) {
    RTSWeapon* weapon = new RTSWeapon(unit);
    // The weapon takes ownership of the new model and deletes it with itself.
    weapon->setModel(new RTSWeaponModel(weaponId));
    return weapon;
}

void RTSWeaponFactory::createWeapons(IRTSUnit* unit) {
    if (!unit || !unit->getModel() || !unit->getModel()->getConfig()) return;
    const RTSConfig::RTSCfgUnit* type = unit->getModel()->getConfig();
    // A single weapon is set as the current one without entering the weapon list. With several,
    // the first is in both places, and with no ids the loop below does nothing.
    if (type->weapons_size() == 1) {
        unit->setWeapon(createWeapon(unit, type->weapons(0)));
        return;
    }
    for (int i = 0; i < type->weapons_size(); ++i) {
        IRTSWeapon* weapon = createWeapon(unit, type->weapons(i));
        unit->addWeapon(weapon);
        if (i == 0) unit->setWeapon(weapon);
    }
}

} // namespace Quarvel
