/*
 * Checks how units are given places: rows for a formation, a fixed pattern of spots around an
 * ordered point, and a ring around a target to attack. The overloads of regroup do the placing,
 * and the shared tables m_dictSpace, m_dictAttackPositions and m_dictAttackers remember earlier
 * results, so the order of the calls decides who gets which spot. Entries go when a unit is
 * ordered again, when a target dies or on clear.
 */
#include "Engine/Move/RTSMoveUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Engine/Move/IRTSMove.h"
#include "Engine/Move/IRTSMoveModel.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Weapon/IRTSWeapon.h"
#include "Engine/Weapon/IRTSWeaponModel.h"
#include "Foundation/QVCommUtil.h"
#include "support/BattleWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSMoveUtilTest : public testsupport::BattleWorldTest {
protected:
    // Places a unit and overrides the range of its weapon, which sets the radius of the ring in
    // the attack tests; a unit without a weapon is left as it is.
    IRTSUnit* unitAt(IRTSPlayer* player, uint32_t id, const char* type, const Vec2& at, float range = 150) {
        IRTSUnit* unit = spawn(player, "{\"id\": " + std::to_string(id) + ", \"t\": \"" + type + "\"}");
        unit->getModel()->setPosition(at);
        if (unit->getWeapon()) unit->getWeapon()->getModel()->setMaxRange(range);
        return unit;
    }
    // The pattern is laid out in grid coordinates, so the offset is added there and the sum
    // converted back to the layer.
    static Vec2 offsetSpot(const Vec2& point, float dx, float dy) {
        const Vec2 g = QVCommUtil::layer2Grid(point);
        return QVCommUtil::grid2Layer(Vec2(g.x + dx, g.y + dy));
    }
};

TEST_F(RTSMoveUtilTest, FormationsLayRowsAcrossAndSlotsAlong) {
    // Slots and rows are spaced by the radius, but by at least 15. Twelve units at 20 make rows of
    // five at x 20, 0 and -20, the last holding two, and the depth is 3 x 20 = 60.
    struct Case {
        int radius, count;
        bool swap;
        std::vector<Vec2> points;
        float depth;
        const char* label;
    } cases[] = {
        {30, 3, false, {{0, 0}, {0, -30}, {0, -60}}, 30, "one row of three"},
        {30, 3, true, {{0, 0}, {30, 0}, {60, 0}}, 30, "swapped"},
        {20, 12, false, {{20, 0}, {20, -20}, {20, -40}, {20, -60}, {20, -80}, {0, 0}, {0, -20}, {0, -40},
                         {0, -60}, {0, -80}, {-20, 0}, {-20, -20}}, 60, "three rows of five"},
        {20, 4, false, {{0, 0}, {0, -20}, {0, -40}, {0, -60}}, 20, "fewer than a row"},
        {1, 2, false, {{0, 0}, {0, -15}}, 15, "at least 15 apart"},
        {20, 0, false, {}, 0, "nobody"},
        {300, 3, false, {{300, 0}, {0, 0}, {-300, 0}}, 900, "wider than a row: one a row"},
    };
    for (const Case& c : cases) {
        RTSConfiguration::shared()->getUnit("302")->set_radius(c.radius);
        std::vector<Vec2> out;
        EXPECT_FLOAT_EQ(c.depth, RTSMoveUtil::regroup(out, c.count, 302, c.swap)) << c.label;
        EXPECT_EQ(c.points, out) << c.label;
    }
    // Many units: rows of eight, eight rows of which five are filled, centred on 0.
    RTSConfiguration::shared()->getUnit("302")->set_radius(15);
    std::vector<Vec2> out;
    // Eight rows of 15 are 120 deep and centred, so the first lies at 3.5 x 15 = 52.5; the fifth,
    // the last one filled, is at 52.5 - 4 x 15 = -7.5, and the eighth slot of a row is at -7 x 15
    // = -105.
    EXPECT_FLOAT_EQ(120, RTSMoveUtil::regroup(out, 40, 302, false));
    ASSERT_EQ(40u, out.size());
    EXPECT_EQ(Vec2(52.5f, 0), out.front());
    EXPECT_EQ(Vec2(52.5f, -105), out[7]);
    EXPECT_EQ(Vec2(-7.5f, -105), out.back());
}

