#pragma once

#include "Platform/Core/Ref.h"

namespace Quarvel {

// The body of the game loop: one call per frame runs the recording hooks, the start-up
// handshake's timer, the once-a-second work of every manager and the battle's frame, in
// a fixed order (the entity manager's fast tick depends on what the once-a-second step
// did in the same frame, and the recording hooks bracket everything that can change the
// battle).
class QVTick : public platform::Ref {
public:
    static QVTick* shared();   // created on first use, kept for the process
    static void purge();

    // One frame of dt seconds; nothing at all for dt of 0 or less.
    void advanceTime(float dt);
    // Zeroes the seconds accumulator and the seconds counter (on every restart).
    void clear();
    // Takes the once-a-second step's second off a seconds accumulator (the frame loop's
    // and a replay's, which must count alike).
    static void takeSecond(float& accumulator);
    // The battle's share of a frame of dt seconds, in the order a replay must repeat:
    // units, effects, the buildings' fast tick (unless it sits the frame out), pathing,
    // sounds and the game layer.
    static void battleFrame(float dt, bool buildingsTick);

    // Once-a-second steps run while the game was not paused; sent with each base save of
    // build mode, which then resets it.
    int getSecondCount() const { return secondCount_; }
    void setSecondCount(int count) { secondCount_ = count; }
    // Once-a-second steps since the world was first rendered; survives restarts.
    int getRenderedSecondCount() const { return renderedSecondCount_; }
    float getAccumulator() const { return accumulator_; }

private:
    QVTick() = default;
    void onceASecond(float seconds, bool& startFrame);

    float accumulator_ = 0;
    int secondCount_ = 0;
    int renderedSecondCount_ = 0;
};

} // namespace Quarvel
