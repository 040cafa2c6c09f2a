#include "Engine/Move/RTSMoveUtil.h"

#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"

namespace Quarvel {

platform::Vec2 RTSMoveUtil::regroup(const platform::Vec2& point, IRTSUnit* /*unit*/) {
    return point;
}

platform::Vec2 RTSMoveUtil::regroup(IRTSUnit* target, IRTSUnit* unit) {
    if (target && target->getModel()) return target->getModel()->getPosition();
    return unit && unit->getModel() ? unit->getModel()->getPosition() : platform::Vec2();
}

void RTSMoveUtil::clearAttackPositionCache(uint32_t /*targetId*/) {}

void RTSMoveUtil::clearUnitAttackPosition(uint32_t /*unitId*/) {}

} // namespace Quarvel
