/*
 * Answers the time from one of two sources, the system clock or an atomic count of virtual
 * microseconds, chosen by a flag at each read. The public readers all go through one microsecond
 * value and differ only in the unit they return. Reading virtual time can itself move it on, when
 * a read cost is set.
 */
#include "Platform/Core/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// Kept in microseconds so that 0.025 s frames add up without drift.
std::atomic<int64_t> virtualMicros{Clock::kVirtualStartMs * 1000};
std::atomic<bool> systemClock{false};
std::atomic<int64_t> readCostMicros{0};

int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t currentMicros() {
    if (systemClock.load()) return systemMicros();
    // fetch_add answers the value before the step: with a cost of 0.5 s, two reads starting at 10
    // s give 10 and 10.5.
    return virtualMicros.fetch_add(readCostMicros.load());
}

} // namespace

int64_t Clock::nowMilliseconds() {
    return currentMicros() / 1000;
}

double Clock::nowSeconds() {
    return static_cast<double>(currentMicros()) / 1e6;
}

int64_t Clock::epochSeconds() {
    return currentMicros() / 1000000;
}

void Clock::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (systemClock.load() || !(seconds > 0)) return;
    virtualMicros += static_cast<int64_t>(std::llround(seconds * 1e6));
}

void Clock::setMilliseconds(int64_t ms) {
    virtualMicros = ms * 1000;
}

void Clock::setReadCost(double seconds) {
    readCostMicros = seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
}

void Clock::useSystemClock(bool system) {
    systemClock = system;
}

bool Clock::isSystemClock() {
    return systemClock.load();
}

void Clock::reset() {
    systemClock = false;
    readCostMicros = 0;
    virtualMicros = kVirtualStartMs * 1000;
}

} // namespace platform
