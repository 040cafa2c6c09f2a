#include "View/Dlg/QVSpeedUpDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Triggers/RTSTriggersBiz.h"
#include "Foundation/QVItem.h"
#include "View/UI/QVUIManager.h"
#include "Model/QVAcademy.h"
#include "Model/QVWeaponFactory.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVRepairDlg.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

class QVSpeedUpDlgTest : public testsupport::DialogHarness {
protected:
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    // The base centre, a metal store (type 3) at level 2 whose step takes 3600 s, with the
    // members of STORE, and a barracks (type 56).
    void base(const std::string& store) {
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 7, "t": 3, "l": 2, "x": 20, "y": 10)" +
                      store + R"(},
                          {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10}])");
    }
    static QVWeaponFactory* barracks() { return dynamic_cast<QVWeaponFactory*>(building(8)); }
};

} // namespace

// The price of the wait by its subject: an upgrade of 1800 s of a 3600 s step costs 15,
// a factory's 250 s 3 and 10 s 2, never less.
TEST_F(QVSpeedUpDlgTest, ThePriceFollowsTheWait) {
    struct Case {
        const char* label;
        const char* store;
        int factorySeconds;   // 0: the store's own wait
        const char* price;
        const char* title;
        const char* desc;
    };
    const Case cases[] = {
        {"upgrade 1800 of 3600 s", R"(, "cU": 1800)", 0, "15", "speed_up_processing_title ui_worker_upgrading",
         "finish_building_build_or_upgrade ui_worker_upgrading 30global_minutes_short"},
        {"factory 250 s", "", 250, "3", "speed_up_processing_title produce",
         "speed_createunits produce 4global_minutes_short10global_seconds_short"},
        {"factory 10 s", "", 10, "2", "speed_up_processing_title produce", "speed_createunits produce 10global_seconds_short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVUIFacade::shared()->closeAllDialogs(false);
        QVEntityManager::shared()->clear();
        base(c.store);
        if (c.factorySeconds) {
            QVUIFacade::shared()->showSpeedup(c.factorySeconds, building(8));
        } else {
            QVUIFacade::shared()->showSpeedup(building(7));
        }
        ASSERT_NE(nullptr, top<QVSpeedUpDlg>());
        EXPECT_EQ(QVSpeedUpDlg::kDialogType, RTSTriggersBiz::shared()->getDialogType());
        EXPECT_EQ(c.price, text("lblCredits"));
        EXPECT_EQ(c.title, text("lblTitle"));
        EXPECT_EQ(c.desc, text("lblDesc"));
        EXPECT_FALSE(shown("btnDetermine"));
        EXPECT_TRUE(shown("nodeNoshow"));
    }
}

// Paying buys the upgrade's finish ("SP4" "op" "u"), tells the triggers, closes the box
// and opens the building's menu again.
TEST_F(QVSpeedUpDlgTest, PayingFinishesTheUpgradeAndReopensTheMenu) {
    base(R"(, "cU": 1800)");
    QVUIFacade::shared()->showSpeedup(building(7));
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(0, building(7)->getCountdownUpgrade());
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(building(7), QVUIManager::shared()->getMenuBuilding());
    EXPECT_EQ(7, RTSTriggersBiz::shared()->getButtonType());
    EXPECT_EQ(1u, triggerEvents("onButtonClick"));
    EXPECT_EQ(485, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(std::vector<std::string>({"store/purchase2 SP4 u 15"}), savedPurchases());
}

// A defence of the "aa" kind warns that it does not defend while upgrading.
TEST_F(QVSpeedUpDlgTest, AnAirDefenceWarnsWhileUpgrading) {
    base(R"(, "cU": 1800)");
    building(7)->getItem()->type = "aa";
    QVUIFacade::shared()->showSpeedup(building(7));
    EXPECT_EQ("no_defense_when_upgrading30global_minutes_short", text("lblDesc"));
    building(7)->getItem()->type = "storage";
}

// In the tutorial the wait ends as the box opens, without a purchase; while the triggers
// hold the game paused the box stays for the script.
TEST_F(QVSpeedUpDlgTest, TheTutorialFinishesAtOnceUnlessPaused) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        QVUIFacade::shared()->closeAllDialogs(false);
        QVEntityManager::shared()->clear();
        base(R"(, "cU": 1800)");
        QVLoginUser::shared()->setInTutorial(true);
        RTSTriggersBiz::shared()->setGameIsPaused(paused);
        QVUIFacade::shared()->showSpeedup(building(7));
        EXPECT_EQ(0, building(7)->getCountdownUpgrade());
        EXPECT_EQ(paused, topDialog() != nullptr);
        EXPECT_FALSE(shown("nodeNoshow"));
        EXPECT_EQ(500, QVLoginUser::shared()->getCredits());
        RTSTriggersBiz::shared()->setGameIsPaused(false);
        QVLoginUser::shared()->setInTutorial(false);
    }
}

