/*
 * Checks the overview of all barracks that are short of units and the confirmation that follows
 * it. Barracks are placed with housed units and a remembered arm, the overview lists those with
 * room, and its cards and total are read. From there one button fills the armies at once for
 * credits, and the other hands the list to a confirmation that queues the units for resources. The
 * list is made when the overview opens, so several tests change a barracks afterwards to see what
 * a redraw or the next dialog does with the older list. Arms are remembered by the army dialog,
 * which both dialogs depend on.
 */
#include "View/UI/v2/dlg/barracks/QVQuickAddInfoDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Game/QVLoginUser.h"
#include "Game/QVResourceValidation.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Files/FileUtils.h"
#include "View/Core/QVUIDialog.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMsgDlg.h"
#include "Foundation/QVCommUtil.h"
#include "Foundation/QVStorage.h"
#include "Game/QVGameWorld.h"
#include <algorithm>
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"
#include "View/UI/v2/dlg/barracks/QVQuickAddArmyDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"
#include "support/OwnBaseDialog.h"
#include "support/ImageFiles.h"

namespace {

using namespace Quarvel;

constexpr int kRifleman = 302;   // 50 metal and 20 s a unit at research level 1
constexpr int kRocket = 303;     // 90 metal and 30 s a unit at research level 1

// The own base of player 7 over a running scene: a barracks holds 200 places, a rifleman
// takes 40 and a rocket soldier 50, so a full barracks houses 5 riflemen or 4 rockets.
class QVQuickAddInfoDlgTest : public testsupport::OwnBaseDialogTest {
protected:
    void SetUp() override {
        OwnBaseDialogTest::SetUp();
        QVConfigs::shared()->getItem(56)->population = {200, 400};
        QVConfigs::shared()->getItem(kRifleman)->storage = 40;
        QVConfigs::shared()->getItem(kRocket)->storage = 50;
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        QVAcademy::shared()->setLevel(kRocket, 1, false);
        stockResources(10000);
        QVLoginUser::shared()->setCredits(5000, 0);
        const std::string icons = writablePath() + "assets/images/icon/";
        std::filesystem::create_directories(icons);
        // Without this picture the log would name it, and the card test expects that it does not.
        testsupport::writePng(icons, "ui_bg_armcount.png", 150, 25);
        testsupport::writePng(icons, "ui_bg_armgreen.png", 140, 17);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
    }
    // A barracks of entity id ID with HOUSED units of the arm, and the arm recorded.
    static QVBarracksFactory* barracks(int id, int housed, int arm = kRifleman, bool record = true) {
        auto* built = dynamic_cast<QVBarracksFactory*>(
            place("{\"id\": " + std::to_string(id) + ", \"t\": 56, \"l\": 1}", 10 + id, 20));
        for (int i = 0; built && i < housed; ++i) built->produced(arm, 0);
        // An empty barracks counts as short only when an arm is remembered for it, so the helper
        // records one unless a test asks to leave it out.
        if (built && record) QVChangeArmyDlg::shared()->updateUnitDic(id, QVConfigs::shared()->getItem(arm));
        return built;
    }
    static QVQuickAddInfoDlg* dialog() { return QVQuickAddInfoDlg::shared(); }
    // The last child of the dialog layer is the one drawn on top. Null means that no dialog is
    // open, or that the top node is not one.
    static QVUIDialog* topDialog() {
        const auto& children = QVUILayers::shared()->dialogLayer()->getChildren();
        return children.empty() ? nullptr : dynamic_cast<QVUIDialog*>(children.back());
    }
    static std::string textOf(QVUIDialog* dialog, const char* name) {
        auto* label = dynamic_cast<platform::Label*>(dialog->memberNamed(name));
        return label ? label->getString() : "<none>";
    }
    static void tap(QVUIDialog* dialog, const char* name) { dialog->onTouchClick(dialog->memberNamed(name), nullptr); }
    // Credits of filling MISSING units of the arm in one barracks.
    static int priceOf(int arm, int missing) {
        int cost[6] = {0, 0, 0, 0, 0, 0};
        QVConfigs::shared()->getItem(arm)->getUnitProduceCost(cost, 0);
        return static_cast<int>(QVGlobals::resourceToCredits(missing * cost[0], missing * cost[1], missing * cost[2], 0,
                                                             0, static_cast<uint32_t>(missing * cost[5]), 0));
    }
};

// Housed units decide the arm, and the remembered one is used only when the barracks is empty.
// With one rocket housed and riflemen remembered, the result is 200 / 50 - 1 = 3 rockets. A
// barracks under construction, without an arm or already full reports 0 and no arm.
TEST_F(QVQuickAddInfoDlgTest, TheArmyRuleListsOnlyIdleBarracksWithAnArmAndRoom) {
    struct Case {
        const char* label;
        int housed;
        int housedArm;
        bool recorded;
        int countdownBuild;
        int missing;
        int arm;
    };
    const Case cases[] = {
        {"3 riflemen missing", 2, kRifleman, true, 0, 3, kRifleman},
        {"under construction", 2, kRifleman, true, 30, 0, 0},
        {"no unit and no recorded arm", 0, kRifleman, false, 0, 0, 0},
        {"an empty barracks with its recorded arm", 0, kRifleman, true, 0, 5, kRifleman},
        {"housed rockets win over the recorded rifleman", 1, kRocket, true, 0, 3, kRocket},
        {"full", 5, kRifleman, true, 0, 0, 0},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The helper's own recording is switched off, as it would remember the housed arm. The
        // next step records riflemen instead, which makes the fifth case a real conflict between
        // housed and remembered arm.
        QVBarracksFactory* b = barracks(++id, c.housed, c.housedArm, false);
        ASSERT_TRUE(b);
        if (c.recorded) QVChangeArmyDlg::shared()->updateUnitDic(id, QVConfigs::shared()->getItem(kRifleman));
        if (c.countdownBuild > 0) b->setCountdownBuild(c.countdownBuild);
        // Starts as null, so an arm that was never set shows up as 0 in the comparison below.
        QVItem* arm = nullptr;
        EXPECT_EQ(c.missing, QVQuickAddInfoDlg::missingOf(b, &arm));
        EXPECT_EQ(c.arm, arm ? arm->id : 0);
    }
    // The rows are the short barracks in the entity manager's order.
    dialog()->openDialog();
    // Six barracks were placed as 31 to 36; only the first, fourth and fifth case have units
    // missing, which gives 31, 34 and 35. An index past the last row returns null.
    ASSERT_EQ(3, dialog()->getRowCount());
    EXPECT_EQ(31u, dialog()->getDataByIndex(0)->getId());
    EXPECT_EQ(34u, dialog()->getDataByIndex(1)->getId());
    EXPECT_EQ(35u, dialog()->getDataByIndex(2)->getId());
    EXPECT_EQ(nullptr, dialog()->getDataByIndex(3));
    EXPECT_TRUE(dialog()->isNeedAddUnits());
}

// A storage of 0 gives a capacity of 0, so nothing can be missing. To get a card for such an arm,
// the list is made while the storage is 40 and the barracks stands at 1 of 5. Then the storage is
// set to 0 and the table is drawn again from the same list.
TEST_F(QVQuickAddInfoDlgTest, AnArmThatTakesNoRoomIsNeverShort) {
    QVBarracksFactory* b = barracks(31, 1);
    ASSERT_TRUE(b);
    QVConfigs::shared()->getItem(kRifleman)->storage = 0;
    EXPECT_EQ(0, QVQuickAddInfoDlg::missingOf(b));
    EXPECT_FALSE(dialog()->isNeedAddUnits());
    // A card drawn for it shows a share of 0, and nothing was divided by 0.
    QVConfigs::shared()->getItem(kRifleman)->storage = 40;
    dialog()->openDialog();
    QVConfigs::shared()->getItem(kRifleman)->storage = 0;
    dialog()->showTable();
    QVQuickAddUnitsCell* card = dialog()->cellAt(0);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ("1/0", dynamic_cast<platform::Label*>(card->getMember("lblUnitNum"))->getString());
    ASSERT_NE(nullptr, card->getArmyFill());
    EXPECT_FALSE(card->getArmyFill()->isVisible());
    EXPECT_EQ(0.0f, card->getArmyFill()->getScaleX());
}

// The fill is scaled by housed over capacity, so 2 of 5 gives 0.4. The level label of the hero
// stays hidden because no hero is assigned to this barracks.
TEST_F(QVQuickAddInfoDlgTest, ACardShowsTheArmyAgainstItsCapacity) {
    ASSERT_TRUE(barracks(31, 2));
    dialog()->openDialog();
    QVQuickAddUnitsCell* card = dialog()->cellAt(0);
    ASSERT_NE(nullptr, card);
    EXPECT_FLOAT_EQ(0.7f, card->getScale());
    EXPECT_EQ("2/5", dynamic_cast<platform::Label*>(card->getMember("lblUnitNum"))->getString());
    EXPECT_EQ("Lv.1", dynamic_cast<platform::Label*>(card->getMember("lblUnitLv"))->getString());
    ASSERT_NE(nullptr, card->getArmyFill());
    EXPECT_FLOAT_EQ(0.4f, card->getArmyFill()->getScaleX());
    EXPECT_TRUE(card->getArmyFill()->isVisible());
    // Both bar pictures come from the one icon folder.
    EXPECT_FALSE(platform::LogBuffer::contains("ui_bg_armcount.png"));
    EXPECT_TRUE(card->getMember("imgInfo")->isVisible());
    EXPECT_FALSE(card->getMember("lblLv")->isVisible()) << "no hero leads the army";
    EXPECT_EQ(kRifleman, card->getUnitItem()->id);
}

TEST_F(QVQuickAddInfoDlgTest, AnEmptyCardSaysSoInThePlayersLanguage) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    dialog()->openDialog();
    // The army left the barracks and its arm is forgotten after the list was made.
    RTSUnitManager::shared()->removeUnitsByContainer(31);
    QVChangeArmyDlg::shared()->updateUnitDic(31, nullptr);
    dialog()->showTable();
    QVQuickAddUnitsCell* card = dialog()->cellAt(0);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ("Empty", dynamic_cast<platform::Label*>(card->getMember("lblUnitNum"))->getString());
    EXPECT_EQ(nullptr, card->getUnitItem());
    EXPECT_FALSE(card->getMember("imgInfo")->isVisible());
}

