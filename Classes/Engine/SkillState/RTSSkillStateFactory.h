#pragma once

#include "Platform/Core/Ref.h"
#include "config.pb.h"

namespace Quarvel {

class IRTSSkillState;

// Makes a new skill state of the kind its QV_ENGINE_SKILL_STATE type needs, with the type
// set; the add-state effect and the base's power shortage use it.
class RTSSkillStateFactory : public platform::Ref {
public:
    static RTSSkillStateFactory* shared();   // created on first use
    static void purge();

    // An autoreleased state, or null for a type outside 1..15 or a kind not built here.
    // Types 1 and 2 give a rate-and-id state when the definition has params.
    virtual IRTSSkillState* getSkillState(int type, RTSConfig::RTSCfgEffect* definition);

private:
    RTSSkillStateFactory() = default;
};

} // namespace Quarvel
