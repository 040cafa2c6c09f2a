/*
 * Sends taps and drags through the input world and checks what the touch modes make of them: a
 * cursor or an order, a building picked up, moved, confirmed or cancelled, a refused deployment, a
 * closed menu. The outcome depends on the game mode, the mode on top of the input stack and the
 * state of shared singletons, so the tests set these before they tap. Results are read back from
 * the same singletons, such as the last sound or the shown tips. Helpers turn map cells into view
 * points, so the positions in the tests are cells.
 */
#include "Game/QVInputMode.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Army/RTSAttack.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/RTSAudio.h"
#include "Engine/State/IRTSState.h"
#include "Engine/Unit/IRTSUnitModel.h"
#include "Engine/Unit/RTSUnit.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVAttackMode.h"
#include "Game/QVEntityManager.h"
#include "Game/QVModeManager.h"
#include "Game/QVPlaceMode.h"
#include "Game/QVBuilding.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "View/Core/QVScrollTipLayer.h"
#include "View/Core/QVUILayers.h"
#include "View/UI/QVBriefIntroductionUI.h"
#include "View/UI/battle/QVBattleFieldUnitsPanel.h"
#include "support/InputWorld.h"

using namespace Quarvel;
using platform::Vec2;

namespace {

// Bits of a model's attribute mask, each a power of two, so they can be joined with |. For example
// kStructure | kInvincible is 8 + 4096 = 4104.
constexpr uint32_t kGround = 1, kStructure = 8, kTrap = 16, kInvincible = 4096, kResource = 131072;
constexpr int kCursorCancelTag = 6;
constexpr int kStateMove = 1;

class QVInputModeTest : public testsupport::InputWorldTest {
protected:
    void SetUp() override {
        InputWorldTest::SetUp();
        // The arrows of a building being moved.
        for (const char* name : {"01.png", "03.png"}) {
            platform::Texture2D* texture = platform::Texture2D::createWithSize(8, 8);
            // The frames go into the shared cache by name, so no picture file has to exist for
            // these two.
            platform::SpriteFrameCache::shared().addSpriteFrame(
                platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, 8, 8)), name);
        }
    }
    // Whether the last move cursor showed the blocked (cancel) icon.
    static bool cursorBlocked() {
        // False means either a free cell or no visible cursor at all. Where the difference
        // matters, a test asks cursorShown() as well.
        platform::Node* cursor = layer()->getCursor();
        if (!cursor || !cursor->isVisible()) return false;
        platform::Node* cancel = cursor->getChildByTag(kCursorCancelTag);
        return cancel && cancel->isVisible();
    }
    static bool cursorShown() { return layer()->getCursor() && layer()->getCursor()->isVisible(); }
    // Null whenever the mode on top is of another type, so it also answers whether a placing is
    // going on.
    static QVPlaceMode* placing() { return dynamic_cast<QVPlaceMode*>(input()->getCurrent()); }
    // The view point over the middle of a building's footprint.
    static Vec2 viewOfBuilding(QVBuilding* building) {
        const Vec2 cell = building->getGridCellPosition();
        // Cells are addressed by their middles, hence the half cell taken off. A footprint of 4 at
        // cell (10, 10) covers cells 10 to 13, and 4 / 2 - 0.5 = 1.5 gives the middle at 11.5.
        const float half = static_cast<float>(building->getFootprintSize()) / 2 - 0.5f;
        return viewOfCell(cell.x + half, cell.y + half);
    }
    // Drags a finger from one view point to another in steps the gesture takes as a drag.
    static void drag(const Vec2& from, const Vec2& to) {
        // The long pause keeps this press apart from the touch before it; the short ones below
        // give the drag a duration.
        wait(1000);
        down(from);
        wait(20);
        // A stop halfway makes the finger arrive in two moves instead of one jump.
        move(Vec2((from.x + to.x) / 2, (from.y + to.y) / 2));
        wait(20);
        move(to);
        wait(20);
        up(to);
    }
};

} // namespace

