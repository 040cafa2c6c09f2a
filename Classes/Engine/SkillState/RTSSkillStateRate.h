#pragma once

#include <string>

#include "Engine/SkillState/IRTSSkillState.h"

namespace Quarvel {

// A rate on a unit: amount 0 is the rate (0.5 is +50 %, -0.3 is -30 %).
class RTSSkillStateRate : public IRTSSkillState {
public:
    static RTSSkillStateRate* create() { return platform::createAutoreleased<RTSSkillStateRate>(); }
    virtual bool init() { return true; }
    float getAmount() const { return getSkillStateAmount(0); }
    // The sum of the rates of the unit's acting rate states of the type.
    static float addAmount(IRTSUnit* unit, int type);

};

} // namespace Quarvel
