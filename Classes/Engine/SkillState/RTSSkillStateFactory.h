#pragma once

#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSSkillState;

// Makes the skill state of a QV_ENGINE_SKILL_STATE type: a rate (rate-and-id when the
// creating effect has params), an empty presence, an interval change or an amount.
class RTSSkillStateFactory : public platform::Ref {
public:
    static RTSSkillStateFactory* shared();   // created on first use
    static void purge();

    // A new (autoreleased) state with its type set, or null for a type outside 1 to 15.
    virtual IRTSSkillState* getSkillState(int type, const RTSConfig::RTSCfgEffect* definition);

private:
    RTSSkillStateFactory() = default;
};

} // namespace Quarvel
