#pragma once

#include <string>

#include "Engine/SkillState/IRTSSkillState.h"

namespace Quarvel {

// A condition that acts by being present (a root, a stun, invincibility).
class RTSSkillStateEmpty : public IRTSSkillState {
public:
    static RTSSkillStateEmpty* create() { return platform::createAutoreleased<RTSSkillStateEmpty>(); }
    virtual bool init() { return true; }


};

} // namespace Quarvel