TEST_F(QVInputModeTest, TheViewedMapEndsWhereTheBattleMapGoesOn) {
    // The visited base spans 50 x 40 cells, the battle one row more.
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    RTSUnit* rifleman = RTSUnitFactory::shared()->create(
        RTSGame::shared()->getAttackPlayer(), record(R"({"id": 100, "t": "302", "x": 600, "y": 600, "c": 1})"), true,
        0, 0);
    ASSERT_NE(nullptr, rifleman);
    RTSGame::shared()->setCurrentPlayer(RTSGame::shared()->getAttackPlayer());
    RTSUnitManager::shared()->setSelect(true, 1);
    // Without a unit that can take orders, the check below that a visit orders nobody would pass
    // for the wrong reason.
    ASSERT_TRUE(RTSUnitManager::shared()->canOrder());

    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    input()->addMode(QVViewMode::create());
    // Rows count from 0, so the 40 rows of the visited base end at y = 39 and the 41 rows of the
    // battle at y = 40. That makes y = 40 the one row on which the two modes differ.
    tap(viewOfCell(10, 40));
    EXPECT_TRUE(cursorBlocked()) << "view: (10, 40) is off the map";
    frames(30);   // the cursor hides itself
    tap(viewOfCell(10, 39));
    EXPECT_FALSE(cursorBlocked()) << "view: (10, 39) is on it";
    // A unit without a state reads as -1, which differs from kStateMove and so passes as not
    // moving.
    EXPECT_NE(kStateMove, rifleman->getState() ? rifleman->getState()->getState() : -1) << "a visit orders nobody";

    input()->exitCurrentMode();
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    input()->addMode(QVAttackMode::create());
    wait(1000);
    tap(viewOfCell(10, 40));
    // cursorBlocked() is also false without a cursor, so the cursor has to be seen first for the
    // next check to mean a free cell.
    EXPECT_TRUE(cursorShown());
    EXPECT_FALSE(cursorBlocked()) << "attack: (10, 40) is on the battle map";
    ASSERT_NE(nullptr, rifleman->getState());
    EXPECT_EQ(kStateMove, rifleman->getState()->getState()) << "the selected units go there";
    wait(1000);
    tap(viewOfCell(10, 41));
    EXPECT_TRUE(cursorBlocked()) << "attack: (10, 41) is off it";
}

TEST_F(QVInputModeTest, ATapPicksUpTheFixedPiecesOfTheBaseByTheirAttributes) {
    // Structure and invincible are both needed, a trap is refused, and a resource passes only with
    // the ground bit: 4104 is picked up, 4120 (with kTrap) is not, 135176 (with kResource) is not,
    // 135177 (with kGround too) is. A failing case is reported by this sum.
    const struct {
        uint32_t attributes;
        bool picked;
    } cases[] = {
        {kStructure | kInvincible, true},
        {kStructure | kInvincible | kResource | kGround, true},
        {kStructure | kInvincible | kTrap, false},
        {kStructure | kInvincible | kResource, false},
        {kStructure, false},
    };
    QVBuilding* debris = place(R"({"id": 40, "t": 1000})", 20, 20);
    ASSERT_NE(nullptr, debris);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        debris->getModel()->setAttributes(c.attributes);
        // With its menu open a tap puts a building down: its arrows go, its attributes decide.
        QVUIManager::shared()->showMenu(debris);
        wait(1000);
        tap(viewOfBuilding(debris));
        // For the refused cases placing() is null, and the test before && keeps getBuilding() from
        // being called on it.
        EXPECT_EQ(c.picked, placing() != nullptr && placing()->getBuilding() == debris);
        while (input()->getStackSize() > 0) input()->exitCurrentMode();
    }

    // A building of the base is picked up once its arrows show, which the tap does.
    QVBuilding* store = place(R"({"id": 41, "t": 3, "l": 1})", 10, 10);
    wait(1000);
    tap(viewOfBuilding(store));
    ASSERT_NE(nullptr, placing());
    EXPECT_EQ(store, placing()->getBuilding());
    // The tap went through the default mode, which remembers the id of the building it hit even
    // though the place mode now lies on top.
    EXPECT_EQ(41u, dynamic_cast<QVInputMode*>(input()->getDefaultMode())->getLastClickedId());
    while (input()->getStackSize() > 0) input()->exitCurrentMode();

    // Nothing is picked up in a battle.
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    // These are the attributes of the first case above, which was picked up. The last case left
    // the debris with kStructure alone, and then a refusal would say nothing about the battle.
    debris->getModel()->setAttributes(kStructure | kInvincible);
    wait(1000);
    tap(viewOfBuilding(debris));
    EXPECT_EQ(nullptr, placing());
}

