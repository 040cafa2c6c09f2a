#include "Engine/Unit/RTSPowerBiz.h"

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Game/QVGameWorld.h"
#include "config.pb.h"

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

float RTSPowerBiz::getPowerRate() {
    return static_cast<float>(QVGameWorld::shared()->getPowerRatio());
}

bool RTSPowerBiz::checkThresholdPower(IRTSUnit* building) {
    if (!building || !building->getModel()) return false;
    const RTSConfig::RTSCfgUnit* record = building->getModel()->getConfig();
    if (!record || !record->has_thresholdpower()) return false;
    const float threshold = record->thresholdpower();
    return threshold >= 0 && threshold > getPowerRate();
}

} // namespace Quarvel
