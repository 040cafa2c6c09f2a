/*
 * Looks up a shot's unit type by its projectile id; an empty or unknown id leaves a model that
 * holds just the id.
 */
#include "Engine/Projectile/RTSProjectileModel.h"

#include <cstdlib>

#include "Foundation/RTSConfiguration.h"
#include "Foundation/QVConfigs.h"

namespace Quarvel {

RTSProjectileModel::RTSProjectileModel(const std::string& projectileId) : projectileId_(projectileId) {
    if (projectileId.empty()) return;
    RTSConfig::RTSCfgUnit* type = RTSConfiguration::shared()->getUnit(projectileId);
    if (!type) return;
    setConfig(type);
    // strtol reads the leading digits and gives 0 for an id without any.
    setConfig2(QVConfigs::shared()->getItem(static_cast<int>(std::strtol(projectileId.c_str(), nullptr, 10))));
    setType(projectileId);
}

} // namespace Quarvel
