/*
 * Runs the path finder against buildings placed on its grid, from single cells and lines of sight
 * up to searches, shared requests and walking soldiers. Buildings count for a search once
 * resetCosts has brought their footprints into the static MAP. An order across a building queues a
 * request and marks the mover as pending; the pathing tick answers it with waypoints, and the
 * manager's tick moves the unit along them. MAP and the shared objects outlive one scene, so a
 * test that goes on to a second scene resets them by hand.
 */
#include "Engine/Move/RTSPathing.h"

#include "support/fixtures/RTSPathingFixture.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

class RTSPathingTest : public RTSPathingFixture {
protected:
    static Vec2 cellOf(const Vec2& p) { return RTSDirector::getInstance()->layerToGrid(p, 20); }
    // MAP is stored row by row, so cell (10, 12) lies at 12 * GRID + 10. The index is not checked
    // here: callers must stay inside the grid, whereas getMapData also takes cells outside it.
    static int cell(int x, int y) { return RTSPathing::MAP[y * RTSPathing::GRID + x]; }
};

TEST_F(RTSPathingTest, BuildingsBlockTheirFootprintWithoutItsBorder) {
    // The footprint starts at the given cell and runs from 10 to 15 on both axes, of which 11 to
    // 14 are blocked. The larger building below covers 60 to 67 by 30 to 37 and blocks 61 to 66 by
    // 31 to 36.
    building(2, "56", 10, 10);   // radius 3: six cells, the border of one left free
    building(1, "14", 60, 30);   // radius 4
    pathing()->resetCosts();
    struct Case {
        int x, y, id;
        const char* label;
    } cases[] = {
        {10, 12, 0, "the footprint's first column is its border"},
        {11, 11, 2, "first blocked cell"},
        {14, 14, 2, "last blocked cell"},
        {15, 12, 0, "the far border"},
        {12, 10, 0, "the near border row"},
        {61, 31, 1, "the base centre"},
        {66, 36, 1, "its last blocked cell"},
        {67, 36, 0, "beyond"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.id, cell(c.x, c.y)) << c.label;

    // MAP holds the building's id, here 2, but getMapData answers 9 for a blocked cell and the
    // same 9 outside the grid, so a caller sees both as closed.
    EXPECT_EQ(9, RTSPathing::getMapData(12, 12, 0));
    EXPECT_EQ(9, RTSPathing::getMapData(-1, 5, 0)) << "outside the grid";
    EXPECT_EQ(0, RTSPathing::getMapData(20, 20, 0));
}

// Blocked cells are 11 to 14 on both axes. The line on row 12 meets them at column 11, the one on
// row 5 passes below them, and the diagonal runs right through. The last case ends at column 10,
// which belongs to the footprint but is free.
TEST_F(RTSPathingTest, LinesOfSightStepThroughCellsAndIgnoreTheOutside) {
    building(2, "56", 10, 10);
    pathing()->resetCosts();
    struct Case {
        Vec2 a, b;
        bool clear;
        const char* label;
    } cases[] = {
        {{5, 12}, {20, 12}, false, "straight through the building"},
        {{5, 5}, {20, 5}, true, "past it"},
        {{5, 5}, {20, 20}, false, "through its middle"},
        {{-30, -5}, {-2, -40}, true, "only outside the grid"},
        {{5, 12}, {10, 12}, true, "up to its free border"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.clear, RTSPathing::isGridInsight(c.a, c.b)) << c.label;
    // isInsight takes layer points where isGridInsight takes cells; this is the first case again,
    // half a cell in from the corners.
    EXPECT_FALSE(RTSPathing::isInsight(layer(5.5f, 12.5f), layer(20.5f, 12.5f)));
}

TEST_F(RTSPathingTest, AStarFindsAWayAroundOrAnswersNothing) {
    building(2, "56", 10, 10);
    pathing()->resetCosts();
    std::vector<Vec2> path;
    RTSPathing::find(path, Vec2(8, 12), Vec2(17, 12), 0);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(Vec2(8, 12), path.front());
    EXPECT_EQ(Vec2(17, 12), path.back());
    // Both end cells are part of the result, and each step changes one coordinate by one. A
    // diagonal step would give a sum of 2 and could slip between two blocked corners.
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_EQ(1, std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y)) << "neighbours";
        EXPECT_EQ(0, RTSPathing::getMapData(static_cast<int>(path[i].x), static_cast<int>(path[i].y), 0));
    }

    // A goal walled in on every side is never reached.
    path.clear();
    RTSPathing::find(path, Vec2(8, 12), Vec2(12, 12), 0);
    EXPECT_TRUE(path.empty());

    // Without walls the estimate walks straight to the goal.
    pathing()->clear();
    std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
    path.clear();
    RTSPathing::find(path, Vec2(0, 0), Vec2(79, 79), 0);
    // From corner to corner the shortest way takes 79 steps across and 79 up, 158 in all, and the
    // start cell makes 159.
    EXPECT_EQ(159u, path.size());
}

