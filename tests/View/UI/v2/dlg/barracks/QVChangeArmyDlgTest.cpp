/*
 * Checks the army dialog of a single barracks: the arm remembered for it, its capacity, the
 * refill, the neighbour arrows, the hero panel and the dialogs it leads to. A test places a
 * barracks with some riflemen housed, opens it, which puts the shared dialog on screen, then taps
 * named layout members and reads labels, the build queue, the metal stock and the resource log.
 * Dialogs, item tables and storage are reached through shared instances, so what one step sets
 * stays visible to the next. Loops over cases therefore close the dialogs, take fresh barracks ids
 * or clear the entities between rounds.
 */
#include "View/UI/v2/dlg/barracks/QVChangeArmyDlg.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVItem.h"
#include "Foundation/QVStorage.h"
#include "Game/QVEntityManager.h"
#include "Game/QVGameWorld.h"
#include "Game/QVResourceValidation.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVBarracksFactory.h"
#include "Model/QVHeroModel.h"
#include "Engine/Game/RTSGame.h"
#include "Engine/Unit/RTSUnitFactory.h"
#include "View/UI/QVResourceBar.h"
#include "View/Dlg/QVUnitInfoDlg.h"
#include "View/UI/v2/dlg/barracks/QVBarracksDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroInfoDlg.h"
#include "View/UI/v2/dlg/hero/QVHeroSelectDlg.h"
#include "Engine/Triggers/RTSTriggerPromptActions.h"
#include "Engine/Unit/RTSHero.h"
#include "Model/QVStore.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "Platform/Draw/Label.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "Game/QVLoginUser.h"
#include "Engine/Unit/RTSUnitManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Core/QVUILayers.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "support/OwnBaseDialog.h"
#include "support/ImageFiles.h"

