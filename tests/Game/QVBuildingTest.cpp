/*
 * Checks how a building repairs, counts down, charges, refunds, is placed and reports its changes
 * for a save. The tests place buildings from short JSON records, drive them through calls such as
 * preUpgrade, upgrade, cancelUpgrade and onPlacingConfirm, then read the results from shared
 * singletons: the world's resources, the worker, the validation log, the input manager and the
 * platform bridge. Because these are shared, tests that count log entries or notifications clear
 * them first, and others compare with a value read just before the call. One worker serves the
 * base, so a test that starts a second job first has to free it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/RTSAudio.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/QVStorage.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVInputManager.h"
#include "Game/QVModeManager.h"
#include "Game/QVPlaceMode.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVBuilding.h"
#include "Game/QVWorker.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Android/JavaBridge.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/BaseWorld.h"

using namespace Quarvel;

namespace {

// Resources are numbered from 0 in getResource but from 1 in the cost and log members: metal is
// resource 0 and r1, oil is resource 1 and r2, uranium is resource 2 and r3.
class QVBuildingTest : public testsupport::BaseWorldTest {
protected:
    // The stock of 50000 lies far above the dearest store cost of 4000, so a test about missing
    // resources has to lower it itself. The building with id 1 gives the placing search something
    // to stand beside; the ids written in the tests start at 10 to stay clear of it.
    void SetUp() override {
        BaseWorldTest::SetUp();
        stockResources(50000);
        place(R"({"id": 1, "t": 14, "l": 3})", 2, 2);
    }
    static QVEntityManager* manager() { return QVEntityManager::shared(); }
    static QVWorker* worker() { return manager()->getWorker(); }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) manager()->tick(1);
    }
    // Copies the texts out of the scroll tip layer, newest last. The result is empty when the
    // current layer is of another class.
    static std::vector<std::string> tipsShown() {
        std::vector<std::string> texts;
        auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        if (!layer) return texts;
        for (const std::string& text : layer->getTexts()) texts.push_back(text);
        return texts;
    }
    static int metal() { return QVGameWorld::shared()->getResource(0); }
};

// The once-a-second tick in the own base: repair steps of ceil(max / 15), countdowns that
// wait below full life, and nothing but the icon outside build mode.
TEST_F(QVBuildingTest, TickRepairsAndCountsDownAtFullLifeOnly) {
    struct Case {
        const char* label;
        const char* json;
        float maxLife;   // 0: the battle data's
        float life;      // below 0: full
        int mode;
        int ticks;
        float lifeAfter;
        bool repairingAfter;
        int upgradeAfter;
    };
    const Case cases[] = {
        {"destroyed, 1200 life: 80 a tick", R"({"t": 3, "l": 1, "h": -1})", 0, -1, 1, 14, 1120, true, 0},
        {"destroyed, done in 15", R"({"t": 3, "l": 1, "h": -1})", 0, -1, 1, 15, 1200, false, 0},
        {"a maximum of 10 repairs 1 a tick", R"({"t": 3, "l": 1, "h": -1})", 10, 0, 1, 9, 9, true, 0},
        {"a maximum of 10 is done in 10", R"({"t": 3, "l": 1, "h": -1})", 10, 0, 1, 10, 10, false, 0},
        {"damaged: the upgrade waits", R"({"t": 3, "l": 1, "cU": 5})", 0, 600, 1, 3, 600, false, 5},
        {"full life: the upgrade runs", R"({"t": 3, "l": 1, "cU": 5})", 0, -1, 1, 3, 1200, false, 2},
        {"outside build mode nothing runs", R"({"t": 3, "l": 1, "cU": 5})", 0, -1, 3, 3, 1200, false, 5},
        {"outside build mode no repair", R"({"t": 3, "l": 1, "h": -1})", 0, -1, 2, 3, 0, true, 0},
    };
    unsigned id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string json = c.json;
        // Position 1 is just behind the opening brace, so the id becomes the record's first member
        // and the trailing comma joins it to the rest.
        json.insert(1, "\"id\": " + std::to_string(id) + ", ");
        // The ids 10 to 17 give the y values 10, 14, 18, 22, 26 and then 10, 14, 18 again. Spots
        // are reused from the sixth case on, which is why each case removes its building at the
        // end.
        QVBuilding* building = place(json, 10, 10 + static_cast<float>(id++ % 5) * 4);
        ASSERT_NE(nullptr, building);
        // The maximum goes in before the life, so that the life is set against the new limit.
        if (c.maxLife > 0) building->getModel()->setMaxLife(c.maxLife);
        if (c.life >= 0) building->getModel()->setLife(c.life);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        // Ticks the building directly rather than through the manager, so exactly c.ticks steps
        // reach it and nothing else in the base moves.
        for (int i = 0; i < c.ticks; ++i) building->tick(1);
        // Comparing floats exactly works here because the repair steps are whole numbers.
        EXPECT_EQ(c.lifeAfter, building->getLife());
        EXPECT_EQ(c.repairingAfter, building->isRepairing());
        EXPECT_EQ(c.upgradeAfter, building->getCountdownUpgrade());
        ENTITY_DATA saved;
        building->exportData(saved);
        // The exported record carries the repair state as 1 or 0, and it has to agree with
        // isRepairing after the ticks.
        EXPECT_EQ(c.repairingAfter ? 1 : 0, saved.rE);
        // Back to build mode, since the mode is shared and would otherwise carry over into
        // whatever runs next.
        QVModeManager::shared()->setCurrentModeName(1);
        manager()->removeEntity(building);
        manager()->tickFast(0);
    }
}

// For a placed building the level is the index of the next cost: level 1 reads costs[1], level 2
// reads costs[2], and a level past the end falls back to the last entry. A building that is
// unplaced or still under construction reads costs[0], whatever its level says.
TEST_F(QVBuildingTest, CostsFollowTheLevelAndTheConstruction) {
    struct Case {
        const char* label;
        const char* json;
        bool placed;
        int r, time;   // the cost's main resource and time
    };
    // Metal store costs: 200 oil / 60 s, 1000 / 600 s, 4000 / 3600 s.
    const Case cases[] = {
        {"placed level 1: the next level", R"({"t": 3, "l": 1})", true, 1000, 600},
        {"placed level 2", R"({"t": 3, "l": 2})", true, 4000, 3600},
        {"beyond the list: the last", R"({"t": 3, "l": 5})", true, 4000, 3600},
        {"under construction: the first", R"({"t": 3, "l": 2, "cB": 30})", true, 200, 60},
        {"not placed yet: the first", R"({"t": 3, "l": 2})", false, 200, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVBuilding* building = place(c.json, 20, 20);
        // Set after place so that one helper serves both kinds of case; the cost is looked up
        // afterwards and follows the flag.
        building->setPlaced(c.placed);
        ASSERT_NE(nullptr, building->getCosts());
        EXPECT_EQ(c.r, building->getCosts()->r2);
        EXPECT_EQ(c.time, building->getTotalTime());
        manager()->removeEntity(building);
        manager()->tickFast(0);
    }
    // A new mine costs the level it is laid at.
    QVItem* mine = QVConfigs::shared()->getItem(50);
    ASSERT_GE(mine->costs.size(), 2u);
    QVBuilding* laid = place(R"({"t": 50, "l": 2})", 30, 30);
    laid->setPlaced(false);
    // An unplaced level 2 mine reads costs[1], its level less one, where an unplaced level 2 store
    // reads costs[0].
    EXPECT_EQ(mine->costs[1]->time, laid->getTotalTime());
}

// The border for a notification is 900 seconds: a job of exactly 900 gets none, one of 901 does.
TEST_F(QVBuildingTest, UpgradeChargesLogsAndNotifiesLongJobs) {
    struct Case {
        int seconds;
        bool notified;
    };
    for (const Case& c : {Case{900, false}, Case{901, true}}) {
        SCOPED_TRACE(c.seconds);
        platform::JavaBridge::shared().reset();
        QVResourceValidation::shared()->clear();
        // Changes the shared item itself. A level 1 store pays costs[1], so this has to be set
        // before upgrade reads the time.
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
        // An upgrade is logged as kind 5, while the cancel test below expects kind 1.
        EXPECT_EQ(5, QVResourceValidation::shared()->getEntities()[0].kind);
        const auto& notes = platform::JavaBridge::shared().notifications();
        ASSERT_EQ(c.notified ? 1u : 0u, notes.size());
        if (c.notified) {
            // The notification comes 5 seconds after the job's end: 901 + 5 = 906.
            EXPECT_EQ(906, notes.begin()->second.delaySeconds);
        }
        // The header's completion tip.
        const std::string user = std::to_string(QVGameWorld::shared()->getUserId());
        EXPECT_FALSE(QVStorage::shared()->getValue("tipscontent_" + user).empty());
        EXPECT_EQ("20", QVStorage::shared()->getValue("buildID"));
        EXPECT_EQ(std::to_string(store->getItem()->get("XpGain", 1)), QVStorage::shared()->getValue("buildxp"));
        // A second upgrade while the builder works: the worker-busy dialog, nothing charged.
        QVBuilding* other = place(R"({"id": 21, "t": 4, "l": 1})", 20, 20);
        // The dialog is a shared object with a running count, so only the difference across the
        // call says anything.
        const unsigned busy = QVDozerBusyDlg::share()->getShowCount();
        EXPECT_FALSE(other->preUpgrade());
        EXPECT_EQ(busy + 1, QVDozerBusyDlg::share()->getShowCount());
        EXPECT_EQ(0, other->getCountdownUpgrade());
        // The cancel has to free the builder and withdraw the notification as well, or the next
        // round would start with a busy worker.
        store->cancelUpgrade();
        EXPECT_FALSE(worker()->isBusy());
        EXPECT_TRUE(platform::JavaBridge::shared().notifications().empty()) << "cancelled with the upgrade";
        manager()->removeEntity(store);
        manager()->removeEntity(other);
        manager()->tickFast(0);
    }
}

TEST_F(QVBuildingTest, AnUpgradeEndsWithTheLevelTheXpAndTheTrigger) {
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 2})", 10, 10);
    const int maxLevel = store->getMaxLevel();
    ASSERT_GE(maxLevel, 3);
    store->upgrade();
    // Read after upgrade has started, so the differences below belong to the completion alone. The
    // XP is looked up for level 2, the level the store is leaving, not the 3 it reaches.
    const int points = QVGameWorld::shared()->getPoints();
    const int xp = store->getItem()->get("XpGain", 2);
    const unsigned refreshes = static_cast<unsigned>(QVUIManager::shared()->getUpdateCount());
    // Completes the job by a direct call, without ticking the countdown down; the countdown must
    // still end at 0.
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

TEST_F(QVBuildingTest, TwoBuildingsOfATypeShareOneNotification) {
    // 1000 seconds lies above the 900 second border, so both upgrades are long enough to notify.
    QVConfigs::shared()->getItem(3)->costs[1]->time = 1000;
    QVBuilding* first = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    QVBuilding* second = place(R"({"id": 21, "t": 3, "l": 1})", 20, 20);
    first->upgrade();
    // Frees the one builder so that the second store can start. This goes through the worker, not
    // through cancelUpgrade, which would refund the first store and end its upgrade.
    worker()->cancel();
    second->upgrade();
    EXPECT_EQ(1u, platform::JavaBridge::shared().notifications().size()) << "one id per type";
    first->upgraded(false);
    EXPECT_TRUE(platform::JavaBridge::shared().notifications().empty()) << "either one cancels it";
    // Only the shared notification goes with the first store's completion; the second store's own
    // countdown keeps its full 1000.
    EXPECT_EQ(1000, second->getCountdownUpgrade());
}

// The refund is half of each cost, rounded down: 1001 metal gives back 500 and 3 uranium give back
// 1. Odd amounts are used so that the rounding shows, and r2 is 0 so that oil plays no part.
TEST_F(QVBuildingTest, CancelRefundsHalfAndRemovesAFirstConstruction) {
    QVItem* store = QVConfigs::shared()->getItem(3);
    store->costs[1]->r1 = 1001;
    store->costs[1]->r2 = 0;
    store->costs[1]->r3 = 3;
    QVBuilding* building = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    building->upgrade();
    QVResourceValidation::shared()->clear();
    // Read after the upgrade was paid, so the difference measures only the refund.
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
    // With no countdown left a second cancel must neither refund nor log, so the count stays at
    // the one entry from before.
    building->cancelUpgrade();
    EXPECT_EQ(1, QVResourceValidation::shared()->getCount()) << "nothing to cancel";

    // A first construction goes with its cancel and logs level 0.
    QVBuilding* fresh = place(R"({"id": 30, "t": 3, "l": 1})", 20, 20);
    fresh->setPlaced(false);
    // A return of 0 means the construction has started. The building is unplaced at this point,
    // which makes this its first construction rather than an upgrade.
    EXPECT_EQ(0, manager()->startBuild(fresh));
    QVResourceValidation::shared()->clear();
    auto* select = new QVAbstractMode(INPUT_MODE_SELECT);
    QVInputManager::shared()->addMode(select);
    // Gives up only the test's own reference. The pointer is compared again below, so the input
    // manager has to hold the mode by then.
    select->release();
    fresh->cancelUpgrade();
    EXPECT_EQ(select, QVInputManager::shared()->getCurrent()) << "the base's touch mode stays";
    ASSERT_EQ(1, QVResourceValidation::shared()->getCount());
    const std::string detail = QVResourceValidation::shared()->getEntities()[0].detail;
    EXPECT_NE(std::string::npos, detail.find("\"level\":0")) << detail;
    EXPECT_FALSE(fresh->isPlaced());
    // The removed building is looked up by id only after this tick. Code that removes an entity
    // should not count on the lookup being empty before it.
    manager()->tickFast(0);
    EXPECT_EQ(nullptr, manager()->getBuilding(30));
}

// With 100 oil against a cost of 1000 the offer asks for the gap of 900, not for the whole price.
// Its context names the building's type, its level and the operation, and nothing is charged or
// started until the handler runs.
TEST_F(QVBuildingTest, MissingResourcesOfferTheirCostAndContinue) {
    QVGameWorld::shared()->setResurce(1, 100);   // the next level needs 1000 oil
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    EXPECT_FALSE(store->preUpgrade());
    ASSERT_FALSE(QVGetResourceDlg::getOpened().empty());
    QVGetResourceDlg* offer = QVGetResourceDlg::getOpened().back();
    ASSERT_NE(nullptr, offer->getMissing());
    EXPECT_EQ(900, offer->getMissing()->getInteger("r2"));
    ASSERT_NE(nullptr, offer->getContext());
    EXPECT_EQ(3, offer->getContext()->getInteger("t"));
    EXPECT_EQ(1, offer->getContext()->getInteger("l"));
    EXPECT_STREQ("u", offer->getContext()->getString("op"));
    EXPECT_EQ(0, store->getCountdownUpgrade());
    // Once they are bought the command goes on.
    QVGameWorld::shared()->setResurce(1, 5000);
    ASSERT_EQ(store, offer->getTarget());
    ASSERT_NE(nullptr, offer->getHandler());
    (offer->getTarget()->*offer->getHandler())(0, nullptr);
    EXPECT_EQ(600, store->getCountdownUpgrade());
    EXPECT_EQ(4000, QVGameWorld::shared()->getResource(1));
}

// For an unplaced building preUpgrade opens placing instead of an upgrade. It returns true without
// charging; the cost is taken only when the place is confirmed.
TEST_F(QVBuildingTest, ANewBuildingIsPlacedConfirmedOrCancelled) {
    QVBuilding* fresh = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    fresh->setPlaced(false);
    ASSERT_TRUE(fresh->preUpgrade());
    EXPECT_TRUE(fresh->inPlacing());
    auto* mode = dynamic_cast<QVPlaceMode*>(QVInputManager::shared()->getCurrent());
    ASSERT_NE(nullptr, mode);
    EXPECT_EQ(fresh, mode->getBuilding());
    EXPECT_FALSE(fresh->collisionTest()) << "the free place found next to the base centre";

    // The tutorial holds the game: the confirm is ignored.
    RTSTriggersBiz::shared()->setGameIsPaused(true);
    EXPECT_FALSE(fresh->onPlacingConfirm(true));
    EXPECT_TRUE(fresh->inPlacing());
    // The button is recorded even though the paused game ignores the confirm: 1 stands for
    // confirm, and the cancel further down records 2.
    EXPECT_EQ(1, RTSTriggersBiz::shared()->getButtonType());
    RTSTriggersBiz::shared()->setGameIsPaused(false);

    const int oil = QVGameWorld::shared()->getResource(1);
    const unsigned saves = QVGameWorld::shared()->getSaveCount();
    EXPECT_TRUE(fresh->onPlacingConfirm(true));
    EXPECT_FALSE(fresh->inPlacing());
    EXPECT_TRUE(fresh->isPlaced());
    // A first construction uses costs[0], so it takes 60 seconds and 200 oil.
    EXPECT_EQ(60, fresh->getCountdownBuild());
    EXPECT_EQ(oil - 200, QVGameWorld::shared()->getResource(1));
    EXPECT_EQ(fresh, worker()->getBuilding());
    EXPECT_GT(QVGameWorld::shared()->getSaveCount(), saves) << "the move is saved";
    EXPECT_EQ("snd_structure_put", RTSAudio::shared()->getLastPlayed());
    EXPECT_EQ(QVInputManager::shared()->getDefaultMode(), QVInputManager::shared()->getCurrent());

    // A cancelled placing removes the building.
    worker()->cancel();
    QVBuilding* other = place(R"({"id": 21, "t": 4, "l": 1})", 20, 20);
    other->setPlaced(false);
    ASSERT_TRUE(other->preUpgrade());
    EXPECT_TRUE(other->onPlacingConfirm(false));
    EXPECT_EQ(2, RTSTriggersBiz::shared()->getButtonType());
    EXPECT_EQ("snd_structure_put_cancel", RTSAudio::shared()->getLastPlayed());
    manager()->tickFast(0);
    EXPECT_EQ(nullptr, manager()->getBuilding(21));
}

// The building is created through the manager rather than with place, so it is given no position
// of its own. Without a free place preUpgrade still succeeds and starts placing at (0, 0).
TEST_F(QVBuildingTest, ANewBuildingWithoutAFreePlaceStartsAtTheOrigin) {
    manager()->clear();   // no building to stand beside
    QVData* data = record(R"({"t": 3, "l": 1})");
    QVBuilding* fresh = manager()->createBuilding(data);
    // The test drops its reference as soon as the building exists; everything after this goes
    // through the building.
    data->release();
    ASSERT_TRUE(fresh->preUpgrade());
    EXPECT_EQ(platform::Vec2(0, 0), fresh->getDisplayPosition());
}

TEST_F(QVBuildingTest, MinesAreLaidOneAfterAnother) {
    // A mine that takes time to lay keeps the builder: the next one meets the busy builder.
    QVBuilding* slow = place(R"({"id": 19, "t": 50, "l": 1})", 16, 10);
    slow->setPlaced(false);
    ASSERT_TRUE(slow->preUpgrade());
    const unsigned busy = QVDozerBusyDlg::share()->getShowCount();
    // Confirming a mine also tries to start the next one of its type. This mine takes time to lay
    // and holds the builder, so that attempt shows the busy dialog, yet the confirm itself still
    // returns true.
    ASSERT_TRUE(slow->onPlacingConfirm(true));
    EXPECT_EQ(busy + 1, QVDozerBusyDlg::share()->getShowCount());
    worker()->cancel();
    // Ends the slow mine's own countdown, as the line above frees only the worker.
    slow->setCountdownBuild(0);

    // Laid at once, the next mine of the type is placed right away.
    QVConfigs::shared()->getItem(50)->costs[0]->time = 0;
    QVBuilding* mine = place(R"({"id": 20, "t": 50, "l": 1})", 10, 10);
    mine->setPlaced(false);
    ASSERT_TRUE(mine->preUpgrade());
    ASSERT_TRUE(mine->onPlacingConfirm(true));
    EXPECT_FALSE(worker()->isBusy());
    auto* next = dynamic_cast<QVPlaceMode*>(QVInputManager::shared()->getCurrent());
    ASSERT_NE(nullptr, next) << "the next mine is being placed";
    EXPECT_NE(mine, next->getBuilding());
    EXPECT_EQ(50, next->getBuilding()->getType());
    EXPECT_FALSE(next->getBuilding()->isPlaced());
}

// clearSaveStatus drops only what an earlier diff has written out. Called before a diff it keeps
// the stamps and resource changes, so nothing that happens between two saves is lost; called after
// one it sets them back to 0.
TEST_F(QVBuildingTest, SaveStampsLiveUntilTheSaveThatCarriedThem) {
    QVBuilding* store = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    QVData* idle = new QVData(QVData::DATA_TYPE_OBJECT);
    store->clearSaveStatus();
    store->diff(idle);
    EXPECT_FALSE(idle->hasProperty("bp"));
    EXPECT_FALSE(idle->hasProperty("bu"));
    EXPECT_FALSE(idle->hasProperty("resources"));
    idle->release();

    store->upgrade();
    store->setCollectStamp(1234);
    // Index 0 appears in the delta as r1 and index 1 as r2. The +50 is written, while the -5 is
    // left out because only gains are reported.
    store->getResourceDelta()->update(0, 50);
    store->getResourceDelta()->update(1, -5);
    store->clearSaveStatus();
    EXPECT_GT(store->getBuildStamp(), 0) << "nothing went into a save yet";
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    // Besides filling the object, this call marks the stamps and resources as carried, which is
    // what lets the second clearSaveStatus reset them.
    store->diff(delta);
    EXPECT_EQ(1234, delta->getInteger("bp"));
    EXPECT_EQ(store->getBuildStamp(), delta->getInteger("bu"));
    ASSERT_NE(nullptr, delta->getItem("resources"));
    EXPECT_EQ(50, delta->getItem("resources")->getInteger("r1"));
    EXPECT_FALSE(delta->getItem("resources")->hasProperty("r2")) << "only positive members";
    delta->release();
    store->clearSaveStatus();
    EXPECT_EQ(0, store->getBuildStamp());
    EXPECT_EQ(0, store->getResourceDelta()->get("r1"));
}

} // namespace
