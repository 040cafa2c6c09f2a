#pragma once

namespace Quarvel {

class IRTSUnit;

// The per-frame bookkeeping shared by everything a battle ticks (states, displays,
// movers, weapons, units): a frame counter, and a flag that is up in the one frame in
// which another whole second of battle time has passed.
class IRTSTick {
public:
    virtual ~IRTSTick() = default;

    // A tick on behalf of a unit (the behaviour states): counts the frame.
    virtual void tick(float /*dt*/, IRTSUnit* /*unit*/) { ++tickCount; }
    // Every counter back to its start, the seconds too: a battle and its replay begin
    // their seconds at the same frame whatever ticked before (a visit's walk in).
    virtual void resetTick() {
        tickCount = 0;
        secondElapsed = false;
        elapsedSeconds = 0;
    }
    // Counts the frame and adds its time; once a second's worth has gathered the flag is
    // up for this frame and the gathering starts again from 0.
    virtual void tick(float dt) {
        ++tickCount;
        secondElapsed = false;
        elapsedSeconds += dt;
        if (elapsedSeconds >= 1.0f) {
            secondElapsed = true;
            elapsedSeconds = 0;
        }
    }

    int getTickCount() const { return tickCount; }
    bool isSecondElapsed() const { return secondElapsed; }
    float getElapsedSeconds() const { return elapsedSeconds; }

protected:
    int tickCount = 0;
    bool secondElapsed = false;
    float elapsedSeconds = 0;
};

} // namespace Quarvel
