// The whole way of a battle, headless against the loopback server: from home to another
// player's base, the attack from its view, the battle through the frame loop to its end,
// home again; the defender's base keeps the damage and the server's recording is this
// battle, which then plays back with its HUD and result screen.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggersConfiguration.h"
#include "Engine/Unit/IRTSUnit.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Game/QVBuilding.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "support/ModeWorld.h"
#include "support/UIWorld.h"
#include "support/Taps.h"

namespace {

using namespace Quarvel;

// Player 7's base: a base centre, 2000 metal and two groups of riflemen in their transports.
const char* kOwnBase = R"({"resources": {"r1": 2000, "r2": 500},
    "buildingdata": [{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}],
    "monsters": [{"id": 201, "t": 302, "c": 1, "x": 400, "y": 400}, {"id": 202, "t": 302, "c": 1, "x": 400, "y": 400},
                 {"id": 203, "t": 302, "c": 2, "x": 400, "y": 400}, {"id": 204, "t": 302, "c": 2, "x": 400, "y": 400}]})";
// Player 9's base 10: a base centre and a metal store.
const char* kDefenderBase = R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
    "resources": {"r1": 3000},
    "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}, {"id": 2, "t": 3, "l": 1, "x": 18, "y": 12}]}})";

class QVBattleFlowTest : public testsupport::ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        QVReplayManager::shared()->initialize();
        platform::TouchDispatcher::shared().reset();
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        screenFrame();
        scene_->addChild(QVUILayers::shared());
        // The HUD layer shows as it does once the game scene is on display.
        QVUILayers::shared()->uiLayer()->setVisible(true);
    }
    void TearDown() override {
        RTSUnitManager::shared()->clear();
        platform::TouchDispatcher::shared().reset();
        ModeWorldTest::TearDown();
    }
    static void screenFrame() { platform::Director::shared().mainLoop(0.025f); }
    // A finger down and up on the node's centre, once the loading curtain has opened.
    static void tap(const platform::Node* node) {
        for (int i = 0; i < 80; ++i) screenFrame();
        testsupport::tapCentreOf(node);
    }
    // A second of the battle through the frame loop (50 frames of 20 ms), its save answered.
    void battleSecond() {
        for (int frame = 0; frame < 50; ++frame) QVTick::shared()->advanceTime(0.02f);
        waitForAnswer();
    }
    // What the battle left of each building of the base on screen: the life of a hit
    // one, -1 for a destroyed one, nothing for one never hit.
    static std::map<int, int> buildingLives() {
        std::map<int, int> lives;
        for (const auto& entry : QVEntityManager::shared()->getEntities()) {
            const QVBuilding* building = entry.second;
            if (!building->isAlive()) {
                lives[static_cast<int>(entry.first)] = -1;
            } else if (building->getLife() < building->getMaxLife()) {
                lives[static_cast<int>(entry.first)] = static_cast<int>(building->getLife());
            }
        }
        return lives;
    }

    // Home, the view of player 9's base, the attack from it and the battle to its last
    // second; the buildings' lives at the end are kept.
    void fightBattle() {
        seedOwnBase(kOwnBase);
        loadOwnBase();
        // The home set-up started the fixture's tutorial script; this battle is fought without it.
        RTSTriggersConfiguration::shared()->clear();
        ASSERT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
        ASSERT_EQ(2000, QVGameWorld::shared()->getResource(0));
        ASSERT_TRUE(server_.seedBase(kDefenderBase));
        attackTarget(R"({"id": 10, "u": 9, "l": 5, "n": "Nine", "bt": 1, "rr1": 300})");

        ASSERT_TRUE(QVAttack::shared()->attackViewBase(true));
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
        ASSERT_EQ(9, QVGameWorld::shared()->getUserId());
        ASSERT_EQ(2000, QVGameWorld::shared()->getResource(0)) << "the attacker's metal";
        EXPECT_TRUE(RTSUnitManager::shared()->hasUnitsBattle()) << "the own army came along";
        loadsBeforeAttack_ = requestCount("base", "load");

        // The army runs to its deploy points while the player looks; the attack button
        // shows once everything has stopped.
        for (int frame = 0; frame < 1000 && !RTSUnitManager::shared()->isAllUnitStop(); ++frame) {
            QVTick::shared()->advanceTime(0.02f);
        }
        ASSERT_TRUE(RTSUnitManager::shared()->isAllUnitStop());
        ASSERT_TRUE(QVAttack::shared()->attackViewBase(false));
        ASSERT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
        ASSERT_TRUE(QVReplayManager::shared()->isRecording());
        ASSERT_TRUE(waitForAnswer());

        // The army goes for the metal store.
        RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
        RTSUnitManager::shared()->setSelect(true, 0);
        const QVBuilding* store = QVEntityManager::shared()->getEntities().at(2);
        RTSUnitManager::shared()->order(platform::Vec2(store->getX(), store->getY()));
        for (int second = 0; second < 20; ++second) battleSecond();
        // The battle's last seconds run out on the timer.
        QVAttack::shared()->setRemaining(2);
        for (int frame = 0; frame < 200 && !QVAttack::shared()->isEnded(); ++frame) QVTick::shared()->advanceTime(0.02f);
        ASSERT_TRUE(QVAttack::shared()->isEnded());
        livesAtEnd_ = buildingLives();
        recordedFrames_ = QVReplayManager::shared()->getRecordedFrames();
        for (int second = 0; second < 3 && !QVAttack::shared()->isOver(); ++second) battleSecond();
        ASSERT_TRUE(QVAttack::shared()->isOver());
        QVTick::shared()->advanceTime(0.02f);
        ASSERT_FALSE(QVReplayManager::shared()->isRecording());
    }
    // Back to the own base.
    void goHome() {
        QVModeManager::shared()->switchTo(GAME_MODE_BUILD, 0, 0);
        ASSERT_TRUE(tickAndAnswer());
        ASSERT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
        ASSERT_EQ(7, QVGameWorld::shared()->getUserId());
    }
    // The battle the server numbered for player 9's base.
    int battleId() {
        QVData* battles = QVJson::decode(server_.battles().c_str());
        const int id = battles && battles->count() == 1 ? battles->getItem(0)->getInteger("id") : 0;
        if (battles) battles->release();
        return id;
    }

    platform::Scene* scene_ = nullptr;
    int loadsBeforeAttack_ = 0;
    int recordedFrames_ = 0;
    std::map<int, int> livesAtEnd_;
};

