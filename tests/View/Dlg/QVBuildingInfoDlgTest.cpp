#include "View/Dlg/QVBuildingInfoDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/RTSSprite.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVItem.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/ControlButton.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVBarUI.h"
#include "View/UI/QVUIManager.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// The dialog's own texts, each showing its key and values.
const char* const kTexts =
    "\"string\",\"game\",\"level_label\",\"level_label\",\"\"\n"
    "\"string\",\"game\",\"capacity\",\"capacity\",\"\"\n"
    "\"string\",\"game\",\"health_label\",\"health_label\",\"\"\n"
    "\"string\",\"game\",\"power_produce\",\"power_produce\",\"\"\n"
    "\"string\",\"game\",\"building_level\",\" Lv#v1#\",\"\"\n"
    "\"string\",\"game\",\"upgrade_tip\",\"upgrade_tip #v1#\",\"\"\n"
    "\"string\",\"game\",\"btn_instant\",\"btn_instant\",\"\"\n"
    "\"string\",\"game\",\"instant_desc\",\"instant_desc #v1# #v2#\",\"\"\n"
    "\"string\",\"game\",\"bdg_uranium_usage\",\"bdg_uranium_usage #v1# #v2# #v3#\",\"\"\n"
    "\"string\",\"game\",\"base_builderr_thlevelreqd\",\"base_builderr_thlevelreqd #v1# #v2#\",\"\"\n"
    "\"string\",\"game\",\"base_uperr_explv\",\"base_uperr_explv #v1#\",\"\"\n"
    "\"string\",\"buildings\",\"building3_description\",\"building3_description\",\"\"\n";

// The own base: the base centre (1) at level 2, a metal store (7) at level 1 and a
// barracks (8); the builder is idle unless a test makes it busy.
class QVBuildingInfoDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        useDialogTexts(kTexts);
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                          {"id": 7, "t": 3, "l": 1, "x": 20, "y": 10},
                          {"id": 8, "t": 56, "l": 1, "x": 30, "y": 10}])");
        stocks(50000, 50000, 500);
        credits(5000);
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        DialogHarness::TearDown();
    }
    static QVBuildingInfoDlg* dialog() { return QVBuildingInfoDlg::shared(); }
    static void open(unsigned id, bool info) {
        dialog()->setBuilding(building(id));
        dialog()->setMode(info);
        dialog()->openDialog(true);
    }
    static std::string barText(int index, int part) {
        QVBarUI* bar = dialog()->getBar(index);
        if (!bar || !bar->isVisible()) return "<hidden>";
        platform::Label* label = part == 0 ? bar->getLblTitle() : part == 1 ? bar->getLblDesc() : bar->getLblAdd();
        return label && label->isVisible() ? label->getString() : "";
    }
    // The next level of the metal store costs this much metal and time.
    static void nextLevelCosts(int metal, int seconds) {
        QVItem::COST_DATA* next = QVConfigs::shared()->getItem(3)->costs[1];
        next->r1 = metal;
        next->r2 = 0;
        next->time = seconds;
    }
    // Metal whose instant price is exactly the credits.
    static int metalPricedAt(int credits) {
        for (int metal = 1; metal < 50000000; metal += 7) {
            if (static_cast<int>(QVGlobals::resourceToCredits(metal, 0, 0, 0, 0, 0, 0)) == credits) return metal;
        }
        return 0;
    }
};

} // namespace

// Information mode: the level, the store's capacity and the hit points, with no gain on
// any bar, the description, and no cost block.
TEST_F(QVBuildingInfoDlgTest, InformationShowsNoGainsAndNoCosts) {
    open(7, true);
    ASSERT_EQ(dialog(), topDialog());
    EXPECT_EQ("building3_name Lv1", text("lblTitle"));
    EXPECT_EQ("building3_name", text("lblName"));
    EXPECT_EQ("building3_description", text("lblDesc"));
    EXPECT_FALSE(shown("nodeUpgradeItems"));
    EXPECT_EQ("level_label", barText(0, 0));
    EXPECT_EQ("Lv1", barText(0, 1));
    EXPECT_EQ("", barText(0, 2));
    EXPECT_EQ("health_label", barText(1, 0)) << "the hit points lead the statistics without damage";
    EXPECT_EQ("capacity", barText(2, 0));
    EXPECT_EQ("5000", barText(2, 1));
    EXPECT_EQ("", barText(2, 2)) << "no gain in information mode";
    for (int i = 3; i < QVBuildingInfoDlg::kBarCount; ++i) EXPECT_EQ("<hidden>", barText(i, 0)) << i;
}