// Each barracks is converted to credits on its own and the results are added. The records keep the
// same order as the rows, so index 1 describes barracks 32 with 4 rockets.
TEST_F(QVQuickAddInfoDlgTest, TheTotalSumsEachBarracksOwnPrice) {
    ASSERT_TRUE(barracks(31, 2));               // 3 riflemen
    ASSERT_TRUE(barracks(32, 0, kRocket));      // 4 rockets
    dialog()->openDialog();
    const int expected = priceOf(kRifleman, 3) + priceOf(kRocket, 4);
    EXPECT_EQ(expected, dialog()->getCredits());
    EXPECT_EQ(std::to_string(expected), textOf(dialog(), "lblNeedMoney"));
    // Not the price of the summed amounts and times.
    const int summed = static_cast<int>(QVGlobals::resourceToCredits(3 * 50 + 4 * 90, 0, 0, 0, 0, 3 * 20 + 4 * 30, 0));
    // Proves that the two ways of pricing differ for these numbers: 510 metal and 180 seconds
    // converted in one go are not the sum of the two separate prices. If they were equal, the
    // check of the total above could not tell them apart.
    EXPECT_NE(summed, expected);
    ASSERT_EQ(2u, dialog()->getRecords().size());
    QVData* rockets = dialog()->getRecords().at(1);
    EXPECT_EQ(kRocket, rockets->getInteger("type"));
    EXPECT_EQ(4, rockets->getInteger("count"));
    EXPECT_EQ(1, rockets->getInteger("lv"));
    EXPECT_EQ(32, rockets->getInteger("id"));
}

