/*
 * Tests the dialog that picks the hero leading a barracks. Each row has a state: 1 for the present
 * leader, 2 for another hero of the leader's type, 0 for a free hero and 3 for a type that already
 * leads another army. The tests open it for barracks 31, tap cards or buttons, and then read the
 * leaders from the unit manager and the save count from the game world. A tutorial prompt and the
 * way the dialog was entered change what a tap does, and both are shared state that a test sets
 * before opening.
 */
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Engine/Game/RTSGame.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Unit/RTSHero.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVItem.h"
#include "Game/QVGameWorld.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/FileUtils.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"
#include "support/OwnBaseDialog.h"
#include "support/ImageFiles.h"

namespace {

using namespace Quarvel;

// Player 7's base: barracks 31 led by hero 71 (type 6009), barracks 32 led by hero 74
// (type 6001); free heroes 72 (6009 too) and 73 (6010), and an experience card 75.
class QVHeroSelectDlgTest : public testsupport::OwnBaseDialogTest {
protected:
    void SetUp() override {
        OwnBaseDialogTest::SetUp();
        const std::string stars = writablePath() + "assets/kvtResources/ui_new/";
        std::filesystem::create_directories(stars);
        testsupport::writePng(stars, "kvtpng_ui_hero_star.png", 24, 24);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
        // These entries of the shared configs are filled before the barracks are placed and given
        // unit 302.
        QVConfigs::shared()->getItem(56)->population = {200};
        QVConfigs::shared()->getItem(302)->storage = 40;
        QVAcademy::shared()->setLevel(302, 1, false);
        for (int id : {31, 32}) {
            // The id also gives the position, x 41 and 42, so the two barracks stand on different
            // cells.
            place("{\"id\": " + std::to_string(id) + ", \"t\": 56, \"l\": 1}", 10 + id, 20);
            QVChangeArmyDlg::shared()->updateUnitDic(id, QVConfigs::shared()->getItem(302));
        }
        // The heroes come after the barracks because the last argument names the building they
        // lead; 0 means the hero is free.
        hero(71, "6009", 31);
        hero(72, "6009", 0);
        hero(73, "6010", 0);
        hero(74, "6001", 32);
        hero(75, "6020", 0);
    }
    static void hero(int id, const char* type, int container) {
        QVData* data = record("{\"t\": \"" + std::string(type) + "\", \"id\": " + std::to_string(id) +
                              ", \"l\": 3, \"q\": 1, \"c\": " + std::to_string(container) + "}");
        RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
        data->release();
    }
    // Null when the building is missing or is no barracks.
    static QVBarracksFactory* barracks(unsigned id) {
        return dynamic_cast<QVBarracksFactory*>(QVEntityManager::shared()->getBuilding(id));
    }
    static QVHeroSelectDlg* dialog() { return QVHeroSelectDlg::shared(); }
    // Leader and barracks are handed over before the dialog opens, since the rows and their states
    // depend on both. A hero id of 0 stands for a barracks without a leader.
    static void openFor(unsigned barracksId, int heroId) {
        dialog()->setup(heroId);
        dialog()->setBarracks(barracks(barracksId));
        dialog()->openDialog();
    }
    // Keyed by hero id, so the comparison does not depend on the order of the rows. The order is
    // checked separately where it matters.
    static std::map<int, int> statesByHero() {
        std::map<int, int> states;
        for (int row = 0; row < dialog()->getHeroCount(); ++row) {
            states[static_cast<int>(dialog()->getDataByIndex(row)->getModel()->getId())] = dialog()->getTypeByIndex(row);
        }
        return states;
    }
    // Gives 0 when nobody leads, the same value openFor takes for no leader.
    static unsigned leaderOf(unsigned barracksId) {
        RTSHero* leader = RTSUnitManager::shared()->getHeroByContainer(barracksId);
        return leader ? leader->getModel()->getId() : 0;
    }
    // Null when the hero has no row.
    static QVHeroSelectCell* cardOf(int heroId) {
        for (int row = 0; row < dialog()->getHeroCount(); ++row) {
            if (static_cast<int>(dialog()->getDataByIndex(row)->getModel()->getId()) == heroId) return dialog()->cellAt(row);
        }
        return nullptr;
    }
    // The last child of the dialog layer is the dialog in front; null means that none is open.
    static platform::Node* top() {
        const auto& children = QVUILayers::shared()->dialogLayer()->getChildren();
        return children.empty() ? nullptr : children.back();
    }
};

TEST_F(QVHeroSelectDlgTest, RowsAreTheLeaderItsTypeTheFreeAndLastTheTakenTypes) {
    openFor(31, 71);
    const std::map<int, int> expected = {{71, 1}, {72, 2}, {73, 0}, {74, 3}};
    EXPECT_EQ(expected, statesByHero()) << "the experience card is never listed";
    ASSERT_EQ(4, dialog()->getHeroCount());
    EXPECT_EQ(74u, dialog()->getDataByIndex(3)->getModel()->getId()) << "a taken type comes last";
    // Past the last row the hero is null and the state 0. As 0 also means a free hero, only the
    // null tells the two apart.
    EXPECT_EQ(nullptr, dialog()->getDataByIndex(4));
    EXPECT_EQ(0, dialog()->getTypeByIndex(4));
    // Drawn: the leader is marked, the taken one greyed and labelled.
    QVHeroSelectCell* leader = cardOf(71);
    QVHeroSelectCell* taken = cardOf(74);
    ASSERT_TRUE(leader && taken);
    EXPECT_TRUE(leader->getMember("imgSelectedBg")->isVisible());
    EXPECT_EQ("Leading", dynamic_cast<platform::Label*>(leader->getMember("lblState"))->getString());
    EXPECT_FALSE(taken->getMember("imgSelectedBg")->isVisible());
    EXPECT_EQ("In another army", dynamic_cast<platform::Label*>(taken->getMember("lblState"))->getString());
    QVHeroSelectCell* same = cardOf(72);
    ASSERT_NE(nullptr, same);
    EXPECT_FALSE(same->getMember("imgSelectedBg")->isVisible()) << "a state-2 card shows nothing stale";

    // Without a leader no card is state 1 or 2; the types leading an army come last.
    QVUIFacade::shared()->closeAllDialogs(false);
    // Takes hero 71 out of the barracks before opening again. Hero 72 then falls from state 2 to
    // 0, having no leader to share its type with, while 74 keeps state 3 because its army is
    // untouched.
    RTSUnitManager::shared()->getHero(71)->setContainer(0);
    openFor(31, 0);
    const std::map<int, int> free = {{71, 0}, {72, 0}, {73, 0}, {74, 3}};
    EXPECT_EQ(free, statesByHero());
}

TEST_F(QVHeroSelectDlgTest, TappingAHeroMovesItInAndThePreviousLeaderOut) {
    openFor(31, 71);
    // Noted before the tap, because the count keeps growing and only a rise shows that this change
    // asked for a save.
    const unsigned saves = QVGameWorld::shared()->getSaveCount();
    QVHeroSelectCell* card = cardOf(73);
    ASSERT_NE(nullptr, card);
    // Passing the layout root stands for a tap on the card itself, as opposed to one of its parts.
    card->onTouchClick(card->getLayoutRoot(), nullptr);
    EXPECT_EQ(73u, leaderOf(31));
    // The old leader is released in the same step; left in the container, barracks 31 would have
    // two heroes.
    EXPECT_EQ(0u, RTSUnitManager::shared()->getHero(71)->getModel()->getContainer());
    EXPECT_EQ(73, dialog()->getSelectedHeroId());
    EXPECT_GT(QVGameWorld::shared()->getSaveCount(), saves) << "the change goes out with the next save";
    EXPECT_EQ(nullptr, dialog()->getParent()) << "the dialog closed itself";
}

TEST_F(QVHeroSelectDlgTest, TheSameHeroKeepsTheArmyAndSavesNothing) {
    openFor(31, 71);
    const unsigned saves = QVGameWorld::shared()->getSaveCount();
    QVHeroSelectCell* card = cardOf(71);
    ASSERT_NE(nullptr, card);
    card->onTouchClick(card->getLayoutRoot(), nullptr);
    EXPECT_EQ(71u, leaderOf(31));
    // Choosing the present leader again changes nothing, so no save may be spent on it.
    EXPECT_EQ(saves, QVGameWorld::shared()->getSaveCount());
}

TEST_F(QVHeroSelectDlgTest, AHeroOfATakenTypeCannotBeTaken) {
    openFor(31, 71);
    QVHeroSelectCell* card = cardOf(74);
    ASSERT_NE(nullptr, card);
    // The tap is ignored altogether: both armies keep their leaders and the dialog stays open for
    // another choice.
    card->onTouchClick(card->getLayoutRoot(), nullptr);
    EXPECT_EQ(71u, leaderOf(31));
    EXPECT_EQ(74u, leaderOf(32));
    EXPECT_EQ(dialog(), top());
}

TEST_F(QVHeroSelectDlgTest, TheTutorialPromptLetsOnlyThePromptedCardReact) {
    // The prompt names a hero type, and hero 73 is the only one of type 6010. It is set before
    // opening so that the dialog can find the row to prompt.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(100002, "6010");
    openFor(31, 71);
    const int prompted = dialog()->getPromptRow();
    ASSERT_EQ(73u, dialog()->getDataByIndex(prompted)->getModel()->getId());
    // The buttons and the other cards wait.
    dialog()->onTouchClick(dialog()->memberNamed("btnClose"), nullptr);
    dialog()->onTouchClick(dialog()->memberNamed("btnReturn"), nullptr);
    QVHeroSelectCell* other = cardOf(72);
    QVHeroSelectCell* card = cardOf(73);
    ASSERT_TRUE(other && card);
    other->onTouchClick(other->getLayoutRoot(), nullptr);
    // Even on the prompted card the info part must not react, only the card as a whole.
    card->onTouchClick(card->getMember("imgInfo")->getParent(), nullptr);
    EXPECT_EQ(dialog(), top());
    EXPECT_EQ(71u, leaderOf(31));
    card->onTouchClick(card->getLayoutRoot(), nullptr);
    EXPECT_EQ(73u, leaderOf(31));
    // The assignment fulfils the prompt and clears its target, which frees the other cards and
    // buttons again.
    EXPECT_EQ(0, RTSTriggerActionPromptUI::shared()->getCurrentTarget());
}

TEST_F(QVHeroSelectDlgTest, ReachedFromTheOverviewReturnAndAssignmentBringItBack) {
    QVBarracksFactory* b = barracks(31);
    ASSERT_TRUE(b);
    struct Case {
        const char* label;
        int action;   // 0 return, 1 an assignment, 2 close
        bool back;
    };
    const Case cases[] = {{"return", 0, true}, {"an assignment", 1, true}, {"close", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the overview that the round before brought back; still on screen, it would
        // falsify the check for closing.
        QVUIFacade::shared()->closeAllDialogs(false);
        // Set anew in each round, because the dialog falls back to 0 on leaving, as the last check
        // shows.
        dialog()->setEnterDlgType(QVHeroSelectDlg::ENTER_DLG_QUICK_ADD);
        // Asks for the leader instead of assuming 71: the second round puts hero 73 in charge, so
        // the third opens with that one.
        openFor(31, static_cast<int>(leaderOf(31)));
        if (c.action == 0) {
            dialog()->onTouchClick(dialog()->memberNamed("btnReturn"), nullptr);
        } else if (c.action == 1) {
            QVHeroSelectCell* card = cardOf(73);
            ASSERT_NE(nullptr, card);
            card->onTouchClick(card->getLayoutRoot(), nullptr);
        } else {
            dialog()->onTouchClick(dialog()->memberNamed("btnClose"), nullptr);
        }
        // The overview is on screen when it has a parent. Returning and assigning lead back to it,
        // while closing leaves the whole chain.
        EXPECT_EQ(c.back, QVQuickAddInfoDlg::shared()->getParent() != nullptr);
        EXPECT_EQ(0, dialog()->getEnterDlgType());
    }
}

} // namespace
