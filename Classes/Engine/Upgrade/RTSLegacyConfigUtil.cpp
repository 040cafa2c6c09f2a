#include "Engine/Upgrade/RTSLegacyConfigUtil.h"

#include "Engine/Upgrade/RTSUpgradeSystem.h"

#include <cmath>
#include <limits>

namespace Quarvel {

using namespace RTSConfig;

namespace {

// Amounts come from unsigned 32-bit fields and from upgrade tables, so they can lie
// beyond the int range: those saturate (as QVData::getInteger does), NaN reads as 0.
int truncatedAmount(float amount) {
    if (std::isnan(amount)) return 0;
    if (amount >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (amount <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(amount);
}

} // namespace

int RTSLegacyConfigUtil::getMaxAttackRange(const std::string& id, int level) {
    return truncatedAmount(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_RANGE, id, level, 0));
}

int RTSLegacyConfigUtil::getFireRate(const std::string& id, int level) {
    return truncatedAmount(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_RATE, id, level, 0));
}

int RTSLegacyConfigUtil::getReloadTime(const std::string& id, int level) {
    return truncatedAmount(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_WEAPON_SPEED, id, level, 0));
}

float RTSLegacyConfigUtil::getMaxSpeed(const std::string& id, int level) {
    return RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_MOVE_SPEED, id, level, 0);
}

int RTSLegacyConfigUtil::getRepairTime(const std::string& id, int level) {
    return truncatedAmount(RTSUpgradeSystem::shared()->getAmount(RTS_PROPERTY_TYPE_REPAIRTIME, id, level, 0));
}

void RTSLegacyConfigUtil::updateModules(IRTSUnit* /*unit*/) {}

void RTSLegacyConfigUtil::updateEffect(IRTSUnit* unit, IRTSEffectModel* effectModel) {
    if (unit) RTSUpgradeSystem::shared()->upgrade(effectModel, unit);
}

} // namespace Quarvel