TEST_F(QVInputModeTest, ADraggedBuildingStaysOnTheMapAndShowsWhenItIsBlocked) {
    QVBuilding* store = place(R"({"id": 41, "t": 3, "l": 1})", 10, 10);
    QVBuilding* other = place(R"({"id": 42, "t": 4, "l": 1})", 20, 10);
    ASSERT_NE(nullptr, store);
    ASSERT_NE(nullptr, other);
    const int side = store->getFootprintSize();
    ASSERT_GT(side, 0);
    // Starts the placing without a tap. The mode stays on the stack through all the drags below,
    // and the cell (10, 10) remains the one to return to.
    store->place(nullptr, nullptr, Vec2(10000, 10000));
    ASSERT_NE(nullptr, placing());

    // Far beyond the corners of the map it stops at them.
    const struct { Vec2 to; Vec2 cell; } cases[] = {
        {Vec2(60, 60), Vec2(40.0f - side, 40.0f - side)},
        {Vec2(-20, -20), Vec2(0, 0)},
        {Vec2(30, 5), Vec2(28, 3)},   // the finger holds it two cells from its corner
    };
    // The lower bound is cell 0 and the upper one 40 minus the footprint, so that the far edge
    // stays on the map: with a side of 4 the corner would stop at cell 36.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.x);
        // The grip is worked out anew for each case, because the building lies where the drag
        // before has left it.
        drag(viewOfBuilding(store), viewOfCell(c.to.x, c.to.y));
        EXPECT_EQ(c.cell, store->getGridCellPosition());
        EXPECT_EQ("snd_structure_put", RTSAudio::shared()->getLastPlayed()) << "a free place";
        EXPECT_NE(QVPlaceMode::BLOCKED_ORDER, store->getDisplay()->getLocalZOrder());
    }

    // Over another building it is blocked: drawn over everything and refused.
    const Vec2 over = other->getGridCellPosition();
    wait(1000);
    down(viewOfBuilding(store));
    wait(20);
    // The finger holds the building two cells from its corner, so aiming at the other's corner
    // plus 2 puts both corners on the same cell: the finger at (22, 12) brings the store to (20,
    // 10).
    move(viewOfCell(over.x + 2, over.y + 2));
    EXPECT_EQ(over, store->getGridCellPosition());
    EXPECT_EQ("snd_structure_move_error", RTSAudio::shared()->getLastPlayed());
    EXPECT_EQ(QVPlaceMode::BLOCKED_ORDER, store->getDisplay()->getLocalZOrder());
    wait(20);
    // Six rows further down, at cell (20, 16), the store is clear of the other building. Sound and
    // drawing order have to change during the drag, before the finger lifts.
    move(viewOfCell(over.x + 2, over.y + 8));
    EXPECT_EQ("snd_structure_move", RTSAudio::shared()->getLastPlayed());
    EXPECT_NE(QVPlaceMode::BLOCKED_ORDER, store->getDisplay()->getLocalZOrder()) << "the order is its own again";
    wait(20);
    // Back over the other building, so that the finger lifts while the place is blocked.
    move(viewOfCell(over.x + 2, over.y + 2));
    up(viewOfCell(over.x + 2, over.y + 2));
    EXPECT_NE("snd_structure_put", RTSAudio::shared()->getLastPlayed()) << "a blocked place is no put";

    // Leaving the mode while it collides puts it back where the move started.
    input()->exitCurrentMode();
    // The three drops on free cells did not change the point of return: it is the cell from before
    // the placing began, not the last free one.
    EXPECT_EQ(Vec2(10, 10), store->getGridCellPosition());
    EXPECT_FALSE(store->inPlacing());
    EXPECT_FALSE(store->collisionTest());
}

