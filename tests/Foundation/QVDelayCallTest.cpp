/*
 * Drives the shared QVDelayCall scheduler by hand and checks when callbacks fire, in which order,
 * and how long their targets are held. run() advances tickNo and then ticks the scheduler, and
 * callbacks made by note() write the number current at firing into trace, so a test compares its
 * firing history as one list. The scheduler is shared between tests, so the fixture purges it
 * before and after each one; the expected ids and slot counts depend on that fresh start.
 */
#include "Foundation/QVDelayCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"

using Quarvel::QVDelayCall;

namespace {

struct Target : platform::Ref {
    // Null leaves the destructor silent; a test that sets it must keep the flag alive longer than
    // the target.
    bool* destroyed = nullptr;
    ~Target() override {
        if (destroyed) *destroyed = true;
    }
};

class QVDelayCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        QVDelayCall::purge();
        platform::LogBuffer::clear();
    }
    // Runs before target, other and trace are destroyed, so a call still pending at the end of a
    // test does not outlive them.
    void TearDown() override { QVDelayCall::purge(); }

    QVDelayCall* calls() { return QVDelayCall::shared(); }

    // A callback that notes "<label>@<tick>" in the trace.
    QVDelayCall::Callback note(const std::string& label) {
        return [this, label](uint32_t, void*) { trace.push_back(label + "@" + std::to_string(tickNo)); };
    }
    void run(int ticks, float dt) {
        for (int i = 0; i < ticks; ++i) {
            ++tickNo;
            calls()->tick(dt);
        }
    }

    Target target, other;
    std::vector<std::string> trace;
    int tickNo = 0;
};

} // namespace

// A null target or a repetition count below 1 returns 0, and the next accepted call still gets id
// 1.
TEST_F(QVDelayCallTest, RefusedCallsTakeNoId) {
    EXPECT_EQ(calls()->delayCall(nullptr, note("a"), 1, 1), 0u);
    EXPECT_EQ(calls()->delayCall(&target, note("a"), 1, 0), 0u);
    EXPECT_EQ(calls()->delayCall(&target, note("a"), 1, -3), 0u);
    EXPECT_EQ(calls()->delayCall(&target, note("a"), 1, 1), 1u);
    EXPECT_EQ(calls()->delayCall(&target, note("b"), 1, 1), 2u);
}

TEST_F(QVDelayCallTest, FiringTicks) {
    struct Case {
        const char* label;
        float delay;
        int repetitions;
        float dt;
        int ticks;
        std::vector<std::string> expected;
    };
    // Time past the delay is not carried over: in 0.4 s frames a 1 s call fires at 1.2 s, on tick
    // 3, then counts from zero to tick 6, where keeping the extra 0.2 s would bring the second
    // firing to tick 5. A tick fires a call at most once, even when 1 s covers a 0.01 s delay many
    // times.
    const Case cases[] = {
        {"zero delay fires every tick", 0.0f, 3, 0.025f, 5, {"c@1", "c@2", "c@3"}},
        {"one second in 0.4 s frames", 1.0f, 3, 0.4f, 12, {"c@3", "c@6", "c@9"}},
        {"once per tick however small", 0.01f, 2, 1.0f, 4, {"c@1", "c@2"}},
        {"not yet due", 2.0f, 1, 0.5f, 3, {}},
    };
    for (const auto& c : cases) {
        QVDelayCall::purge();
        trace.clear();
        tickNo = 0;
        uint32_t id = calls()->delayCall(&target, note("c"), c.delay, c.repetitions);
        run(c.ticks, c.dt);
        EXPECT_EQ(trace, c.expected) << c.label;
        // A call exists while repetitions remain, so just the row that has not fired, 1.5 s into a
        // 2 s delay, still finds it.
        EXPECT_EQ(calls()->exist(id), c.expected.size() < static_cast<size_t>(c.repetitions)) << c.label;
    }
}

TEST_F(QVDelayCallTest, CallbackGetsItsIdAndUserPointer) {
    int payload = 7;
    uint32_t seenId = 0;
    void* seenUser = nullptr;
    uint32_t id = calls()->delayCall(
        &target, [&](uint32_t i, void* u) { seenId = i; seenUser = u; }, 0, 1, &payload);
    calls()->tick(0.1f);
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(seenUser, &payload);
}

