/*
 * Runs the shared battle HUD in its viewing and attacking modes and checks what the player sees.
 * Each test prepares the world first (army, target, buildings, stock), then adds the HUD to the
 * scene, and then drives it by hand with tick, update or a direct click. The HUD, the attack, the
 * army and the message box are shared objects, so a test that enters the HUD more than once has to
 * reset them itself.
 */
#include "View/UI/battle/QVVisitorUI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVCommUtil.h"
#include "Game/QVABTest.h"
#include "Game/QVAttack.h"
#include "Foundation/QVBaseObject.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVModeManager.h"
#include "Game/QVBuilding.h"
#include "Model/QVUnionModel.h"
#include "Game/QVVoUnion.h"
#include "Platform/Draw/Label.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "support/BattleHudWorld.h"

namespace Quarvel {
namespace {

// The helpers read HUD parts by member name, so renaming a member in the HUD breaks these tests at
// run time and not when they are built.
class QVVisitorUITest : public testsupport::BattleHudTest {
protected:
    // Both objects are released once the target is set, as the test keeps no reference to either.
    // Call it before enter, so that the HUD finds its target when it enters the scene.
    static void target(const char* json) {
        QVData* record = QVJson::decode(json);
        auto* base = new QVBaseObject(record);
        QVAttack::shared()->setTarget(base);
        base->release();
        record->release();
    }
    // The HUD entering the scene in a mode, the player holding METAL.
    QVVisitorUI* enter(int mode, int metal = 1000) {
        // Away from home the attacker's stocks sit in the world's shown block.
        QVModeManager::shared()->setCurrentModeName(mode);
        // The capacity is set ahead of the stock and lies far above the 299, 300 and 1000 metal
        // used here.
        QVGameWorld::shared()->setCapacity(0, 100000);
        QVGameWorld::shared()->setResurce(0, metal);
        QVVisitorUI* hud = QVVisitorUI::shared();
        scene_->addChild(hud);
        // One frame runs before the HUD is handed back, so the tests look at it after it has
        // entered.
        frame();
        return hud;
    }
    static std::string text(const char* name) {
        auto* label = dynamic_cast<platform::Label*>(QVVisitorUI::shared()->member(name));
        return label ? label->getString() : "<none>";
    }
    // A member that doesn't exist counts as not shown, so a misspelt name would satisfy an
    // EXPECT_FALSE.
    static bool shown(const char* name) {
        platform::Node* node = QVVisitorUI::shared()->member(name);
        return node && node->isVisible();
    }
    static std::vector<std::string> tips() {
        auto* layer = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
        return layer ? std::vector<std::string>(layer->getTexts().begin(), layer->getTexts().end())
                     : std::vector<std::string>();
    }
    // The building is marked as placed before the handler is refreshed, so the refresh already
    // sees it as placed. A refused building comes back as null, which callers check.
    static QVBuilding* build(const char* json) {
        QVData* data = QVJson::decode(json);
        QVBuilding* building = QVEntityManager::shared()->createBuilding(data);
        data->release();
        if (building) building->setPlaced(true);
        QVEntityManager::shared()->updateGlobalBuildingHandler();
        return building;
    }
};

// The attack costs 300 metal. With 299 the price is orange, with exactly 300 it is white, so a
// stock equal to the price is enough.
TEST_F(QVVisitorUITest, ViewingPricesTheAttackAndShowsTheButtonOnceUnitsStop) {
    struct Case { int metal; platform::Color3B colour; };
    const Case cases[] = {{299, platform::Color3B(255, 153, 0)}, {300, platform::Color3B(255, 255, 255)}};
    for (const Case& c : cases) {
        // The HUD is one shared object; without the purge the second pass would go on with the HUD
        // of the first, already ticked and with its button showing.
        QVVisitorUI::purge();
        fillArmy();
        target(R"({"id": 9, "n": "Ada", "bt": 1})");
        QVVisitorUI* hud = enter(GAME_MODE_VIEW, c.metal);
        EXPECT_EQ("Attack", text("lblBtn"));
        EXPECT_EQ("300", text("lblBtnValue"));
        // Green alone tells the two colours apart: 153 for orange, 255 for white.
        EXPECT_EQ(c.colour.g, hud->member("lblBtnValue")->getColor().g) << c.metal;
        EXPECT_FALSE(shown("nodeAttackBtn")) << "hidden until every unit stands still";
        ASSERT_TRUE(RTSUnitManager::shared()->isAllUnitStop());
        hud->tick(1);
        EXPECT_TRUE(shown("nodeAttackBtn")) << c.metal;
        EXPECT_TRUE(shown("nodeReturnBtn"));
        EXPECT_TRUE(shown("nodeAuto"));
        EXPECT_EQ("Home", text("lblGoBack"));
        EXPECT_EQ("Your army", text("lblDropTips"));
        ASSERT_NE(nullptr, hud->getGroupTable());
        EXPECT_TRUE(hud->getGroupTable()->isVisible());
        EXPECT_EQ(2u, hud->getGroupTable()->getNumberOfCells());
        EXPECT_FALSE(shown("lblCd")) << "no clock while viewing";
        // Empties the shared army so that the next pass fills it afresh and again finds two
        // groups.
        RTSAttack::shared()->clear();
    }
}

TEST_F(QVVisitorUITest, ARefusedNeighbourCheckMakesTheAttackButtonTappableAgain) {
    fillArmy();
    target(R"({"id": 9, "n": "Ada", "bt": 1})");
    QVVisitorUI* hud = enter(GAME_MODE_VIEW);
    platform::Node* button = hud->member("nodeAttackBtn");
    // Looks the button up by pointer in the HUD's touch nodes, which is what decides whether it
    // can be tapped; its visibility plays no part here.
    const auto listed = [hud, button] {
        const auto& nodes = hud->getTouchNodes();
        return std::find(nodes.begin(), nodes.end(), button) != nodes.end();
    };
    ASSERT_TRUE(listed());
    hud->removeTouchEventListener(button);   // as while an accepted attack's check is out
    QVData* refusal = QVJson::decode(R"({"code": 3})");
    QVAttack::shared()->neigbourCheckCallback(refusal);
    refusal->release();
    EXPECT_TRUE(listed());
}

// One tick is enough to show the button for the bt 1 target above; three ticks must not show it
// for this one. The static attackAllowed has to agree with the button.
TEST_F(QVVisitorUITest, AClosedAllianceBattleNeverShowsTheAttackButton) {
    fillArmy();
    target(R"({"id": 9, "n": "Owls", "bt": 3})");
    QVVisitorUI* hud = enter(GAME_MODE_VIEW);
    for (int i = 0; i < 3; ++i) hud->tick(1);
    EXPECT_FALSE(shown("nodeAttackBtn"));
    EXPECT_FALSE(QVVisitorUI::attackAllowed());
}

// No fillArmy here, so the HUD enters with zero rows.
TEST_F(QVVisitorUITest, NoArmyShowsTheNothingToSendTextAndNoTable) {
    target(R"({"id": 9, "n": "Ada", "bt": 1})");
    QVVisitorUI* hud = enter(GAME_MODE_VIEW);
    EXPECT_EQ(0u, hud->getRowCount());
    EXPECT_TRUE(shown("lblNothingTips"));
    EXPECT_EQ("No army to send", text("lblNothingTips"));
    EXPECT_FALSE(shown("lblDropTips"));
    // Either outcome is accepted: a table that was never made or one that is hidden.
    EXPECT_TRUE(hud->getGroupTable() == nullptr || !hud->getGroupTable()->isVisible());
}

TEST_F(QVVisitorUITest, TwoStarsAtOnceAnnounceOnlyTheSecond) {
    QVBuilding* centre = build(R"({"id": 1, "t": 14, "l": 1, "x": 0, "y": 0})");
    ASSERT_NE(nullptr, centre);
    ASSERT_NE(nullptr, build(R"({"id": 2, "t": 52, "l": 1, "x": 400, "y": 0})"));
    QVVisitorUI* hud = enter(GAME_MODE_ATTACK);
    EXPECT_TRUE(shown("nodeStar"));
    EXPECT_FALSE(shown("grpStar1"));
    // No fight runs in this test, so life and the alive flag are both set by hand to bring the
    // centre down.
    centre->getModel()->setLife(0);
    centre->getModel()->setAlive(false);
    ASSERT_EQ(2, QVEntityManager::shared()->getAttackStar());
    // The stars jump from 0 to 2 within one update. Both star groups must appear, but just the
    // higher one gets a tip; a tip per star would pile up two messages.
    hud->update();
    EXPECT_TRUE(shown("grpStar1"));
    EXPECT_TRUE(shown("grpStar2"));
    EXPECT_FALSE(shown("grpStar3"));
    EXPECT_EQ(std::vector<std::string>{"Two stars"}, tips());
    hud->update();
    EXPECT_EQ(1u, tips().size()) << "each star announces itself once";
    EXPECT_NE(std::string::npos, text("lblRePercentage").find('%'));
}

// Retreating takes two steps: the click only opens the question, and the retreat starts when the
// box is confirmed. okCallBack1 is called directly in place of a tap on the box.
TEST_F(QVVisitorUITest, ARetreatWithNothingLootedAsksAndGreysTheButton) {
    target(R"({"id": 9, "n": "Ada", "bt": 1})");
    QVVisitorUI* hud = enter(GAME_MODE_ATTACK);
    ASSERT_TRUE(shown("nodeReturnBtn"));
    hud->onTouchClick(hud->member("nodeReturnBtn"), nullptr);
    QVMsgDlg* box = QVMsgDlg::shared();
    EXPECT_EQ("Warning", box->getTitle());
    EXPECT_EQ("Retreat with nothing?", box->getText());
    EXPECT_FALSE(box->getCommanderShown());
    EXPECT_FALSE(RTSAttack::shared()->isRetreating());
    hud->okCallBack1(nullptr);
    EXPECT_TRUE(RTSAttack::shared()->isRetreating());
    EXPECT_TRUE(hud->member("nodeReturnBtn")->isGrey());
    EXPECT_EQ(128, hud->member("lblGoBack")->getColor().r);
    EXPECT_FALSE(QVBattleFieldUnitsPanel::shared()->member("layoutScrollView")->isVisible());
}

TEST_F(QVVisitorUITest, TheClockCountsDownTurnsRedAndEnds) {
    QVVisitorUI* hud = enter(GAME_MODE_ATTACK);
    QVAttack* attack = QVAttack::shared();
    attack->setCountdown(25);
    hud->tick(1);
    EXPECT_EQ(QVCommUtil::getClockTimeString(25, 3, true), text("lblCd")) << "the countdown first";
    // From here the clock reads the remaining time and no longer the countdown of 25.
    attack->setStarted(true);
    struct Case { int left; bool red; };
    // The limit lies between 60 and 59: at 60 seconds green is still 255, at 59 it drops to 0 and
    // the text is red.
    for (const Case& c : {Case{120, false}, Case{60, false}, Case{59, true}, Case{1, true}}) {
        attack->setRemaining(c.left);
        hud->tick(1);
        EXPECT_EQ(QVCommUtil::getClockTimeString(c.left, 3, true), text("lblCd"));
        EXPECT_EQ(c.red ? 0 : 255, hud->member("lblCd")->getColor().g) << c.left;
    }
    attack->setRemaining(0);
    hud->tick(1);
    EXPECT_EQ("Time is up", text("lblCd"));
}

} // namespace
} // namespace Quarvel
