/*
 * Checks which HUD pieces, input mode and events a set-up produces for the current game mode, and
 * how refresh requests are merged. Each test sets the mode first and then calls setup, because the
 * result depends on the mode at that moment. The outcome is read from shared state: the children
 * of the UI layer, the input mode stack and the notify counts of the triggers.
 */
#include "View/UI/QVUIManager.h"

#include <gtest/gtest.h>

#include "Engine/Triggers/RTSTriggers.h"
#include "Game/QVAttackMode.h"
#include "Game/QVInputMode.h"
#include "Game/QVModeManager.h"
#include "Platform/Draw/Sprite.h"
#include "View/Core/QVUIElement.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVChatUI.h"
#include "View/UI/QVHeaderUI.h"
#include "View/UI/QVMainMenuUI.h"
#include "View/UI/QVWorldMap.h"
#include "View/UI/QVWorldMapUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "View/UI/replay/QVReplayResultUI.h"
#include "View/UI/replay/QVReplayUI.h"
#include "support/InputWorld.h"

using namespace Quarvel;

namespace {

// A HUD piece that counts the refreshes it is asked for.
class RefreshCounter : public QVUIElement {
public:
    static RefreshCounter* create() { return platform::createAutoreleased<RefreshCounter>(); }
    void update() override { ++refreshes; }
    int refreshes = 0;
};

class QVUIManagerTest : public testsupport::InputWorldTest {
protected:
    static QVUIManager* ui() { return QVUIManager::shared(); }
    // How many pieces of the HUD layer are of the type.
    template <typename T>
    static int onScreen() {
        int count = 0;
        for (platform::Node* child : QVUILayers::shared()->uiLayer()->getChildren()) {
            // The cast also accepts derived types and visibility is not looked at, so a hidden
            // piece still counts as one.
            if (dynamic_cast<T*>(child)) ++count;
        }
        return count;
    }
    static unsigned heard(const char* event) { return RTSTriggers::shared()->getNotifyCount(event); }
};

} // namespace

TEST_F(QVUIManagerTest, TwoSetUpsOfTheOwnBaseLeaveOneOfEachHud) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
    ui()->setup();
    ui()->setup();
    EXPECT_EQ(1, onScreen<QVHeaderUI>());
    EXPECT_EQ(1, onScreen<QVMainMenuUI>());
    EXPECT_EQ(1, onScreen<QVWorldMapUI>());
    EXPECT_EQ(1, onScreen<QVChatUI>()) << "the tutorial is over";
    ASSERT_NE(nullptr, ui()->getWorldMapUI());
    EXPECT_FALSE(ui()->getWorldMapUI()->isVisible()) << "the map's HUD waits for the map";
    EXPECT_EQ(0, onScreen<QVVisitorUI>());
    // The event is raised by both set-ups, even though the HUD pieces are not doubled.
    EXPECT_EQ(2u, heard("onHome"));
    EXPECT_EQ(0u, input()->getStackSize()) << "the own base keeps its select mode";

    ui()->clear();
    EXPECT_EQ(0u, QVUILayers::shared()->uiLayer()->getChildrenCount());
    EXPECT_EQ(nullptr, ui()->getWorldMapUI());
}

TEST_F(QVUIManagerTest, TenRefreshRequestsWithinATenthOfASecondRefreshOnce) {
    RefreshCounter* hud = RefreshCounter::create();
    // create returns an autoreleased object, so the test holds its own reference until the release
    // at the end and can read the counter throughout.
    hud->retain();
    QVUILayers::shared()->uiLayer()->addChild(hud);
    for (int i = 0; i < 10; ++i) {
        ui()->update();
        // Ten steps of 0.005 s add up to 0.05 s, so the requests all fall inside the wait and the
        // refresh is still pending after the loop.
        frames(1, 0.005f);
    }
    EXPECT_EQ(0, hud->refreshes) << "not yet";
    EXPECT_TRUE(ui()->isRefreshPending());
    // This adds 0.075 s, which makes 0.125 s since the first request but only 0.08 s since the
    // last. Later requests therefore must not restart the tenth of a second.
    frames(3, 0.025f);
    EXPECT_EQ(1, hud->refreshes);
    EXPECT_FALSE(ui()->isRefreshPending());
    frames(10);
    EXPECT_EQ(1, hud->refreshes) << "one refresh for all ten";
    ui()->update();
    frames(5);
    EXPECT_EQ(2, hud->refreshes) << "a later request refreshes again";
    // Requests and refreshes are counted apart: ten plus one requests led to two refreshes.
    EXPECT_EQ(11, ui()->getUpdateCount());
    EXPECT_EQ(2, ui()->getRefreshCount());
    hud->release();
}