// Home, view, attack, end, home: the attack loads nothing, the defender's base keeps what
// the battle did to its buildings, and the server's recording is this battle.
TEST_F(QVBattleFlowTest, HomeViewAttackEndHome) {
    fightBattle();
    EXPECT_EQ(loadsBeforeAttack_, requestCount("base", "load")) << "the attack began on the viewed base";
    ASSERT_EQ(1u, livesAtEnd_.count(2)) << "the store was hit";
    goHome();
    EXPECT_EQ(2000, QVGameWorld::shared()->getResource(0)) << "the own metal again";

    QVData* nine = QVJson::decode(server_.storedBase(9).c_str());
    ASSERT_NE(nullptr, nine);
    QVData* buildings = nine->getItem("base")->getItem("buildingdata");
    ASSERT_NE(nullptr, buildings);
    ASSERT_EQ(2, buildings->count());
    for (int i = 0; i < buildings->count(); ++i) {
        QVData* building = buildings->getItem(i);
        SCOPED_TRACE(building->getInteger("id"));
        const auto left = livesAtEnd_.find(building->getInteger("id"));
        ASSERT_EQ(left != livesAtEnd_.end(), building->hasProperty("h"));
        if (left != livesAtEnd_.end()) {
            EXPECT_EQ(left->second, building->getInteger("h"));
        }
    }
    QVData* attacks = nine->getItem("base")->getItem("attacks");
    ASSERT_NE(nullptr, attacks);
    EXPECT_STREQ("1", attacks->getItem(attacks->count() - 1)->getString("over"));
    nine->release();

    // The recording the server hands out starts from this battle and holds its frames.
    const int id = battleId();
    ASSERT_GT(id, 0);
    QVReplayManager::shared()->setReplayId(id);
    QVReplayManager::shared()->setDefenderUserId(9);
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(GAME_MODE_REPLAY, QVModeManager::shared()->getCurrentModeName());
    ASSERT_TRUE(QVReplayManager::shared()->isReplaying());
    EXPECT_EQ(recordedFrames_, QVReplayManager::shared()->getTotalFrames());
    EXPECT_EQ(9, QVGameWorld::shared()->getUserId());
    EXPECT_EQ(2u, QVEntityManager::shared()->getEntities().size());
    ASSERT_NE(nullptr, QVAttack::shared()->getTarget());
    EXPECT_EQ("Nine", QVAttack::shared()->getTarget()->getName());
    EXPECT_EQ(300, QVAttack::shared()->getTarget()->getResource(0));
    // Played through, the recording leaves the buildings as the battle did.
    while (QVReplayManager::shared()->isReplaying()) QVReplayManager::shared()->advanceTime();
    EXPECT_EQ(recordedFrames_, QVReplayManager::shared()->getPlayedFrames());
    EXPECT_EQ(livesAtEnd_, buildingLives());
}

