/*
 * Repeats actions a set number of times or without end and checks rounds, callbacks and when the
 * node lets the action go; a tint is checked too. Frames are a quarter of a second and the first
 * only starts an action, as the expected values assume.
 */
#include "Platform/Scene/ActionRepeat.h"

#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Scene/ActionTint.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "support/ActionNode.h"

using namespace platform;

namespace {

class ActionRepeatTest : public testsupport::ActionNodeTest {};

TEST_F(ActionRepeatTest, RepeatRunsItsRoundsOneAfterTheOther) {
    int calls = 0;
    const struct { unsigned times; int frames; unsigned done; float x; const char* label; } cases[] = {
        {3, 30, 3, 1, "three rounds, then done"},
        {3, 3, 1, 1, "one second: the first round"},
        {0, 5, 0, 0, "no rounds"},
    };
    for (const auto& c : cases) {
        node_->setPosition(Vec2(0, 0));
        calls = 0;
        Repeat* repeat = Repeat::create(
            Sequence::create({MoveTo::create(0.5f, Vec2(1, 0)), CallFunc::create([&calls] { ++calls; }),
                              MoveTo::create(0, Vec2(0, 0))}),
            c.times);
        // A finished action leaves the node, so the test keeps a reference in order to read
        // getTimesDone() afterwards.
        repeat->retain();
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.5f * c.times) << c.label;
        node_->runAction(repeat);
        // A round takes 0.5 s, so the starting frame and two more complete the first one.
        frames(c.frames);
        EXPECT_EQ(repeat->getTimesDone(), c.done) << c.label;
        EXPECT_EQ(calls, static_cast<int>(c.done)) << c.label;
        EXPECT_EQ(node_->getNumberOfRunningActions(), c.done == c.times ? 0u : 1u) << c.label;
        node_->stopAllActions();
        repeat->release();
    }
    // Repeating nothing still gives an object, one with no rounds to run, whereas
    // RepeatForever::create below answers null.
    EXPECT_EQ(Repeat::create(nullptr, 2)->getTimes(), 0u);
}

TEST_F(ActionRepeatTest, RepeatForeverGoesOnUntilStopped) {
    node_->setOpacity(255);
    RepeatForever* pulse =
        RepeatForever::create(Sequence::create({FadeTo::create(1, 77), FadeTo::create(1, 255)}));
    node_->runAction(pulse);
    // The starting frame plus 1 s ends the first fade, and the four frames after that end the
    // second, which completes a round of 2 s.
    frames(5);
    EXPECT_EQ(node_->getOpacity(), 77);
    frames(4);
    EXPECT_EQ(node_->getOpacity(), 255);
    // Forty frames are 10 s, or five more rounds, and the action must still be running after them.
    frames(40);
    EXPECT_GE(pulse->getTimesDone(), 5u);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopAllActions();
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // A round of no length waits for the next frame instead of looping within one.
    int calls = 0;
    node_->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionRepeatTest, TintTurnsTheColour) {
    node_->setColor(Color3B(255, 255, 255));
    node_->runAction(TintTo::create(1, 255, 0, 0));
    // Green and blue are half-way from 255 to 0, at 127.5, which is expected as 128; red has
    // nowhere to go.
    frames(3);   // 0.5 s
    EXPECT_EQ(node_->getColor(), Color3B(255, 128, 128));
    frames(2);
    EXPECT_EQ(node_->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

} // namespace
