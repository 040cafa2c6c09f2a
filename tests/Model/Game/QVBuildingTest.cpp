/*
 * Drives a building through its working life: repair and countdowns by the second, the price and
 * time of its next step, laying it down, and what it adds to a save. Laying runs from preUpgrade,
 * which hands the input to a placing mode, to onPlacingConfirm, which either pays, sets the worker
 * on the building and saves, or removes it. Mode, configs, resources and the worker are shared, so
 * the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVBuildingFixture.h"

using namespace Quarvel;

namespace {

using QVBuildingTest = QVBuildingFixture;

// The once-a-second tick in the own base: repair steps of ceil(max / 15), countdowns that
// wait below full life, and nothing but the icon outside build mode.
TEST_F(QVBuildingTest, TickRepairsAndCountsDownAtFullLifeOnly) {
    struct Case {
        const char* label;
        const char* json;
        float maxLife;   // 0: the battle data's
        // Below 0 the life is left as the record gave it: full as a rule, but 0 for the destroyed
        // rows, whose h is -1.
        float life;      // below 0: full
        int mode;
        int ticks;
        float lifeAfter;
        bool repairingAfter;
        int upgradeAfter;
    };
    // A tick repairs ceil(1200 / 15) = 80, so 14 ticks give 1120 and the fifteenth completes it.
    // For a maximum of 10 the step rounds up to 1, and the repair is done in 10 ticks rather than
    // 15. Mere damage starts no repair, so an upgrade at 600 life waits with its countdown
    // unchanged.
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
        json.insert(1, "\"id\": " + std::to_string(id) + ", ");
        QVBuilding* building = place(json, 10, 10 + static_cast<float>(id++ % 5) * 4);
        ASSERT_NE(nullptr, building);
        if (c.maxLife > 0) building->getModel()->setMaxLife(c.maxLife);
        if (c.life >= 0) building->getModel()->setLife(c.life);
        QVModeManager::shared()->setCurrentModeName(c.mode);
        for (int i = 0; i < c.ticks; ++i) building->tick(1);
        EXPECT_EQ(c.lifeAfter, building->getLife());
        EXPECT_EQ(c.repairingAfter, building->isRepairing());
        EXPECT_EQ(c.upgradeAfter, building->getCountdownUpgrade());
        ENTITY_DATA saved;
        building->exportData(saved);
        // The saved flag follows the repair state and not its progress: outside build mode no life
        // is gained, yet the repair is still saved as pending.
        EXPECT_EQ(c.repairingAfter ? 1 : 0, saved.rE);
        QVModeManager::shared()->setCurrentModeName(1);
        manager()->removeEntity(building);
        manager()->tickFast(0);
    }
}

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
        building->setPlaced(c.placed);
        ASSERT_NE(nullptr, building->getCosts());
        // A placed building is priced at the index equal to its level, so level 1 reads the second
        // entry, 1000, and level 5 is held to the last. Under construction or not yet placed, a
        // store reads the first entry whatever its level.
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
    EXPECT_EQ(mine->costs[1]->time, laid->getTotalTime());
}

TEST_F(QVBuildingTest, TwoBuildingsOfATypeShareOneNotification) {
    QVConfigs::shared()->getItem(3)->costs[1]->time = 1000;
    QVBuilding* first = place(R"({"id": 20, "t": 3, "l": 1})", 10, 10);
    QVBuilding* second = place(R"({"id": 21, "t": 3, "l": 1})", 20, 20);
    first->upgrade();
    worker()->cancel();
    second->upgrade();
    EXPECT_EQ(1u, platform::JavaBridge::shared().notifications().size()) << "one id per type";
    first->upgraded(false);
    EXPECT_TRUE(platform::JavaBridge::shared().notifications().empty()) << "either one cancels it";
    // Cancelling the shared notification leaves the second store's upgrade in progress; no tick
    // has passed, so all 1000 remain.
    EXPECT_EQ(1000, second->getCountdownUpgrade());
}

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
    // The button is noted even though the confirm was refused; 1 is the confirm and 2, further
    // down, the cancel.
    EXPECT_EQ(1, RTSTriggersBiz::shared()->getButtonType());
    RTSTriggersBiz::shared()->setGameIsPaused(false);

    // Both values are read after the refused confirm, so the differences belong to the accepted
    // one. It takes the first cost entry: 200 oil and 60 s.
    const int oil = QVGameWorld::shared()->getResource(1);
    const unsigned saves = QVGameWorld::shared()->getSaveCount();
    EXPECT_TRUE(fresh->onPlacingConfirm(true));
    EXPECT_FALSE(fresh->inPlacing());
    EXPECT_TRUE(fresh->isPlaced());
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
    // The answer is true for a cancel as well: it says the button was handled, not that the
    // building stands.
    EXPECT_TRUE(other->onPlacingConfirm(false));
    EXPECT_EQ(2, RTSTriggersBiz::shared()->getButtonType());
    EXPECT_EQ("snd_structure_put_cancel", RTSAudio::shared()->getLastPlayed());
    manager()->tickFast(0);
    // The building is looked up by id, since its old pointer must not be used once the removal has
    // gone through.
    EXPECT_EQ(nullptr, manager()->getBuilding(21));
}

TEST_F(QVBuildingTest, ANewBuildingWithoutAFreePlaceStartsAtTheOrigin) {
    manager()->clear();   // no building to stand beside
    QVData* data = record(R"({"t": 3, "l": 1})");
    QVBuilding* fresh = manager()->createBuilding(data);
    data->release();
    ASSERT_TRUE(fresh->preUpgrade());
    EXPECT_EQ(platform::Vec2(0, 0), fresh->getDisplayPosition());
}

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
    store->getResourceDelta()->update(0, 50);
    store->getResourceDelta()->update(1, -5);
    // This clear comes before a save has written the stamps, so it must keep them. The earlier
    // diff into idle ran before they were set and does not count.
    store->clearSaveStatus();
    EXPECT_GT(store->getBuildStamp(), 0) << "nothing went into a save yet";
    QVData* delta = new QVData(QVData::DATA_TYPE_OBJECT);
    store->diff(delta);
    EXPECT_EQ(1234, delta->getInteger("bp"));
    EXPECT_EQ(store->getBuildStamp(), delta->getInteger("bu"));
    ASSERT_NE(nullptr, delta->getItem("resources"));
    // The saved members are numbered from 1 where update counts from 0: index 0 is r1, and the -5
    // at index 1 would be r2.
    EXPECT_EQ(50, delta->getItem("resources")->getInteger("r1"));
    EXPECT_FALSE(delta->getItem("resources")->hasProperty("r2")) << "only positive members";
    delta->release();
    // The diff has now carried the stamps and the resources, so the same call clears them.
    store->clearSaveStatus();
    EXPECT_EQ(0, store->getBuildStamp());
    EXPECT_EQ(0, store->getResourceDelta()->get("r1"));
}

} // namespace
