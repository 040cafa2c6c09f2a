/*
 * Picks the concrete class for a state type number and stamps the number on the new object.
 * Amounts, times and key are left for the caller to fill in. The factory is built on the first
 * shared() call and released by purge(), after which shared() builds another.
 */
#include "Engine/SkillState/RTSSkillStateFactory.h"

#include "Engine/SkillState/RTSSKillStateInterval.h"
#include "Engine/SkillState/RTSSkillStateAmount.h"
#include "Engine/SkillState/RTSSkillStateEmpty.h"
#include "Engine/SkillState/RTSSkillStateRate.h"
#include "Engine/SkillState/RTSSkillStateRateAndID.h"

namespace Quarvel {

namespace {
RTSSkillStateFactory* instance = nullptr;
}

RTSSkillStateFactory* RTSSkillStateFactory::shared() {
    if (!instance) instance = new RTSSkillStateFactory();
    return instance;
}

void RTSSkillStateFactory::purge() {
    platform::releaseAndNull(instance);
}

IRTSSkillState* RTSSkillStateFactory::getSkillState(int type, const RTSConfig::RTSCfgEffect* definition) {
    IRTSSkillState* state = nullptr;
    switch (type) {
    case 1:
    case 2:
        // The effect definition matters only for types 1 and 2, and a null one gives the plain
        // rate.
        if (definition && definition->params_size() > 0) {
            state = RTSSkillStateRateAndID::create();
        } else {
            state = RTSSkillStateRate::create();
        }
        break;
    case 3:
    case 4:
    case 7:
        state = RTSSkillStateEmpty::create();
        break;
    case 5:
    case 6:
    case 12:
        state = RTSSKillStateInterval::create();
        break;
    case 8:
    case 9:
    case 10:
    case 11:
        state = RTSSkillStateRate::create();
        break;
    case 13:
    case 14:
    case 15:
        state = RTSSkillStateAmount::create();
        break;
    default:
        // Leaves before the type is set, since there is no object to set it on.
        return nullptr;
    }
    state->setSkillStateType(type);
    return state;
}

} // namespace Quarvel
