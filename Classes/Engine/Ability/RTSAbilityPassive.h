#pragma once

namespace Quarvel {

class IRTSUnit;

// The passive abilities that react to changes of life, power and groups.
class RTSAbilityPassive {
public:
    // A unit's life changed.
    static void notifyUnitLifeEvent(IRTSUnit* unit);
    // The base's power supply or use changed; the rate is read from the game world.
    static void notifyPowerEvent(int used, int produced);
};

} // namespace Quarvel
