#include "Engine/Move/RTSPathing.h"

#include "Game/QVReplayManager.h"
#include "support/fixtures/RTSPathingFixture.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// The searches' frame budget in a battle the game's recorder records, whose clock stands still
// within a frame.
using RTSPathingTest = RTSPathingFixture;

TEST_F(RTSPathingTest, TheLeaderIsTheStartNearestTheMiddleOfTheEnds) {
    building(2, "56", 20, 1);    // across the way from (5, 5) to (40, 2)
    building(3, "56", 20, 42);   // across the way from (6, 30) to (41, 60)
    pathing()->resetCosts();
    IRTSUnit* far = soldier(20, layer(5.5f, 5.5f));
    IRTSUnit* near = soldier(21, layer(6.5f, 30.5f));
    ASSERT_TRUE(pathing()->getPath(layer(5.5f, 5.5f), layer(40.5f, 2.5f), far));
    ASSERT_TRUE(pathing()->getPath(layer(6.5f, 30.5f), layer(41.5f, 60.5f), near));
    ASSERT_EQ(1u, pathing()->getGroups().size()) << "only x is compared";
    for (IRTSUnit* u : {far, near}) {
        u->getMover()->getModel()->setPathSerial(1);
        u->getMover()->getModel()->pathPending = true;
    }
    QVReplayManager::shared()->setRecording(true);   // the clock stands still: nothing waits
    pathing()->tick();
    EXPECT_TRUE(pathing()->getQueue().empty());
    // (6, 30) lies nearer the middle of the ends (40.5, 31): both take its way.
    const Vec2 leaderStart = layer(6.5f, 30.5f);
    EXPECT_EQ(leaderStart, near->getMover()->getModel()->getWaypoints().front());
    EXPECT_EQ(leaderStart, far->getMover()->getModel()->getWaypoints().front());
    EXPECT_EQ(layer(40.5f, 2.5f), far->getMover()->getModel()->getWaypoints().back());
}

// Searches take time: with every clock read costing 10 ms, a live battle's tick has
// spent 10 ms before its first search and 20 ms before its second, so it solves one
// leader and leaves the rest for the next frames. A recorded battle's clock stands
// still within a frame, and there every leader is solved in the frame that grouped it.
TEST_F(RTSPathingTest, SearchesBeyondTheFramesBudgetWaitForTheNextFrame) {
    building(1, "14", 38, 38);
    pathing()->resetCosts();
    for (bool recorded : {false, true}) {
        QVReplayManager::shared()->setRecording(recorded);
        std::vector<IRTSUnit*> units;
        for (int i = 0; i < 3; ++i) {
            // Starts three cells apart on x: three groups, three searches.
            IRTSUnit* u = soldier(20 + 10 * recorded + i, layer(30.5f + 3 * i, 41.5f + i));
            u->order(layer(48.5f, 41.5f), false);
            ASSERT_TRUE(u->getMover()->getModel()->pathPending);
            units.push_back(u);
        }
        platform::Clock::setReadCost(0.010);
        const std::vector<std::vector<bool>> waiting = recorded
            ? std::vector<std::vector<bool>>{{false, false, false}}
            : std::vector<std::vector<bool>>{{false, true, true}, {false, false, true}, {false, false, false}};
        for (size_t frame = 0; frame < waiting.size(); ++frame) {
            pathing()->tick();
            for (size_t i = 0; i < units.size(); ++i) {
                IRTSMoveModel* m = units[i]->getMover()->getModel();
                EXPECT_EQ(waiting[frame][i], m->pathPending) << "recorded " << recorded << " frame " << frame << " unit " << i;
                EXPECT_EQ(waiting[frame][i], m->getWaypoints().empty()) << "recorded " << recorded << " frame " << frame;
            }
        }
        platform::Clock::setReadCost(0);
        EXPECT_TRUE(pathing()->getQueue().empty());
    }
}

} // namespace