TEST_F(RTSMoveUtilTest, UnitsOrderedToOnePointTakeTheSpotsOfThePattern) {
    const Vec2 point(100, 100);
    std::vector<IRTSUnit*> units;
    for (uint32_t id = 20; id < 20 + 30; ++id) units.push_back(unitAt(attacker(), id, "302", Vec2()));
    EXPECT_EQ(point, RTSMoveUtil::regroup(point, units[0]));
    // The spot grid is 20 for a unit of radius below 20; offsets go in the pattern's order.
    const int expected[][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {0, -2}};
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        // units[0] already holds the point itself, so units 1 to 9 are pushed out to the first
        // nine offsets.
        const Vec2 got = RTSMoveUtil::regroup(point, units[i + 1]);
        const Vec2 want = offsetSpot(point, 20.0f * expected[i][0], 20.0f * expected[i][1]);
        EXPECT_NEAR(want.x, got.x, 1e-3) << i;
        EXPECT_NEAR(want.y, got.y, 1e-3) << i;
    }
    // The same unit ordered again frees its old spot first.
    EXPECT_EQ(point, RTSMoveUtil::regroup(point, units[0]));
    // With the spot and all 28 around it taken, the point is shared.
    for (size_t i = 10; i < 29; ++i) RTSMoveUtil::regroup(point, units[i]);
    // One for the point, nine from the checked offsets and 19 from the loop above make 29;
    // units[0] still counts once after being ordered again.
    EXPECT_EQ(29u, RTSMoveUtil::m_dictSpace.size());
    EXPECT_EQ(point, RTSMoveUtil::regroup(point, units[29]));
}

TEST_F(RTSMoveUtilTest, AttackersSpreadOnARingInsideTheirRange) {
    IRTSUnit* target = unitAt(defender(), 2, "302", Vec2(0, 0));
    IRTSUnit* first = unitAt(attacker(), 20, "302", Vec2(500, 0));
    IRTSUnit* second = unitAt(attacker(), 21, "302", Vec2(500, 10));
    const Vec2 a = RTSMoveUtil::regroup(target, first);
    EXPECT_NEAR(149, a.x, 1e-3) << "just inside the range, on the attacker's side";
    EXPECT_NEAR(0, a.y, 1e-3);
    EXPECT_TRUE(first->getMover()->getModel()->holdFireUntilStopped);
    const Vec2 b = RTSMoveUtil::regroup(target, second);
    EXPECT_NEAR(149, b.distance(Vec2(0, 0)), 1e-2) << "the same ring";
    EXPECT_GE(b.distance(a), 20) << "a spot grid apart";

    // Within range a unit stays where it is and is listed as an attacker.
    IRTSUnit* near = unitAt(attacker(), 22, "302", Vec2(100, 0));
    EXPECT_EQ(Vec2(100, 0), RTSMoveUtil::regroup(target, near));
    EXPECT_FALSE(near->getMover()->getModel()->holdFireUntilStopped);
    // The key is the target's id. Only the unit already in range is listed; the first two have
    // merely been given a spot to go to.
    EXPECT_EQ(1u, RTSMoveUtil::m_dictAttackers[2].size());
    EXPECT_FALSE(near->getMover()->moveTo(target, true)) << "already there: no move";

    // A tank does not block an infantry spot.
    IRTSUnit* tank = unitAt(attacker(), 23, "303", Vec2(500, 0));
    // The tank gets the very spot the first soldier holds, as the two do not block each other.
    const Vec2 t = RTSMoveUtil::regroup(target, tank);
    EXPECT_NEAR(149, t.x, 1e-3);
    EXPECT_NEAR(0, t.y, 1e-3);
}