// A building that only repairs shows the builder's finish price and buys it ("SP4" "op"
// "d"), which ends the repair.
TEST_F(QVSpeedUpDlgTest, ARepairIsFinishedByTheBuildersPurchase) {
    base("");
    building(7)->getModel()->setLife(building(7)->getModel()->getMaxLife() / 2);
    building(7)->repair();
    ASSERT_TRUE(building(7)->isRepairing());
    const int seconds = building(7)->getRepairTime();
    ASSERT_GT(seconds, 0);
    QVUIFacade::shared()->showSpeedup(building(7));
    EXPECT_EQ("speed_up_processing_title ui_worker_stacktitle_repairing", text("lblTitle"));
    const std::string price = text("lblCredits");
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_FALSE(building(7)->isRepairing());
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(std::vector<std::string>({"store/purchase2 SP4 d " + price}), savedPurchases());
}

// The repair notice buys nothing: no price shows, and its slow-repair button closes it.
TEST_F(QVSpeedUpDlgTest, TheRepairNoticeOnlyCloses) {
    QVData* damage = QVJson::decode(R"({"buildingsDamaged": 3, "timeSaving": 600, "cost": 9})");
    QVRepairDlg* dialog = QVRepairDlg::create(damage);
    damage->release();
    dialog->openDialog(true);
    EXPECT_EQ("damaged_buildings_title", text("lblTitle"));
    EXPECT_EQ("damaged_buildings_des 3 10global_minutes_short", text("lblDesc"));
    EXPECT_FALSE(shown("nodeCredits"));
    EXPECT_TRUE(shown("btnDetermine"));
    ASSERT_TRUE(tap("btnDetermine"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(500, QVLoginUser::shared()->getCredits());
    EXPECT_TRUE(savedPurchases().empty());
}

// A research finished for credits ("IU" "op" "u") opens the technology centre's menu.
TEST_F(QVSpeedUpDlgTest, AResearchSpeedUpOpensTheTechnologyCentresMenu) {
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                      {"id": 9, "t": 57, "l": 1, "x": 20, "y": 10}])");
    QVData* research = QVJson::decode(R"({"302": {"l": 1, "t": 1800}})");
    QVAcademy::shared()->setup(research);
    research->release();
    QVItem* rifleman = QVConfigs::shared()->getItem(302);
    ASSERT_NE(nullptr, rifleman);
    QVUIFacade::shared()->showSpeedup(rifleman);
    ASSERT_NE(nullptr, top<QVSpeedUpDlg>());
    EXPECT_EQ("speed_up_processing_title ui_worker_upgrading", text("lblTitle"));
    const std::string price = text("lblCredits");
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(0, QVAcademy::shared()->getTime(302));
    EXPECT_EQ(building(9), QVUIManager::shared()->getMenuBuilding());
    EXPECT_EQ(std::vector<std::string>({"store/purchase2 IU u " + price}), savedPurchases());
}
