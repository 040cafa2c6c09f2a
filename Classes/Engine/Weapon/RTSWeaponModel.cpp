/*
 * Copies a weapon's ranges, rates and projectile count out of the shared configuration once, at
 * construction.
 */
#include "Engine/Weapon/RTSWeaponModel.h"

#include "Foundation/RTSConfiguration.h"

namespace Quarvel {

RTSWeaponModel::RTSWeaponModel(const std::string& weaponId) {
    if (weaponId.empty()) return;
    config = RTSConfiguration::shared()->getWeapon(weaponId);
    // Without a definition the numbers stay as the base class left them.
    if (!config) return;
    maxRange = config->maxrange();
    minRange = config->minrange();
    rate = config->rate();
    projectileRate = config->projectilerate();
    projectileCount = config->projectilecount();
}

} // namespace Quarvel
