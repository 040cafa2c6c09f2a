/*
 * Tests choosing which unit type a barracks trains. The fixture places a barracks, houses riflemen
 * in it and reaches the selection through the army dialog, as a player would. Each card shows a
 * price for filling the whole barracks, less the refund for the units already housed. Choosing
 * takes two clicks: the first turns the card to its confirmation face and the second disbands the
 * old units, books refund and payment, queues the new ones and closes the dialogs. The dialogs,
 * configs and resource records are shared singletons, so the order of setup steps matters: stock
 * and storage are set before the dialog opens, or showTable() is called afterwards.
 */
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVStorage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Draw/Label.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "support/OwnBaseDialog.h"

namespace {

using namespace Quarvel;

constexpr int kRifleman = 302;   // 50 metal a unit
constexpr int kRocket = 303;     // 90 metal a unit
constexpr int kMedic = 304;      // 120 metal and 1 uranium a unit
constexpr int kTank = 310;       // not researched

// Player 7's own base: barracks hold 200 places, riflemen and rocket soldiers take 40 each
// and medics 100; riflemen, rocket soldiers and medics are researched, tanks are not.
class QVBarracksDlgTest : public testsupport::OwnBaseDialogTest {
protected:
    // Overrides the shared configs after the base setup. The capacities behind the expected prices
    // follow from these values: 200 / 40 = 5 riflemen or rocket soldiers, and 200 / 100 = 2
    // medics.
    void SetUp() override {
        OwnBaseDialogTest::SetUp();
        QVConfigs::shared()->getItem(56)->population = {200};
        QVConfigs::shared()->getItem(kRifleman)->storage = 40;
        QVConfigs::shared()->getItem(kRocket)->storage = 40;
        QVConfigs::shared()->getItem(kMedic)->storage = 100;
        for (int unit : {kRifleman, kRocket, kMedic}) QVAcademy::shared()->setLevel(unit, 1, false);
        stockResources(10000);
    }
    // Barracks 31 with riflemen housed, opened from its army dialog into the selection.
    static QVBarracksFactory* openSelection(int housed) {
        // Returns null when the barracks can't be placed, which the callers assert on. The
        // riflemen are housed before the dialogs open, so the cards already count them as the
        // present arm and in the refund.
        auto* barracks = dynamic_cast<QVBarracksFactory*>(place(R"({"id": 31, "t": 56, "l": 1})", 20, 20));
        if (!barracks) return nullptr;
        for (int i = 0; i < housed; ++i) barracks->produced(kRifleman, 0);
        barracks->open();
        QVChangeArmyDlg* army = QVChangeArmyDlg::shared();
        army->onTouchClick(army->getMember("nodeArm"), nullptr);
        return barracks;
    }
    static QVBarracksDlg* dialog() { return QVBarracksDlg::shared(); }
    // The card of the unit type.
    static QVBarracksCell* card(int unit) {
        // Searches the cells by unit id, so tests don't depend on a card's position. Rows without
        // a cell or unit are passed over, and null means no card was found. Look the card up again
        // after showTable() instead of keeping an old pointer.
        for (int row = 0; row < dialog()->getUnitCount(); ++row) {
            QVBarracksCell* cell = dialog()->cellAt(row);
            if (cell && cell->getUnitItem() && cell->getUnitItem()->id == unit) return cell;
        }
        return nullptr;
    }
    static std::string textOf(QVBarracksCell* cell, const char* name) {
        auto* label = dynamic_cast<platform::Label*>(cell ? cell->getMember(name) : nullptr);
        return label ? label->getString() : "<none>";
    }
    static bool shown(QVBarracksCell* cell, const char* name) {
        return cell && cell->getMember(name) && cell->getMember(name)->isVisible();
    }
    // Clicks the body of the card, which is the first of the two steps. Without a card it does
    // nothing, and the test's later checks then fail.
    static void tapFace(int unit) {
        QVBarracksCell* cell = card(unit);
        if (cell) cell->onTouchClick(cell->getLayoutRoot(), nullptr);
    }
    // Clicks the confirm button directly, even when the card hasn't been turned. The tests use
    // this to show that a grey card refuses at this step too.
    static void confirm(int unit) {
        QVBarracksCell* cell = card(unit);
        if (cell) cell->onTouchClick(cell->getMember("nodeBtnOk"), nullptr);
    }
    // Lists the booked resource changes in order as pairs of kind and metal amount. Refunds are
    // positive and payments negative.
    static std::vector<std::pair<int, int>> validations() {
        std::vector<std::pair<int, int>> out;
        for (const RESOURCE_VALIDATION_ENTITY& e : QVResourceValidation::shared()->getEntities()) {
            out.emplace_back(e.kind, e.r1);
        }
        return out;
    }
    // Asks the unit manager and not the barracks, so it counts the units that really exist in that
    // container.
    static int housedIn(unsigned container) {
        std::vector<IRTSUnit*> units;
        RTSUnitManager::shared()->getUnitsByContainer(container, false, units);
        return static_cast<int>(units.size());
    }
};

TEST_F(QVBarracksDlgTest, TheArmyDialogOpensEveryUnitTypeByItsOrder) {
    QVBarracksFactory* barracks = openSelection(0);
    ASSERT_TRUE(barracks);
    ASSERT_NE(nullptr, dialog()->getParent());
    EXPECT_EQ(barracks, dialog()->getBarracks());
    EXPECT_EQ(3, dialog()->getDialogType());
    EXPECT_EQ("Select arms", dialog()->getTitleLabel()->getString());
    std::vector<int> ids;
    for (int row = 0; row < dialog()->getUnitCount(); ++row) ids.push_back(dialog()->getDataByIndex(row)->id);
    EXPECT_EQ((std::vector<int>{kRifleman, kRocket, kMedic, kTank, 314}), ids);
    // There are five records, so 5 is just past the end and -1 just before the start.
    EXPECT_EQ(nullptr, dialog()->getDataByIndex(5));
    EXPECT_EQ(nullptr, dialog()->getDataByIndex(-1));
    ASSERT_NE(nullptr, dialog()->getTable());
    EXPECT_EQ(5u, dialog()->getTable()->getNumberOfCells());
    EXPECT_TRUE(dialog()->getReturnBtn()->isVisible()) << "the army dialog waits beneath";
    // Two cards a column, sideways: every card is on screen, the first one too.
    for (int row = 0; row < 5; ++row) {
        ASSERT_NE(nullptr, dialog()->cellAt(row)) << row;
        EXPECT_EQ(ids[static_cast<size_t>(row)], dialog()->cellAt(row)->getUnitItem()->id);
    }
    EXPECT_EQ(nullptr, dialog()->cellAt(5));
}

TEST_F(QVBarracksDlgTest, CardsShowTheirStateCountAndTotalsLessTheRefund) {
    // 400 metal is less than the full 450 for five rocket soldiers but covers the 350 left after
    // the refund. The card is choosable only if the refund is taken off before the stock is
    // compared.
    stockResources(400);
    ASSERT_TRUE(openSelection(2));   // 2 riflemen housed: a refund of 100 metal
    struct Case {
        int unit;
        int state;
        bool greyed;
        const char* count;     // "" when hidden
        const char* metal;
        const char* tip;       // "" when hidden
    };
    const Case cases[] = {
        {kRifleman, QVBarracksCell::STATE_PRESENT_ARM, true, "", "", "The present arm"},
        {kRocket, QVBarracksCell::STATE_CHOOSABLE, false, "X5", "350", ""},   // 5 x 90 less 100
        {kMedic, QVBarracksCell::STATE_CHOOSABLE, false, "X2", "140", ""},    // 2 x 120 less 100
        {kTank, QVBarracksCell::STATE_CHOOSABLE, true, "", "", "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        QVBarracksCell* cell = card(c.unit);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.state, cell->getState());
        EXPECT_EQ(c.greyed, cell->isGreyed());
        // An empty expected text stands for a hidden label, so visibility is compared first and
        // the text only when there is one.
        EXPECT_EQ(std::string(c.count).empty(), !shown(cell, "lblCount"));
        if (*c.count) {
            EXPECT_EQ(c.count, textOf(cell, "lblCount"));
        }
        if (*c.metal) {
            EXPECT_EQ(c.metal, textOf(cell, "lblMetal"));
        }
        EXPECT_EQ(std::string(c.tip).empty(), !shown(cell, "lblTishi"));
        // "locked" is a marker of this table and not a text on the card: it asks for the lock
        // picture and a hint naming the building to upgrade.
        if (std::string(c.tip) == "locked") {
            EXPECT_TRUE(shown(cell, "lock"));
            EXPECT_NE(std::string::npos, textOf(cell, "lblTishi").find("Technology Center"));
        } else if (*c.tip) {
            EXPECT_EQ(c.tip, textOf(cell, "lblTishi"));
        }
    }
    EXPECT_TRUE(shown(card(kMedic), "nodeRes4")) << "medics cost uranium";
    EXPECT_FALSE(shown(card(kRocket), "nodeRes4"));
}

TEST_F(QVBarracksDlgTest, TotalsNeverFallBelowZeroAndAShortStockTurnsOrange) {
    stockResources(100);
    QVConfigs::shared()->getItem(kRocket)->storage = 100;   // 2 rocket soldiers fill it
    ASSERT_TRUE(openSelection(5));                         // a refund of 250 metal
    QVBarracksCell* rocket = card(kRocket);
    ASSERT_NE(nullptr, rocket);
    // 180 - 250 would be -70, and the medics' 240 - 250 would be -10. Both stop at 0, so a change
    // of arm never pays out through the price.
    EXPECT_EQ(0, rocket->getTotals()[0]) << "2 x 90 less 250";
    EXPECT_EQ("0", textOf(rocket, "lblMetal"));
    EXPECT_EQ(QVBarracksCell::STATE_CHOOSABLE, rocket->getState());
    QVBarracksCell* medic = card(kMedic);
    ASSERT_NE(nullptr, medic);
    EXPECT_EQ(0, medic->getTotals()[0]);
    EXPECT_EQ(2, medic->getTotals()[2]) << "uranium is not refunded by riflemen";
    EXPECT_EQ(QVBarracksCell::STATE_CHOOSABLE, medic->getState()) << "100 uranium covers 2";

    // With a stock of 1 the medics' metal total of 0 is still covered but their 2 uranium are not.
    // Only the uranium label may change colour, which the green value of 153 against 255 shows.
    stockResources(1);
    // Rebuilds the cards so they compare their totals with the new stock; the medic card is then
    // fetched again.
    dialog()->showTable();
    medic = card(kMedic);
    EXPECT_EQ(QVBarracksCell::STATE_SHORT, medic->getState());
    EXPECT_EQ(153, medic->getMember("lblUranium")->getColor().g);
    EXPECT_EQ(255, medic->getMember("lblMetal")->getColor().g);
}

TEST_F(QVBarracksDlgTest, ChangingTheArmRefundsRecordsAndQueuesAFullBarracks) {
    QVBarracksFactory* barracks = openSelection(2);
    ASSERT_TRUE(barracks);
    // The first click only turns the card. Nothing is paid or disbanded until confirm().
    tapFace(kRocket);
    QVBarracksCell* rocket = card(kRocket);
    ASSERT_NE(nullptr, rocket);
    EXPECT_TRUE(shown(rocket, "nodeMakeSure")) << "the confirmation face";
    EXPECT_FALSE(shown(rocket, "nodearmHead"));
    EXPECT_FALSE(shown(card(kMedic), "nodeMakeSure")) << "only one card is turned";
    confirm(kRocket);

    EXPECT_EQ(0, housedIn(31)) << "the riflemen are disbanded";
    EXPECT_EQ(5, barracks->getQueuedUnitCount());
    // Two riflemen at 50 give back 100 and five rocket soldiers at 90 cost 450, which leaves 9650.
    EXPECT_EQ(10000 + 100 - 450, QVGameWorld::shared()->getResource(0));
    // Refund and payment are booked as two entries, refund first, and not as one net amount of
    // -350.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 100}, {7, -450}}), validations());
    ASSERT_NE(nullptr, QVChangeArmyDlg::shared()->getUnitDic(31));
    EXPECT_EQ(kRocket, QVChangeArmyDlg::shared()->getUnitDic(31)->id);
    // The key is made of the player's id 7 and the barracks' id 31, and the value is the unit's id
    // as text.
    EXPECT_EQ("303", QVStorage::shared()->getValue("army_in_barrack_7_31"));
    EXPECT_EQ(nullptr, dialog()->getParent()) << "all dialogs close";
    EXPECT_EQ(nullptr, QVChangeArmyDlg::shared()->getParent());
}

TEST_F(QVBarracksDlgTest, AnEmptyBarracksPaysTheWholeCapacity) {
    QVBarracksFactory* barracks = openSelection(0);
    ASSERT_TRUE(barracks);
    EXPECT_EQ(450, card(kRocket)->getTotals()[0]);
    tapFace(kRocket);
    confirm(kRocket);
    EXPECT_EQ(5, barracks->getQueuedUnitCount());
    // With nobody housed there must be no refund entry at all, not even one of zero.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7, -450}}), validations());
}

TEST_F(QVBarracksDlgTest, ACardThatCannotBeChosenChangesNothing) {
    // Must be set before the selection opens. A storage of 0 is also a divisor to beware of: the
    // card has to report no capacity instead of working out a count.
    QVConfigs::shared()->getItem(kMedic)->storage = 0;
    QVBarracksFactory* barracks = openSelection(2);
    ASSERT_TRUE(barracks);
    struct Case {
        int unit;
        const char* tip;
    };
    const Case cases[] = {
        {kRifleman, "The present arm"},
        {kMedic, "Upgrade the barracks first"},   // storage 0: no capacity
        {kTank, "Not researched yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        QVBarracksCell* cell = card(c.unit);
        ASSERT_NE(nullptr, cell);
        EXPECT_TRUE(cell->isGreyed());
        tapFace(c.unit);
        EXPECT_FALSE(shown(card(c.unit), "nodeMakeSure")) << "a grey card keeps its face";
        // Counted just before the confirmation, so exactly one new tip must come from that click
        // and not from the tap on the face.
        const size_t tips = QVUIManager::shared()->getShownTips().size();
        confirm(c.unit);
        ASSERT_EQ(tips + 1, QVUIManager::shared()->getShownTips().size());
        EXPECT_EQ(std::make_pair(std::string(c.tip), 1003), QVUIManager::shared()->getShownTips().back());
    }
    // Checked after all three refusals: both riflemen are still housed, nothing is queued or
    // booked, and the recorded arm hasn't changed.
    EXPECT_EQ(2, housedIn(31));
    EXPECT_EQ(0, barracks->getQueuedUnitCount());
    EXPECT_TRUE(validations().empty());
    EXPECT_EQ(kRifleman, QVChangeArmyDlg::shared()->getUnitDic(31)->id);
}

TEST_F(QVBarracksDlgTest, AShortStockOffersTheMissingResources) {
    // Nobody is housed, so there is no refund: the five rocket soldiers cost the full 450 and 150
    // metal is missing.
    stockResources(300);
    QVBarracksFactory* barracks = openSelection(0);
    ASSERT_TRUE(barracks);
    QVBarracksCell* rocket = card(kRocket);
    ASSERT_EQ(QVBarracksCell::STATE_SHORT, rocket->getState());
    tapFace(kRocket);
    confirm(kRocket);
    EXPECT_EQ(0, barracks->getQueuedUnitCount()) << "nothing is queued before the resources are there";
    EXPECT_EQ(nullptr, QVChangeArmyDlg::shared()->getUnitDic(31));
    // The selection stays open after the click, and no arm has been recorded for the barracks.
    EXPECT_NE(nullptr, dialog()->getParent());
}

TEST_F(QVBarracksDlgTest, DuringTheArmPromptOnlyThePromptedCardReacts) {
    ASSERT_TRUE(openSelection(0));
    // The prompt names its card by the unit's id as text, here the rocket soldier's. showTable()
    // then lets the cards take up the new target.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(90001, "303");
    dialog()->showTable();
    EXPECT_TRUE(card(kRocket)->isPromptThis());
    EXPECT_TRUE(card(kMedic)->isNotPromptThis());
    tapFace(kMedic);
    EXPECT_FALSE(shown(card(kMedic), "nodeMakeSure"));
    tapFace(kRocket);
    EXPECT_TRUE(shown(card(kRocket), "nodeMakeSure"));
    QVBarracksCell* rocket = card(kRocket);
    // The information click is handled on the node around the picture, so the parent is passed and
    // not the picture itself.
    rocket->onTouchClick(rocket->getMember("imgInfo")->getParent(), nullptr);
    EXPECT_EQ(0u, QVUnitInfoDlg::shared()->getOpenCount()) << "no information during a barracks prompt";
    dialog()->onTouchClick(dialog()->getCloseBtn(), nullptr);
    EXPECT_NE(nullptr, dialog()->getParent()) << "the close button waits for the prompt";
    // Ends the prompt. No showTable() follows, so the information click and the close button have
    // to notice the change by themselves.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    rocket = card(kRocket);
    rocket->onTouchClick(rocket->getMember("imgInfo")->getParent(), nullptr);
    EXPECT_EQ(1u, QVUnitInfoDlg::shared()->getOpenCount());
    EXPECT_EQ(kRocket, QVUnitInfoDlg::shared()->getItem()->id);
    EXPECT_EQ(dialog()->getBarracks(), QVUnitInfoDlg::shared()->getFactory());
    dialog()->onTouchClick(dialog()->getCloseBtn(), nullptr);
    EXPECT_EQ(nullptr, dialog()->getParent());
}

} // namespace