// With today's stamp set and a price of at most 1000, the button pays without asking. The units
// must be housed right away, 2 + 3 riflemen and 4 rockets, and not queued.
TEST_F(QVQuickAddInfoDlgTest, TheInstantRefillFillsEveryArmyForCredits) {
    QVBarracksFactory* riflemen = barracks(31, 2);
    QVBarracksFactory* rockets = barracks(32, 0, kRocket);
    ASSERT_TRUE(riflemen && rockets);
    QVUIFacade::setPressTime();   // not asked again today
    dialog()->openDialog();
    const int price = dialog()->getCredits();
    ASSERT_GT(price, 0);
    // Above 1000 credits the button asks in spite of the stamp, and the tap below would pay
    // nothing.
    ASSERT_LE(price, 1000);
    tap(dialog(), "btnAddInstant");
    EXPECT_EQ(5000 - price, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(5, QVQuickAddInfoDlg::housedOf(riflemen));
    EXPECT_EQ(4, QVQuickAddInfoDlg::housedOf(rockets));
    EXPECT_EQ(nullptr, topDialog()) << "every dialog closed";
}

// Three outcomes of one tap: a price above 1000 asks even with today's stamp, too few credits
// bring up a message, and a missing stamp asks first. In none of them may the tap itself take
// credits.
TEST_F(QVQuickAddInfoDlgTest, TheInstantButtonAsksOrRefusesByPriceAndCredits) {
    ASSERT_TRUE(barracks(31, 2));
    struct Case {
        const char* label;
        bool stamp;
        int credits;
        int population;   // of the barracks: 200000 places make the refill cost above 1000 credits
        bool asks;
    };
    // The first case needs a huge price: 20000000 places over a storage of 40 hold 500000
    // riflemen, so 499998 are missing. Its stock of credits is just as large, so that the question
    // comes from the price and not from a shortage.
    const Case cases[] = {
        {"not asked today, but the price is above 1000", true, 100000000, 20000000, true},
        {"too few credits", false, 1, 200, false},
        {"asked without the stamp, then paid", false, 5000, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        // The stamp holds the time of the last agreement, so the current time means already asked
        // today and 0 means not yet asked.
        QVStorage::shared()->setValue("press_time", c.stamp ? std::to_string(QVCommUtil::getTimeByArea()) : "0");
        QVConfigs::shared()->getItem(56)->population = {c.population};
        QVLoginUser::shared()->setCredits(c.credits, 0);
        dialog()->openDialog();
        if (c.stamp) {
            ASSERT_GT(dialog()->getCredits(), 1000);
        }
        tap(dialog(), "btnAddInstant");
        EXPECT_EQ(c.credits, QVLoginUser::shared()->getCredits()) << "nothing paid yet";
        QVUIDialog* top = topDialog();
        ASSERT_NE(nullptr, top);
        EXPECT_NE(dialog(), top) << "a box opened over the overview";
        EXPECT_EQ(!c.asks, dynamic_cast<QVMsgDlg*>(top) != nullptr) << "the get-credits message";
        auto* offer = dynamic_cast<QVGetResourceDlgSmall*>(top);
        EXPECT_EQ(c.asks, offer != nullptr);
        // Only the last case goes on to buy. The message offers no purchase here, and the
        // expensive case stops at the question.
        if (!offer || c.stamp) continue;
        EXPECT_EQ(dialog()->getCredits(), offer->getCredits());
        // Confirmed there, the refill is bought.
        offer->onTouchClick(offer->btnCredits, nullptr);
        // Exactly the price shown in the overview is taken, once.
        EXPECT_EQ(c.credits - dialog()->getCredits(), QVLoginUser::shared()->getCredits());
    }
}

// A full barracks leaves the list empty and the total at 0. Both buttons must then leave the
// overview on top, take no credits and hand no list to the confirmation.
TEST_F(QVQuickAddInfoDlgTest, NothingToPayAndNoListDoNothing) {
    ASSERT_TRUE(barracks(31, 5));   // full
    dialog()->openDialog();
    EXPECT_EQ(0, dialog()->getRowCount());
    EXPECT_EQ(0, dialog()->getCredits());
    EXPECT_EQ("0", textOf(dialog(), "lblNeedMoney"));
    tap(dialog(), "btnAddInstant");
    tap(dialog(), "btnAddArmy");
    EXPECT_EQ(dialog(), topDialog());
    EXPECT_EQ(5000, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(0u, QVQuickAddArmyDlg::shared()->getData().size());
}

TEST_F(QVQuickAddInfoDlgTest, TheHeroSlotOpensTheAssignmentThatBringsTheOverviewBack) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    dialog()->openDialog();
    QVQuickAddUnitsCell* card = dialog()->cellAt(0);
    ASSERT_NE(nullptr, card);
    // The parent of the quality picture is the touch area of the hero slot, so the click goes to
    // that node.
    card->onTouchClick(card->getMember("imgQuatity")->getParent(), nullptr);
    QVHeroSelectDlg* choice = QVHeroSelectDlg::shared();
    EXPECT_EQ(choice, topDialog());
    EXPECT_EQ(b, choice->getBarracks());
    // No hero leads this barracks, which the choice shows as a selected id of 0. The entry type
    // tells it that it was opened from the overview, which has closed itself by then.
    EXPECT_EQ(0, choice->getSelectedHeroId());
    EXPECT_EQ(QVHeroSelectDlg::ENTER_DLG_QUICK_ADD, choice->getEnterDlgType());
    EXPECT_EQ(nullptr, dialog()->getParent()) << "the overview closed beneath";
}

// --- the confirmation for resources ---------------------------------------------------------

TEST_F(QVQuickAddInfoDlgTest, TheConfirmationTotalsAndQueuesEveryShortArmy) {
    // The confirmation adds up plain resources: 3 x 50 + 4 x 90 = 510 metal. Unlike the refill for
    // credits, its OK button puts the units in the queues, so they are counted there and not among
    // the housed ones.
    QVBarracksFactory* riflemen = barracks(31, 2);            // 3 x 50 metal
    QVBarracksFactory* rockets = barracks(32, 0, kRocket);    // 4 x 90 metal
    ASSERT_TRUE(riflemen && rockets);
    dialog()->openDialog();
    tap(dialog(), "btnAddArmy");
    QVQuickAddArmyDlg* confirmation = QVQuickAddArmyDlg::shared();
    ASSERT_EQ(confirmation, topDialog());
    EXPECT_EQ(2, confirmation->getEntryCount());
    EXPECT_EQ("510", textOf(confirmation, "lblMetal"));
    EXPECT_EQ("0", textOf(confirmation, "lblOil"));
    EXPECT_EQ("0", textOf(confirmation, "lblUranium"));
    // The value is 1 here and not the entity id 32, so it must not be used to look up the barracks
    // by id.
    EXPECT_EQ(1, confirmation->getDataByIndex(1)->getInteger("barrackId"));
    EXPECT_EQ(4, confirmation->getDataByIndex(1)->getInteger("count"));
    ASSERT_NE(nullptr, confirmation->getTable());
    tap(confirmation, "btnOK");
    EXPECT_EQ(3, riflemen->getQueuedUnitCount());
    EXPECT_EQ(4, rockets->getQueuedUnitCount());
    EXPECT_EQ(10000 - 510, QVGameWorld::shared()->getResource(0));
    std::vector<int> kinds;
    for (const RESOURCE_VALIDATION_ENTITY& e : QVResourceValidation::shared()->getEntities()) kinds.push_back(e.kind);
    // Seven units are queued but only two movements of kind 7 are logged, since the units of one
    // barracks are logged together.
    EXPECT_EQ(2, std::count(kinds.begin(), kinds.end(), 7)) << "one production entry per barracks";
    EXPECT_EQ(nullptr, topDialog()) << "every dialog closed";
}

// The confirmation checks the barracks again instead of relying on the overview's list. The
// rockets' barracks is still in that list, but it started an upgrade in the meantime, so only the
// riflemen remain with 3 x 50 = 150 metal.
TEST_F(QVQuickAddInfoDlgTest, TheConfirmationOffersMissingResourcesAndLeavesBusyBarracksOut) {
    QVBarracksFactory* riflemen = barracks(31, 2);
    QVBarracksFactory* rockets = barracks(32, 0, kRocket);
    ASSERT_TRUE(riflemen && rockets);
    dialog()->openDialog();
    // The rockets' barracks got busy after the overview was drawn.
    rockets->setCountdownUpgrade(60);
    tap(dialog(), "btnAddArmy");
    QVQuickAddArmyDlg* confirmation = QVQuickAddArmyDlg::shared();
    EXPECT_EQ(1, confirmation->getEntryCount());
    EXPECT_EQ("150", textOf(confirmation, "lblMetal"));
    // 100 metal in store: the missing 50 are offered, and nothing is queued yet.
    stockResources(100);
    tap(confirmation, "btnOK");
    auto* offer = dynamic_cast<QVGetResourceDlg*>(topDialog());
    ASSERT_NE(nullptr, offer);
    EXPECT_EQ(50, offer->getMissing()->getInteger("r1"));
    EXPECT_EQ(0, riflemen->getQueuedUnitCount());
    // Bought there, the refill goes on.
    offer->onBtnCredits();
    EXPECT_EQ(3, riflemen->getQueuedUnitCount());
    EXPECT_EQ(0, rockets->getQueuedUnitCount());
    EXPECT_EQ(nullptr, topDialog());
}

// The list is set by hand, before opening, because the overview would not hand over a barracks
// under construction. With its only entry left out, the confirmation still opens, but it makes no
// table, shows 0 metal, and OK neither queues anything nor closes it.
TEST_F(QVQuickAddInfoDlgTest, AConfirmationWithoutEntriesMakesNoTableAndDoesNothing) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    QVQuickAddArmyDlg* confirmation = QVQuickAddArmyDlg::shared();
    confirmation->setData({31});
    b->setCountdownBuild(60);
    confirmation->openDialog();
    ASSERT_EQ(confirmation, topDialog());
    EXPECT_EQ(0, confirmation->getEntryCount());
    EXPECT_EQ(nullptr, confirmation->getTable());
    EXPECT_EQ("0", textOf(confirmation, "lblMetal"));
    tap(confirmation, "btnOK");
    EXPECT_EQ(confirmation, topDialog());
    EXPECT_EQ(0, b->getQueuedUnitCount());
}

// The cards' layouts hold every member their cells bind.
TEST_F(QVQuickAddInfoDlgTest, EveryCardLayoutBindsItsMembers) {
    // The whole log is searched at the end, so entries from the set-up have to go first.
    platform::LogBuffer::clear();
    QVQuickAddUnitsCell* unit = QVQuickAddUnitsCell::create();
    for (const char* name : {"imgQuatity", "nodeImgHero", "lblLv", "nodeHeroStar", "lblUnitLv", "nodeImgUnit",
                             "lblUnitNum", "nodeUnitNum", "imgInfo"}) {
        EXPECT_NE(nullptr, unit->getMember(name)) << name;
    }
    QVQuickAddArmyCell* army = QVQuickAddArmyCell::create();
    for (const char* name : {"nodeImg", "lblCount", "lblLv"}) EXPECT_NE(nullptr, army->getMember(name)) << name;
    QVHeroSelectCell* hero = QVHeroSelectCell::create();
    // The hero cell publishes its own member names, so a name added there is checked here without
    // a change to this loop.
    for (int i = 0; i < QVHeroSelectCell::kMemberCount; ++i) {
        EXPECT_NE(nullptr, hero->getMember(QVHeroSelectCell::kMemberNames[i])) << QVHeroSelectCell::kMemberNames[i];
    }
    // A failed binding writes a line with the function name, in the form that the army dialog's
    // log also uses. This catches a member of the wrong kind even when its name is not in the
    // lists above.
    EXPECT_EQ(std::string::npos, platform::LogBuffer::text().find(" function:")) << "no binding assertion";
}

} // namespace