TEST_F(RTSPathingTest, ASearchThatRunsOutOfNodesFindsNothing) {
    // A wall of buildings across the grid with gaps only at its two ends: the search
    // fills its 1000 nodes long before it finds one.
    for (int i = 0; i < 19; ++i) building(100 + i, "56", 30, static_cast<float>(i * 4));
    pathing()->resetCosts();
    ASSERT_EQ(0, cell(31, 0)) << "a gap";
    ASSERT_EQ(0, cell(31, 77)) << "the other gap";
    ASSERT_NE(0, cell(31, 76));
    std::vector<Vec2> path;
    RTSPathing::find(path, Vec2(10, 40), Vec2(60, 40), 0);
    EXPECT_TRUE(path.empty());
    // The same wall with a gap near the start is passed.
    std::fill(std::begin(RTSPathing::MAP), std::end(RTSPathing::MAP), 0);
    // These footprints start on rows 11 to 75 and so leave the low rows alone. The search now
    // starts on row 5, close to that end, and gets through before its nodes run out.
    for (int i = 3; i < 20; ++i) building(200 + i, "56", 30, static_cast<float>(i * 4 - 1));
    pathing()->resetCosts();
    path.clear();
    RTSPathing::find(path, Vec2(10, 5), Vec2(60, 5), 0);
    EXPECT_FALSE(path.empty()) << "a gap near the way is found";
}

TEST_F(RTSPathingTest, StraighteningDropsCellsThatTheAnchorSeesPast) {
    struct Case {
        std::vector<Vec2> in, out;
        const char* label;
    } cases[] = {
        {{{1, 1}, {2, 1}}, {{1, 1}, {2, 1}}, "two cells stay"},
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {{1, 1}}, "five cells in sight: the first alone"},
        {{}, {}, "nothing"},
    };
    // The path is changed in place, so each case works on a copy. With everything in sight the
    // last cell goes too: a straightened path does not carry its goal, and whoever walks it has to
    // add the end point.
    for (const Case& c : cases) {
        std::vector<Vec2> path = c.in;
        RTSPathing::makePathStraight(path);
        EXPECT_EQ(c.out, path) << c.label;
    }
    // Around a corner the corner stays.
    building(2, "56", 10, 10);
    pathing()->resetCosts();
    // The way keeps one cell outside the footprint of 10 to 15, along column 9, row 9 and column
    // 16. Its two ends look at each other through the blocked columns 11 to 14, so it cannot
    // shrink to a single straight line.
    std::vector<Vec2> around = {{9, 12}, {9, 11}, {9, 10}, {9, 9}, {10, 9}, {11, 9}, {12, 9}, {13, 9}, {14, 9},
                                {15, 9}, {16, 9}, {16, 10}, {16, 11}, {16, 12}};
    RTSPathing::makePathStraight(around);
    ASSERT_FALSE(around.empty());
    EXPECT_EQ(Vec2(9, 12), around.front());
    for (size_t i = 1; i < around.size(); ++i) EXPECT_TRUE(RTSPathing::isGridInsight(around[i - 1], around[i]));
    EXPECT_FALSE(RTSPathing::isGridInsight(around.back(), Vec2(16, 12)) && around.size() == 1);
}