namespace {

using namespace Quarvel;

constexpr int kRifleman = 302;   // costs 50 metal a unit at research level 1

// The own base of player 7 with the army dialog over a running scene: barracks hold 200
// places and a rifleman takes 40, so a full barracks houses 5.
class QVChangeArmyDlgTest : public testsupport::OwnBaseDialogTest {
protected:
    void SetUp() override {
        OwnBaseDialogTest::SetUp();
        // One entry per barracks level: level 1 gives 200 places and level 2 gives 400. The
        // capacity test relies on both.
        QVConfigs::shared()->getItem(56)->population = {200, 400};
        QVConfigs::shared()->getItem(kRifleman)->storage = 40;
        QVAcademy::shared()->setLevel(kRifleman, 1, false);
        stockResources(10000);
        // The star of the hero's row, as the game ships it.
        const std::string stars = writablePath() + "assets/kvtResources/ui_new/";
        std::filesystem::create_directories(stars);
        testsupport::writePng(stars, "kvtpng_ui_hero_star.png", 24, 24);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
    }
    // A barracks of entity id ID with COUNT riflemen housed, counted as opening it counts.
    static QVBarracksFactory* barracks(int id, int housed = 0, int level = 1) {
        // The cast yields null when the placed entity is not a barracks, so the callers assert the
        // result before using it. The first coordinate grows with the id (31 stands at 41, 32 at
        // 42), which keeps several barracks of one test at different positions.
        auto* built = dynamic_cast<QVBarracksFactory*>(
            place("{\"id\": " + std::to_string(id) + ", \"t\": 56, \"l\": " + std::to_string(level) + "}", 10 + id, 20));
        // Each call houses one unit directly, without payment or queueing, so the stock and the
        // resource log stay as the test set them.
        for (int i = 0; built && i < housed; ++i) built->produced(kRifleman, 0);
        return built;
    }
    static QVChangeArmyDlg* dialog() { return QVChangeArmyDlg::shared(); }
    static platform::Node* member(const char* name) { return dialog()->getMember(name); }
    // False for a hidden member and for one the layout did not bind. An expectation of false
    // therefore does not prove that the member exists.
    static bool shown(const char* name) { return member(name) && member(name)->isVisible(); }
    // A missing member or one that is not a label gives a marker text, so a comparison fails with
    // a readable message instead of a null access.
    static std::string textOf(const char* name) {
        auto* label = dynamic_cast<platform::Label*>(member(name));
        return label ? label->getString() : "<none>";
    }
    // Calls the click handler directly with the member as the touched node. No hit test or
    // visibility check comes before it, so a test can also tap a button that is hidden at that
    // moment.
    static void tap(const char* name) { dialog()->onTouchClick(member(name), nullptr); }
    static bool open() { return dialog()->getParent() != nullptr; }
    static int queued(QVBarracksFactory* b) { return b->getQueuedUnitCount(); }
    // The kind and the metal of each logged resource movement.
    static std::vector<std::pair<int, int>> validations() {
        std::vector<std::pair<int, int>> out;
        for (const RESOURCE_VALIDATION_ENTITY& e : QVResourceValidation::shared()->getEntities()) {
            out.emplace_back(e.kind, e.r1);
        }
        return out;
    }
};

// The key joins the player id and the barracks id, so player 7 and barracks 31 give
// army_in_barrack_7_31, and the value is the item id as text. Passing null clears the remembered
// arm but not the stored one, which is why the lookup returns null while the storage still holds
// 302.
TEST_F(QVChangeArmyDlgTest, TheArmIsKeptAsAnItemIdUnderThePlayersKey) {
    EXPECT_EQ("army_in_barrack_7_31", QVChangeArmyDlg::armKey(7, 31));
    EXPECT_EQ(nullptr, dialog()->getUnitDic(31));
    dialog()->updateUnitDic(31, QVConfigs::shared()->getItem(kRifleman));
    EXPECT_EQ("302", QVStorage::shared()->getValue("army_in_barrack_7_31"));
    dialog()->updateUnitDic(31, nullptr);
    EXPECT_EQ(nullptr, dialog()->getUnitDic(31));
    EXPECT_EQ("302", QVStorage::shared()->getValue("army_in_barrack_7_31")) << "choosing none keeps the stored arm";

    // The tables installed anew (a restart) leave no stale item behind.
    dialog()->updateUnitDic(32, QVConfigs::shared()->getItem(kRifleman));
    QVConfigs::purge();
    QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    QVItem* arm = dialog()->getUnitDic(32);
    ASSERT_NE(nullptr, arm);
    EXPECT_EQ(QVConfigs::shared()->getItem(kRifleman), arm);
}

// Capacity is a whole-number division of the places at the barracks' level by the storage of one
// unit: 200 / 60 is cut to 3, and 400 / 40 gives 10. A storage of zero or less gives 0 instead of
// a division, and so does a missing barracks or arm.
TEST_F(QVChangeArmyDlgTest, CapacityIsThePopulationOverTheUnitsStorage) {
    struct Case {
        const char* label;
        int level;
        int storage;
        int capacity;
    };
    const Case cases[] = {
        {"200 over 40", 1, 40, 5},
        {"the next level's 400", 2, 40, 10},
        {"a remainder is cut", 1, 60, 3},
        {"storage 1", 1, 1, 200},
        {"storage 0 fills nothing", 1, 0, 0},
        {"a negative storage fills nothing", 1, -5, 0},
    };
    QVBarracksFactory* low = barracks(31, 0, 1);
    QVBarracksFactory* high = barracks(32, 0, 2);
    ASSERT_TRUE(low && high);
    QVItem* arm = QVConfigs::shared()->getItem(kRifleman);
    for (const Case& c : cases) {
        // The storage is changed on the shared item after both barracks are placed, so the
        // capacity has to be worked out from the current value on each call and not kept from an
        // earlier one.
        arm->storage = c.storage;
        EXPECT_EQ(c.capacity, QVChangeArmyDlg::getCapacity(c.level == 1 ? low : high, arm)) << c.label;
    }
    EXPECT_TRUE(platform::LogBuffer::contains("QVChangeArmyDlg: unit 302 has storage 0, no capacity"));
    EXPECT_EQ(0, QVChangeArmyDlg::getCapacity(nullptr, arm));
    EXPECT_EQ(0, QVChangeArmyDlg::getCapacity(low, nullptr));
}

// Setting up the base's entities is what reads the arms back from storage, so the values are
// written first. Barracks 32 has an entry only under player 8; the current player is 7, so it must
// end up without an arm.
TEST_F(QVChangeArmyDlgTest, TheBaseSetUpRemembersTheStoredArm) {
    QVStorage::shared()->setValue("army_in_barrack_7_31", "302");
    QVStorage::shared()->setValue("army_in_barrack_8_32", "303");   // another player's
    QVData* buildings = record(R"([{"id": 31, "t": 56, "l": 1, "x": 20, "y": 20},
                                   {"id": 32, "t": 56, "l": 1, "x": 26, "y": 20}])");
    QVData* none = record("[]");
    QVEntityManager::shared()->setup(buildings, none, none);
    // The records are released as soon as the set-up returns, so the checks below rest on what the
    // manager and the dialog took over from them.
    buildings->release();
    none->release();
    ASSERT_NE(nullptr, dialog()->getUnitDic(31));
    EXPECT_EQ(kRifleman, dialog()->getUnitDic(31)->id);
    EXPECT_EQ(nullptr, dialog()->getUnitDic(32));
}

