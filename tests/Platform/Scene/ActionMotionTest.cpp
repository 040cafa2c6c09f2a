/*
 * Runs eases, spawns, jumps, curves and turns on a node through the action manager and checks them
 * part-way and at the end. Each frame is a quarter of a second and the first one only starts the
 * action, so frames(3) reaches 0.5 s and frames(5) reaches 1 s. The expected values rest on that
 * count.
 */
#include "Platform/Scene/ActionMotion.h"

#include <gtest/gtest.h>

#include "Platform/Core/Clock.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "support/ActionNode.h"

using namespace platform;

namespace {

class ActionMotionTest : public testsupport::ActionNodeTest {};

TEST_F(ActionMotionTest, EasesReshapeTheProgress) {
    // The expected x half-way through a move of 100. Rate 2 gives 0.5 squared = 0.25 going in and
    // the square root of 0.5 = 0.7071 going out; the sine eases give 1 - cos 45° = 0.2929 and sin
    // 45° = 0.7071.
    const struct { const char* label; ActionInterval* (*make)(ActionInterval*); float half; } cases[] = {
        {"in, rate 2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, 25},
        {"out, rate 2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, 70.710678f},
        {"in-out, rate 2", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2); }, 50},
        {"in-out, rate 1", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 1); }, 50},
        {"sine in", [](ActionInterval* a) -> ActionInterval* { return EaseSineIn::create(a); }, 29.289322f},
        {"sine out", [](ActionInterval* a) -> ActionInterval* { return EaseSineOut::create(a); }, 70.710678f},
    };
    for (const auto& c : cases) {
        // Clears what the previous row may have left running, which would otherwise move the node
        // as well.
        node_->stopAllActions();
        node_->setPosition(Vec2(0, 0));
        node_->runAction(c.make(MoveBy::create(1, Vec2(100, 0))));
        frames(3);   // start, then half a second
        EXPECT_NEAR(c.half, node_->getPositionX(), 0.01f) << c.label;
        frames(3);
        EXPECT_FLOAT_EQ(100, node_->getPositionX()) << c.label;
    }
}

TEST_F(ActionMotionTest, SpawnRunsSideBySideForTheLongest) {
    // The spawn lasts as long as its longest part, 2 s. After 1 s the move is complete while the
    // turn is half-way, at 45 of 90 degrees.
    Action* spawn = node_->runAction(Spawn::create({MoveBy::create(1, Vec2(100, 0)), RotateBy::create(2, 90)}));
    frames(5);   // 1 s
    EXPECT_FLOAT_EQ(100, node_->getPositionX());
    EXPECT_FLOAT_EQ(45, node_->getRotation());
    EXPECT_FALSE(spawn->isDone());
    frames(4);
    EXPECT_FLOAT_EQ(90, node_->getRotation());
    EXPECT_EQ(0u, Director::shared().getActionManager().getNumberOfRunningActionsInTarget(node_));
}

TEST_F(ActionMotionTest, JumpsHopOnTheGroundOfA3DNode) {
    node_->set3D(true);
    node_->setPosition3D(Vec3(10, 0, 20));
    // The target (50, 60) is x and z on the ground, and 30 is the height of the hop. Half-way that
    // gives x = (10 + 50) / 2 = 30 and z = (20 + 60) / 2 = 40.
    node_->runAction(JumpTo::create(1, Vec2(50, 60), 30, 1));
    frames(3);
    EXPECT_EQ(Vec3(30, 30, 40), node_->getPosition3D()) << "half way, at the top";
    frames(3);
    EXPECT_EQ(Vec3(50, 0, 60), node_->getPosition3D()) << "landed on the ground point";

    // This node belongs to no scene, so the test keeps it alive itself and calls onEnter so that
    // its actions run. The onExit and release below undo both.
    Node* flat = Node::create();
    flat->retain();
    flat->onEnter();
    flat->runAction(JumpBy::create(1, Vec2(40, 0), 10, 2));
    frames(2);   // a quarter: the top of the first hop
    EXPECT_EQ(Vec2(10, 10), flat->getPosition());
    frames(4);
    EXPECT_EQ(Vec2(40, 0), flat->getPosition());
    flat->onExit();
    flat->release();
}

TEST_F(ActionMotionTest, BezierCurvesEndOnTheirEndPoint) {
    node_->setPosition(Vec2(100, 100));
    // At the middle a cubic curve weighs its points 1, 3, 3, 1 over 8: x = (100 + 300 + 900 + 300)
    // / 8 = 200 and y = (100 + 600 + 600 + 100) / 8 = 175.
    node_->runAction(BezierTo::create(1, BezierConfig{Vec2(100, 200), Vec2(300, 200), Vec2(300, 100)}));
    frames(3);
    EXPECT_EQ(Vec2(200, 175), node_->getPosition()) << "the middle of the symmetric arch";
    frames(3);
    EXPECT_EQ(Vec2(300, 100), node_->getPosition());
}

TEST_F(ActionMotionTest, RotateToTakesTheShorterWay) {
    // From 350 to 10 the short way is +20, so the middle is 360, not wrapped to 0. From 10 to 350
    // it is -20, which gives 0. Whole turns are dropped, so 0 to 720 does not move.
    const struct { float from, to, half; } cases[] = {{0, 90, 45}, {350, 10, 360}, {10, 350, 0}, {0, 720, 0}};
    for (const auto& c : cases) {
        node_->stopAllActions();
        node_->setRotation(c.from);
        node_->runAction(RotateTo::create(1, c.to));
        frames(3);
        EXPECT_FLOAT_EQ(c.half, node_->getRotation()) << c.from << " to " << c.to;
    }
}

} // namespace
