/*
 * Runs movers frame by frame and compares speed, heading and position with figures worked out by
 * hand. A test sets the mover's figures in the shared configuration, spawns the unit, gives it an
 * end point with moveTo and then calls tick; the mover keeps its state in its model. Speeds are
 * distances per frame, and the ground plane is x and z in the model but x and y in the unit's
 * position.
 */
#include "Engine/Move/IRTSMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSAirMove.h"
#include "Engine/Move/RTSArcMove.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class IRTSMoveTest : public testsupport::BattleWorldTest {
protected:
    // A soldier whose mover has the given figures.
    IRTSUnit* walker(float speed, float acceleration, float deceleration, float turn, float slowdown = 0) {
        // The figures are changed in the configuration entry of type 302 before the spawn, because
        // the new unit's mover takes them from there.
        RTSConfig::RTSCfgMover* m = RTSConfiguration::shared()->getUnit("302")->mutable_mover();
        m->set_speed(speed);
        m->set_acceleration(acceleration);
        m->set_deceleration(deceleration);
        m->set_turn(turn);
        m->set_turnslowdown(slowdown);
        return spawn(attacker(), R"({"id": 20, "t": "302"})");
    }
    static IRTSMoveModel* modelOf(IRTSUnit* unit) { return unit->getMover()->getModel(); }
    // Ticks until the model is flagged stopped and its speed is gone as well. A return equal to
    // limit means the unit may still be moving, so a caller that cares compares the two.
    static int runUntilStopped(IRTSUnit* unit, int limit) {
        int frames = 0;
        while (frames < limit && !(modelOf(unit)->stopped && modelOf(unit)->getSpeed() <= 0)) {
            unit->getMover()->tick(0.025f);
            ++frames;
        }
        return frames;
    }
};

TEST_F(IRTSMoveTest, BrakeDistanceIsTheSumOfTheSpeedsToRest) {
    // The speeds are summed as they fall by the deceleration each frame: 10 + 8 + 6 + 4 + 2 = 30,
    // and 10 + 7 + 4 + 1 = 22. With a deceleration of 0 that sum would never end, so the distance
    // is given as 0.
    struct Case {
        float speed, deceleration, brake;
    } cases[] = {{10, 2, 30}, {2, 1, 3}, {10, 3, 22}, {5, 0, 0}};
    for (const Case& c : cases) {
        IRTSUnit* unit = walker(c.speed, 1, c.deceleration, 0);
        EXPECT_FLOAT_EQ(c.brake, modelOf(unit)->getBrakeDistance()) << c.speed << "/" << c.deceleration;
        // Each walker has id 20, so the previous one is removed before the next is spawned.
        manager()->clear();
    }
}

TEST_F(IRTSMoveTest, PassingFramesFromRest) {
    IRTSUnit* unit = walker(10, 2, 2, 0);
    // Speeding up by 2 a frame takes 5 frames and covers 2 + 4 + 6 + 8 + 10 = 30, which leaves 70
    // at full speed, or 7 frames. Braking is not counted.
    EXPECT_EQ(12u, unit->getMover()->getPassingFrameByDistance(100));   // 5 + ceil(70 / 10)
    modelOf(unit)->setMaxSpeed(0);
    EXPECT_EQ(0xFFFFFFFFu, unit->getMover()->getPassingFrameByDistance(100)) << "a unit that cannot move never gets there";
}

TEST_F(IRTSMoveTest, TurningStepsAndSlowsDown) {
    IRTSUnit* unit = walker(10, 10, 2, 5, 0.5f);
    IRTSMoveModel* m = modelOf(unit);
    m->setAngle(0);
    // Far away at heading 20: five degrees a frame, half speed while more than 9 remain.
    const float far = 1000000;
    ASSERT_TRUE(unit->getMover()->moveTo(Vec2(far * std::cos(20 * 0.017453292f), far * std::sin(20 * 0.017453292f)), true));
    // Each pair is heading and speed after a frame. What remains is measured before the frame's
    // turn: the third frame starts with 10 left and runs at 5, the fourth starts with 5 left and
    // runs at 10.
    const float expected[][2] = {{5, 5}, {10, 5}, {15, 5}, {20, 10}, {20, 10}};
    for (const auto& e : expected) {
        unit->getMover()->tick(0.025f);
        EXPECT_NEAR(e[0], m->getAngle(), 1e-3);
        EXPECT_FLOAT_EQ(e[1], m->getSpeed());
    }

    // Exactly half a turn either way is turned the positive way.
    for (float target : {180.0f, -180.0f}) {
        m->setAngle(0);
        m->setTargetAngle(target);
        unit->getMover()->turn();
        EXPECT_FLOAT_EQ(5, m->getAngle()) << target;
    }
}

