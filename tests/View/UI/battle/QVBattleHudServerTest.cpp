// A visited base under fog, the attack started from the visitor HUD, the deploy panel's
// slots and toggles used in the battle and the retreat confirmed, all against the
// loopback server: the recording that the saves carry holds the panel's inputs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeAttack.h"
#include "Game/QVModeManager.h"
#include "Game/QVModeReplay.h"
#include "Game/QVReplayManager.h"
#include "Game/QVTick.h"
#include "Model/QVAcademy.h"
#include "Game/QVBuilding.h"
#include "Platform/Input/TouchDispatcher.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVMaskBlackLayer.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "support/GatewayScreens.h"
#include "support/ModeWorld.h"
#include "support/Taps.h"

namespace {

using namespace Quarvel;
using testsupport::ModeWorldTest;

// Player 9's base 10: a base centre and a power plant (the fog buildings), a metal store
// beside the plant and a tower.
const char* kOtherBase = R"({"userid": 9, "base": {"baseid": 10, "name": "Nine", "level": 5,
    "buildingdata": [{"id": 1, "t": 14, "l": 3, "x": 12, "y": 12}, {"id": 2, "t": 6, "l": 1, "x": 20, "y": 12},
                     {"id": 3, "t": 3, "l": 1, "x": 24, "y": 12}, {"id": 4, "t": 52, "l": 1, "x": 30, "y": 30}]}})";

class QVBattleHudServerTest : public ModeWorldTest {
protected:
    void SetUp() override {
        ModeWorldTest::SetUp();
        QVReplayManager::shared()->initialize();
        scene_ = platform::Scene::create();
        platform::Director::shared().runWithScene(scene_);
        platform::Director::shared().mainLoop(0.025f);
        scene_->addChild(QVUILayers::shared());
        fog_ = QVMaskBlackLayer::create();
        scene_->addChild(fog_);
    }
    void TearDown() override {
        RTSUnitManager::shared()->clear();
        platform::Director::shared().reset();
        platform::TouchDispatcher::shared().reset();
        ModeWorldTest::TearDown();
    }
    // The own army in the base, in two groups: two riflemen and a tank. Leaving the base
    // for another takes it along as the attacker's groups.
    static void army() {
        const char* units[] = {R"({"id": 101, "t": "302", "x": 600, "y": 600, "c": 1})",
                               R"({"id": 102, "t": "302", "x": 620, "y": 600, "c": 1})",
                               R"({"id": 103, "t": "303", "x": 640, "y": 600, "c": 2})"};
        for (const char* json : units) {
            QVData* data = QVJson::decode(json);
            ASSERT_NE(nullptr, RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0));
            data->release();
        }
    }
    static void tapNode(platform::Node* node) {
        ASSERT_NE(nullptr, node);
        testsupport::tapCentreOf(node);
    }
    // One battle frame of 20 ms through the frame loop: the recording's frame ends in it.
    static void battleFrame() {
        QVTick::shared()->advanceTime(0.02f);
        // The engine's frame too: actions (the scene-switch curtain) move on.
        platform::Director::shared().mainLoop(0.02f);
    }
    platform::Scene* scene_ = nullptr;
    QVMaskBlackLayer* fog_ = nullptr;
};

