#include "Engine/CallUnit/RTSCallUnitBiz.h"

#include <cmath>

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

float RTSCallUnitBiz::convertAmount(int limitType, float amount) {
    return limitType == 2 ? amount * 40 : amount;
}

bool RTSCallUnitBiz::onFire(IRTSUnit* unit) {
    IRTSUnitModel* model = unit ? unit->getModel() : nullptr;
    if (!model || !model->isCallUnit()) return false;
    if (model->getCallUnitRemoving()) return true;
    if (model->getCallUnitLimitType() != 1) return false;
    const int shots = static_cast<int>(std::trunc(model->getCallUnitLimitAmount()));
    if (shots <= 0) return true;
    model->setCallUnitLimitAmount(static_cast<float>(shots - 1));
    return false;
}

void RTSCallUnitBiz::onTick(IRTSUnit* /*unit*/) {}

} // namespace Quarvel
