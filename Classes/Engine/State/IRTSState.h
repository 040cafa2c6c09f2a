#pragma once

#include "Engine/Unit/IRTSTick.h"

namespace Quarvel {

class RTSBattleHash;

// A unit behaviour (idle, move, attack, retreat, ...): one shared object per behaviour,
// run by every unit that is in it; the unit keeps only which behaviour it is in.
class IRTSState : public IRTSTick {
public:
    // Feeds the behaviour's deciding state into the battle hash.
    virtual void hashState(RTSBattleHash& hash) const;

    // Entering and leaving the behaviour; nothing by default.
    virtual void activate(IRTSUnit* /*unit*/) {}
    virtual void deactivate(IRTSUnit* /*unit*/) {}
    // The behaviour's number (RTS_ENGINE_UNIT_STATE: 0 idle, 1 move, 3 retreat, 4 flee,
    // 5 attack, 6 wander, 7 collect).
    virtual int getState() const { return state; }
    virtual void setState(int number) { state = number; }

protected:
    int state = 0;
};

} // namespace Quarvel
