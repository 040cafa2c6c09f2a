/*
 * Steps timed actions by hand on a node and checks where they leave its position, opacity and
 * scale. The helper run() starts an action, steps it until it is done and stops it. The first step
 * only sets the start and counts no time, so an action of 1 s at 0.25 s a step takes five steps.
 * The last test leaves the stepping to the Director's frames instead.
 */
#include "Platform/Scene/ActionInterval.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "support/ActionNode.h"

using namespace platform;

namespace {

// The node stays out of the scene: the tests step the actions themselves.
class ActionIntervalTest : public testsupport::ActionNodeTest {
protected:
    ActionIntervalTest() { enterNode_ = false; }
    // Steps the action on the node frame by frame until it is done; answers the steps.
    int run(ActionInterval* action, float dt = 0.25f, int limit = 100) {
        action->startWithTarget(node_);
        int steps = 0;
        // The check comes before the step, but a freshly started action is not done yet, so even
        // one of zero length gets a step in which to apply its end state. The limit stops an
        // action that never ends from hanging the test.
        while (!action->isDone() && steps < limit) {
            action->step(dt);
            ++steps;
        }
        action->stop();
        return steps;
    }
};

TEST_F(ActionIntervalTest, MovesInTheNodesPlaneAndOnTheGroundOfA3DNode) {
    // On a 3D node the Vec2 is a ground point: its y goes to z, and the height stays unless a
    // third argument gives one. So a move by (5, 5) with height 3 takes (10, 7, 20) to (15, 10,
    // 25).
    const struct { bool is3D; Vec3 start; ActionInterval* action; Vec3 end; const char* label; } cases[] = {
        {false, {10, 20, 5}, MoveTo::create(1, Vec2(50, -20)), {50, -20, 5}, "2D move to"},
        {false, {10, 20, 5}, MoveBy::create(1, Vec2(5, 5)), {15, 25, 5}, "2D move by"},
        {true, {10, 7, 20}, MoveTo::create(1, Vec2(50, -20)), {50, 7, -20}, "ground move keeps the height"},
        {true, {10, 7, 20}, MoveTo::create(1, Vec2(50, -20), 100), {50, 100, -20}, "ground move to a height"},
        {true, {10, 7, 20}, MoveBy::create(1, Vec2(5, 5), 3), {15, 10, 25}, "ground move by"},
        {true, {10, 7, 20}, MoveBy::create(0, Vec2(5, 5)), {15, 7, 25}, "a zero-length move"},
    };
    for (const auto& c : cases) {
        // The mode is set before the action starts, because it decides which axes the move works
        // on.
        node_->set3D(c.is3D);
        node_->setPosition3D(c.start);
        run(c.action);
        EXPECT_EQ(c.end, node_->getPosition3D()) << c.label;
    }
}

TEST_F(ActionIntervalTest, TheFirstStepStartsAtZeroAndAZeroLengthActionEndsAtOnce) {
    node_->setPosition(Vec2(0, 0));
    MoveTo* move = MoveTo::create(1, Vec2(100, 0));
    move->startWithTarget(node_);
    move->step(0.5f);
    EXPECT_EQ(0, node_->getPositionX()) << "the first step's time is not counted";
    move->step(0.5f);
    EXPECT_EQ(50, node_->getPositionX());
    // The counted time would be 0.5 + 0.75 = 1.25 s, which is held at the duration of 1 s.
    move->step(0.75f);
    EXPECT_EQ(100, node_->getPositionX()) << "never past the end";
    EXPECT_TRUE(move->isDone());
    EXPECT_EQ(1, run(DelayTime::create(0)));
    // One starting step and then 1 / 0.25 = 4 timed ones.
    EXPECT_EQ(5, run(DelayTime::create(1)));
}

TEST_F(ActionIntervalTest, FadesAndScales) {
    node_->setOpacity(255);
    run(FadeTo::create(1, 100));
    EXPECT_EQ(100, node_->getOpacity());
    // Each fade begins at the opacity the one before left, so the order of these calls matters.
    run(FadeOut::create(0.5f));
    EXPECT_EQ(0, node_->getOpacity());
    run(FadeIn::create(0.5f));
    EXPECT_EQ(255, node_->getOpacity());
    run(ScaleTo::create(1, 1.5f));
    EXPECT_EQ(1.5f, node_->getScaleX());
    EXPECT_EQ(1.5f, node_->getScaleY());
}

TEST_F(ActionIntervalTest, SequencesRunTheirPartsInOrderWithCallBacks) {
    std::vector<std::string> trace;
    node_->setPosition(Vec2(0, 0));
    // The null entry is skipped and does not end the list. The callbacks read the position when
    // their turn comes, not when the sequence is built.
    Sequence* sequence = Sequence::create({
        CallFunc::create([&] { trace.push_back("start at " + std::to_string(int(node_->getPositionX()))); }),
        MoveBy::create(0.5f, Vec2(10, 0)),
        nullptr,
        CallFunc::create([&] { trace.push_back("moved to " + std::to_string(int(node_->getPositionX()))); }),
        DelayTime::create(0.5f),
        CallFunc::create([&] { trace.push_back("done"); }),
    });
    // Callbacks take no time, so only the move and the delay count: 0.5 + 0.5.
    EXPECT_EQ(1.0f, sequence->getDuration());
    const int steps = run(sequence);
    EXPECT_EQ((std::vector<std::string>{"start at 0", "moved to 10", "done"}), trace);
    EXPECT_EQ(5, steps) << "each timed part starts in the step in which the one before ends";

    // The node stands at 10 after the sequence, and the reverse of a move by 10 is a move by -10,
    // which brings it back to 0.
    ActionInterval* back = MoveBy::create(0.5f, Vec2(10, 0))->reverse();
    run(back);
    EXPECT_EQ(0, node_->getPositionX());
    EXPECT_EQ(nullptr, Sequence::create({MoveTo::create(1, Vec2(1, 1))})->reverse()) << "a move to has no reverse";
}

TEST_F(ActionIntervalTest, RunsOnTheVirtualClockOfARunningScene) {
    Scene* scene = Scene::create();
    Director::shared().runWithScene(scene);
    // A scene starts running only in a frame, so one has to pass before the node is added to it.
    Director::shared().mainLoop(0.025f);
    scene->addChild(node_);
    int called = 0;
    node_->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f),
                                       CallFunc::create([&] { ++called; })}));
    // The first frame starts the action and three more make 0.075 s, so the first scaling is still
    // under way, at about 1.075. The ten frames after that go well past the total of 0.2 s.
    for (int frame = 0; frame < 4; ++frame) Director::shared().mainLoop(0.025f);
    EXPECT_GT(node_->getScaleX(), 1.0f);
    for (int frame = 0; frame < 10; ++frame) Director::shared().mainLoop(0.025f);
    EXPECT_FLOAT_EQ(1.0f, node_->getScaleX());
    EXPECT_EQ(1, called);
    EXPECT_EQ(0u, node_->getNumberOfRunningActions());
}

} // namespace
