// The own base against the loopback server: loading, autosaves, failures and resends.
#include <gtest/gtest.h>

#include <string>

#include "Foundation/RTSDirector.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/IQVMode.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeView.h"
#include "Game/QVPreSaveRequest.h"
#include "Game/QVResourceValidation.h"
#include "Game/QVBuilding.h"
#include "Model/QVAcademy.h"
#include "Model/QVStore.h"
#include "Platform/Core/Log.h"
#include "Foundation/QVDelayCall.h"
#include "support/ModeWorld.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

const char* kOwnBase = R"({"baseid": 8, "name": "Seven", "level": 3, "basepoints": 40, "protected": 0,
    "resources": {"r1": 1000, "r2": 800, "r3": 10, "r4": 0, "r5": 0},
    "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                     {"id": 3, "t": 3, "l": 1, "x": 10, "y": 16}],
    "academy": {"303": {"l": 2}}, "storedata": {"speedup": 1700000000}})";

platform::Vec2 layerOf(float x, float y) {
    return RTSDirector::getInstance()->gridToLayer(platform::Vec2(x, y), 40);
}

using testsupport::buildingOf;

class QVModeSaveServerTest : public ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        seedOwnBase(kOwnBase);
        loadOwnBase();
    }
    // Spends metal as an economic action does; the base is marked changed.
    static void spendMetal(int amount) { QVGameWorld::shared()->charge(0, amount, false, true); }
};

TEST_F(QVModeSaveServerTest, TheOwnBaseLoadsFromTheStore) {
    EXPECT_EQ(1, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FALSE(QVModeManager::shared()->isLoading());
    EXPECT_EQ(3u, QVEntityManager::shared()->getEntities().size());
    EXPECT_EQ(1000, QVGameWorld::shared()->getResource(0));
    EXPECT_EQ("Seven", QVGameWorld::shared()->getPlayerName());
    EXPECT_EQ(2, QVAcademy::shared()->getLevel(303, false));
    EXPECT_EQ(1700000000, QVStore::shared()->getStoreData()->getInteger("speedup"));
    // A save with nothing to tell sends nothing, and counts as sent.
    QVGameWorld::shared()->save(true);
    EXPECT_EQ(0u, gateway_->getQueueSize());
    EXPECT_FALSE(QVModeManager::shared()->isSaveInFlight());
    EXPECT_EQ(QVModeManager::shared()->getChangeCounter(), QVModeManager::shared()->getSentChangeCounter());
    seconds(3);
    EXPECT_EQ(0, baseSaveCount());
}

// A building of the stored base that lies out of the map is left out with a log line; the
// rest of the base loads and saves, and the server keeps the left-out record as it was.
TEST_F(QVModeSaveServerTest, ABuildingOutOfTheMapIsLeftOutAndKeptByTheServer) {
    seedOwnBase(R"({"baseid": 8, "resources": {"r1": 1000},
        "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                         {"id": 4, "t": 3, "l": 1, "x": 10, "y": 1e36}]})");
    platform::LogBuffer::clear();
    loadOwnBase();
    QVEntityManager* entities = QVEntityManager::shared();
    EXPECT_EQ(2u, entities->getEntities().size());
    EXPECT_EQ(nullptr, entities->getBuilding(4));
    EXPECT_TRUE(platform::LogBuffer::contains("base: building 4 of type 3 is left out")) << platform::LogBuffer::text();
    spendMetal(100);
    seconds(3);
    ASSERT_EQ(1, baseSaveCount());
    QVData* saves = baseSaves();
    EXPECT_EQ(std::string::npos, std::string(saves->getItem(0)->getString("buildingdata")).find("del"))
        << saves->getItem(0)->getString("buildingdata");
    saves->release();
    QVData* record = stored();
    QVData* base = record->getItem("base");
    ASSERT_NE(nullptr, buildingOf(base, 4));
    EXPECT_DOUBLE_EQ(1e36, buildingOf(base, 4)->getDouble("y"));
    EXPECT_EQ(16, buildingOf(base, 2)->getInteger("x"));
    EXPECT_EQ(900, base->getItem("resources")->getInteger("r1"));
    record->release();
}

// A failed save leaves the change pending: the next attempt sends the same delta, and
// the store takes it once.
// A speed-up bought for credits is paid and applied on the spot, and reaches the server
// inside the "presave" of the mode manager's next autosave, which the server charges.
TEST_F(QVModeSaveServerTest, ASpeedUpPurchaseRidesInTheNextAutosave) {
    seedOwnBase(R"({"baseid": 8, "resources": {"r1": 1000, "r2": 800, "r3": 10, "r4": 0, "r5": 0},
        "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                         {"id": 40, "t": 54, "l": 1, "x": 16, "y": 10, "cU": 50}]})");
    loadOwnBase();
    QVBuilding* building = QVEntityManager::shared()->getBuilding(40);
    ASSERT_TRUE(building);
    ASSERT_GT(building->getCountdownUpgrade(), 0);
    QVLoginUser::shared()->setCredits(0, 100);
    const int before = baseSaveCount();
    QVStore::shared()->speedupUpgrade(building, nullptr, nullptr);
    EXPECT_EQ(0, building->getCountdownUpgrade());
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    const int cost = static_cast<int>(QVPreSaveRequest::shared()->getRequest(0)->getUInteger("cost"));
    EXPECT_GT(cost, 0);
    EXPECT_EQ(100 - cost, QVLoginUser::shared()->getCredits());

    seconds(3);
    QVData* saves = baseSaves();
    ASSERT_EQ(before + 1, saves->count()) << "one autosave carries the purchase";
    QVData* presave = QVJson::decode(saves->getItem(saves->count() - 1)->getString("presave"));
    ASSERT_TRUE(presave && presave->count() == 1);
    EXPECT_STREQ("store", presave->getItem(0)->getString("mod"));
    EXPECT_STREQ("purchase2", presave->getItem(0)->getString("act"));
    EXPECT_STREQ("SP4", presave->getItem(0)->getString("code"));
    EXPECT_STREQ("u", presave->getItem(0)->getString("op"));
    presave->release();
    saves->release();
    EXPECT_TRUE(QVModeManager::shared()->isIdle());
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount()) << "the acknowledged save took it";

    QVData* players = QVJson::decode(server_.players().c_str());
    ASSERT_TRUE(players && players->getItem("p-7")) << server_.players();
    QVData* player = players->getItem("p-7");
    ASSERT_EQ(1, player->getItem("presave")->count());
    EXPECT_STREQ("SP4", player->getItem("presave")->getItem(0)->getString("code"));
    EXPECT_EQ(1000 - cost, player->getInteger("credits"));
    players->release();

    seconds(5);
    EXPECT_EQ(before + 1, baseSaveCount()) << "nothing more to send";
}

