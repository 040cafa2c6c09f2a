#pragma once

#include <cstdint>

namespace platform {

// The one clock of the layer. Virtual by default: it starts at a fixed date and moves
// only when the main loop (or a test) advances it, so frames, schedules and the wall-clock
// reads the game makes through it repeat exactly. The launcher may switch it to the
// system clock to run paced in real time.
class Clock {
public:
    static constexpr int64_t kVirtualStartMs = 1767225600000LL;   // 2026-01-01 00:00:00 UTC

    static int64_t nowMilliseconds();      // milliseconds since the epoch
    static double nowSeconds();            // seconds since the epoch, with fractions
    static int64_t epochSeconds();         // whole seconds since the epoch

    static void advance(double seconds);   // moves the virtual clock; ignored on the system clock
    static void setMilliseconds(int64_t ms);
    // Makes every read of the virtual clock cost time: after each read it moves on by
    // this much, as if the work between two reads had taken it. 0 (the start value, and
    // after reset) keeps it still between frames; ignored on the system clock.
    static void setReadCost(double seconds);
    static void useSystemClock(bool system);
    static bool isSystemClock();
    static void reset();                   // back to the virtual clock at its start date, reads free
};

} // namespace platform
