/*
 * Holds one replaceable clock pointer that shared() reads at each call, so an install takes effect
 * from the next lookup.
 */
#include "Foundation/IQVBattleClock.h"

namespace Quarvel {

namespace {

IQVBattleClock*& installed() {
    static IQVBattleClock* clock = nullptr;
    return clock;
}

} // namespace

IQVBattleClock* IQVBattleClock::shared() {
    static IQVBattleClock wallClock;
    IQVBattleClock* clock = installed();
    return clock ? clock : &wallClock;
}

void IQVBattleClock::install(IQVBattleClock* clock) {
    installed() = clock;
}

} // namespace Quarvel
