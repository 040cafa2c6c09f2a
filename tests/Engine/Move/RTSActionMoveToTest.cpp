/*
 * Runs a timed slide of a node over the ground, where x and y of the target point become the
 * node's x and z. The run is driven once through step with elapsed time and once through update
 * with a fraction from 0 to 1. startWithTarget has to come first, since the slide begins where the
 * node is then.
 */
#include "Engine/Move/RTSActionMoveTo.h"

#include "support/fixtures/RTSActionMoveToFixture.h"

using namespace Quarvel;
using platform::Director;
using platform::Mat4;
using platform::Size;
using platform::Vec2;
using platform::Vec3;

namespace {

using RTSActionMoveToTest = RTSActionMoveToFixture;

TEST_F(RTSActionMoveToTest, SlidesANodeOverTheGround) {
    platform::Node* node = platform::Node::create();
    node->setPosition3D(Vec3(10, 40, 20));
    RTSActionMoveTo* move = RTSActionMoveTo::create(1, Vec2(40, -20));
    move->startWithTarget(node);
    move->step(0);
    move->step(0.5f);
    // Half way from x 10 to 40 is 25 and from z 20 to -20 is 0; the height of 40 is dropped at
    // once, not interpolated.
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4);
    EXPECT_NEAR(node->getPositionZ(), 0, 1e-4);
    EXPECT_EQ(node->getPositionY(), 0);   // on the ground
    move->step(0.5f);
    EXPECT_TRUE(move->isDone());
    EXPECT_NEAR(node->getPositionX(), 40, 1e-4);
    EXPECT_NEAR(node->getPositionZ(), -20, 1e-4);
    EXPECT_EQ(move->clone(), nullptr);
    auto* back = dynamic_cast<RTSActionMoveTo*>(move->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 1);
}

TEST_F(RTSActionMoveToTest, SlidesANodeOverTheGroundAndBackToTheSamePoint) {
    platform::Node* node = platform::Node::create();
    node->retain();
    node->setPosition3D(platform::Vec3(0, 5, 0));
    RTSActionMoveTo* action = RTSActionMoveTo::create(1, Vec2(30, 40));
    action->startWithTarget(node);
    action->update(0.5f);
    EXPECT_NEAR(15, node->getPosition3D().x, 1e-4);
    EXPECT_NEAR(0, node->getPosition3D().y, 1e-4) << "the ground plane";
    EXPECT_NEAR(20, node->getPosition3D().z, 1e-4);
    action->update(1);
    EXPECT_NEAR(30, node->getPosition3D().x, 1e-4);
    EXPECT_NEAR(40, node->getPosition3D().z, 1e-4);
    platform::ActionInterval* back = action->reverse();
    ASSERT_NE(nullptr, back);
    // The reversed action keeps the same target point and duration; it does not lead back to the
    // start.
    EXPECT_EQ(Vec2(30, 40), static_cast<RTSActionMoveTo*>(back)->getTargetPoint());
    EXPECT_EQ(1, back->getDuration());
    EXPECT_EQ(nullptr, action->clone());
    node->release();
}

} // namespace
