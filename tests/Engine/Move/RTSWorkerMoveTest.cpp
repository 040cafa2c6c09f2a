/*
 * Checks how worker movers pick their place around a mine, and how movers behave when they lack a
 * target, a unit or a speed. A worker takes the point on a circle around its target that lies
 * towards its end point, or another one if a colleague holds that. The places taken are kept in a
 * static dictionary shared by the workers, so a test that wants a fresh mine clears it first.
 */
#include "Engine/Move/RTSWorkerMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Move/RTSVerticleAirMove.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Platform/Scene/Node.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSWorkerMoveTest : public testsupport::BattleWorldTest {
protected:
    // Spawns a worker whose only tool is a weapon with the given range. The cast gives null if the
    // unit did not get a worker mover, so a test should check the result before using it.
    RTSWorkerMove* worker(uint32_t id, float reach) {
        IRTSUnit* unit = spawn(attacker(), "{\"id\": " + std::to_string(id) + ", \"t\": \"400\"}");
        IRTSWeapon* tool = new IRTSWeapon(unit);
        tool->setModel(new IRTSWeaponModel());
        tool->getModel()->setMaxRange(reach);
        unit->setWeapon(tool);
        return dynamic_cast<RTSWorkerMove*>(unit->getMover());
    }
};

TEST_F(RTSWorkerMoveTest, WorkersTakeDistinctPlacesAtTheMine) {
    IRTSUnit* mine = spawn(defender(), R"({"id": 2, "t": "302"})");
    RTSConfiguration::shared()->getUnit("302")->set_radius(20);
    RTSWorkerMove* a = worker(20, 103);   // brake distance 3: reach 100
    RTSWorkerMove* b = worker(21, 103);
    ASSERT_NE(nullptr, a);
    for (RTSWorkerMove* w : {a, b}) {
        w->getModel()->setTarget(mine);
        // The end point lies on the x axis, straight out from the mine at the origin, so the first
        // place is (100, 0).
        w->getModel()->setEndX(500);
        w->getModel()->setEndZ(0);
    }
    const Vec2 pa = a->assignMiningPosition();
    const Vec2 pb = b->assignMiningPosition();
    EXPECT_NEAR(100, pa.x, 1e-3);
    EXPECT_NEAR(0, pa.y, 1e-3);
    EXPECT_NEAR(100, pb.distance(Vec2(0, 0)), 1e-3);
    // The second worker asks for the same direction and is moved along the same circle, at least
    // 20 away, which is the mine's radius set above.
    EXPECT_GE(pb.distance(pa), 20);
    EXPECT_TRUE(a->getModel()->holdFireUntilStopped);
    EXPECT_EQ(2u, RTSWorkerMove::m_dictAssignedMiningPositions.size());
}

TEST_F(RTSWorkerMoveTest, AMineOfNoSizeOrAToolOfNoReachGivesAFinitePlace) {
    IRTSUnit* mine = spawn(defender(), R"({"id": 2, "t": "302", "x": 40, "y": 40})");
    struct Case {
        int radius;
        float reach;
        Vec2 expected;
        const char* label;
    } cases[] = {
        {0, 103, {140, 40}, "no size: one place straight ahead"},
        {20, 0, {40, 40}, "no reach: at the mine"},
        {0, 0, {40, 40}, "neither"},
    };
    // Each case gets a worker with a new id, and the places of the case before are cleared;
    // otherwise its worker would still hold the spot straight ahead.
    uint32_t id = 20;
    for (const Case& c : cases) {
        RTSConfiguration::shared()->getUnit("302")->set_radius(c.radius);
        RTSWorkerMove::clear();
        RTSWorkerMove* w = worker(id++, c.reach);
        w->getModel()->setTarget(mine);
        w->getModel()->setEndX(500);
        w->getModel()->setEndZ(40);
        const Vec2 p = w->assignMiningPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.label;
        EXPECT_NEAR(c.expected.x, p.x, 1e-3) << c.label;
        EXPECT_NEAR(c.expected.y, p.y, 1e-3) << c.label;
    }
}

TEST_F(RTSWorkerMoveTest, AWorkerWithoutWorkIgnoresPointOrders) {
    // No target is set, so the order is refused with false and the mover stays stopped.
    RTSWorkerMove* w = worker(20, 100);
    EXPECT_FALSE(w->moveTo(Vec2(100, 100), false));
    EXPECT_TRUE(w->getModel()->stopped);
}

TEST(RTSVerticleAirMoveTest, AFallWithoutSpeedStaysWhereItIs) {
    RTSVerticleAirMove mover(nullptr, 4);
    mover.setModel(new RTSMoveModel());
    mover.tick(0.025f);   // no unit: nothing to drop
    // Distance 50 divided by a speed of zero has no finite frame count, so the answer is the
    // largest 32-bit number instead.
    EXPECT_EQ(0xFFFFFFFFu, mover.getPassingFrameByDistance(50)) << "no speed never arrives, never infinity";
}


} // namespace
