/*
 * Drives a scheduler by hand with frames of 0.025 s and checks which callbacks run, how often and
 * in what order. Update callbacks and timers are registered against a target, and pausing,
 * resuming or unscheduling then works through that same target. Each test builds its own
 * scheduler, so no schedule carries over.
 */
#include "Platform/Scene/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/Node.h"

using namespace platform;

namespace {

struct Target : Node {
    std::vector<std::string>* trace = nullptr;
    void tick(float) { trace->push_back("tick"); }
    void other(float) { trace->push_back("other"); }
};

} // namespace

TEST(SchedulerTest, UpdatesRunByPriorityThenTimersInOrder) {
    Scheduler s;
    std::vector<std::string> trace;
    Target a, b, c;
    s.schedule([&](float) { trace.push_back("timer"); }, &a, "t", 0);
    s.scheduleUpdate(&b, 5, [&](float) { trace.push_back("b5"); });
    s.scheduleUpdate(&a, -1, [&](float) { trace.push_back("a-1"); });
    s.scheduleUpdate(&c, 5, [&](float) { trace.push_back("c5"); });
    s.update(0.025f);
    // Lower numbers run first and equal ones keep their order of registration, so b5 precedes c5;
    // the timer comes last although it was scheduled first.
    EXPECT_EQ(trace, (std::vector<std::string>{"a-1", "b5", "c5", "timer"}));
}

TEST(SchedulerTest, IntervalDelayAndRepeat) {
    struct Case {
        const char* label;
        float interval;
        // Counts the firings after the first: 1 gives two in all, 0 gives one.
        unsigned int repeat;
        // Time to the first firing. With delay 1.0 and interval 0.5, 80 frames make 2 s, so it
        // fires at 1.0, 1.5 and 2.0.
        float delay;
        int frames;          // of 0.025 s
        int expectedFirings;
    };
    const Case cases[] = {
        {"every second, for 4 s", 1.0f, Scheduler::REPEAT_FOREVER, 0, 160, 4},
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 10, 10},
        {"twice then done", 0.1f, 1, 0, 100, 2},
        {"once after a delay", 0, 0, 0.5f, 100, 1},
        {"delay then every 0.5 s", 0.5f, Scheduler::REPEAT_FOREVER, 1.0f, 80, 3},
        {"delay not reached", 0, 0, 3.0f, 100, 0},
    };
    for (const Case& c : cases) {
        Scheduler s;
        Target t;
        int firings = 0;
        s.schedule([&](float) { ++firings; }, &t, "k", c.interval, c.repeat, c.delay);
        for (int i = 0; i < c.frames; ++i) s.update(0.025f);
        EXPECT_EQ(firings, c.expectedFirings) << c.label;
    }
}

TEST(SchedulerTest, PausedTargetsKeepTheirSchedules) {
    Scheduler s;
    Target t;
    int updates = 0, timers = 0;
    s.scheduleUpdate(&t, 0, [&](float) { ++updates; });
    s.schedule([&](float) { ++timers; }, &t, "k", 0);
    s.pauseTarget(&t);
    s.update(0.025f);
    EXPECT_EQ(updates + timers, 0);
    s.resumeTarget(&t);
    s.update(0.025f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timers, 1);
}

TEST(SchedulerTest, MemberFunctionsAreKeyedByMethod) {
    Scheduler s;
    std::vector<std::string> trace;
    Target t;
    t.trace = &trace;
    s.schedule(&Target::tick, &t, 0);
    s.schedule(&Target::other, &t, 0);
    // Only the entry for this method goes; the other one on the same target still runs.
    s.unschedule(&Target::tick, &t);
    s.update(0.025f);
    EXPECT_EQ(trace, (std::vector<std::string>{"other"}));
    EXPECT_FALSE(s.isScheduled(&Target::tick, &t));
}

TEST(SchedulerTest, RemovalDuringTheFrameStopsLaterCallbacks) {
    Scheduler s;
    Target a, b;
    int bRuns = 0;
    // a runs before b in the frame, so b's update and timer are both gone before their turn.
    s.scheduleUpdate(&a, 0, [&](float) { s.unscheduleAllForTarget(&b); });
    s.scheduleUpdate(&b, 1, [&](float) { ++bRuns; });
    s.schedule([&](float) { ++bRuns; }, &b, "k", 0);
    s.update(0.025f);
    s.update(0.025f);
    EXPECT_EQ(bRuns, 0);
}
