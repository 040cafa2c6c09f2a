#pragma once

namespace Quarvel {

class IRTSState;
class IRTSUnit;

// Chooses a unit's behaviour for a requested state number (RTS_ENGINE_UNIT_STATE) and
// its stance. The behaviours are shared objects, one per state number, until each gets
// its own work.
class RTSStateMachine {
public:
    static RTSStateMachine* shared();   // created on first use
    static void purge();

    // A moving or attacking unit keeps its behaviour unless forced.
    void changeState(IRTSUnit* unit, int state, bool force);
    // The behaviour for a state number, or null (2 and above 7).
    IRTSState* getState(int state) const;

private:
    RTSStateMachine();
    ~RTSStateMachine();
    RTSStateMachine(const RTSStateMachine&) = delete;
    RTSStateMachine& operator=(const RTSStateMachine&) = delete;

    static constexpr int kStates = 8;
    IRTSState* states_[kStates] = {};
};

} // namespace Quarvel
