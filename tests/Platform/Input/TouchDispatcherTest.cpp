/*
 * Feeds batches of finger positions to the shared touch dispatcher and compares what its listeners
 * hear. Most tests let the listeners append lines to one log, so a single comparison covers order,
 * content and missing calls. Dispatcher and director are shared by the process and are reset
 * around the tests, and listeners are created autoreleased, so the pool is drained at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Ref.h"
#include "Platform/Input/EventListenerTouchAllAtOnce.h"
#include "Platform/Input/EventListenerTouchOneByOne.h"
#include "Platform/Input/EventTouch.h"
#include "Platform/Input/Touch.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"

namespace {

using platform::EventListenerTouchAllAtOnce;
using platform::EventTouch;
using platform::Touch;
using platform::TouchDispatcher;

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        TouchDispatcher::shared().reset();
        platform::Director::shared().reset();
    }
    // The dispatcher lets go of its listeners first; draining the pool afterwards releases what
    // the tests created.
    void TearDown() override {
        TouchDispatcher::shared().reset();
        platform::AutoreleasePool::shared().drain();
    }

    // A listener that writes "<name> <phase> <ids>" for every batch.
    EventListenerTouchAllAtOnce* recorder(const std::string& name, std::vector<std::string>& out) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Builds one callback per phase. The name and phase are copied into it, but the log is
        // held by reference, so the vector must outlive every dispatch to the listener.
        auto record = [name, &out](const char* phase) {
            return [name, phase, &out](const std::vector<Touch*>& touches, EventTouch*) {
                std::string line = name + " " + phase;
                for (Touch* t : touches) line += " " + std::to_string(t->getID());
                out.push_back(line);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        return listener;
    }
};

TEST_F(TouchDispatcherTest, DeliversBatchesInPriorityOrderWithKnownFingersOnly) {
    std::vector<std::string> log;
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    // The listener with the higher number is added first, so the expected order can come only from
    // the priorities: -5 is served before 10.
    dispatcher.addEventListenerWithFixedPriority(recorder("late", log), 10);
    dispatcher.addEventListenerWithFixedPriority(recorder("early", log), -5);

    dispatcher.touchesBegan({{1, {10, 20}}, {2, {30, 40}}});
    // Finger 9 never began, so it is dropped from the batch and the listeners see finger 2 alone.
    dispatcher.touchesMoved({{2, {35, 45}}, {9, {0, 0}}});
    dispatcher.touchesEnded({{1, {10, 20}}});
    dispatcher.touchesMoved({{1, {0, 0}}});   // finger 1 is gone: nothing to deliver
    dispatcher.touchesCancelled({{2, {35, 45}}});

    EXPECT_EQ(log, (std::vector<std::string>{"early began 1 2", "late began 1 2", "early moved 2",
                                             "late moved 2", "early ended 1", "late ended 1",
                                             "early cancelled 2", "late cancelled 2"}));
    // One finger ended and the other was cancelled; both ways must remove it from the active
    // touches.
    EXPECT_EQ(dispatcher.getActiveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, TouchKeepsViewAndGLLocations) {
    // The height of 50 is what the GL locations are worked out from, since they measure y from the
    // bottom while the view measures it from the top.
    platform::Director::shared().setWinSize(platform::Size(100, 50));
    Touch* seen = nullptr;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesMoved = [&](const std::vector<Touch*>& touches, EventTouch*) { seen = touches[0]; };
    TouchDispatcher::shared().addEventListenerWithFixedPriority(listener, 1);
    TouchDispatcher::shared().touchesBegan({{4, {10, 10}}});
    TouchDispatcher::shared().touchesMoved({{4, {15, 20}}});
    TouchDispatcher::shared().touchesMoved({{4, {18, 30}}});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getLocationInView(), platform::Vec2(18, 30));
    // View y 30 becomes 50 - 30 = 20. The previous point (15, 20) becomes (15, 30) and the start
    // (10, 10) becomes (10, 40). The delta is taken between GL points: 18 - 15 = 3 and 20 - 30 =
    // -10, so a finger moving down the screen gives a negative y.
    EXPECT_EQ(seen->getLocation(), platform::Vec2(18, 20));
    EXPECT_EQ(seen->getPreviousLocation(), platform::Vec2(15, 30));
    EXPECT_EQ(seen->getStartLocation(), platform::Vec2(10, 40));
    EXPECT_EQ(seen->getDelta(), platform::Vec2(3, -10));
}

TEST_F(TouchDispatcherTest, RemovalInsideACallbackAndStopPropagation) {
    std::vector<std::string> log;
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    EventListenerTouchAllAtOnce* second = recorder("second", log);
    auto* first = EventListenerTouchAllAtOnce::create();
    first->onTouchesBegan = [&](const std::vector<Touch*>&, EventTouch*) {
        log.push_back("first began");
        // Removes a listener that is still waiting for the batch being delivered. It must not hear
        // that batch, and the one after it must not be skipped.
        dispatcher.removeEventListener(second);
    };
    first->onTouchesMoved = [&](const std::vector<Touch*>&, EventTouch* event) {
        log.push_back("first moved");
        event->stopPropagation();
    };
    dispatcher.addEventListenerWithFixedPriority(first, 1);
    dispatcher.addEventListenerWithFixedPriority(second, 2);
    dispatcher.addEventListenerWithFixedPriority(recorder("third", log), 3);
    platform::AutoreleasePool::shared().drain();   // the dispatcher holds the listeners

    dispatcher.touchesBegan({{1, {0, 0}}});
    dispatcher.touchesMoved({{1, {1, 1}}});
    // "second" is missing because it was removed before its turn, and "third moved" is missing
    // because the first listener stopped the move event. Stopping ends that event only and removes
    // nobody, so two listeners remain.
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "third began 1", "first moved"}));
    EXPECT_EQ(dispatcher.getListenerCount(), 2u);
}

// Single-touch listeners: each claims fingers by its began answer; a swallowing claimer
// keeps its fingers from everyone after it, the multi-touch listeners included.
TEST_F(TouchDispatcherTest, SingleTouchListenersClaimAndSwallow) {
    std::vector<std::string> log;
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    // Makes a listener that logs each call and claims just the finger whose id is claimId; its
    // began answer decides whether the later phases of that finger reach it.
    auto single = [&](const std::string& name, bool swallow, int claimId) {
        auto* listener = platform::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [&log, name, claimId](Touch* t, EventTouch*) {
            log.push_back(name + " began " + std::to_string(t->getID()));
            return t->getID() == claimId;
        };
        listener->onTouchMoved = [&log, name](Touch* t, EventTouch*) { log.push_back(name + " moved " + std::to_string(t->getID())); };
        listener->onTouchEnded = [&log, name](Touch* t, EventTouch*) { log.push_back(name + " ended " + std::to_string(t->getID())); };
        listener->onTouchCancelled = [&log, name](Touch* t, EventTouch*) {
            log.push_back(name + " cancelled " + std::to_string(t->getID()));
        };
        return listener;
    };
    auto* dialog = single("dialog", true, 1);   // claims finger 1 and swallows it
    auto* table = single("table", false, 2);    // claims finger 2 and lets it through
    dispatcher.addEventListenerWithFixedPriority(dialog, -400);
    // Added after the dialog but served before it, as -601 is lower than -400.
    dispatcher.addEventListenerWithFixedPriority(table, -601);
    dispatcher.addEventListenerWithFixedPriority(recorder("world", log), 10);
    EXPECT_TRUE(dispatcher.hasEventListener(dialog));
    EXPECT_EQ(3u, dispatcher.getListenerCount());

    dispatcher.touchesBegan({{1, {10, 10}}, {2, {20, 20}}});
    dispatcher.touchesMoved({{1, {11, 11}}, {2, {21, 21}}});
    dispatcher.touchesEnded({{1, {11, 11}}});
    dispatcher.touchesCancelled({{2, {21, 21}}});
    // Each finger is offered to the single-touch listeners in turn. The table declines finger 1
    // and the dialog claims and swallows it, so the world never hears of it. The table claims
    // finger 2 without swallowing, so the dialog is still asked and the world still gets it. Later
    // phases go only to the claimer and, for finger 2, to the world.
    EXPECT_EQ(log, (std::vector<std::string>{"table began 1", "dialog began 1", "table began 2", "dialog began 2",
                                             "world began 2", "dialog moved 1", "table moved 2", "world moved 2",
                                             "dialog ended 1", "table cancelled 2", "world cancelled 2"}));
    dispatcher.removeEventListener(dialog);
    EXPECT_FALSE(dispatcher.hasEventListener(dialog));
}

} // namespace
