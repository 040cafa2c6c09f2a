#pragma once

#include <string>

#include "triggers.pb.h"

namespace Quarvel {

// One function keyword of the trigger scripts: it gets its own parameter node and reads
// its arguments from that node's params; every result is text.
class IRTSTriggerFunction {
public:
    virtual ~IRTSTriggerFunction() = default;
    virtual std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) = 0;
};

} // namespace Quarvel
