/*
 * Compares two bools of a script line for equality; a missing line or any count of params but two
 * answers "False".
 */
#include "Engine/Triggers/RTSTriggerConditionCheckBool.h"

#include "Engine/Triggers/RTSTriggersUtil.h"

namespace Quarvel {

std::string RTSTriggerConditionCheckBool::getValue(const RTSConfig::RTSCfgTriggerMember* member) {
    if (!member || member->params_size() != 2) return "False";
    const bool a = RTSTriggersUtil::isTrue(&member->params(0));
    const bool b = RTSTriggersUtil::isTrue(&member->params(1));
    return RTSTriggersUtil::fromBool(a == b);
}

} // namespace Quarvel