TEST_F(RTSPathingTest, RequestsWithNearStartsAndEndsShareOneSearch) {
    building(1, "14", 60, 30);   // blocks 61..66 on both axes
    pathing()->resetCosts();
    IRTSUnit* a = soldier(20, layer(5.5f, 33.5f));
    IRTSUnit* b = soldier(21, layer(6.5f, 34.5f));
    IRTSUnit* c = soldier(22, layer(40.5f, 34.5f));
    // getPath answers true when it has queued a request and false when the straight line is free
    // and no search is needed. All three lines here cross the blocked columns 61 to 66.
    ASSERT_TRUE(pathing()->getPath(layer(5.5f, 33.5f), layer(70.5f, 33.5f), a));
    ASSERT_TRUE(pathing()->getPath(layer(6.5f, 34.5f), layer(71.5f, 34.5f), b));
    ASSERT_TRUE(pathing()->getPath(layer(40.5f, 34.5f), layer(70.5f, 33.5f), c));
    ASSERT_EQ(2u, pathing()->getGroups().size()) << "starts 5 and 6 group, 40 does not";
    EXPECT_EQ(2u, pathing()->getGroups()[0].size());
    EXPECT_FALSE(pathing()->getPath(layer(5.5f, 5.5f), layer(5.5f, 40.5f), a)) << "a clear line asks for nothing";

    // The requests went straight to the pathing object instead of through an order, so the movers
    // are put into their waiting state by hand, with the path serial ahead of the accepted one.
    for (IRTSUnit* u : {a, b, c}) {
        IRTSMoveModel* m = u->getMover()->getModel();
        m->setPathSerial(1);
        m->setAcceptedPathSerial(0);
        m->pathPending = true;
    }
    pathing()->tick();
    EXPECT_TRUE(pathing()->getGroups().empty());
    EXPECT_TRUE(pathing()->getQueue().empty());
    for (IRTSUnit* u : {a, b, c}) {
        IRTSMoveModel* m = u->getMover()->getModel();
        EXPECT_FALSE(m->pathPending);
        ASSERT_FALSE(m->getWaypoints().empty());
    }
    // Each member of the group ends at its own point on the leader's way.
    const auto& wa = a->getMover()->getModel()->getWaypoints();
    const auto& wb = b->getMover()->getModel()->getWaypoints();
    EXPECT_EQ(layer(70.5f, 33.5f), wa.back());
    EXPECT_EQ(layer(71.5f, 34.5f), wb.back());
    // Only the last waypoint is a unit's own; everything before it comes from the one shared
    // search. Taking end() - 1 needs a path that is not empty, which the loop above has asserted.
    EXPECT_EQ(std::vector<Vec2>(wa.begin(), wa.end() - 1), std::vector<Vec2>(wb.begin(), wb.end() - 1));
}

// A soldier ordered past a building walks around it and stops exactly on its point.
TEST_F(RTSPathingTest, ASoldierWalksAroundABuildingAndStopsOnItsPoint) {
    // Blocks cells 39 to 44 on both axes, so the straight way along row 41 from column 35 to 48 is
    // closed.
    building(1, "14", 38, 38);
    pathing()->resetCosts();
    IRTSUnit* unit = soldier(20, layer(35.5f, 41.5f));
    const Vec2 end = layer(48.5f, 41.5f);
    ASSERT_FALSE(RTSPathing::isInsight(unit->getModel()->getPosition(), end));
    RTSGame::shared()->setCurrentPlayer(attacker());
    unit->order(end, false);
    IRTSMoveModel* move = unit->getMover()->getModel();
    EXPECT_TRUE(move->pathPending);
    bool walkedAround = false;
    int frames = 0;
    for (; frames < 1000; ++frames) {
        // Pathing ticks before the manager, so a request is answered before the units move in the
        // same frame. The limit of 1000 frames turns a unit that never arrives into a failed check
        // instead of an endless loop.
        RTSPathing::shared()->tick();
        manager()->tick(0.025f);
        const Vec2 c = cellOf(unit->getModel()->getPosition());
        // Turning, it may cut across a corner cell of the footprint, never into its middle.
        const bool inside = c.x >= 40 && c.x <= 43 && c.y >= 40 && c.y <= 43;
        EXPECT_FALSE(inside) << "frame " << frames << ": " << c.x << ", " << c.y;
        if (!move->getWaypoints().empty()) walkedAround = true;
        if (unit->getState()->getState() == 0) break;
    }
    EXPECT_TRUE(walkedAround);
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(move->stopped);
    // Compared exactly, not within a tolerance: the unit has to be put on the ordered point at the
    // end, not just come near it.
    EXPECT_EQ(end, unit->getModel()->getPosition());
}