TEST_F(RTSMoveUtilTest, ASpotInAnotherTowersReachIsTakenOnlyInTheSecondPass) {
    IRTSUnit* target = unitAt(defender(), 2, "302", Vec2(0, 0));
    // With range 300 from (150, 0) the tower covers the whole ring: the farthest spot, (-149, 0),
    // is 299 away, so the first pass finds nothing.
    IRTSUnit* tower = unitAt(defender(), 3, "52", Vec2(150, 0), 300);
    ASSERT_TRUE(tower->isStructure());
    IRTSUnit* attackerUnit = unitAt(attacker(), 20, "302", Vec2(500, 0));
    // True marks a spot covered by a defending tower other than the target itself, which the first
    // pass skips.
    EXPECT_TRUE(RTSMoveUtil::isAttackPositionValid(attackerUnit, target, Vec2(149, 0))) << "in the tower's reach";
    EXPECT_FALSE(RTSMoveUtil::isAttackPositionCollide(attackerUnit, Vec2(149, 0)));
    const Vec2 p = RTSMoveUtil::regroup(target, attackerUnit);
    EXPECT_NEAR(149, p.x, 1e-3) << "every ring spot is in reach: the second pass takes the first";
    EXPECT_TRUE(attackerUnit->getMover()->getModel()->holdFireUntilStopped);
    // The tower itself as the target does not keep attackers away.
    EXPECT_FALSE(RTSMoveUtil::isAttackPositionValid(attackerUnit, tower, Vec2(149, 0)));
}

TEST_F(RTSMoveUtilTest, AWeaponOfNoReachFallsBackToTheTargetsEdge) {
    IRTSUnit* target = unitAt(defender(), 2, "302", Vec2(0, 0));   // radius 1: edge at 20
    IRTSUnit* unit = unitAt(attacker(), 20, "302", Vec2(0, 500), 0);
    const Vec2 p = RTSMoveUtil::regroup(target, unit);
    EXPECT_NEAR(0, p.x, 1e-3);
    // The unit stands at (0, 500), so the edge spot is on its side, at (0, 20).
    EXPECT_NEAR(20, p.y, 1e-3);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(0u, RTSMoveUtil::m_dictAttackPositions.count(20)) << "a fallback is not recorded";
    EXPECT_FALSE(unit->getMover()->getModel()->holdFireUntilStopped);
}

TEST_F(RTSMoveUtilTest, ANewOrderForgetsThePositionsOfTheSelectedUnitsOnly) {
    IRTSUnit* target = unitAt(defender(), 2, "302", Vec2(0, 0));
    IRTSUnit* picked = unitAt(attacker(), 20, "302", Vec2(500, 0));
    IRTSUnit* other = unitAt(attacker(), 21, "302", Vec2(-500, 0));
    IRTSUnit* near = unitAt(attacker(), 22, "302", Vec2(100, 0));
    RTSGame::shared()->setCurrentPlayer(attacker());
    for (IRTSUnit* u : {picked, other, near}) RTSMoveUtil::regroup(target, u);
    picked->setSelected(true);
    near->setSelected(true);
    // With 0 the entries of the selected units are dropped; with a target's id, as further down,
    // those belonging to that target.
    RTSMoveUtil::clearAttackPositionCache(0);
    EXPECT_EQ(0u, RTSMoveUtil::m_dictAttackPositions.count(20));
    EXPECT_EQ(0u, RTSMoveUtil::m_dictAttackPositions.count(22));
    EXPECT_EQ(1u, RTSMoveUtil::m_dictAttackPositions.count(21));
    EXPECT_TRUE(RTSMoveUtil::m_dictAttackers[2].empty()) << "the selected attacker left the list";
    // A dead target takes its attackers' positions along.
    RTSMoveUtil::regroup(target, near);
    // Reading m_dictAttackers[2] above leaves the key in the table even with an empty list, so the
    // count of 0 below shows that the key itself is erased.
    RTSMoveUtil::clearAttackPositionCache(2);
    EXPECT_EQ(0u, RTSMoveUtil::m_dictAttackPositions.count(22));
    EXPECT_EQ(0u, RTSMoveUtil::m_dictAttackers.count(2));
    RTSMoveUtil::clear();
    EXPECT_TRUE(RTSMoveUtil::m_dictAttackPositions.empty());
}

} // namespace
