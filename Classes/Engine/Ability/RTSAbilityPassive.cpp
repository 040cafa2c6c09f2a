#include "Engine/Ability/RTSAbilityPassive.h"

namespace Quarvel {

void RTSAbilityPassive::notifyUnitLifeEvent(IRTSUnit* /*unit*/) {}

} // namespace Quarvel