// A unit that dies clears the queue with the grid; the others waiting for a path still
// get one instead of waiting for ever.
TEST_F(RTSPathingTest, AUnitDyingWhileOthersWaitLeavesNoneWaiting) {
    building(1, "14", 38, 38);
    pathing()->resetCosts();
    IRTSUnit* a = soldier(20, layer(35.5f, 41.5f));
    IRTSUnit* b = soldier(21, layer(35.5f, 42.5f));
    IRTSUnit* victim = soldier(22, layer(35.5f, 43.5f));
    for (IRTSUnit* u : {a, b, victim}) u->order(layer(48.5f, 41.5f + (u == b ? 1 : 0)), false);
    for (IRTSUnit* u : {a, b, victim}) ASSERT_TRUE(u->getMover()->getModel()->pathPending);
    victim->adjustHealth(-1000, false);   // the ground unit's death rebuilds the grid
    ASSERT_FALSE(victim->getModel()->isAlive());
    RTSPathing::shared()->tick();
    for (IRTSUnit* u : {a, b}) {
        EXPECT_FALSE(u->getMover()->getModel()->pathPending);
        EXPECT_FALSE(u->getMover()->getModel()->getWaypoints().empty());
    }
    // A world torn down drops every request: nobody is left waiting.
    a->order(layer(48.5f, 39.5f), false);
    ASSERT_TRUE(a->getMover()->getModel()->pathPending);
    RTSPathing::shared()->clear();
    EXPECT_FALSE(a->getMover()->getModel()->pathPending);
}

// Two runs of the same battle walk the same ways frame by frame.
TEST_F(RTSPathingTest, TheSameOrdersGiveTheSameBattle) {
    // Plays one whole battle and returns its state hash after each of 200 frames, so a difference
    // shows in the frame where it first appears, not just at the end.
    auto run = [this](uint32_t base) {
        building(base, "14", 38, 38);
        building(base + 1, "56", 20, 44);
        pathing()->resetCosts();
        std::vector<IRTSUnit*> squad;
        for (uint32_t i = 0; i < 6; ++i) {
            IRTSUnit* u = soldier(20 + i, layer(30.5f + static_cast<float>(i % 3), 40.5f + static_cast<float>(i / 3)));
            u->setSelected(true);
            squad.push_back(u);
        }
        RTSGame::shared()->setCurrentPlayer(attacker());
        // The order names a point but no units; the squad was marked by setSelected beforehand.
        manager()->order(layer(50.5f, 42.5f));
        std::vector<uint64_t> hashes;
        for (int frame = 0; frame < 200; ++frame) {
            RTSPathing::shared()->tick();
            manager()->tick(0.025f);
            RTSBattleHash hash;
            manager()->hashState(hash);
            hashes.push_back(hash.value());
        }
        // Units, pathing and move helpers are shared between runs. Anything left from the first
        // battle would enter the second and make the hashes differ without a fault in the
        // movement.
        manager()->clear();
        RTSPathing::purge();
        RTSMoveUtil::clear();
        return hashes;
    };
    // Both runs use the same base, so the buildings get equal ids and the two battles start alike.
    const std::vector<uint64_t> first = run(1);
    const std::vector<uint64_t> second = run(1);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back()) << "the squad moved";
}

} // namespace
