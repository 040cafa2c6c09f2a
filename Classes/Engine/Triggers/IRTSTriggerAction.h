#pragma once

#include "triggers.pb.h"

namespace Quarvel {

// One action keyword of the trigger scripts: a stateless singleton bound to its keyword
// when the trigger registry starts. It reads its arguments from the member's params.
class IRTSTriggerAction {
public:
    virtual ~IRTSTriggerAction() = default;
    virtual void runAction(const RTSConfig::RTSCfgTriggerMember* member) = 0;
};

} // namespace Quarvel
