/*
 * Runs a fling action on a node frame by frame and checks the path it leaves. Each frame moves the
 * node by speed times decay, at most 100, and takes the distance moved off the speed; past half of
 * the duration the speed falls by 4 % a frame instead. The other tests move the node between two
 * frames and turn the action round.
 */
#include "Engine/QVActionVectorMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ActionNode.h"

using namespace Quarvel;

namespace {

class QVActionVectorMoveTest : public testsupport::ActionNodeTest {};

TEST_F(QVActionVectorMoveTest, AFlingGlidesAtMost100AFrameAndSlowsDown) {
    // 10 s of 40 frames a second: half time at frame 201.
    QVActionVectorMove* fling = QVActionVectorMove::create(10, 0, 10000, 0.1f);
    node_->runAction(fling);
    std::vector<float> steps, speeds;
    float x = node_->getPositionX();
    for (int i = 0; i < 300; ++i) {
        frames(1, 0.025f);
        steps.push_back(node_->getPositionX() - x);
        speeds.push_back(fling->getSpeed());
        x = node_->getPositionX();
    }
    // The first step would be 10000 x 0.1 = 1000, so the cap holds. Only the 100 moved comes off
    // the speed, which leaves 10000 - 91 x 100 = 900 after frame 91.
    for (int i = 0; i < 91; ++i) ASSERT_FLOAT_EQ(100, steps[i]) << "frame " << i + 1 << ": the cap";
    EXPECT_FLOAT_EQ(900, speeds[90]) << "below 1000 after 91 frames";
    EXPECT_NEAR(90, steps[91], 0.01f) << "then a tenth of the speed";
    for (int i = 93; i < 195; ++i) ASSERT_NEAR(0.9f, speeds[i] / speeds[i - 1], 1e-4f) << "frame " << i + 1;
    // The frames around half time stay unchecked, so the switch may shift a little with the
    // rounding of the summed frame times.
    for (int i = 206; i < 300; ++i) ASSERT_NEAR(0.96f, speeds[i] / speeds[i - 1], 1e-4f) << "4 % from half time";
    EXPECT_FLOAT_EQ(0, node_->getPositionY()) << "heading 0 moves along x only";
}

TEST_F(QVActionVectorMoveTest, TheStepAddsToWhereADragPutTheNode) {
    node_->runAction(QVActionVectorMove::create(1, 0, 500, 0.1f));
    frames(1, 0.025f);
    EXPECT_NEAR(50, node_->getPositionX(), 0.01f);
    node_->setPosition(200, 0);   // a drag meanwhile
    frames(1, 0.025f);
    // The first step of 50 left a speed of 450, so the second adds 45 to the 200 of the drag.
    EXPECT_NEAR(245, node_->getPositionX(), 0.01f);
}

TEST_F(QVActionVectorMoveTest, ReversedItTurnsHalfWayRoundButItCannotBeCopied) {
    QVActionVectorMove* fling = QVActionVectorMove::create(2, 0.5f, 800, 0.2f);
    QVActionVectorMove* back = fling->reverse();
    ASSERT_NE(nullptr, back);
    EXPECT_NEAR(0.5f + 3.14159265f, back->getAngle(), 1e-5f);
    EXPECT_FLOAT_EQ(800, back->getSpeed());
    EXPECT_FLOAT_EQ(0.2f, back->getDecay());
    EXPECT_FLOAT_EQ(2, back->getDuration());
    EXPECT_EQ(nullptr, fling->clone());
    EXPECT_EQ(nullptr, fling->copyWithZone(nullptr));
}

} // namespace
