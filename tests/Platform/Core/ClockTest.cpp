/*
 * Follows the virtual clock read by read: a read answers the current time and then adds its cost,
 * so an expected value includes the cost of the reads before it.
 */
#include "Platform/Core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockTest, AReadCanCostTimeUntilTheClockIsReset) {
    using platform::Clock;
    const int64_t start = Clock::nowMilliseconds();
    EXPECT_EQ(start, Clock::nowMilliseconds()) << "reads are free at first";
    Clock::setReadCost(0.010);
    EXPECT_EQ(start, Clock::nowMilliseconds()) << "a read answers the time before its cost";
    EXPECT_EQ(start + 10, Clock::nowMilliseconds());
    EXPECT_DOUBLE_EQ(static_cast<double>(start + 20) / 1000, Clock::nowSeconds());
    Clock::advance(1.0);
    // Three paid reads make 30 ms, and the advance adds 1000.
    EXPECT_EQ(start + 1030, Clock::nowMilliseconds()) << "frames still move it";
    Clock::setReadCost(-1);
    // The read above still cost 10 ms.
    EXPECT_EQ(start + 1040, Clock::nowMilliseconds()) << "a negative cost is none";
    EXPECT_EQ(start + 1040, Clock::nowMilliseconds());
    Clock::setReadCost(0.5);
    Clock::reset();
    EXPECT_EQ(Clock::kVirtualStartMs, Clock::nowMilliseconds());
    EXPECT_EQ(Clock::kVirtualStartMs, Clock::nowMilliseconds()) << "reset makes reads free again";
}

} // namespace
