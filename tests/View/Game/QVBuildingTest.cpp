/*
 * Follows a building's upgrade from the command to its end, together with the player's resources,
 * the builder and the log of resource changes. Starting charges the cost, sets a countdown and
 * occupies the builder; after that the job either completes with a level and points or is
 * cancelled for half the cost. A command that can't start opens a dialog or shows a tip instead.
 * Costs come from the shared item configs, indexed by the level being left, with 0 for a first
 * construction, so tests edit them before placing the building concerned.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/fixtures/QVBuildingFixture.h"

using namespace Quarvel;

namespace {

class QVBuildingTest : public QVBuildingFixture {
protected:
    // Copies the texts of the scroll tip layer. If the layer is missing or of another class the
    // cast gives null and the list stays empty.
    static std::vector<std::string> tipsShown() {
        std::vector<std::string> texts;
        auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        if (!layer) return texts;
        for (const std::string& text : layer->getTexts()) texts.push_back(text);
        return texts;
    }
};

TEST_F(QVBuildingTest, UpgradeChargesLogsAndNotifiesLongJobs) {
    struct Case {
        int seconds;
        bool notified;
    };
    // The two cases sit on either side of the limit: a job of 900 seconds gets no notification,
    // one of 901 does.
    for (const Case& c : {Case{900, false}, Case{901, true}}) {
        SCOPED_TRACE(c.seconds);
        // The bridge and the resource log outlive a round. Both are emptied so that the counts
        // below belong to the present case alone.
        platform::JavaBridge::shared().reset();
        QVResourceValidation::shared()->clear();
        // Entry 1 is the step from level 1 to level 2, the one this store is about to take.
        QVConfigs::shared()->getItem(3)->costs[1]->time = c.seconds;
        QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
        const int oil = QVGameWorld::shared()->getResource(1);
        store->upgrade();
        EXPECT_EQ(oil - 1000, QVGameWorld::shared()->getResource(1));
        EXPECT_EQ(c.seconds, store->getCountdownUpgrade());
        EXPECT_TRUE(store->isBusy());
        EXPECT_EQ(store, worker()->getBuilding());
        EXPECT_GT(store->getBuildStamp(), 0);
        ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
        // Starting an upgrade is logged with kind 5; a cancel is logged with kind 1, as the refund
        // test shows.
        EXPECT_EQ(5, QVResourceValidation::shared()->getEntities()[0].kind);
        const auto& notes = platform::JavaBridge::shared().notifications();
        ASSERT_EQ(c.notified ? 1u : 0u, notes.size());
        if (c.notified) {
            // The notification comes 5 seconds after the job's own end: 901 + 5 = 906.
            EXPECT_EQ(906, notes.begin()->second.delaySeconds);
        }
        // The header's completion tip.
        const std::string user = std::to_string(QVGameWorld::shared()->getUserId());
        EXPECT_FALSE(QVStorage::shared()->getValue("tipscontent_" + user).empty());
        EXPECT_EQ("20", QVStorage::shared()->getValue("buildID"));
        // The stored xp is the gain listed for level 1, the level the building leaves, not the one
        // it reaches.
        EXPECT_EQ(std::to_string(store->getItem()->get("XpGain", 1)), QVStorage::shared()->getValue("buildxp"));
        // A second upgrade while the builder works: the worker-busy dialog, nothing charged.
        QVBuilding* other = place(R"({"id": 21, "t": 4, "l": 1})", 20, 20);
        const unsigned busy = QVDozerBusyDlg::share()->getShowCount();
        EXPECT_FALSE(other->preUpgrade());
        EXPECT_EQ(busy + 1, QVDozerBusyDlg::share()->getShowCount());
        EXPECT_EQ(0, other->getCountdownUpgrade());
        // The cancel must free the builder and withdraw the notification, which also leaves the
        // next round with an idle builder.
        store->cancelUpgrade();
        EXPECT_FALSE(worker()->isBusy());
        EXPECT_TRUE(platform::JavaBridge::shared().notifications().empty()) << "cancelled with the upgrade";
        manager()->removeEntity(store);
        manager()->removeEntity(other);
        // The next round reuses the ids 20 and 21 on the same tiles, so both buildings are removed
        // and the manager gets a tick with no time passing before it starts.
        manager()->tickFast(0);
    }
}

TEST_F(QVBuildingTest, AnUpgradeEndsWithTheLevelTheXpAndTheTrigger) {
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 2})", 10, 10);
    const int maxLevel = store->getMaxLevel();
    // The store goes from level 2 to 3, so the cap must be at least 3 or the rise could not be
    // seen.
    ASSERT_GE(maxLevel, 3);
    store->upgrade();
    // Points are read after the start of the upgrade, so the difference below is what completion
    // alone brings.
    const int points = QVGameWorld::shared()->getPoints();
    const int xp = store->getItem()->get("XpGain", 2);
    const unsigned refreshes = static_cast<unsigned>(QVUIManager::shared()->getUpdateCount());
    // Completion is called directly instead of waiting for the countdown to run out.
    store->upgraded(false);
    EXPECT_EQ(3, static_cast<int>(store->getLevel()));
    EXPECT_EQ(points + xp, QVGameWorld::shared()->getPoints());
    EXPECT_EQ(0, store->getCountdownUpgrade());
    EXPECT_FALSE(store->isBusy());
    EXPECT_FALSE(worker()->isBusy());
    EXPECT_EQ("snd_voice_upgradecomplete", RTSAudio::shared()->getLastPlayed());
    EXPECT_EQ(store, RTSTriggersBiz::shared()->getUnit());
    EXPECT_GT(static_cast<unsigned>(QVUIManager::shared()->getUpdateCount()), refreshes);
    // The level stops at the cap.
    store->getModel()->setLevel(static_cast<float>(maxLevel));
    store->upgraded(false);
    EXPECT_EQ(maxLevel, static_cast<int>(store->getLevel()));
    // At the cap the command only tells so.
    EXPECT_FALSE(store->preUpgrade());
    EXPECT_EQ(QVLanguage::shared()->getGame("fully_upgraded_des"), tipsShown().back());
}

TEST_F(QVBuildingTest, CancelRefundsHalfAndRemovesAFirstConstruction) {
    QVItem* store = QVConfigs::shared()->getItem(3);
    // Odd amounts show how halves are rounded: 1001 gives back 500 and 3 gives back 1, both
    // rounded down.
    store->costs[1]->r1 = 1001;
    store->costs[1]->r2 = 0;
    store->costs[1]->r3 = 3;
    QVBuilding* building = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    building->upgrade();
    // Drops the entry written by the charge, so that the one entry expected later is the refund's.
    QVResourceValidation::shared()->clear();
    // Both amounts are read after the charge, so the differences below are the refund alone.
    const int before = metal();
    const int uranium = QVGameWorld::shared()->getResource(2);
    building->cancelUpgrade();
    EXPECT_EQ(before + 500, metal());
    EXPECT_EQ(uranium + 1, QVGameWorld::shared()->getResource(2));
    ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
    const auto& entry = QVResourceValidation::shared()->getEntities()[0];
    EXPECT_EQ(1, entry.kind);
    EXPECT_EQ(500, entry.r1);
    EXPECT_EQ(1, entry.r3);
    EXPECT_EQ(0, building->getCountdownUpgrade());
    EXPECT_EQ(0, building->getBuildStamp());
    EXPECT_EQ(building, manager()->getBuilding(20)) << "an upgrade's cancel keeps the building";
    EXPECT_EQ(building, QVUIManager::shared()->getMenuBuilding()) << "its menu shows again";
    // With the countdown already at 0 a second cancel must add no log entry.
    building->cancelUpgrade();
    EXPECT_EQ(1, QVResourceValidation::shared()->getCount()) << "nothing to cancel";

    // A first construction goes with its cancel and logs level 0.
    QVBuilding* fresh = place(R"({"id": 30, "t": 3, "l": 1})", 20, 20);
    // A building that is not yet placed counts as a first construction. That is what separates
    // this cancel from the one above, which kept its building.
    fresh->setPlaced(false);
    EXPECT_EQ(0, manager()->startBuild(fresh));
    QVResourceValidation::shared()->clear();
    auto* select = new QVAbstractMode(INPUT_MODE_SELECT);
    QVInputManager::shared()->addMode(select);
    // The test gives up its own reference once the mode is handed over; the pointer serves only
    // for a comparison afterwards.
    select->release();
    fresh->cancelUpgrade();
    EXPECT_EQ(select, QVInputManager::shared()->getCurrent()) << "the base's touch mode stays";
    ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
    const std::string detail = QVResourceValidation::shared()->getEntities()[0].detail;
    // The record was placed with level 1, but a first construction must be logged as level 0.
    EXPECT_NE(std::string::npos, detail.find("\"level\":0")) << detail;
    EXPECT_FALSE(fresh->isPlaced());
    // The building is looked up only after the manager has had a tick, here one with no time
    // passing.
    manager()->tickFast(0);
    EXPECT_EQ(nullptr, manager()->getBuilding(30));
}

TEST_F(QVBuildingTest, MissingResourcesOfferTheirCostAndContinue) {
    QVGameWorld::shared()->setResurce(1, 100);   // the next level needs 1000 oil
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    EXPECT_FALSE(store->preUpgrade());
    ASSERT_FALSE(QVGetResourceDlg::getOpened().empty());
    QVGetResourceDlg* offer = QVGetResourceDlg::getOpened().back();
    ASSERT_NE(nullptr, offer->getMissing());
    // Resource 1 is the r2 of a cost. Of the 1000 needed 100 are there, so 900 are missing.
    EXPECT_EQ(900, offer->getMissing()->getInteger("r2"));
    ASSERT_NE(nullptr, offer->getContext());
    // The context describes the interrupted command: type 3 at level 1, with u as the operation.
    EXPECT_EQ(3, offer->getContext()->getInteger("t"));
    EXPECT_EQ(1, offer->getContext()->getInteger("l"));
    EXPECT_STREQ("u", offer->getContext()->getString("op"));
    EXPECT_EQ(0, store->getCountdownUpgrade());
    // Once they are bought the command goes on.
    QVGameWorld::shared()->setResurce(1, 5000);
    ASSERT_EQ(store, offer->getTarget());
    // The offer keeps the building and a pointer to one of its methods. Calling the one on the
    // other, as done next, resumes the upgrade: 5000 - 1000 leaves 4000, and the countdown starts
    // at 600.
    ASSERT_NE(nullptr, offer->getHandler());
    (offer->getTarget()->*offer->getHandler())(0, nullptr);
    EXPECT_EQ(600, store->getCountdownUpgrade());
    EXPECT_EQ(4000, QVGameWorld::shared()->getResource(1));
}

TEST_F(QVBuildingTest, MinesAreLaidOneAfterAnother) {
    // A mine that takes time to lay keeps the builder: the next one meets the busy builder.
    QVBuilding* slow = place(R"({"id": 19, "t": 50, "l": 1})", 16, 10);
    slow->setPlaced(false);
    // For a building not yet placed preUpgrade succeeds without starting the job; that follows
    // with onPlacingConfirm.
    ASSERT_TRUE(slow->preUpgrade());
    // Counted just before the confirmation, so the one extra dialog comes from the next mine being
    // refused.
    const unsigned busy = QVDozerBusyDlg::share()->getShowCount();
    ASSERT_TRUE(slow->onPlacingConfirm(true));
    EXPECT_EQ(busy + 1, QVDozerBusyDlg::share()->getShowCount());
    // Frees the builder and ends the slow mine's countdown, so that nothing of the first half
    // holds up the second.
    worker()->cancel();
    slow->setCountdownBuild(0);

    // Laid at once, the next mine of the type is placed right away.
    QVConfigs::shared()->getItem(50)->costs[0]->time = 0;
    QVBuilding* mine = place(R"({"id": 20, "t": 50, "l": 1})", 10, 10);
    mine->setPlaced(false);
    ASSERT_TRUE(mine->preUpgrade());
    ASSERT_TRUE(mine->onPlacingConfirm(true));
    EXPECT_FALSE(worker()->isBusy());
    // The cast gives null if the current input mode is anything but placing, so it checks the mode
    // and gives access to its building in one step.
    auto* next = dynamic_cast<QVPlaceMode*>(QVInputManager::shared()->getCurrent());
    ASSERT_NE(nullptr, next) << "the next mine is being placed";
    EXPECT_NE(mine, next->getBuilding());
    EXPECT_EQ(50, next->getBuilding()->getType());
    EXPECT_FALSE(next->getBuilding()->isPlaced());
}

} // namespace
