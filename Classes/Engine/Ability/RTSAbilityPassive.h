#pragma once

namespace Quarvel {

class IRTSUnit;

// The passive abilities that react to changes of life, power and groups.
class RTSAbilityPassive {
public:
    // A unit's life changed.
    static void notifyUnitLifeEvent(IRTSUnit* unit);
};

} // namespace Quarvel