TEST_F(IRTSMoveTest, AnOrderAlongTheHeadingStopsExactlyOnItsPoint) {
    IRTSUnit* unit = walker(10, 1, 2, 0);
    IRTSMoveModel* m = modelOf(unit);
    m->setAngle(0);
    ASSERT_TRUE(unit->getMover()->moveTo(Vec2(400, 0), true));
    unit->getMover()->tick(0.025f);
    EXPECT_FLOAT_EQ(1, m->getSpeed()) << "full acceleration from the first frame";
    EXPECT_FALSE(m->turning);
    EXPECT_FALSE(unit->getMover()->moveTo(Vec2(400, 0), true)) << "the same point again is ignored";
    runUntilStopped(unit, 200);
    EXPECT_TRUE(m->stopped);
    EXPECT_FALSE(m->moving);
    EXPECT_NEAR(400, unit->getModel()->getPosition().x, 1e-3);
    EXPECT_NEAR(0, unit->getModel()->getPosition().y, 1e-3);
}

TEST_F(IRTSMoveTest, AShortMoveTurnsInPlaceAndSnapsOntoItsPoint) {
    IRTSUnit* unit = walker(10, 1, 2, 30);   // brake distance 30
    IRTSMoveModel* m = modelOf(unit);
    m->setAngle(90);
    ASSERT_TRUE(unit->getMover()->moveTo(Vec2(25, 0), true));
    // 25 is less than the brake distance of 30, so the unit turns fully before it sets off: 90
    // degrees at 30 a frame are the three frames below.
    EXPECT_TRUE(m->shortMove);
    for (int i = 0; i < 3; ++i) {
        unit->getMover()->tick(0.025f);
        EXPECT_EQ(Vec2(0, 0), unit->getModel()->getPosition()) << "turning in place, frame " << i;
    }
    EXPECT_FLOAT_EQ(0, m->getAngle());
    const int frames = runUntilStopped(unit, 100);
    EXPECT_LT(frames, 100);
    EXPECT_EQ(Vec2(25, 0), unit->getModel()->getPosition());
    for (int i = 0; i < 10; ++i) unit->getMover()->tick(0.025f);
    EXPECT_EQ(Vec2(25, 0), unit->getModel()->getPosition()) << "at rest on the point";
}

TEST_F(IRTSMoveTest, AnAirUnitWithoutBrakesFliesThroughAndIsTurnedBack) {
    RTSConfig::RTSCfgMover* m = RTSConfiguration::shared()->getUnit("310")->mutable_mover();
    m->set_deceleration(0);
    m->set_speed(40);
    m->set_acceleration(40);
    m->set_turn(0);
    IRTSUnit* plane = spawn(attacker(), R"({"id": 30, "t": "310"})");
    RTSAirMove* mover = dynamic_cast<RTSAirMove*>(plane->getMover());
    ASSERT_NE(nullptr, mover);
    ASSERT_TRUE(mover->moveTo(Vec2(100, 0), true));
    bool passed = false;
    // At 40 a frame about 144 frames take the plane from 0 past 100 + 5656.854, so the limit of
    // 200 matters only if it never gets that far.
    for (int i = 0; i < 200 && !mover->isOutsideReturnRadius(); ++i) {
        mover->tick(0.025f);
        if (plane->getModel()->getPosition().x > 100) passed = true;
    }
    EXPECT_TRUE(passed) << "no brakes: it flies through";
    ASSERT_TRUE(mover->isOutsideReturnRadius());
    EXPECT_NEAR(5656.854f, mover->getReturnRadius(), 0.01f);
    IRTSMoveModel* model = mover->getModel();
    // Back on the circle around the end point, heading for it.
    const Vec2 at(model->getX(), model->getZ());
    const float d = at.distance(Vec2(100, 0));
    EXPECT_NEAR(5656.854f, d, 41) << "one step in from the circle";
    const float toward = std::atan2(0 - at.y, 100 - at.x) * 57.29578f;
    EXPECT_NEAR(toward, model->getTargetAngle(), 0.01);
    // The angle is taken around the end point, where the line of flight lies at 0 degrees; more
    // than half a degree means the plane was put back at another place on the circle.
    const double turned = std::fabs(std::atan2(at.y, at.x - 100) * 57.29578);
    EXPECT_GT(turned, 0.5) << "moved off the line of flight";
    mover->tick(0.025f);
    EXPECT_FALSE(mover->isOutsideReturnRadius());
}

