/*
 * Forwards single-property level queries to RTSUpgradeSystem::getAmount and narrows most results
 * to int. Each query passes a base of 0, so above level 1 an id with no matching upgrade property
 * gives 0, not its configured amount. The id names a weapon for range, rate and reload, and a unit
 * for speed and repair time.
 */
#include "Engine/Upgrade/RTSLegacyConfigUtil.h"

#include "Engine/Upgrade/RTSUpgradeSystem.h"
#include "Platform/Core/Math.h"

namespace Quarvel {

using namespace RTSConfig;

// The unit data holds unsigned 32-bit numbers; one above 2^31 saturates rather than
// turning negative.
int RTSLegacyConfigUtil::getMaxAttackRange(const std::string& id, int level) {
    return platform::saturatingInt(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_RANGE, id, level, 0));
}

int RTSLegacyConfigUtil::getFireRate(const std::string& id, int level) {
    return platform::saturatingInt(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_RATE, id, level, 0));
}

// Reload time comes from the weapon speed property, while getFireRate asks for the separate rate
// property.
int RTSLegacyConfigUtil::getReloadTime(const std::string& id, int level) {
    return platform::saturatingInt(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_SPEED, id, level, 0));
}

float RTSLegacyConfigUtil::getMaxSpeed(const std::string& id, int level) {
    return RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_MOVE_SPEED, id, level, 0);
}

int RTSLegacyConfigUtil::getRepairTime(const std::string& id, int level) {
    return platform::saturatingInt(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_REPAIRTIME, id, level, 0));
}

void RTSLegacyConfigUtil::updateModules(IRTSUnit* /*unit*/) {}

// Only the unit is checked here; upgrade itself returns on a null effect model.
void RTSLegacyConfigUtil::updateEffect(IRTSUnit* unit, IRTSEffectModel* effectModel) {
    if (unit) RTSUpgradeSystem::shared()->upgrade(effectModel, unit);
}

} // namespace Quarvel