// The recorded battle plays with its HUD: the speed button plays four recorded frames per
// real frame, the result screen opens at the end, plays it again without a fetch, and
// goes home.
TEST_F(QVBattleFlowTest, TheRecordedBattlePlaysWithItsHudAndResult) {
    fightBattle();
    goHome();
    QVReplayManager* replays = QVReplayManager::shared();
    replays->setReplayId(battleId());
    replays->setDefenderUserId(9);
    QVModeManager::shared()->switchTo(GAME_MODE_REPLAY, 0, 0);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_TRUE(replays->isReplaying());
    // The replay mode's HUDs on the UI layer: the header shown, the result hidden.
    QVUILayers::shared()->uiLayer()->addChild(QVReplayUI::shared());
    QVUILayers::shared()->uiLayer()->addChild(QVReplayResultUI::shared());
    QVReplayResultUI::shared()->hide();
    EXPECT_EQ("Nine", testsupport::labelText(QVReplayUI::shared()->member("lblDefendUserName")));

    replays->advanceTime();
    EXPECT_EQ(1, replays->getPlayedFrames());
    tap(QVReplayUI::shared()->member("nodeBtnSpeed"));
    tap(QVReplayUI::shared()->member("nodeBtnSpeed"));
    EXPECT_EQ("4X", testsupport::labelText(QVReplayUI::shared()->member("lblBtnSpeed")));
    replays->advanceTime();
    EXPECT_EQ(5, replays->getPlayedFrames());
    int realFrames = 0;
    while (replays->isReplaying() && realFrames < recordedFrames_) {
        replays->advanceTime();
        ++realFrames;
    }
    EXPECT_FALSE(replays->isReplaying());
    EXPECT_EQ(recordedFrames_, replays->getPlayedFrames());
    EXPECT_EQ((recordedFrames_ - 5 + 3) / 4 + 1, realFrames) << "four a real frame, then the end";
    EXPECT_FALSE(QVReplayUI::shared()->isVisible());
    ASSERT_TRUE(QVReplayResultUI::shared()->isVisible());

    const int fetches = requestCount("battle_log", "replay");
    tap(QVReplayResultUI::shared()->member("nodeBtnRePlay"));
    tick();
    EXPECT_EQ(fetches, requestCount("battle_log", "replay"));
    EXPECT_TRUE(replays->isReplaying());
    EXPECT_EQ(0, replays->getPlayedFrames());

    while (replays->isReplaying()) replays->advanceTime();
    ASSERT_TRUE(QVReplayResultUI::shared()->isVisible());
    tap(QVReplayResultUI::shared()->member("nodeBtnGoHome"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(GAME_MODE_BUILD, QVModeManager::shared()->getCurrentModeName());
    EXPECT_EQ(7, QVGameWorld::shared()->getUserId());
}

} // namespace