TEST_F(QVBattleHudServerTest, ViewUnderFogAttackDeployRetreatAndSave) {
    // --- the view: a base under fog, the army listed, the attack button once all stand ---
    ASSERT_TRUE(server_.seedBase(kOtherBase));
    attackTarget(R"({"id": 10, "u": 9, "l": 5, "bt": 1, "rr1": 300})");
    army();
    QVModeManager::shared()->switchTo(GAME_MODE_VIEW, 9, 10);
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_EQ(GAME_MODE_VIEW, QVModeManager::shared()->getCurrentModeName());
    QVAcademy::shared()->setLevel(201, 1, false);   // the fog research, as the loaded base holds it
    QVGameWorld::shared()->setCapacity(0, 10000);
    QVGameWorld::shared()->setResurce(0, 1000);

    fog_->setup();
    ASSERT_EQ(3u, fog_->getHiddenBuildings().size()) << "the centre, the plant and the store beside it";
    EXPECT_FALSE(fog_->getCoveredPoints().empty());

    QVVisitorUI* visitor = QVVisitorUI::shared();
    // The view's HUD set-up put it on the HUD layer; the test's scene takes it.
    visitor->removeFromParent();
    scene_->addChild(visitor);
    platform::Director::shared().mainLoop(0.025f);
    EXPECT_EQ(2u, visitor->getRowCount());
    // The army walks to its deploy points; the button shows once every unit stands still.
    visitor->tick(1);
    EXPECT_FALSE(visitor->member("nodeAttackBtn")->isVisible());
    int waited = 0;
    for (; waited < 60 && !visitor->member("nodeAttackBtn")->isVisible(); ++waited) {
        for (int frame = 0; frame < 50; ++frame) battleFrame();
        visitor->tick(1);
    }
    ASSERT_TRUE(visitor->member("nodeAttackBtn")->isVisible()) << "after " << waited << " s";
    EXPECT_TRUE(RTSUnitManager::shared()->isAllUnitStop());

    // --- the attack ---
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
    tapNode(visitor->member("nodeAttackBtn"));
    ASSERT_EQ(GAME_MODE_ATTACK, QVModeManager::shared()->getCurrentModeName());
    ASSERT_TRUE(QVReplayManager::shared()->isRecording());
    ASSERT_TRUE(waitForAnswer());
    visitor->removeFromParent();
    scene_->addChild(visitor);
    QVBattleFieldUnitsPanel* panel = QVBattleFieldUnitsPanel::shared();
    // The attack's HUD set-up put it on the HUD layer; the test's scene takes it.
    panel->removeFromParent();
    scene_->addChild(panel);
    platform::Director::shared().mainLoop(0.025f);
    panel->tick(1);
    ASSERT_EQ(2u, panel->getSlots().size());

    // --- the panel's inputs, one battle frame apart ---
    std::set<int> inputs;
    const auto recordFrame = [&inputs] {
        const int pending = QVReplayManager::shared()->getPendingAction();
        if (pending != 0) inputs.insert(pending);
        battleFrame();
    };
    RTSUnitManager::shared()->setSelect(false, 0);
    battleFrame();
    tapNode(panel->getSlots().front()->member("nodeClick"));
    EXPECT_EQ(1, QVBattleFieldUnitsPanel::getDropContainer());
    recordFrame();
    tapNode(panel->member("img_auto"));
    EXPECT_FALSE(panel->isAuto());
    recordFrame();
    tapNode(panel->member("img_allin"));
    recordFrame();
    EXPECT_EQ((std::set<int>{1, 3}), inputs) << "the stance change and the selections";

    // --- the retreat, confirmed ---
    tapNode(visitor->member("nodeReturnBtn"));
    EXPECT_TRUE(testsupport::messageBoxShown()) << "the retreat asks first";
    QVMsgDlg::shared()->onBtn2(nullptr, 0);
    EXPECT_TRUE(RTSAttack::shared()->isRetreating());
    recordFrame();
    EXPECT_TRUE(inputs.count(9)) << "the retreat";
    EXPECT_TRUE(panel->member("img_auto")->isGrey());
    EXPECT_FALSE(panel->member("layoutScrollView")->isVisible());

    // --- the end saves the attack with its recording ---
    waitForAnswer();
    QVModeAttack::shared()->end();
    seconds(3);
    battleFrame();
    QVData* saves = baseSaves();
    int withRecording = 0;
    for (int i = 0; i < saves->count(); ++i) {
        QVData* save = saves->getItem(i);
        const char* replay = save->getString("replay");
        if (std::string("attack") == save->getString("type") && replay && *replay) ++withRecording;
    }
    saves->release();
    EXPECT_LE(1, withRecording) << "the attack is saved with its recording";
    EXPECT_TRUE(QVAttack::shared()->isOver());

    // The stream the server joined holds the inputs, frame by frame.
    send("battle_log", "replay", R"({"id": 1, "defenderuserid": 9})");
    ASSERT_TRUE(tickAndAnswer());
    ASSERT_NE(nullptr, recorder_->last());
    ASSERT_EQ(0, recorder_->last()->getInteger("code"));
    const std::string stream = recorder_->last()->getString("d");
    QVData* defender = new QVData(QVData::DATA_TYPE_OBJECT);
    QVData* attacker = new QVData(QVData::DATA_TYPE_OBJECT);
    ASSERT_TRUE(QVReplayManager::shared()->parseData(stream, defender, attacker));
    defender->release();
    attacker->release();
    std::set<int> replayed;
    int ms = 0;
    while (QVReplayManager::shared()->readFrame(&ms)) {
        if (QVReplayManager::shared()->getPendingAction() != 0) replayed.insert(QVReplayManager::shared()->getPendingAction());
    }
    EXPECT_TRUE(replayed.count(1)) << "auto off";
    EXPECT_TRUE(replayed.count(3)) << "the selections";
    EXPECT_TRUE(replayed.count(9)) << "the retreat";
}

} // namespace
