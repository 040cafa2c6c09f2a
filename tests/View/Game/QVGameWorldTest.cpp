/*
 * Exercises the game world as the hub of the running game: points and levels, charging resources,
 * and the ways a base is rendered, hidden, cleared or restarted. The tests act on the world and
 * then look at the objects around it, such as the entity manager, the UI manager, the game layer
 * and the world map, because the effects show up there. Delayed calls and scene changes do not
 * happen by themselves; a test moves them on with tick or the director's main loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Engine/SkillState/IRTSSkillState.h"
#include "Engine/Triggers/RTSTriggers.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCallLog.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDataUtils.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVRandom.h"
#include "Foundation/QVResourceDelta.h"
#include "Foundation/ENTITY_DATA.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeManager.h"
#include "Game/QVPreloadedData.h"
#include "Game/QVBuilding.h"
#include "Game/QVWorker.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Node.h"
#include "View/UI/QVGameLayer.h"
#include "View/UI/QVLoadingScene.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"
#include "support/BaseWorld.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVGameWorldTest : public testsupport::BaseWorldTest {
protected:
    static QVGameWorld* world() { return QVGameWorld::shared(); }
    static const RESOURCE_DATA_2& own() { return world()->getOwnResources(); }
    static std::vector<int> capacities() {
        const RESOURCE_DATA_2& r = own();
        return {r.r1max, r.r2max, r.r3max, r.r4max, r.r5max};
    }
    // Gives a table row a new world, user and UI manager within one test. Pending delayed calls
    // are cleared too, so that none left by an earlier row can run in a later one.
    static void fresh() {
        QVEntityManager::shared()->clear();
        QVGameWorld::purge();
        QVLoginUser::purge();
        QVUIManager::purge();
        QVDelayCall::shared()->clear();
    }
};

// 100 points lift the player to level 3. The tip is due 5 seconds later: nothing shows at 4.9, it
// is there at 5.1, and another 10 seconds bring no second one although update ran twice.
TEST_F(QVGameWorldTest, ALevelUpShowsItsTipOnceAfterFiveSeconds) {
    world()->addPoints(100);
    world()->update(nullptr);
    EXPECT_EQ(3, QVLoginUser::shared()->getLevel());
    EXPECT_EQ(1, QVUIManager::shared()->getUpdateCount());
    world()->update(nullptr);   // the player knows the level now
    QVDelayCall::shared()->tick(4.9f);
    EXPECT_TRUE(QVUIManager::shared()->getShownTips().empty());
    QVDelayCall::shared()->tick(0.2f);
    QVDelayCall::shared()->tick(10);
    ASSERT_EQ(1u, QVUIManager::shared()->getShownTips().size());
    EXPECT_NE(std::string::npos, QVUIManager::shared()->getShownTips()[0].first.find('3'));
    EXPECT_EQ(1002, QVUIManager::shared()->getShownTips()[0].second);
}

// A charge is all or nothing: it answers the full amount or 0, so 1001 from a stock of 1000 takes
// nothing. A successful check answers 300 as well but leaves the stock at 1000, which means the
// answer alone does not tell whether anything was taken.
TEST_F(QVGameWorldTest, ChargeTakesWhatIsThereAndRecordsIt) {
    struct Case {
        const char* label;
        int mode, type, amount;
        bool checkOnly, record;
        int answer, stock, recorded, saves, refreshes;
    };
    const Case cases[] = {
        {"charged and recorded", 1, 0, 300, false, true, 300, 700, -300, 1, 1},
        {"charged only", 1, 0, 300, false, false, 300, 700, 0, 0, 0},
        {"check only", 1, 0, 300, true, true, 300, 1000, 0, 0, 0},
        {"shortfall", 1, 0, 1001, false, true, 0, 1000, 0, 0, 0},
        {"an amount of 0", 1, 0, 0, false, true, 0, 1000, 0, 0, 0},
        {"a bad type", 1, 7, 10, false, true, 0, 1000, 0, 0, 0},
        {"outside build mode: no save", 3, 0, 300, false, true, 300, 700, -300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        QVModeManager::shared()->setCurrentModeName(c.mode);
        world()->setResurce(0, 1000);
        EXPECT_EQ(c.answer, world()->charge(c.type, c.amount, c.checkOnly, c.record));
        EXPECT_EQ(c.stock, world()->getResource(0));
        // A charge enters the delta as a negative number: taking 300 is recorded as -300. The save
        // and the HUD refresh follow only when the charge is recorded in build mode.
        EXPECT_EQ(c.recorded, world()->getResourceDelta()->getR1());
        EXPECT_EQ(static_cast<unsigned>(c.saves), world()->getSaveCount());
        EXPECT_EQ(c.refreshes, QVUIManager::shared()->getUpdateCount());
    }
}

TEST_F(QVGameWorldTest, ClearEmptiesTheManagersAndRestartGoesHome) {
    QVGameLayer* layer = QVGameLayer::shared();
    ASSERT_FALSE(layer->isSetUp());
    loadFixtureBase();
    ASSERT_FALSE(QVEntityManager::shared()->getEntities().empty());
    EXPECT_TRUE(layer->isSetUp()) << "a loaded base stands on the game layer";
    // The next steps leave something behind in each place that the restart has to clean: the
    // layer's scale and effects, the resource delta, a delayed call, a tip and the mode. Without
    // them the checks below would pass on untouched defaults.
    layer->setScale(2);
    layer->getUpperBuildingEffectLayer()->addChild(platform::Node::create());
    world()->fund(0, 10, true, true);
    QVDelayCall::shared()->delayCall(world(), [](uint32_t, void*) {}, 3, 1);
    QVUIManager::shared()->showTip("tip", 1003);
    QVModeManager::shared()->setCurrentModeName(3);
    world()->restart();
    EXPECT_TRUE(QVEntityManager::shared()->getEntities().empty());
    EXPECT_EQ(nullptr, QVEntityManager::shared()->getBaseCenter());
    EXPECT_FALSE(QVEntityManager::shared()->getWorker()->isBusy());
    EXPECT_TRUE(RTSUnitManager::shared()->getUnits().empty());
    EXPECT_EQ(0, world()->getResourceDelta()->getR1());
    EXPECT_TRUE(QVUIManager::shared()->getShownTips().empty());
    EXPECT_TRUE(QVGlobals::shared()->paused);
    EXPECT_EQ(1, QVModeManager::shared()->getCurrentModeName());
    EXPECT_FLOAT_EQ(1, layer->getScale());
    EXPECT_TRUE(layer->getUpperBuildingEffectLayer()->getChildren().empty()) << "the game layer emptied";
    // The restart leaves the game paused, and the flag is global, so it is put back for the tests
    // that follow.
    QVGlobals::shared()->paused = false;
}

// The world map takes an opponent list with one captured fort.
void takeOpponents(QVWorldMap* map) {
    // The opponents reach the map through the shared preloaded data, so that must be filled before
    // the map is set up. The decoded record is released once it has been handed over.
    QVData* preloaded = QVJson::decode(R"({"attacklist": [{"ld": 32, "st": 1, "id": 3}]})");
    QVPreloadedData::shared()->setup(preloaded);
    preloaded->release();
    map->clear();
    map->setup();
}

// A restart leaves the map, disarms the tutorial script until the start-up arms it again
// and puts a loading scene up that checks the user once more.
TEST_F(QVGameWorldTest, RestartLeavesTheWorldMapAndStartsALoadingScene) {
    QVWorldMap* map = QVWorldMap::shared();
    ASSERT_NE(nullptr, map);
    QVWorldMapUI* mapUI = QVWorldMapUI::create();
    QVUIManager::shared()->setWorldMapUI(mapUI);
    QVUIManager::shared()->setWorldMapVisible(true);
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(mapUI->isVisible());
    takeOpponents(map);
    ASSERT_NE(nullptr, map->getAttackList());
    // The startup notice arms the script. The ASSERT makes sure of that, so that finding it
    // disarmed after the restart really is the restart's doing.
    RTSTriggers::notify(RTSTriggers::kStartup);
    ASSERT_TRUE(RTSTriggers::shared()->isArmed());
    QVLoadingScene::setRestart(true);   // the first loading of the process has completed

    world()->restart();
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(mapUI->isVisible());
    EXPECT_EQ(nullptr, map->getAttackList()) << "the map forgets its opponents";
    EXPECT_FALSE(RTSTriggers::shared()->isArmed());
    EXPECT_EQ(1u, platform::Director::shared().getSceneCount());
    // The loading scene becomes the running scene in a pass of the main loop, so one pass is run
    // before looking for it. The scene count of 1 shows that scenes are not piled up.
    platform::Director::shared().mainLoop(0);
    EXPECT_NE(nullptr, dynamic_cast<QVLoadingScene*>(platform::Director::shared().getRunningScene()));
    EXPECT_TRUE(QVLoadingScene::inDisplay());
    QVGlobals::shared()->paused = false;
}

TEST_F(QVGameWorldTest, ClearAccountDataHidesAndEmptiesTheWorldMap) {
    QVWorldMap* map = QVWorldMap::shared();
    // Both starting states matter: a map that is already hidden must still lose its opponents,
    // otherwise the next account would find the old list.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        QVUIManager::shared()->setWorldMapVisible(shown);
        takeOpponents(map);
        world()->clearAccountData();
        EXPECT_FALSE(map->isVisible());
        EXPECT_EQ(nullptr, map->getAttackList());
    }
}

TEST_F(QVGameWorldTest, TheFirstRenderSetsUpTheGameLayer) {
    QVGameLayer* layer = QVGameLayer::shared();
    // The layer must start out not set up, or the check after render would prove nothing. No base
    // is loaded here; rendering a bare login record is enough.
    ASSERT_FALSE(layer->isSetUp());
    QVData* login = record(R"({"userid": 9, "name": "Vera"})");
    world()->render(login);
    login->release();
    EXPECT_TRUE(layer->isSetUp());
}

TEST_F(QVGameWorldTest, HideTakesTheBaseOffTheScene) {
    loadFixtureBase();
    QVUIManager::shared()->showTip("tip", 1003);
    world()->hide();
    for (const auto& entry : QVEntityManager::shared()->getEntities()) EXPECT_FALSE(entry.second->isAttached());
    EXPECT_TRUE(QVUIManager::shared()->getShownTips().empty());
    // Building 12 still has a build countdown of 100. A second passes and the number stays,
    // because entities taken off the scene are skipped by the tick.
    QVEntityManager::shared()->tick(1);
    EXPECT_EQ(100, QVEntityManager::shared()->getBuilding(12)->getCountdownBuild()) << "detached: not ticked";
}

} // namespace
