/*
 * Shows that a stop request wakes a worker from a 60 s wait and that join returns only after it
 * has ended.
 */
#include "Platform/System/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace platform;

TEST(ThreadTest, AStopWakesASleepingWorkerAtOnceAndJoinWaitsForIt) {
    StopSignal stop;
    std::atomic<int> wakeUps{0};
    Thread worker;
    ASSERT_TRUE(worker.start([&] {
        while (!stop.waitFor(60000)) ++wakeUps;
    }));
    EXPECT_TRUE(worker.isStarted());
    const auto start = std::chrono::steady_clock::now();
    stop.requestStop();
    worker.join();
    // The 5 s limit is far below the 60 s wait, so only an early wake-up can pass.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(0, wakeUps.load());
    EXPECT_FALSE(worker.isStarted());
    // Once asked, the stop holds until reset.
    EXPECT_TRUE(stop.waitFor(60000));
    stop.reset();
    EXPECT_FALSE(stop.waitFor(1));
}
