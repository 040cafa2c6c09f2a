#include "Engine/CallUnit/RTSCallUnitBiz.h"

namespace Quarvel {

float RTSCallUnitBiz::convertAmount(int limitType, float amount) {
    return limitType == 2 ? amount * 40 : amount;
}

void RTSCallUnitBiz::onTick(IRTSUnit* /*unit*/) {}

} // namespace Quarvel