// A refused view (the owner is in his base, or the server failed) leaves the own base
// shown, and its later changes are saved.
// A load answer of the wrong shapes loads an empty base instead of failing.
TEST_F(QVModeSaveServerTest, AnOddLoadAnswerLoadsAnEmptyBase) {
    ASSERT_TRUE(server_.script(R"({"answers": [{"match": "base_load", "fields": {"buildingdata": "oops",
        "academy": 5, "resources": "many", "monsters": {"a": 1}, "heroes": 3, "lastuserbasesave": "x",
        "name": 17}}]})"));
    QVModeManager::shared()->switchTo(2, 9, 10);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(2, QVModeManager::shared()->getCurrentModeName());
    EXPECT_TRUE(QVEntityManager::shared()->getEntities().empty());
    EXPECT_EQ(0, QVGameWorld::shared()->getOwnResources().r1) << "the visited base's stocks";
    EXPECT_EQ(0, QVModeManager::shared()->getBaseSaveId());
    EXPECT_EQ(1, QVAcademy::shared()->getLevel(302, false));
}

// A research started in the own base reaches the store with the next autosave, its start
// stamp checked but not kept.
TEST_F(QVModeSaveServerTest, AResearchReachesTheStore) {
    seedOwnBase(R"({"buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 2, "t": 1, "l": 1, "x": 16, "y": 10},
                                     {"id": 3, "t": 3, "l": 1, "x": 10, "y": 16}, {"id": 4, "t": 57, "l": 1, "x": 20, "y": 16}]})");
    loadOwnBase();
    ASSERT_NE(nullptr, QVEntityManager::shared()->getTechnologyCenter());
    ASSERT_TRUE(QVAcademy::shared()->upgrade(QVConfigs::shared()->getItem(302)));
    seconds(2);
    QVData* saves = baseSaves();
    ASSERT_EQ(1, saves->count());
    QVData* academy = QVJson::decode(saves->getItem(0)->getString("academy"));
    ASSERT_NE(nullptr, academy);
    EXPECT_EQ(600, academy->getItem("302")->getInteger("t"));
    EXPECT_GT(academy->getInteger("bu"), 0);
    academy->release();
    saves->release();

    QVData* record = stored();
    QVData* stock = record->getItem("base")->getItem("academy");
    ASSERT_NE(nullptr, stock);
    EXPECT_EQ(600, stock->getItem("302")->getInteger("t"));
    EXPECT_EQ(1, stock->getItem("302")->getInteger("l"));
    EXPECT_FALSE(stock->hasProperty("bu"));
    EXPECT_EQ(300, record->getItem("base")->getItem("resources")->getInteger("r2")) << "800 less the 500 it cost";
    EXPECT_EQ(1, record->getItem("resourcevalidation")->count());
    record->release();
    EXPECT_EQ(0, QVAcademy::shared()->getStartStamp()) << "acknowledged";
}

