/*
 * Exercises the target search in a small battle world: units are placed at known spots, a search
 * is asked from a point, and the units it returns are compared by pointer. Short helpers fix the
 * arguments most searches share, so a test varies just the point, the count or the priorities. The
 * early tests pin single rules for attributes, ties, priorities, ranges and sectors; the long one
 * then runs the same random searches with the spatial index off and on and demands equal answers.
 * Unit order matters throughout, because ties fall back to the order in which units were created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Display/IRTSDisplay.h"
#include "Engine/Game/RTSPlayer.h"
#include "Engine/Target/Math2D.h"
#include "Engine/Target/RTSFindTarget.h"
#include "Engine/Target/RTSUnitAttributesUtil.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "support/CombatWorld.h"

using namespace Quarvel;
using namespace RTSConfig;
using platform::Vec2;

namespace {

constexpr uint32_t kEnemy = RTS_UNIT_DYNAMIC_ATTRIBUTES_ENEMY;
constexpr int32_t kByDistance = QV_ENGINE_FIND_TARGET_ORDER_DISTANCE;

class RTSFindTargetTest : public testsupport::CombatWorldTest {
protected:
    static RTSFindTarget* find() { return RTSFindTarget::shared(); }
    // The nearest enemy of the defender around the point.
    static IRTSUnit* nearest(const Vec2& point, const RTSTargetPriorities& priorities = {}) {
        // Passing the defender with a null searcher makes the point the origin of the search. The
        // filter asks for enemies without asking for ALIVE, so corpses can be returned as well.
        return find()->getTarget(defender(), nullptr, point, 0, 0, kEnemy, 0, 1000000, priorities, kByDistance);
    }
    // A count of 0 sets no limit; otherwise at most that many units come back, nearest first.
    static std::vector<IRTSUnit*> all(const Vec2& point, unsigned count, const RTSTargetPriorities& priorities = {}) {
        std::vector<IRTSUnit*> out;
        find()->getTargets(defender(), nullptr, point, 0, 0, kEnemy, 0, 1000000, priorities, kByDistance, out, count);
        return out;
    }
    // Priority lists hold pointers to these messages, so a caller keeps the result in a local that
    // outlives the search.
    static RTSCfgTargetPriority priority(uint32_t staticFilter) {
        RTSCfgTargetPriority p;
        p.set_firsttargetstaticattributefilter(staticFilter);
        // A dynamic filter of 0 demands no state, which leaves the static filter alone to decide
        // the match.
        p.set_firsttargetdynamicattributefilter(0);
        return p;
    }
};

TEST_F(RTSFindTargetTest, DynamicAttributesBySideGroupAndLife) {
    RTSPlayer* ally = RTSPlayer::create();
    ally->retain();
    // Sharing the defender's force object is what turns this separate player from a stranger into
    // a friend.
    ally->setOwnerForce(defender()->getOwnerForce());
    IRTSUnit* own = soldierAt(defender(), 0, 0, 1);
    IRTSUnit* allied = soldierAt(ally, 10, 0, 2);
    IRTSUnit* enemy = soldierAt(attacker(), 20, 0, 3);
    // Without a searching unit there is no container to compare, so every unit below reports
    // SAME_GROUP, and even a null unit yields that one bit.
    const uint32_t sameGroup = RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP;
    const uint32_t alive = RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE;
    EXPECT_EQ(RTS_UNIT_DYNAMIC_ATTRIBUTES_WE | sameGroup | alive, RTSUnitAttributesUtil::getDynamicAttributes(defender(), own));
    EXPECT_EQ(RTS_UNIT_DYNAMIC_ATTRIBUTES_FRIENDLY | sameGroup | alive,
              RTSUnitAttributesUtil::getDynamicAttributes(defender(), allied));
    EXPECT_EQ(kEnemy | sameGroup | alive, RTSUnitAttributesUtil::getDynamicAttributes(defender(), enemy));
    EXPECT_EQ(sameGroup, RTSUnitAttributesUtil::getDynamicAttributes(defender(), nullptr));

    enemy->getModel()->setLife(99);
    EXPECT_EQ(kEnemy | sameGroup | alive | RTS_UNIT_DYNAMIC_ATTRIBUTES_WOUNDED,
              RTSUnitAttributesUtil::getDynamicAttributes(defender(), enemy));
    enemy->getModel()->setLife(150);
    EXPECT_EQ(0u, RTSUnitAttributesUtil::getDynamicAttributes(defender(), enemy) & RTS_UNIT_DYNAMIC_ATTRIBUTES_WOUNDED)
        << "above the configured maximum is never wounded";
    // DEATH replaces ALIVE rather than joining it. Life still stands at 150 here, so the alive
    // flag decides this and not the life value.
    enemy->getModel()->setAlive(false);
    EXPECT_EQ(kEnemy | sameGroup | RTS_UNIT_DYNAMIC_ATTRIBUTES_DEATH,
              RTSUnitAttributesUtil::getDynamicAttributes(defender(), enemy));
    EXPECT_EQ(nullptr, find()->getTarget(defender(), nullptr, Vec2(), 0, 0, kEnemy | alive, 0, 1000000, {}, kByDistance))
        << "a filter requiring ALIVE never picks a corpse";
    // The same corpse is found once the filter stops asking for ALIVE; callers that want living
    // targets have to say so.
    EXPECT_EQ(enemy, nearest(Vec2()));
    ally->release();
}

TEST_F(RTSFindTargetTest, SameGroupLimitsSeveralTargetsToTheSearchersContainer) {
    // The searcher and its mate share container 4. The unit in container 5 is nearer, at 10
    // against 30, and is still left out, as is the searcher itself.
    IRTSUnit* searcher = spawn(defender(), R"({"id": 1, "t": "302", "x": 0, "y": 0, "c": 4})");
    IRTSUnit* mate = spawn(defender(), R"({"id": 2, "t": "302", "x": 30, "y": 0, "c": 4})");
    spawn(defender(), R"({"id": 3, "t": "302", "x": 10, "y": 0, "c": 5})");
    std::vector<IRTSUnit*> out;
    find()->getTargets(nullptr, searcher, Vec2(), 0, 0,
                       RTS_UNIT_DYNAMIC_ATTRIBUTES_WE | RTS_UNIT_DYNAMIC_ATTRIBUTES_SAME_GROUP, 0, 100, {},
                       kByDistance, out, 0);
    EXPECT_EQ(std::vector<IRTSUnit*>{mate}, out);
}

TEST_F(RTSFindTargetTest, TruncatedDistancesBreakTiesForTheFirstFound) {
    // The best distance is kept as a whole number but compared with the full distance of the next
    // unit. 10.9 is kept as 10, and 10 > 10.5 fails, so the farther unit stays; 10 > 9.99 holds,
    // so the third unit replaces it.
    IRTSUnit* first = soldierAt(attacker(), 10.9f, 0, 1);
    soldierAt(attacker(), 10.5f, 0, 2);
    EXPECT_EQ(first, nearest(Vec2())) << "10 is not greater than 10.5: the first found stays";
    IRTSUnit* closer = soldierAt(attacker(), 9.99f, 0, 3);
    EXPECT_EQ(closer, nearest(Vec2()));
}

TEST_F(RTSFindTargetTest, PrioritiesComeFirstAndFallBackOnlyForOneTarget) {
    IRTSUnit* soldier = soldierAt(attacker(), 50, 0, 1);
    IRTSUnit* aircraft = unitAt(attacker(), "310", 300, 0, 2);
    const RTSCfgTargetPriority air = priority(RTS_UNIT_STATIC_ATTRIBUTES_AIR);
    const RTSCfgTargetPriority ground = priority(RTS_UNIT_STATIC_ATTRIBUTES_GROUND);
    // An earlier priority outranks distance: the aircraft at 300 wins over the soldier at 50. In
    // the list search the first priority that matches also ends the search, so the ground entry
    // adds nothing.
    EXPECT_EQ(aircraft, nearest(Vec2(), {&air, &ground}));
    EXPECT_EQ(std::vector<IRTSUnit*>{aircraft}, all(Vec2(), 0, {&air, &ground}));

    const RTSCfgTargetPriority mechanical = priority(RTS_UNIT_STATIC_ATTRIBUTES_MECHANICAL);
    EXPECT_EQ(soldier, nearest(Vec2(), {&mechanical})) << "no priority matches: the nearest of the main filter";
    EXPECT_TRUE(all(Vec2(), 0, {&mechanical}).empty()) << "several targets have no fall-back";
}

TEST_F(RTSFindTargetTest, SeveralTargetsNearestFirstWithTiesInListOrder) {
    // Created out of distance order on purpose, so that a result in creation order would fail the
    // sorted comparison.
    IRTSUnit* at40 = soldierAt(attacker(), 40, 0, 1);
    IRTSUnit* at10 = soldierAt(attacker(), 10, 0, 2);
    IRTSUnit* at30 = soldierAt(attacker(), 30, 0, 3);
    IRTSUnit* at20 = soldierAt(attacker(), 20, 0, 4);
    soldierAt(attacker(), 50, 0, 5);
    EXPECT_EQ((std::vector<IRTSUnit*>{at10, at20, at30}), all(Vec2(), 3));
    EXPECT_EQ(5u, all(Vec2(), 0).size());

    // The sort key is the distance cut to a whole number, so 20, 20.7 and 20.3 all weigh 20. The
    // unit at 20.3 therefore comes last of the three although it is nearer than the one at 20.7,
    // which needs a stable order among equal keys.
    IRTSUnit* tieA = soldierAt(attacker(), 0, 20.7f, 6);
    IRTSUnit* tieB = soldierAt(attacker(), 0, 20.3f, 7);
    const std::vector<IRTSUnit*> sorted = all(Vec2(), 4);
    EXPECT_EQ((std::vector<IRTSUnit*>{at10, at20, tieA, tieB}), sorted) << "equal keys keep the unit list's order";
    (void)at40;
}

TEST_F(RTSFindTargetTest, StructuresAreReachedToTheirRimAndTowersOnlyAsFarAsTheyShoot) {
    IRTSUnit* tower = unitAt(attacker(), "52", 115, 0, 1);
    // Half the display width is added to the maximum range for a structure, so changing a
    // building's size on screen also changes how far away it can be targeted.
    tower->getDisplay()->setSizeX(40);
    EXPECT_TRUE(find()->filterTarget(defender(), tower, 0, 0, kEnemy, 115, 0, 100, nullptr)) << "100 + 40 / 2 = 120";
    EXPECT_FALSE(find()->filterTarget(defender(), tower, 0, 0, kEnemy, 121, 0, 100, nullptr));
    EXPECT_FALSE(find()->filterTarget(defender(), tower, 0, 0, kEnemy, 10, 20, 100, nullptr)) << "below the minimum";

    // Killing the first tower takes it out of the searches below, which ask for ALIVE; at 115 it
    // would otherwise be the nearest enemy in reach.
    tower->getModel()->setAlive(false);
    IRTSUnit* ownTower = unitAt(defender(), "52", 0, 0, 2);   // w_tower reaches 300
    // The search allows 1000000, yet a searching tower is held to its own weapon: the soldier at
    // 350 is refused and the one at 290 accepted.
    soldierAt(attacker(), 350, 0, 3);
    EXPECT_EQ(nullptr, find()->getTarget(nullptr, ownTower, Vec2(), 0, 0, kEnemy | RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE,
                                         0, 1000000, {}, kByDistance));
    IRTSUnit* near = soldierAt(attacker(), 290, 0, 4);
    EXPECT_EQ(near, find()->getTarget(nullptr, ownTower, Vec2(), 0, 0, kEnemy | RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE, 0,
                                      1000000, {}, kByDistance));
}

TEST_F(RTSFindTargetTest, SectorKeepsTheUnitsBetweenItsEdgesAndWithinItsRadius) {
    IRTSUnit* inside = soldierAt(attacker(), 50, 5, 1);
    soldierAt(attacker(), 50, 60, 2);   // beyond the upper edge
    soldierAt(attacker(), 200, 0, 3);   // beyond the radius
    // Sector edges are in radians, the larger angle first. With 30 degrees either way, (50, 5)
    // lies at about 5.7 degrees and is kept, while (50, 60) lies at about 50.2 and is not. The
    // radius of 150 is a plain distance, unlike the squared one of the trigonometric helper.
    const float half = 30 / 57.29577951308232f;
    std::vector<IRTSUnit*> out;
    find()->getTargets(defender(), nullptr, Vec2(), 0, 0, kEnemy, 150, half, -half, {}, out);
    EXPECT_EQ(std::vector<IRTSUnit*>{inside}, out);
}

// The searches answered from the spatial index answer as the walk over the whole list: a
// crowded field of five sides (more than the index gives cells of their own), soldiers,
// aircraft and towers, some dead, some beyond the index's cells, moved and killed between
// rounds; every kind of search from many points, with and without a range, priorities and
// a count, and sectors, asked both ways.
TEST_F(RTSFindTargetTest, TheIndexFindsWhatTheListWalkFinds) {
    std::vector<IRTSPlayer*> sides{defender(), attacker()};
    std::vector<RTSPlayer*> made;
    for (int k = 0; k < 3; ++k) {
        RTSPlayer* side = RTSPlayer::create();
        side->retain();
        made.push_back(side);
        // One extra side joins the defender's force, one the attacker's, and the last has no force
        // at all, so friendly, hostile and forceless pairs all occur.
        side->setOwnerForce(k == 0 ? defender()->getOwnerForce() : k == 1 ? attacker()->getOwnerForce() : nullptr);
        sides.push_back(side);
    }
    uint32_t seed = 12345;
    auto next = [&](int below) {
        // A fixed seed and a hand-written generator make a failing round and query repeatable. The
        // low 8 bits are dropped because the low bits of such a generator repeat after short
        // cycles. The result runs from 0 to below - 1, so the bound has to be positive.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    // Mostly about the base, in clumps on whole and half units, a few far out.
    auto place = [&]() {
        if (next(20) == 0) return Vec2(static_cast<float>(next(20000) - 10000), static_cast<float>(next(20000) - 10000));
        // Clump corners run from -600 to 450 in steps of 150, and offsets reach 199.5, so clumps
        // overlap. The half-unit grid makes equal distances likely, which puts the tie order to
        // the test.
        const float cx = static_cast<float>(next(8) * 150 - 600);
        const float cy = static_cast<float>(next(8) * 150 - 600);
        return Vec2(cx + static_cast<float>(next(400)) * 0.5f, cy + static_cast<float>(next(400)) * 0.5f);
    };
    const char* types[] = {"302", "302", "310", "52"};
    std::vector<IRTSUnit*> units;
    for (int id = 1; id <= 300; ++id) {
        const Vec2 p = place();
        IRTSUnit* unit = unitAt(sides[static_cast<size_t>(next(5))], types[next(4)], p.x, p.y, id);
        // Widths run from 20 to 380, so a rim can reach 190 beyond the centre. A search to 150 may
        // then have to return a tower 340 away, which an index lookup limited to the plain range
        // would miss.
        if (unit->isStructure() && unit->getDisplay()) unit->getDisplay()->setSizeX(20 + next(10) * 40);
        units.push_back(unit);
    }
    const RTSCfgTargetPriority air = priority(RTS_UNIT_STATIC_ATTRIBUTES_AIR);
    const RTSCfgTargetPriority structure = priority(RTS_UNIT_STATIC_ATTRIBUTES_STRUCTURE);
    const RTSTargetPriorities priorityLists[] = {{}, {&air}, {&structure, &air}};
    const uint32_t filters[] = {kEnemy, kEnemy | RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE, RTS_UNIT_DYNAMIC_ATTRIBUTES_WE,
                                RTS_UNIT_DYNAMIC_ATTRIBUTES_ALIVE};
    const float ranges[][2] = {{0, 0}, {0, 1000000}, {0, 150}, {40, 260}, {0, 30}, {90, 0}};
    RTSUnitManager* manager = RTSUnitManager::shared();
    int found = 0;
    for (int round = 0; round < 6; ++round) {
        for (int query = 0; query < 150; ++query) {
            // About a third of the searches start exactly on a unit, which covers a distance of
            // zero.
            const Vec2 point = next(3) == 0 ? units[static_cast<size_t>(next(300))]->getModel()->getPosition() : place();
            IRTSPlayer* side = sides[static_cast<size_t>(next(5))];
            IRTSUnit* searcher = next(2) == 0 ? units[static_cast<size_t>(next(300))] : nullptr;
            const uint32_t filter = filters[next(4)];
            const float* range = ranges[next(6)];
            const RTSTargetPriorities& priorities = priorityLists[next(3)];
            const unsigned count = static_cast<unsigned>(next(4));
            const float radius = static_cast<float>(next(400));
            const float from = static_cast<float>(next(628)) / 100 - 3.14f;
            // The second edge is at or below the first, in the order the sector search takes them,
            // and may fall below -pi, so wrapped angles are covered too.
            const float to = from - static_cast<float>(next(300)) / 100;
            IRTSUnit* one[2];
            std::vector<IRTSUnit*> several[2];
            std::vector<IRTSUnit*> sector[2];
            // All random draws for the query are made before this loop; a draw inside it would
            // give the two passes different questions. Slot 0 holds the list walk's answer and
            // slot 1 the index's.
            for (int indexed = 0; indexed < 2; ++indexed) {
                manager->setSpatialIndex(indexed == 1);
                one[indexed] = find()->getTarget(side, searcher, point, 0, 0, filter, range[0], range[1], priorities,
                                                 kByDistance);
                // A count of 1 is raised to 2, since the single-target search above covers that
                // case; the counts asked are 0, 2 and 3.
                find()->getTargets(side, searcher, point, 0, 0, filter, range[0], range[1], priorities, kByDistance,
                                   several[indexed], count == 1 ? 2 : count);
                find()->getTargets(side, searcher, point, 0, 0, filter, radius, from, to, priorities, sector[indexed]);
            }
            const std::string asked = "round " + std::to_string(round) + " query " + std::to_string(query);
            ASSERT_EQ(one[0], one[1]) << asked;
            ASSERT_EQ(several[0], several[1]) << asked;
            ASSERT_EQ(sector[0], sector[1]) << asked;
            found += (one[0] ? 1 : 0) + (several[0].empty() ? 0 : 1) + (sector[0].empty() ? 0 : 1);
        }
        // Between rounds some units move, out of the cells and back, and some die.
        for (IRTSUnit* unit : units) {
            // Only the model is told of the move or the death, so the index has to pick up both
            // from there before the next round.
            if (next(3) == 0) unit->getModel()->setPosition(place());
            if (next(12) == 0) unit->getModel()->setAlive(false);
        }
    }
    // Guards against two empty answers agreeing all along: 6 rounds of 150 queries can score at
    // most 2700.
    EXPECT_GT(found, 1000) << "the searches find something most of the time";
    for (RTSPlayer* side : made) side->release();
}

TEST_F(RTSFindTargetTest, PlaneHelpers) {
    EXPECT_FLOAT_EQ(5, Math2D::getDistance(Vec2(0, 0), Vec2(3, 4)));
    EXPECT_FLOAT_EQ(90, Math2D::getAngle(Vec2(1, 1), Vec2(1, 5)));
    // Angles are in degrees and signed, so the third quadrant gives -135 and not 225.
    EXPECT_FLOAT_EQ(-135, Math2D::getAngle(Vec2(0, 0), Vec2(-1, -1)));
    const Vec2 p = Math2D::getPosition(Vec2(10, 10), 180, 5);
    // A tolerance is needed because the sine and cosine of 180 degrees in radians are not exact in
    // floating point.
    EXPECT_NEAR(5, p.x, 1e-5);
    EXPECT_NEAR(10, p.y, 1e-5);
}

} // namespace
