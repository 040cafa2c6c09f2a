#pragma once

#include <string>

#include "triggers.pb.h"

namespace Quarvel {

// One condition keyword of the trigger scripts; a condition holds when its text is "True".
class IRTSTriggerCondition {
public:
    virtual ~IRTSTriggerCondition() = default;
    virtual std::string getValue(const RTSConfig::RTSCfgTriggerMember* member) = 0;
};

} // namespace Quarvel
