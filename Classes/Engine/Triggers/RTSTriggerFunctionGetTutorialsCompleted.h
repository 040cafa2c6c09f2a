#pragma once

#include <string>

#include "Engine/Triggers/IRTSTriggerFunction.h"
#include "Engine/Triggers/RTSTriggerKeyword.h"

namespace Quarvel {

// "GetTutorialsCompleted" (nothing read): whether the new player's tutorial is over. The
// game asks it too.
class RTSTriggerFunctionGetTutorialsCompleted : public IRTSTriggerFunction,
                                                public RTSTriggerKeyword<RTSTriggerFunctionGetTutorialsCompleted> {
public:
    std::string getValue(const RTSConfig::RTSCfgTriggerParam* param) override;
    // True while the logged-in user's tutorial flag is clear.
    virtual bool tutorialsIsCompleted();
};

} // namespace Quarvel
