/*
 * Checks how much of a grant fund really adds to a stock, what it records and when it tells the
 * player there is no room, and then that a reload drops the logs waiting for the next save. The
 * game state lives in shared objects, so a case sets the mode, the capacity and the stock first,
 * calls fund once and reads the results back from those objects.
 */
#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Foundation/QVResourceDelta.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "View/UI/QVUIManager.h"

using namespace Quarvel;

namespace {

// The shared objects outlive a test, so they are purged on both sides of it. The loops below purge
// again for each case, since stocks, tips and refresh counts would otherwise carry over.
class QVGameWorldFundTest : public ::testing::Test {
protected:
    void SetUp() override { purgeAll(); }
    void TearDown() override { purgeAll(); }
    static void purgeAll() {
        QVGameWorld::purge();
        QVModeManager::purge();
        QVUIManager::purge();
        QVPreSaveRequest::purge();
        QVResourceValidation::purge();
    }
};

TEST_F(QVGameWorldFundTest, FundsUpToTheFreeRoomUnlessTheCapacityIsIgnored) {
    struct Case {
        const char* label;
        int mode;   // 1 build, 3 attack
        int type, amount;
        bool ignoreCapacity, record;
        int added;
        int stock;    // after, from 900 of 1000
        int recorded; // in the resource delta
        int refreshes; // HUD refreshes asked (a recorded change in build mode)
        bool tip;     // "not_enough_room" shown
    };
    // The stock starts at 900 of 1000, so the free room is 100: a grant of 500 is cut to 100, or
    // lands whole at 1400 when the capacity is ignored.
    const Case cases[] = {
        {"within the room", 1, 0, 50, false, true, 50, 950, 50, 1, false},
        {"cut to the room", 1, 0, 500, false, true, 100, 1000, 100, 1, false},
        {"beyond the capacity when ignored", 1, 0, 500, true, false, 500, 1400, 0, 0, false},
        {"nothing for an amount below 1", 1, 0, 0, true, true, 0, 900, 0, 0, false},
        {"nothing for a type outside 0..4", 1, 5, 10, true, true, 0, 900, 0, 0, false},
        {"recorded outside build mode without a save", 3, 0, 50, false, true, 50, 950, 50, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        purgeAll();
        QVModeManager::shared()->setCurrentModeName(c.mode);
        QVGameWorld* world = QVGameWorld::shared();
        world->setCapacity(0, 1000);
        world->setResurce(0, 900);
        EXPECT_EQ(c.added, world->fund(c.type, c.amount, c.ignoreCapacity, c.record));
        // Stock 0 is read whatever type the case funds, so the row with type 5 shows that a bad
        // type leaves it alone.
        EXPECT_EQ(c.stock, world->getResource(0));
        EXPECT_EQ(c.recorded, world->getResourceDelta()->getR1());
        EXPECT_EQ(c.tip, !QVUIManager::shared()->getShownTips().empty());
        EXPECT_EQ(c.refreshes, QVUIManager::shared()->getUpdateCount());
    }
}

// Here the stock is full at 100 of 100, so nothing can be added. A grant that is only cut, as in
// the table above, shows no tip.
TEST_F(QVGameWorldFundTest, NoRoomShowsTheTipOnlyInBuildMode) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        purgeAll();
        QVModeManager::shared()->setCurrentModeName(mode);
        QVGameWorld* world = QVGameWorld::shared();
        world->setCapacity(1, 100);
        world->setResurce(1, 100);
        EXPECT_EQ(0, world->fund(1, 10, false, true));
        EXPECT_EQ(100, world->getResource(1));
        ASSERT_EQ(mode == 1 ? 1u : 0u, QVUIManager::shared()->getShownTips().size());
        if (mode == 1) {
            EXPECT_EQ(1003, QVUIManager::shared()->getShownTips()[0].second);
        }
    }
}

TEST_F(QVGameWorldFundTest, ARestartEmptiesTheLogsOfTheNextSave) {
    QVData* request = new QVData(QVData::DATA_TYPE_OBJECT);
    QVPreSaveRequest::shared()->addRequests(request);
    // The test gives up its own reference here; the request is read back through the queue below.
    request->release();
    QVResourceValidation::shared()->addCollectResourceRequest(1, 10, 5, 0, 0);
    EXPECT_FALSE(QVPreSaveRequest::shared()->getPreSaveRequests().empty());
    // A reload needs a world that has been shown once, so the flag is set by hand instead of
    // rendering a base.
    QVGameWorld::shared()->setRendered(true);
    QVGameWorld::shared()->reload();
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount());
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getFrozenCount());
    EXPECT_EQ(0, QVResourceValidation::shared()->getCount());
    EXPECT_EQ("", QVPreSaveRequest::shared()->getPreSaveRequests());
}

} // namespace
