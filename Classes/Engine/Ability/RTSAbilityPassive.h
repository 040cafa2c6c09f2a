#pragma once

#include "Platform/Core/Math.h"

namespace Quarvel {

class IRTSUnit;

// The passive abilities of the units: effects a unit applies to itself when it enters
// the battle, dies, is hit, fires, when its side destroys something, when the battle
// starts, and when its group's life or the base's power crosses a threshold.
class RTSAbilityPassive {
public:
    static RTSAbilityPassive* shared();   // created on first use
    static void purge();
    virtual ~RTSAbilityPassive() = default;

    // The unit's passive abilities of the event (RTS_UNIT_EVENT), under the cool-down on
    // the battle clock that all of the unit's abilities share per event; dying, being hit
    // and firing also reach the trigger scripts.
    virtual void notifyEvent(int event, IRTSUnit* unit);
    // The unit's life changed: the group-life abilities of its group are evaluated.
    virtual void notifyUnitLifeEvent(IRTSUnit* unit);
    // The base's power supply or use changed; the rate is read from the game world.
    virtual void notifyPowerEvent(int used, int produced);
    virtual void rset() {}
    // x: the current life of the group's living units; y: the maximum life of all of them.
    virtual platform::Vec2 getGroupLife(IRTSUnit* unit) const;

private:
    RTSAbilityPassive() = default;
};

} // namespace Quarvel