// Upgrade mode: each bar's gain, the experience last, the cost block and the price.
TEST_F(QVBuildingInfoDlgTest, UpgradeShowsGainsCostsAndExperience) {
    QVConfigs::shared()->getItem(3)->XpGain = {7, 9};
    open(7, false);
    EXPECT_EQ("upgrade_tip building3_name", text("lblTitle"));
    EXPECT_TRUE(shown("nodeUpgradeItems"));
    EXPECT_EQ("\u2192 Lv2", barText(0, 2));
    EXPECT_EQ("capacity", barText(2, 0));
    EXPECT_EQ("+5000", barText(2, 2));
    EXPECT_EQ("Exp", barText(3, 0));
    EXPECT_EQ("+9", barText(3, 1)) << "what the upgrade from level 1 gives";
    EXPECT_EQ("<hidden>", barText(4, 0));
    EXPECT_EQ("1,000", text("res2_lbl")) << "the store's next level costs 1000 oil";
    EXPECT_TRUE(dialog()->getUpgradeBtn()->isEnabled());
    EXPECT_TRUE(shown("nodeCredits"));
    EXPECT_FALSE(shown("lblDesc"));
}

// The order of the bars is fixed: statistics of the icon list first, in its order, then
// others by key; what has no room is left out and logged.
TEST_F(QVBuildingInfoDlgTest, BarsKeepAFixedOrder) {
    const std::map<std::string, std::vector<int>> statistics = {
        {"zeta", {1, 1, 1}}, {"capacity", {1, 1, 1}}, {"alpha", {1, 1, 1}}, {"health_label", {1, 1, 1}},
        {"damage", {1, 1, 1}}};
    EXPECT_EQ(std::vector<std::string>({"damage", "health_label", "capacity", "alpha", "zeta"}),
              QVBuildingInfoDlg::barOrder(statistics));
}

// Errors 5 (a required building) and 9 (the player's level) hide the cost block and
// show why; the maximum level has no instant price.
TEST_F(QVBuildingInfoDlgTest, ARefusedUpgradeShowsWhy) {
    QVItem* store = QVConfigs::shared()->getItem(3);
    store->costs[1]->requirements = {{14, 1, 3}};
    open(7, false);
    EXPECT_FALSE(shown("nodeUpgradeItems"));
    EXPECT_EQ("base_builderr_thlevelreqd 3 building14_name", text("lblDesc"));
    QVUIFacade::shared()->closeAllDialogs(false);

    store->costs[1]->requirements.clear();
    store->expLvRequires = {0, 99, 99};
    open(7, false);
    EXPECT_FALSE(shown("nodeUpgradeItems"));
    EXPECT_EQ("base_uperr_explv 99", text("lblDesc"));
}

// Stores that cannot hold the price keep the upgrade button disabled.
TEST_F(QVBuildingInfoDlgTest, StoresBelowThePriceDisableTheUpgrade) {
    stocks(0, 0, 0);
    QVGameWorld::shared()->setCapacity(1, 999);
    open(7, false);
    EXPECT_FALSE(dialog()->getUpgradeBtn()->isEnabled());
}

// 50,000 metal and 3600 s cost 31 + 30 = 61 credits at once.
TEST_F(QVBuildingInfoDlgTest, TheInstantPriceAddsResourcesAndTime) {
    nextLevelCosts(50000, 3600);
    open(7, false);
    EXPECT_EQ(61, dialog()->getInstantPrice());
    EXPECT_EQ("61", text("credits_lbl"));
}