// No arm is recorded by hand here; the two housed riflemen are the only source for it. Opening the
// barracks must remember their item, store its id and show 2 of 200 / 40 = 5, which leaves 3
// missing.
TEST_F(QVChangeArmyDlgTest, OpeningTheBarracksRecordsItsArmAndOpensTheDialog) {
    QVBarracksFactory* full = barracks(31, 2);
    ASSERT_TRUE(full);
    full->open();
    ASSERT_TRUE(open());
    EXPECT_EQ(full, dialog()->getBarracks());
    ASSERT_NE(nullptr, dialog()->getUnitDic(31));
    EXPECT_EQ(kRifleman, dialog()->getUnitDic(31)->id);
    EXPECT_EQ("302", QVStorage::shared()->getValue("army_in_barrack_7_31"));
    EXPECT_EQ("bingying", QVStorage::shared()->getValue("heroInfoSource"));
    EXPECT_EQ("Army", textOf("lblTitle"));
    EXPECT_EQ("2/5", textOf("lblarmcount"));
    EXPECT_EQ(3, dialog()->getMissingCount());
}

// With neither a housed unit nor a remembered arm there is no storage to divide by, so the missing
// count is 0 and the refill button and count stay hidden. Only the picture and the text asking for
// a choice remain.
TEST_F(QVChangeArmyDlgTest, WithoutAnArmOnlyTheChoiceIsOffered) {
    QVBarracksFactory* empty = barracks(31);
    ASSERT_TRUE(empty);
    empty->open();
    ASSERT_TRUE(open());
    EXPECT_EQ("Choose an arm", textOf("lblchangeArm"));
    EXPECT_FALSE(shown("btnAdd"));
    EXPECT_FALSE(shown("nodeArmCount"));
    EXPECT_FALSE(shown("armInfo"));
    EXPECT_TRUE(shown("nodeIcon")) << "the empty-arm picture";
    EXPECT_EQ(0, dialog()->getMissingCount());
    EXPECT_FALSE(shown("lblTipState"));
}