TEST_F(QVDelayCallTest, StopByTargetStopsOnlyTheEarlierSlot) {
    calls()->delayCall(&target, note("first"), 0, 1);
    calls()->delayCall(&other, note("other"), 0, 1);
    calls()->delayCall(&target, note("second"), 0, 1);
    calls()->stop(&target);
    // The cast picks the overload that stops by target; a null target must leave the other calls
    // alone.
    calls()->stop(static_cast<platform::Ref*>(nullptr));
    run(1, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"other@1", "second@1"}));
}

TEST_F(QVDelayCallTest, FreedSlotIsReusedAndFiresEarlier) {
    uint32_t a = calls()->delayCall(&target, note("a"), 0, 1);
    calls()->delayCall(&target, note("b"), 0, 1);
    calls()->stop(a);
    calls()->stop(0u);
    // c takes the slot that a left, and slots fire in order, so it runs ahead of the older b.
    calls()->delayCall(&target, note("c"), 0, 1);
    EXPECT_EQ(calls()->slotCount(), 2u);
    run(1, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c@1", "b@1"}));
}

TEST_F(QVDelayCallTest, TargetIsHeldWhileScheduled) {
    bool destroyed = false;
    auto* t = new Target();
    t->destroyed = &destroyed;
    uint32_t id = calls()->delayCall(t, note("t"), 0, 2);
    // One reference is the test's and one the scheduler's; after the release below, the scheduler
    // alone keeps the target alive until the last repetition has fired.
    EXPECT_EQ(t->getReferenceCount(), 2u);
    t->release();
    run(1, 0.1f);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(calls()->exist(id));
    run(1, 0.1f);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(calls()->exist(id));
}

TEST_F(QVDelayCallTest, CallbacksThatScheduleAndStop) {
    // A call that schedules another: the new one waits for the next tick.
    calls()->delayCall(&target, [this](uint32_t, void*) {
        trace.push_back("outer@" + std::to_string(tickNo));
        calls()->delayCall(&target, note("inner"), 0, 1);
    }, 0, 1);
    // An endless timer that stops itself on its second firing.
    int fired = 0;
    calls()->delayCall(&target, [&](uint32_t id, void*) {
        trace.push_back("timer@" + std::to_string(tickNo));
        if (++fired == 2) calls()->stop(id);
    }, 0, 2147483647);
    // inner follows timer on tick 2 because the slot of outer is still taken while its own
    // callback runs, so inner lands behind timer.
    run(4, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer@1", "timer@1", "timer@2", "inner@2"}));
}

TEST_F(QVDelayCallTest, RestartFromOwnCallbackKeepsTheNewCall) {
    // The callback stops its own call and schedules a fresh one, which takes over the
    // freed slot; the new call must keep its single repetition.
    uint32_t first = calls()->delayCall(&target, [this](uint32_t id, void*) {
        trace.push_back("old@" + std::to_string(tickNo));
        calls()->stop(id);
        calls()->delayCall(&target, note("new"), 0, 1);
    }, 0, 3);
    // The new call waits for tick 2 although it sits in the slot being fired, and the third tick
    // shows that it fires once.
    run(3, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"old@1", "new@2"}));
    EXPECT_FALSE(calls()->exist(first));
}

TEST_F(QVDelayCallTest, ClearFreesEverySlotAndLogsTheirCount) {
    calls()->clear();
    EXPECT_FALSE(platform::LogBuffer::contains("DelayCall.clear"));
    uint32_t a = calls()->delayCall(&target, note("a"), 0, 1);
    calls()->delayCall(&other, note("b"), 0, 1);
    calls()->stop(a);
    calls()->clear();
    // The count is of slots, so the one freed by stopping a is included.
    EXPECT_TRUE(platform::LogBuffer::contains("DelayCall.clear: 2"));
    EXPECT_EQ(target.getReferenceCount(), 1u);
    EXPECT_EQ(other.getReferenceCount(), 1u);
    run(1, 0.1f);
    EXPECT_TRUE(trace.empty());
    // Ids run on after clear, whereas purge starts them again at 1.
    EXPECT_EQ(calls()->delayCall(&target, note("c"), 0, 1), 3u);
}
