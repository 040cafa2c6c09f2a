#include "Engine/Ability/RTSAbilityPassive.h"

#include "Foundation/QVCallLog.h"

namespace Quarvel {

void RTSAbilityPassive::notifyUnitLifeEvent(IRTSUnit* /*unit*/) {}

void RTSAbilityPassive::notifyPowerEvent(int /*used*/, int /*produced*/) {
    QVCallLog::note("RTSAbilityPassive::notifyPowerEvent");
}

} // namespace Quarvel