// The refill price is the missing units times the unit price: 3 x 50 = 150 metal, and 60 seconds
// for the three. A stock of 100 does not hide the button; it only turns the price orange, seen as
// a green channel of 153 instead of 255.
TEST_F(QVChangeArmyDlgTest, TheRefillShowsWhatTheMissingUnitsCost) {
    struct Case {
        const char* label;
        int housed;
        int metal;             // the player's stock
        bool offered;
        const char* count;
        int refillMetal;
        bool orange;
    };
    const Case cases[] = {
        {"3 missing", 2, 10000, true, "2/5", 150, false},
        {"the stock short of the refill", 2, 100, true, "2/5", 150, true},
        {"a full barracks", 5, 10000, false, "5/5", 0, false},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        stockResources(c.metal);
        // A new id for each case, because units housed in an earlier barracks stay there and would
        // raise the next count.
        QVBarracksFactory* b = barracks(++id, c.housed);
        ASSERT_TRUE(b);
        b->open();
        ASSERT_TRUE(open());
        EXPECT_EQ(c.count, textOf("lblarmcount"));
        EXPECT_EQ("Change the arm", textOf("lblchangeArm"));
        EXPECT_EQ("Lv.1", textOf("lblArmLv"));
        EXPECT_EQ(c.offered, shown("btnAdd"));
        // The cost is read only where a refill is offered; a full barracks has nothing missing to
        // price.
        if (c.offered) {
            EXPECT_EQ("Refill", textOf("lblAdd"));
            EXPECT_EQ(std::to_string(c.refillMetal), textOf("lblMetal"));
            EXPECT_EQ(c.refillMetal, dialog()->getRefillCost()->getInteger("r1"));
            EXPECT_EQ(60, dialog()->getRefillCost()->getInteger("time"));
            const platform::Color3B colour = member("lblMetal")->getColor();
            EXPECT_EQ(c.orange ? 153 : 255, colour.g);
            EXPECT_FALSE(shown("nodeRes4")) << "riflemen cost no uranium";
        }
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}

// The ids are placed as 31, 40, 35 on purpose. By order of placement 35 would be last and have no
// right neighbour, but sorted by id it lies between the other two and shows both arrows.
TEST_F(QVChangeArmyDlgTest, ArrowsLeadToTheNeighbouringBarracksById) {
    struct Case {
        const char* label;
        std::vector<int> ids;
        int shownId;
        bool left, right;
    };
    const Case cases[] = {
        {"the first", {31, 40, 35}, 31, false, true},
        {"the last", {31, 40, 35}, 40, true, false},
        {"in between", {31, 40, 35}, 35, true, true},
        {"the only one", {31}, 31, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        // Barracks from the previous case would count as neighbours, so they are removed, after
        // the dialog that points to one of them has been closed.
        QVEntityManager::shared()->clear();
        for (int id : c.ids) ASSERT_TRUE(barracks(id));
        QVEntityManager::shared()->getBuilding(static_cast<unsigned>(c.shownId))->open();
        ASSERT_TRUE(open());
        EXPECT_EQ(c.left, shown("btnChangeBarrackL"));
        EXPECT_EQ(c.right, shown("btnChangeBarrackR"));
    }
    // Stepping right reopens the dialog on the next barracks.
    QVUIFacade::shared()->closeAllDialogs(false);
    QVEntityManager::shared()->clear();
    for (int id : {31, 35, 40}) ASSERT_TRUE(barracks(id));
    QVEntityManager::shared()->getBuilding(35)->open();
    tap("btnChangeBarrackR");
    ASSERT_TRUE(open());
    ASSERT_NE(nullptr, dialog()->getBarracks());
    EXPECT_EQ(40u, dialog()->getBarracks()->getId());
    EXPECT_EQ(35, dialog()->getPreviousBarracksId());
    // INT_MAX stands for no neighbour on the right, since 40 is the highest id. The left neighbour
    // is 35, the barracks just left.
    EXPECT_EQ(INT_MAX, dialog()->getNextBarracksId());
}

// A refill takes two taps: the add button swaps the arm view for the supplement panel, and the OK
// area there queues the units. Tapping the arm area in between only returns to the arm view and
// queues nothing.
TEST_F(QVChangeArmyDlgTest, ARefillQueuesTheMissingUnitsAndLogsTheirCost) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    b->open();
    tap("btnAdd");
    EXPECT_TRUE(shown("nodeSupplement"));
    EXPECT_TRUE(shown("nodeBtnOk"));
    EXPECT_FALSE(shown("btnAdd"));
    tap("nodeArm");   // back to the arm view
    EXPECT_FALSE(shown("nodeSupplement"));
    EXPECT_TRUE(shown("btnAdd"));

    tap("btnAdd");
    tap("nodeBtnOk");
    EXPECT_EQ(3, queued(b));
    EXPECT_EQ(10000 - 150, QVGameWorld::shared()->getResource(0));
    // The three units are logged as a single movement of -150, not as three of -50.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7, -150}}), validations());
    EXPECT_FALSE(open()) << "every missing unit queued closes the dialogs";
}

// The price is taken again for each unit when it is queued, not from the amount shown. With 150
// metal and a price of 60, two units cost 120 and the remaining 30 cannot pay the third, so 2 are
// queued and -120 is logged.
TEST_F(QVChangeArmyDlgTest, ASecondTapAfterAPartialRefillCannotOverfill) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    b->open();
    tap("btnAdd");
    // The research finishes while the panel is open: the stock covers the refill shown
    // (3 x 50) but not three units at the new price of 60.
    QVGameWorld::shared()->setResurce(0, 150);
    QVAcademy::shared()->setLevel(kRifleman, 2, false);
    tap("nodeBtnOk");
    EXPECT_EQ(2, queued(b)) << "the stores paid for two";
    EXPECT_TRUE(open()) << "a refusal leaves the dialog open";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7, -120}}), validations());
    EXPECT_TRUE(platform::LogBuffer::contains("QVChangeArmyDlg: the base could not pay unit 3 of 3; 2 queued"));

    // Now 2 are housed and 2 queued, so one of the 5 places is free. The same button must queue
    // one more for 60, not the 3 that were missing when the panel opened.
    stockResources(10000);
    tap("nodeBtnOk");
    EXPECT_EQ(3, queued(b)) << "only the one place left is filled";
    EXPECT_FALSE(open());
    // Housed and queued units together now reach 5. The OK area is tapped straight after
    // reopening, and neither the queue nor the log may grow.
    b->open();
    tap("nodeBtnOk");
    EXPECT_EQ(3, queued(b)) << "a full barracks with its units queued takes no more";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{7, -120}, {7, -60}}), validations());
}

