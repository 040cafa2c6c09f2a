#include "Engine/Upgrade/RTSLegacyConfigUtil.h"

#include "Engine/Upgrade/RTSUpgradeSystem.h"

namespace Quarvel {

using namespace RTSConfig;

int RTSLegacyConfigUtil::getMaxAttackRange(const std::string& id, int level) {
    return static_cast<int>(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_RANGE, id, level, 0));
}

int RTSLegacyConfigUtil::getFireRate(const std::string& id, int level) {
    return static_cast<int>(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_RATE, id, level, 0));
}

int RTSLegacyConfigUtil::getReloadTime(const std::string& id, int level) {
    return static_cast<int>(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_SPEED, id, level, 0));
}

float RTSLegacyConfigUtil::getMaxSpeed(const std::string& id, int level) {
    return RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_MOVE_SPEED, id, level, 0);
}

int RTSLegacyConfigUtil::getRepairTime(const std::string& id, int level) {
    return static_cast<int>(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_REPAIRTIME, id, level, 0));
}

void RTSLegacyConfigUtil::updateModules(IRTSUnit* /*unit*/) {}

void RTSLegacyConfigUtil::updateEffect(IRTSUnit* unit, IRTSEffectModel* effectModel) {
    if (unit) RTSUpgradeSystem::shared()->upgrade(effectModel, unit);
}

} // namespace Quarvel