TEST_F(IRTSMoveTest, AnArcFlightIsHighestHalfWay) {
    RTSConfiguration::shared()->getUnit("310")->mutable_mover()->set_arc(50);
    IRTSUnit* shell = spawn(attacker(), R"({"id": 31, "t": "310"})");
    RTSArcMove* mover = dynamic_cast<RTSArcMove*>(shell->getMover());
    ASSERT_NE(nullptr, mover);
    IRTSMoveModel* m = mover->getModel();
    m->setAngle(0);
    ASSERT_TRUE(mover->moveTo(Vec2(400, 0), true));
    float highest = 0, highestAt = 0, first = 0, last = 0;
    for (int i = 0; i < 400 && m->getX() < 400; ++i) {
        mover->tick(0.025f);
        // Up is negative y in the model, so the sign is turned to get a height.
        const float h = -m->getY();
        if (i == 0) first = h;
        if (h > highest) {
            highest = h;
            highestAt = m->getX();
        }
        last = h;
    }
    EXPECT_NEAR(250, highest, 5) << "arc 50 plus half the distance";
    EXPECT_NEAR(200, highestAt, 10);
    EXPECT_LT(first, 25);
    EXPECT_LT(last, 25);
    // The speed follows from the distance covered and the whole distance: 5 at the start, 2.5 at
    // the middle. A whole distance of 0 leaves no fraction to work out and gives full speed.
    EXPECT_FLOAT_EQ(2.5f, mover->getSpeed(200, 400)) << "slowest half-way: half speed";
    EXPECT_FLOAT_EQ(5, mover->getSpeed(0, 400));
    EXPECT_FLOAT_EQ(5, mover->getSpeed(1, 0)) << "a flight of no length";
    // At a steady 5 the flight would take 80 frames; the slower middle makes it longer.
    EXPECT_GT(mover->getPassingFrameByDistance(400), 400u / 5);
}

// A shell ends at its end point and stays there for the frames its projectile waits before
// the hit (its passing frames count 10 beyond the flight), at rest and on the ground,
// whatever its heading. (Past the point its speed once grew with the square of the
// distance until its position and speed reached infinity.)
TEST_F(IRTSMoveTest, AShellEndsAtItsEndPoint) {
    RTSConfiguration::shared()->getUnit("310")->mutable_mover()->set_arc(50);
    // The last flight is about 3.6 long, shorter than one frame at speed 5, so its very first step
    // could already pass the end.
    const struct {
        Vec2 end;
        float angle;
    } flights[] = {{Vec2(400, 0), 0}, {Vec2(-150.5f, 233.25f), 122.8f}, {Vec2(3, -2), -33.7f}};
    for (const auto& flight : flights) {
        IRTSUnit* shell = spawn(attacker(), R"({"id": 31, "t": "310"})");
        RTSArcMove* mover = dynamic_cast<RTSArcMove*>(shell->getMover());
        ASSERT_NE(nullptr, mover);
        IRTSMoveModel* m = mover->getModel();
        m->setAngle(flight.angle);
        ASSERT_TRUE(mover->moveTo(flight.end, true));
        // Facing the end point from the start leaves out the turn, so the flight is straight.
        m->setAngle(m->getTargetAngle());
        const unsigned frames = mover->getPassingFrameByDistance(flight.end.length());
        // The extra 200 frames show that further ticks leave the shell where it landed.
        for (unsigned i = 0; i < frames + 200; ++i) mover->tick(0.025f);
        EXPECT_FLOAT_EQ(flight.end.x, m->getX());
        EXPECT_FLOAT_EQ(flight.end.y, m->getZ());
        EXPECT_FLOAT_EQ(0, m->getY()) << "on the ground";
        EXPECT_LE(m->getSpeed(), m->getMaxSpeed()) << "never faster than its top speed";
        EXPECT_FLOAT_EQ(flight.end.x, shell->getModel()->getPosition().x);
        EXPECT_FLOAT_EQ(flight.end.y, shell->getModel()->getPosition().y);
        manager()->clear();
    }
}

} // namespace