// The record carries a cU of 100, which makes the barracks busy, so it is placed directly and not
// through the helper. The dialog still opens, but the refill and the change of arm are both
// refused.
TEST_F(QVChangeArmyDlgTest, ABusyBarracksRefusesChangesAndRefills) {
    QVBarracksFactory* b = dynamic_cast<QVBarracksFactory*>(place(R"({"id": 31, "t": 56, "l": 1, "cU": 100})", 20, 20));
    ASSERT_TRUE(b);
    b->produced(kRifleman, 0);
    b->open();
    ASSERT_TRUE(open());
    EXPECT_FALSE(dialog()->canChangeArmy());
    EXPECT_TRUE(shown("lblTipState"));
    EXPECT_EQ("Busy", textOf("lblTipState"));
    tap("btnAdd");
    tap("nodeArm");
    EXPECT_FALSE(shown("nodeSupplement"));
    const auto& tips = QVUIManager::shared()->getShownTips();
    // Each refused tap shows its own tip, so two taps give two equal entries.
    ASSERT_EQ(2u, tips.size());
    EXPECT_EQ(std::make_pair(std::string("The barracks is busy."), 1003), tips[0]);
    EXPECT_EQ(tips[0], tips[1]);
}

// The purchase data is keyed by the barracks id and names the arm and the count, here 5 of item
// 302 for barracks 31. The units are looked up by their container, so the check passes only if
// they are housed at once and not waiting in the queue.
TEST_F(QVChangeArmyDlgTest, TheInstantRefillFillsAnEmptyBarracksWithTheRememberedArm) {
    QVBarracksFactory* b = barracks(31);
    ASSERT_TRUE(b);
    dialog()->updateUnitDic(31, QVConfigs::shared()->getItem(kRifleman));
    QVData* data = record(R"({"31": {"type": 302, "count": 5, "lv": 1}})");
    QVLoginUser::shared()->setCredits(0, 100);
    QVStore::shared()->purchase("INSTANTUP", 10, data, nullptr, QVStore::Callback());
    data->release();
    std::vector<IRTSUnit*> housed;
    RTSUnitManager::shared()->getUnitsByContainer(31, false, housed);
    EXPECT_EQ(5u, housed.size());
}