TEST_F(QVInputModeTest, ANewBuildingsIconsConfirmAndCancelItsPlacing) {
    // A base centre and an idle builder.
    place(R"({"id": 1, "t": 14, "l": 2})", 10, 10);
    // A full stock, so that a lack of resources cannot be what decides a case.
    stockResources(50000);
    // Cancelled first: a confirmed one keeps the builder busy.
    const struct { int icon; bool placed; } cases[] = {{QVPlaceMode::CANCEL_TAG, false}, {QVPlaceMode::CONFIRM_TAG, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        QVData* data = record(R"({"t": 4, "l": 1})");
        QVBuilding* fresh = QVEntityManager::shared()->createBuilding(data);
        // The record is given up once the building has been created from it.
        data->release();
        ASSERT_NE(nullptr, fresh);
        // Cancelling recycles the building, yet isPlaced() and isAttached() are read after the
        // tap. This reference keeps the object alive until the release at the end of the loop.
        fresh->retain();
        ASSERT_TRUE(fresh->preUpgrade()) << "the placing begins";
        ASSERT_NE(nullptr, placing());
        platform::Node* icon = fresh->getDisplay()->getChildByTag(c.icon);
        ASSERT_NE(nullptr, icon);
        const platform::Size& size = icon->getContentSize();
        // The middle of the icon in its own coordinates, converted to the UI's. The tap then hits
        // the icon wherever the building and the camera happen to be.
        const Vec2 at = RTSDirector::getInstance()->convertToUI(platform::Vec3(size.width / 2, size.height / 2, 0), icon);
        wait(1000);
            tap(at);
        EXPECT_EQ(c.placed, fresh->isPlaced());
        EXPECT_EQ(c.placed, fresh->isAttached()) << "kept or recycled";
        EXPECT_EQ(nullptr, placing()) << "the placing is over";
        EXPECT_EQ(0u, input()->getStackSize());
        fresh->release();
    }
}

TEST_F(QVInputModeTest, DuringTheRetreatATapWithAChosenGroupIsRefused) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_ATTACK);
    QVAttackMode* attack = QVAttackMode::create();
    input()->addMode(attack);
    auto* tips = dynamic_cast<QVScrollTipLayer*>(QVUILayers::shared()->scrollTipLayer());
    ASSERT_NE(nullptr, tips);
    // The tip needs both a chosen group and a running retreat. A group of -1 means that none is
    // chosen, so that tap is not answered with a tip even during the retreat.
    const struct { int group; bool retreating; size_t tips; } cases[] = {
        {2, true, 1}, {2, false, 0}, {-1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + (c.retreating ? " retreating" : ""));
        // Tips of the case before would be counted too, as the layer is shared by all cases.
        tips->clearScrollTips();
        // The deploy panel hands the chosen group to the battle's touch mode.
        QVBattleFieldUnitsPanel::chooseDropContainer(c.group);
        EXPECT_EQ(c.group, attack->getDropUnitContainer());
        RTSAttack::shared()->setRetreating(c.retreating);
        // Units able to take orders could give the tap another meaning, so the test makes sure
        // that there are none.
        ASSERT_FALSE(RTSUnitManager::shared()->canOrder()) << "no unit on the field to order";
        wait(1000);
        tap(viewOfCell(20, 20));
        // Has to stop the test on a mismatch, since back() below must not be called on an empty
        // list.
        ASSERT_EQ(c.tips, tips->getStyles().size());
        if (c.tips) {
            EXPECT_EQ(1003, tips->getStyles().back());
            EXPECT_FALSE(tips->getTexts().back().empty());
            EXPECT_EQ(QVLanguage::shared()->getGame("deploy_error_during_retreat"), tips->getTexts().back());
        }
    }
    // The last case leaves the retreat switched on in the shared object.
    RTSAttack::shared()->setRetreating(false);
}

TEST_F(QVInputModeTest, ATapOnEmptyGroundClosesTheBuildingMenuOrThePopupOfAVisit) {
    QVBuilding* store = place(R"({"id": 41, "t": 3, "l": 1})", 10, 10);
    // The menu closes in both modes unless the tutorial runs. Only the visit also hides the popup,
    // once per tap.
    const struct { int mode; bool tutorial; bool menuStays; unsigned popupHides; } cases[] = {
        {GAME_MODE_BUILD, false, false, 0},
        {GAME_MODE_BUILD, true, true, 0},   // the tutorial keeps its menu up
        {GAME_MODE_VIEW, false, false, 1},   // every building deselected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.tutorial ? " tutorial" : ""));
        QVModeManager::shared()->setCurrentModeName(c.mode);
        // Set for every case, so that the tutorial of the second one does not reach into the
        // third.
        QVLoginUser::shared()->setInTutorial(c.tutorial);
        if (c.mode == GAME_MODE_VIEW) input()->addMode(QVViewMode::create());
        QVUIManager::shared()->showMenu(store);
        // Read after the menu has opened, so only what the tap itself hides is counted.
        const unsigned hides = QVBriefIntroductionUI::shared()->getHideCount();
        wait(1000);
        tap(viewOfCell(30, 30));
        EXPECT_EQ(c.menuStays, QVUIManager::shared()->getMenuBuilding() == store);
        EXPECT_EQ(hides + c.popupHides, QVBriefIntroductionUI::shared()->getHideCount());
        // Takes away the view mode that the visit has stacked.
        input()->resetMode();
    }
}