// With today's stamp a price of 1000 buys at once; 1001 asks in the small dialog, whose
// button buys. The level comes at once and the menu opens again.
TEST_F(QVBuildingInfoDlgTest, TheInstantUpgradeAsksAbove1000OnAStampedDay) {
    setLocalTime(1767225600);   // 2026-01-01
    QVUIFacade::setPressTime();
    for (int price : {1000, 1001}) {
        SCOPED_TRACE(price);
        QVEntityManager::shared()->clear();
        loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 7, "t": 3, "l": 1, "x": 20, "y": 10}])");
        credits(5000);
        nextLevelCosts(metalPricedAt(price), 0);
        open(7, false);
        ASSERT_EQ(price, dialog()->getInstantPrice());
        ASSERT_TRUE(tap("btnInstant"));
        if (price > 1000) {
            ASSERT_NE(nullptr, top<QVGetResourceDlgSmall>());
            EXPECT_EQ("instant_desc 1001 building3_name", text("lblDesc"));
            EXPECT_EQ(1, static_cast<int>(building(7)->getLevel()));
            ASSERT_TRUE(tap("btnCredits"));
        }
        EXPECT_EQ(2, static_cast<int>(building(7)->getLevel()));
        EXPECT_EQ(5000 - price, QVLoginUser::shared()->getCredits());
        EXPECT_EQ(nullptr, topDialog());
        EXPECT_EQ(building(7), QVUIManager::shared()->getMenuBuilding());
    }
}

// Short of credits the instant upgrade stops at the get-credits box.
TEST_F(QVBuildingInfoDlgTest, AnInstantUpgradeShortOfCreditsStops) {
    nextLevelCosts(50000, 3600);
    credits(60);
    open(7, false);
    ASSERT_TRUE(tap("btnInstant"));
    EXPECT_NE(nullptr, top<QVMsgDlg>());
    EXPECT_EQ(1, static_cast<int>(building(7)->getLevel()));
    EXPECT_EQ(60, QVLoginUser::shared()->getCredits());
}

// The upgrade for resources starts the upgrade and closes; a busy builder is offered
// first and the upgrade waits for a second tap.
TEST_F(QVBuildingInfoDlgTest, TheUpgradeWaitsForTheBusyBuilder) {
    QVEntityManager::shared()->clear();
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
                      {"id": 5, "t": 4, "l": 1, "x": 30, "y": 10, "cU": 300},
                      {"id": 7, "t": 3, "l": 1, "x": 20, "y": 10}])");
    open(7, false);
    ASSERT_TRUE(tap("btnUpgrade"));
    ASSERT_NE(nullptr, top<QVDozerBusyDlg>());
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(0, building(5)->getCountdownUpgrade());
    ASSERT_EQ(dialog(), topDialog()) << "the building dialog shows again";
    EXPECT_EQ(0, building(7)->getCountdownUpgrade());
    ASSERT_TRUE(tap("btnUpgrade"));
    EXPECT_GT(building(7)->getCountdownUpgrade(), 0);
    EXPECT_EQ(nullptr, topDialog());
}

// A barracks shows its icon picture, higher than a battle sprite sits.
TEST_F(QVBuildingInfoDlgTest, ABarracksShowsItsIcon) {
    auto* icon = new QVItem::STATE_DATA();
    icon->name = "icon";
    icon->src = "kvtResources/common/star.png";
    QVConfigs::shared()->getItem(56)->addState(icon);
    open(8, true);
    platform::Node* image = dialog()->memberNamed("nodeImg");
    const float nameY = dialog()->memberNamed("lblName")->getPositionY();
    ASSERT_EQ(1u, image->getChildren().size());
    EXPECT_EQ(nullptr, dynamic_cast<RTSSprite*>(image->getChildren()[0]));
    EXPECT_FLOAT_EQ(nameY * 0.7f, image->getPositionY());
    QVUIFacade::shared()->closeAllDialogs(false);
    open(7, true);
    EXPECT_FLOAT_EQ(nameY * 0.6f, image->getPositionY());
}

// The base centre's capacities show 40 points below the last statistics bar.
TEST_F(QVBuildingInfoDlgTest, TheBaseCentreShowsItsCapacities) {
    open(1, true);
    EXPECT_EQ("bdg_uranium_usage 5000 5000 200", text("lblDescAdd"));
    platform::Node* extra = dialog()->memberNamed("lblDescAdd");
    EXPECT_FLOAT_EQ(450 - 37 * 2 - 40, extra->getPositionY()) << "power and hit points above it";
    QVUIFacade::shared()->closeAllDialogs(false);
    open(7, true);
    EXPECT_FALSE(shown("lblDescAdd"));
}