// The bar's maximum is the capacity of 5 and its value the 2 housed units. The bar is created once
// and reused: after another barracks is opened, the dialog must return the same object.
TEST_F(QVChangeArmyDlgTest, TheArmyBarShowsTheHousedUnitsAgainstTheCapacity) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    b->open();
    QVResourceBar* bar = dialog()->getArmyBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(5.0f, bar->getMaxValue());
    EXPECT_EQ(2.0f, bar->getCurrentValue());
    ASSERT_NE(nullptr, bar->getFill());
    EXPECT_EQ(member("armCountbar"), bar->getParent());
    QVUIFacade::shared()->closeAllDialogs(false);
    barracks(32)->open();
    EXPECT_EQ(bar, dialog()->getArmyBar()) << "made once";
}

TEST_F(QVChangeArmyDlgTest, TheHeroPanelShowsTheLeaderByQuality) {
    struct Case {
        int quality;
        bool blue, purple;
    };
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
    int container = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        QVUIFacade::shared()->closeAllDialogs(false);
        // The quality belongs to the hero's item, while the q of 3 in the record sets the stars.
        // The quality changes from case to case and the star count stays 3, which keeps the two
        // apart.
        QVConfigs::shared()->getItem(6009)->quality = c.quality;
        QVBarracksFactory* b = barracks(++container);
        ASSERT_TRUE(b);
        QVData* data = record("{\"t\": \"6009\", \"id\": " + std::to_string(container) +
                              ", \"l\": 7, \"q\": 3, \"c\": " + std::to_string(container) + "}");
        RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
        data->release();
        // The panel finds its leader by container, so the hero must be registered under this
        // barracks before the dialog opens.
        ASSERT_NE(nullptr, RTSUnitManager::shared()->getHeroByContainer(static_cast<unsigned>(container)));
        b->open();
        EXPECT_TRUE(shown("nodeHeroName"));
        EXPECT_FALSE(shown("lblChoseTip"));
        EXPECT_EQ(c.blue, shown("nodeBgBlueAdd"));
        EXPECT_EQ(c.purple, shown("nodeBgPurpleAdd"));
        EXPECT_EQ(QVHeroModel::COLORS_BG[c.quality].b, member("imgQuatity")->getColor().b);
        EXPECT_EQ("Lv7", textOf("lblLv"));
        EXPECT_EQ("Leader skill", textOf("lblActTile"));
        EXPECT_EQ("Change hero", textOf("lblHeroAdd"));
        int stars = 0;
        // Only visible stars are counted, since the row may also hold nodes that are hidden.
        for (platform::Node* star : member("nodeStar")->getChildren()) stars += star->isVisible() ? 1 : 0;
        EXPECT_EQ(3, stars);
        EXPECT_EQ(-25.0f, member("nodeStar")->getPositionX()) << "the row of 3 is centred";
    }
    // An empty slot takes the plain colour and asks for a hero.
    QVUIFacade::shared()->closeAllDialogs(false);
    barracks(50)->open();
    EXPECT_FALSE(shown("nodeHeroName"));
    EXPECT_TRUE(shown("lblChoseTip"));
    EXPECT_EQ("Choose a hero", textOf("lblChoseTip"));
    EXPECT_EQ(0xDD, member("imgQuatity")->getColor().b);
}


