#pragma once

#include <cstdint>

namespace Quarvel {

// The battle clock as the battle recorder keeps it, read by the game's clock
// (QVCommUtil::millSecondNow): while a recording is played back, or a battle recorded,
// everything timed in the battle reads the recording's time instead of the wall clock, so
// that a replay sees the same times as the battle. The game installs its recorder at
// start-up; until then, and in the tests of the layers below the game, nothing is
// recorded or replayed and the clock is the wall clock.
class IQVBattleClock {
public:
    // The installed recorder's clock (not owned), or the one that records nothing.
    static IQVBattleClock* shared();
    // Installs it; null goes back to the one that records nothing.
    static void install(IQVBattleClock* clock);

    virtual ~IQVBattleClock() = default;

    // True while a recording is played back.
    virtual bool isReplaying() const { return false; }
    // True while a battle is recorded.
    virtual bool isRecording() const { return false; }
    // The playback's battle time in milliseconds: the recorded start time advanced by the
    // recorded milliseconds of every frame replayed so far.
    virtual int64_t getReplayClock() const { return 0; }
    // The recording's battle time in milliseconds: the time the recording started,
    // advanced at every frame start by that frame's whole milliseconds.
    virtual int64_t getRecordClock() const { return 0; }
};

} // namespace Quarvel
