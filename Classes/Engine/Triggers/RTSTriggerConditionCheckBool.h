#pragma once

#include <string>

#include "Engine/Triggers/IRTSTriggerCondition.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// "CheckBool" (a bool, b bool), the scripts' one condition: "True" when both are true or
// both false, so a condition reads CheckBool(function, "True").
class RTSTriggerConditionCheckBool : public IRTSTriggerCondition,
                                     public RTSTriggerKeyword<RTSTriggerConditionCheckBool> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerMember* member) override;
};

} // namespace Quarvel