TEST_F(QVUIManagerTest, HomeFromABattleOpensTheMapOutsideTheTutorial) {
    // The map is expected only when the previous mode is attack, replay or view and the tutorial
    // flag is off; the fourth row differs from the first in that flag alone.
    const struct {
        int previous;
        bool tutorial;
        bool map;
    } cases[] = {
        {GAME_MODE_ATTACK, false, true}, {GAME_MODE_REPLAY, false, true}, {GAME_MODE_VIEW, false, true},
        {GAME_MODE_ATTACK, true, false}, {GAME_MODE_NONE, false, false},  {GAME_MODE_BUILD, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + (c.tutorial ? " tutorial" : ""));
        // The map is shared by all the rows, so it is hidden again here; otherwise one opened by
        // an earlier row could still be showing in a row that expects none.
        QVWorldMap::shared()->setVisible(false);
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
        // Set after the current mode, so the value from the table is the one in place when setup
        // runs.
        QVModeManager::shared()->setPreviousMode(c.previous);
        ui()->setup();
        EXPECT_EQ(c.map, QVWorldMap::shared()->isVisible());
        EXPECT_EQ(c.map, ui()->getWorldMapUI()->isVisible());
        EXPECT_EQ(!c.map, ui()->getMainMenuUI()->isVisible()) << "the menu makes way for the map";
        // The chat follows the tutorial flag and not the map: it is absent in the tutorial row and
        // present in the others, with or without a map.
        EXPECT_EQ(c.tutorial ? 0 : 1, onScreen<QVChatUI>());
    }
}

TEST_F(QVUIManagerTest, FromViewToAttackTheBattleHudAndTouchModeComeAndBattleBeginIsRaised) {
    RTSTriggers::notify("Startup");
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    ui()->setup();
    EXPECT_NE(nullptr, dynamic_cast<QVViewMode*>(input()->getCurrent()));
    EXPECT_EQ(1, onScreen<QVHeaderUI>());
    EXPECT_EQ(1, onScreen<QVVisitorUI>());
    EXPECT_EQ(0, onScreen<QVBattleFieldUnitsPanel>()) << "nothing to deploy on a visit";
    ASSERT_NE(nullptr, layer()->getDropArea());
    EXPECT_TRUE(layer()->getDropArea()->isVisible());
    EXPECT_EQ(0u, heard("BattleBegin"));

    // Nothing is cleared in between, so the attack set-up runs over the HUD and input mode that
    // the visit left behind.
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    ui()->setup();
    EXPECT_NE(nullptr, dynamic_cast<QVAttackMode*>(input()->getCurrent()));
    EXPECT_EQ(1, onScreen<QVVisitorUI>());
    EXPECT_EQ(1, onScreen<QVBattleFieldUnitsPanel>());
    EXPECT_FALSE(layer()->getDropArea()->isVisible());
    EXPECT_EQ(1u, heard("BattleBegin"));
    ui()->setup();
    // The repeated set-up adds no third mode to the stack, yet it does raise BattleBegin again.
    EXPECT_EQ(2u, input()->getStackSize()) << "one attack mode, over the view's";
    EXPECT_EQ(2u, heard("BattleBegin"));
}

TEST_F(QVUIManagerTest, AReplayShowsItsHudWithTheResultHidden) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_REPLAY);
    ui()->setup();
    EXPECT_EQ(1, onScreen<QVReplayUI>());
    // The result piece is already in the layer from the start and merely invisible, hence a count
    // of one beside the false below.
    EXPECT_EQ(1, onScreen<QVReplayResultUI>());
    EXPECT_FALSE(QVReplayResultUI::shared()->isVisible());
    EXPECT_EQ(0, onScreen<QVHeaderUI>()) << "no header over a replay";
}