TEST_F(QVModeSaveServerTest, AfterAnAutosaveTheStoreHoldsExactlyTheClientsChanges) {
    spendMetal(300);
    QVEntityManager* entities = QVEntityManager::shared();
    const platform::Vec2 moved = layerOf(18, 12);
    entities->getBuilding(2)->setPosition(moved.x, moved.y);
    entities->removeEntity(entities->getBuilding(3));
    entities->tickFast(0.025f);
    seconds(3);
    ASSERT_EQ(1, baseSaveCount());
    EXPECT_TRUE(QVModeManager::shared()->isIdle());

    QVData* record = stored();
    QVData* base = record->getItem("base");
    EXPECT_EQ(700, base->getItem("resources")->getInteger("r1"));
    EXPECT_EQ(800, base->getItem("resources")->getInteger("r2"));
    ASSERT_NE(nullptr, buildingOf(base, 2));
    EXPECT_EQ(18, buildingOf(base, 2)->getInteger("x"));
    EXPECT_EQ(12, buildingOf(base, 2)->getInteger("y"));
    EXPECT_EQ(nullptr, buildingOf(base, 3)) << "the removed store is deleted";
    EXPECT_EQ(10, buildingOf(base, 1)->getInteger("x")) << "an unchanged building stays";
    EXPECT_EQ(2, base->getItem("academy")->getItem("303")->getInteger("l"));
    EXPECT_EQ(3, base->getInteger("level"));
    EXPECT_EQ(base->getInteger("lastuserbasesave"), QVModeManager::shared()->getBaseSaveId());
    record->release();

    seconds(10);
    EXPECT_EQ(1, baseSaveCount()) << "nothing more to send";
}

// A refused view (the owner is in his base, or the server failed) leaves the own base
// shown, and its later changes are saved.
// Viewing another base takes the own pending changes along; the view itself never saves.
TEST_F(QVModeSaveServerTest, AViewCarriesTheOwnChangesAndNeverSaves) {
    ASSERT_TRUE(server_.seedBase(R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
        "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}]}})"));
    spendMetal(200);
    QVModeManager::shared()->switchTo(2, 9, 10);
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(2, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ(9, QVGameWorld::shared()->getUserId());
    EXPECT_EQ("Nine", QVGameWorld::shared()->getPlayerName());
    EXPECT_EQ(1u, QVEntityManager::shared()->getEntities().size());

    QVData* record = stored();
    EXPECT_EQ(800, record->getItem("base")->getItem("resources")->getInteger("r1"))
        << "the pending change was applied before the view loaded";
    record->release();

    QVGameWorld::shared()->save(true);
    seconds(6);
    EXPECT_EQ(0, baseSaveCount());
}

} // namespace