// A running prompt limits which areas react. With 0 all of them open their dialogs, 90001 lets
// through hero information and the arm choice, and 100002 lets through hero information and the
// hero choice. In both prompts the unit information and the close button stay blocked.
TEST_F(QVChangeArmyDlgTest, TheInformationAndHeroAreasOpenTheirDialogsAsThePromptAllows) {
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    QVData* data = record(R"({"t": "6009", "id": 77, "l": 3, "q": 1, "c": 31})");
    RTSUnitFactory::shared()->create(RTSGame::shared()->getCurrentPlayer(), data, true, 0, 0);
    data->release();
    RTSHero* hero = RTSUnitManager::shared()->getHeroByContainer(31);
    ASSERT_NE(nullptr, hero);
    b->open();
    // The touch area for each hero action is the parent of a bound member, so it is reached
    // through that member and handed to the click handler directly.
    platform::Node* heroInfo = member("imgInfo")->getParent();
    platform::Node* heroSlot = member("btnAddHero")->getParent();
    struct Case {
        int prompt;
        bool unitInfo, heroInfoOpens, heroChoice, armChoice;
    };
    const Case cases[] = {
        {0, true, true, true, true},
        {90001, false, true, false, true},
        {100002, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        RTSTriggerActionPromptUI::shared()->setCurrentTarget(c.prompt, "");
        // The counters of the shared dialogs keep rising over the cases, so they are read before
        // the taps and only the difference is checked.
        const unsigned units = QVUnitInfoDlg::shared()->getOpenCount();
        const unsigned heroes = QVHeroInfoDlg::shared()->getOpenCount();
        const unsigned choices = QVHeroSelectDlg::shared()->getOpenCount();
        tap("armInfo");
        dialog()->onTouchClick(heroInfo, nullptr);
        dialog()->onTouchClick(heroSlot, nullptr);
        tap("nodeArm");
        EXPECT_EQ(units + (c.unitInfo ? 1 : 0), QVUnitInfoDlg::shared()->getOpenCount());
        EXPECT_EQ(heroes + (c.heroInfoOpens ? 1 : 0), QVHeroInfoDlg::shared()->getOpenCount());
        EXPECT_EQ(choices + (c.heroChoice ? 1 : 0), QVHeroSelectDlg::shared()->getOpenCount());
        EXPECT_EQ(c.armChoice, QVBarracksDlg::shared()->getParent() != nullptr);
        // Closed here so that the parent check of the next case does not see an arm choice left
        // open by this one.
        if (QVBarracksDlg::shared()->getParent()) QVBarracksDlg::shared()->closeDialog();
        tap("btnClose");
        EXPECT_EQ(c.prompt == 0, !open()) << "the close button waits for the prompt";
        // Without a prompt the close button works and the dialog has to be opened again; in the
        // other cases it is still open.
        if (!open()) b->open();
    }
    // The prompt is shared state, so it is reset before the final checks and nothing later runs
    // under its limits. The dialogs still hold what they were last opened with.
    RTSTriggerActionPromptUI::shared()->setCurrentTarget(0, "");
    EXPECT_EQ(kRifleman, QVUnitInfoDlg::shared()->getItem()->id);
    EXPECT_EQ(b, QVUnitInfoDlg::shared()->getFactory());
    EXPECT_EQ(hero, QVHeroInfoDlg::shared()->getHero());
    EXPECT_EQ(77, QVHeroSelectDlg::shared()->getSelectedHeroId());
    EXPECT_EQ(b, QVHeroSelectDlg::shared()->getBarracks());
    // An opener that sets no factory shows the item's own cost.
    QVUnitInfoDlg::shared()->setItem(QVConfigs::shared()->getItem(kRifleman));
    EXPECT_EQ(nullptr, QVUnitInfoDlg::shared()->getFactory());
}


// Binding checks the kind of each member. A title that is a plain node is logged and stays null,
// and the absent count label is null as well, yet opening must go on without them. The missing
// count is still 5 - 2 = 3 because it comes from the barracks and not from a label.
TEST_F(QVChangeArmyDlgTest, AMemberOfTheWrongKindIsLoggedAndLeftOut) {
    // A layout whose title is a plain node and whose count label is missing.
    const std::string kvti = writablePath() + "assets/kvti/";
    std::filesystem::create_directories(kvti);
    platform::FileUtils::shared().writeStringToFile(
        R"({"root": {"type": "node", "children": [{"type": "node", "name": "lblTitle"},)"
        R"({"type": "node", "name": "nodeArm"}, {"type": "button", "name": "btnAdd"}]}})",
        kvti + "huanbing.kvti");
    QVBarracksFactory* b = barracks(31, 2);
    ASSERT_TRUE(b);
    b->open();
    ASSERT_TRUE(open());
    EXPECT_EQ(nullptr, member("lblTitle"));
    EXPECT_EQ(nullptr, member("lblarmcount"));
    EXPECT_NE(nullptr, member("nodeArm"));
    EXPECT_TRUE(platform::LogBuffer::contains("QVChangeArmyDlg.cpp function:onAssignLayoutMember line:"));
    EXPECT_EQ(3, dialog()->getMissingCount()) << "the dialog works on with what it has";
}

}  // namespace
