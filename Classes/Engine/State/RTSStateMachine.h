#pragma once

namespace Quarvel {

class IRTSState;
class IRTSUnit;

// Chooses a unit's behaviour for a requested state number (RTS_ENGINE_UNIT_STATE) and
// its stance. The behaviours are shared objects; purge() drops them with the machine.
class RTSStateMachine {
public:
    static RTSStateMachine* shared();   // created on first use
    static void purge();

    // A moving or attacking unit keeps its behaviour unless forced.
    void changeState(IRTSUnit* unit, int state, bool force);
    // The behaviour for a state number under a stance (above 100 counts as 1), or null
    // (2, above 7, idle under a stance above 2, flee under stance 2). Idle in the own
    // base depends on the unit and is only chosen by changeState.
    IRTSState* getState(int state, unsigned stance) const;

private:
    RTSStateMachine();
    ~RTSStateMachine();
    RTSStateMachine(const RTSStateMachine&) = delete;
    RTSStateMachine& operator=(const RTSStateMachine&) = delete;
};

} // namespace Quarvel
