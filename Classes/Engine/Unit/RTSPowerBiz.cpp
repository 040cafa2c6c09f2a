/*
 * Compares a defence building's configured power threshold with the battle world's power ratio,
 * read afresh at each call.
 */
#include "Engine/Unit/RTSPowerBiz.h"

#include "Engine/Game/IRTSBattleWorld.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

namespace {
RTSPowerBiz* instance = nullptr;
}

RTSPowerBiz* RTSPowerBiz::shared() {
    if (!instance) instance = new RTSPowerBiz();
    return instance;
}

void RTSPowerBiz::purge() {
    delete instance;
    instance = nullptr;
}

float RTSPowerBiz::getPowerRate() const {
    return static_cast<float>(IRTSBattleWorld::shared()->getPowerRatio());
}

bool RTSPowerBiz::checkThresholdPower(IRTSUnit* building) const {
    const RTSConfig::RTSCfgUnit* record = building && building->getModel() ? building->getModel()->getConfig() : nullptr;
    if (!record || !record->has_thresholdpower()) return false;
    const float threshold = record->thresholdpower();
    // The comparison is strict: a threshold of 0.5 is met at a rate of 0.5 and unmet at 0.4. A
    // negative threshold asks for nothing.
    return threshold >= 0 && threshold > getPowerRate();
}

} // namespace Quarvel
