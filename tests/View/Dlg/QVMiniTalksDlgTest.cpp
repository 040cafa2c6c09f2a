#include "View/Dlg/QVMiniTalksDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVCommUtil.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVStorage.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVDozerBusyDlg.h"
#include "View/Dlg/QVGetResourceDlg.h"
#include "View/Dlg/QVGetResourceDlgSmall.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/battle/QVVisitorUI.h"
#include "support/DialogHarness.h"

using namespace Quarvel;

namespace {

// The command that waits: it notes each time it goes on, with what the store paid.
class Waiting : public platform::Ref {
public:
    void resume(void*) { ++resumed; }
    void go() { ++resumed; }
    void bought(int price, void*) {
        ++resumed;
        paid = price;
    }
    int resumed = 0;
    int paid = -1;
};

// A metal store (type 3) at level 2 upgrading for SECONDS, on the builder: its upgrade
// step takes 3600 s, so each 120 s left cost one credit.
std::string upgradingStore(int seconds) {
    return R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10},
               {"id": 7, "t": 3, "l": 2, "x": 20, "y": 10, "cU": )" +
           std::to_string(seconds) + "}]";
}

class QVMiniTalksDlgTest : public testsupport::DialogHarness {
protected:
    void SetUp() override {
        DialogHarness::SetUp();
        waiting_ = new Waiting();
        setLocalTime(kNoon);
    }
    void TearDown() override {
        QVUIFacade::shared()->closeAllDialogs(false);
        waiting_->release();
        DialogHarness::TearDown();
    }
    // Offers uranium, metal and oil the player lacks; the store fills the purchase.
    QVGetResourceDlg* offer(int metal, int oil, int uranium, platform::Ref* target = nullptr) {
        QVData* missing = QVJson::decode("{\"r1\": " + std::to_string(metal) + ", \"r2\": " + std::to_string(oil) +
                                         ", \"r3\": " + std::to_string(uranium) + "}");
        QVData* purchase = new QVData(QVData::DATA_TYPE_OBJECT);
        QVGetResourceDlg* dialog = QVGetResourceDlg::getResource(
            missing, purchase, target ? target : waiting_, static_cast<QVGetResourceDlg::Handler>(&Waiting::bought));
        missing->release();
        purchase->release();
        dialog->openDialog(true);
        return dialog;
    }
    void busyBuilder(int seconds) {
        loadBuildings(upgradingStore(seconds));
        ASSERT_NE(nullptr, QVDozerBusyDlg::share()->getBusyBuilding());
    }
    void showDozerBusy() {
        QVUIFacade::shared()->showDozerBusy(waiting_, static_cast<QVUIFacade::OpaqueHandler>(&Waiting::resume));
    }

    // 2026-03-10 12:00 local time, and the next day.
    static constexpr int64_t kNoon = 1773144000;
    Waiting* waiting_ = nullptr;
};

} // namespace

// The missing amounts are listed uranium first, each priced on its own: 1,200 oil for 3
// credits and 300 uranium for 28.
TEST_F(QVMiniTalksDlgTest, MissingResourcesAreListedAndPriced) {
    offer(0, 1200, 300);
    EXPECT_EQ("buy_resources_title", text("lblTitle"));
    EXPECT_EQ("buy_resources_des 300r3_label;1,200r2_label", text("lblDesc"));
    EXPECT_EQ("31", text("lblCredits"));
    EXPECT_TRUE(shown("nodeNoshow"));
    EXPECT_FALSE(shown("imgNoshow")) << "the toggle starts unticked";
    EXPECT_EQ("do_not_show", text("lblNoshow"));
}

// Ticked and paid: the resources are bought with "BRBUY", today's stamp is stored, the
// waiting command goes on with the price and every dialog closes.
TEST_F(QVMiniTalksDlgTest, TickedAndPaidStoresTodaysStamp) {
    stocks(0, 100, 0);
    offer(0, 1200, 300);
    ASSERT_TRUE(tap("btnNoshow"));
    EXPECT_TRUE(shown("imgNoshow"));
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(std::to_string(QVCommUtil::getTimeByArea()), QVStorage::shared()->getValue("press_time"));
    EXPECT_EQ(1, waiting_->resumed);
    EXPECT_EQ(31, waiting_->paid);
    EXPECT_EQ(1300, QVGameWorld::shared()->getResource(1));
    EXPECT_EQ(300, QVGameWorld::shared()->getResource(2));
    EXPECT_EQ(469, QVLoginUser::shared()->getCredits());
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(std::vector<std::string>({"store/purchase2 BRBUY 31"}), savedPurchases());
}

// With the stamp of today an offer of at most 1000 credits pays at once; one of 1001
// shows without its toggle and waits; on the next local date every offer waits again.
TEST_F(QVMiniTalksDlgTest, TheStampOfTodaySkipsSmallOffers) {
    credits(5000);
    QVUIFacade::setPressTime();
    struct Case {
        const char* label;
        int seconds;
        int64_t day;
        bool paysAtOnce;
        bool toggle;
    };
    const Case cases[] = {
        {"1000 credits today", 120000, 0, true, true},
        {"1001 credits today", 120001, 0, false, false},
        {"1000 credits the next day", 120000, 86400, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setLocalTime(kNoon + c.day);
        busyBuilder(c.seconds);
        const int before = waiting_->resumed;
        showDozerBusy();
        EXPECT_EQ(c.paysAtOnce, topDialog() == nullptr);
        EXPECT_EQ(c.paysAtOnce ? before + 1 : before, waiting_->resumed);
        if (!c.paysAtOnce) {
            EXPECT_EQ(c.toggle, shown("nodeNoshow"));
            EXPECT_EQ(c.seconds == 120000 ? "1000" : "1001", text("lblCredits"));
        }
        QVUIFacade::shared()->closeAllDialogs(false);
        QVEntityManager::shared()->clear();
    }
}

// The same boundary for the missing resources: with today's stamp, resources worth at
// most 1000 credits are bought at once, with the price paid handed on; 1001 waits for the
// player without its toggle.
TEST_F(QVMiniTalksDlgTest, TheStampOfTodaySkipsSmallResourceOffers) {
    // The fewest uranium worth the credits, as the store prices it.
    auto uraniumWorth = [](uint32_t price) {
        for (int amount = 1; amount < 10000000; ++amount) {
            if (QVGlobals::resourceToCreditsByType(amount, 3) == price) return amount;
        }
        return -1;
    };
    struct Case {
        uint32_t price;
        bool paysAtOnce;
    };
    for (const Case c : {Case{1000, true}, Case{1001, false}}) {
        SCOPED_TRACE(c.price);
        credits(5000);
        stocks(0, 0, 0);
        QVUIFacade::setPressTime();
        const int uranium = uraniumWorth(c.price);
        ASSERT_GT(uranium, 0);
        QVData* cost = QVJson::decode("{\"r3\": " + std::to_string(uranium) + "}");
        const int before = waiting_->resumed;
        EXPECT_TRUE(QVUIFacade::shared()->showGetResources(
            cost, nullptr, waiting_, static_cast<QVUIFacade::ResourceHandler>(&Waiting::bought)));
        cost->release();
        EXPECT_EQ(c.paysAtOnce, topDialog() == nullptr);
        if (c.paysAtOnce) {
            EXPECT_EQ(before + 1, waiting_->resumed);
            EXPECT_EQ(static_cast<int>(c.price), waiting_->paid);
            EXPECT_EQ(static_cast<int>(5000 - c.price), QVLoginUser::shared()->getCredits());
        } else {
            EXPECT_EQ(before, waiting_->resumed);
            EXPECT_FALSE(shown("nodeNoshow")) << "no toggle above 1000 credits";
            EXPECT_EQ("1001", text("lblCredits"));
        }
        QVUIFacade::shared()->closeAllDialogs(false);
    }
}

// Too few credits: the get-credits box opens over the offer, which stays for later.
TEST_F(QVMiniTalksDlgTest, TooFewCreditsOpenTheGetCreditsBox) {
    credits(30);
    offer(0, 1200, 300);
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(QVMsgDlg::shared(), topDialog());
    EXPECT_EQ("no_credits_to_pay credits_label", text("lblDesc"));
    EXPECT_EQ(2u, dialogCount()) << "the offer waits beneath";
    EXPECT_EQ(0, waiting_->resumed);
    EXPECT_EQ(30, QVLoginUser::shared()->getCredits());
}

// A new building that waits to be placed is given up when the player cannot pay: the
// offer forgets it and goes, and the get-credits box takes its place.
TEST_F(QVMiniTalksDlgTest, AnUnplacedBuildingIsGivenUpAndTheOfferGoes) {
    credits(30);
    loadBuildings(R"([{"id": 1, "t": 14, "l": 2, "x": 10, "y": 10}, {"id": 9, "t": 1, "l": 1, "x": 20, "y": 10}])");
    QVBuilding* fresh = building(9);
    ASSERT_NE(nullptr, fresh);
    fresh->setPlaced(false);
    QVGetResourceDlg* dialog = offer(0, 1200, 300, fresh);
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(nullptr, dialog->getTarget());
    EXPECT_EQ(nullptr, dialog->getHandler());
    EXPECT_EQ(QVMsgDlg::shared(), topDialog());
    EXPECT_EQ(1u, dialogCount()) << "the offer closed";
    QVEntityManager::shared()->tickFast(0);
    EXPECT_EQ(nullptr, building(9)) << "given up";
}

// The builder's job: its action, name and time left, priced by the builder's finish;
// paying buys "SP4" "op" "d", ends the upgrade and lets the waiting command go on.
TEST_F(QVMiniTalksDlgTest, TheBusyBuilderIsFreedForItsPrice) {
    busyBuilder(1800);
    showDozerBusy();
    ASSERT_NE(nullptr, top<QVDozerBusyDlg>());
    EXPECT_EQ("dozer_busy_title", text("lblTitle"));
    EXPECT_EQ("dozer_busy_des_title btn_upgrade building3_name"
              "dozer_busy_des btn_upgrade building3_name 30global_minutes_short",
              text("lblDesc"));
    EXPECT_EQ("15", text("lblCredits"));
    EXPECT_FALSE(shown("btnDetermine"));
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(1, waiting_->resumed);
    EXPECT_EQ(0, building(7)->getCountdownUpgrade());
    EXPECT_EQ("", QVStorage::shared()->getValue("press_time")) << "the toggle was not ticked";
    EXPECT_EQ(std::vector<std::string>({"store/purchase2 SP4 d 15"}), savedPurchases());
}

// Taps that end outside the centred 640 x 330 talk box close every dialog.
TEST_F(QVMiniTalksDlgTest, OutsideTapsCloseEveryDialog) {
    offer(0, 1200, 300);
    tapAt(platform::Vec2(193, 384));
    EXPECT_NE(nullptr, topDialog());
    tapAt(platform::Vec2(191, 384));
    EXPECT_EQ(nullptr, topDialog());
}

// While another base is viewed, closing a talk box gives the visitor HUD's attack button
// its taps back, by the close button or by a tap outside.
TEST_F(QVMiniTalksDlgTest, ClosingInViewModeGivesBackTheAttackButton) {
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_VIEW);
    QVVisitorUI* visitor = QVVisitorUI::shared();
    scene_->addChild(visitor);
    platform::Node* attack = visitor->member("nodeAttackBtn");
    ASSERT_NE(nullptr, attack);
    auto registered = [&] {
        const auto& nodes = visitor->getTouchNodes();
        return std::find(nodes.begin(), nodes.end(), attack) != nodes.end();
    };
    for (bool byClose : {true, false}) {
        SCOPED_TRACE(byClose ? "close button" : "outside tap");
        visitor->removeTouchEventListener(attack);
        ASSERT_FALSE(registered());
        offer(0, 1200, 300);
        if (byClose) {
            ASSERT_TRUE(tap("btnDlgClose"));
        } else {
            tapAt(platform::Vec2(5, 5));
        }
        EXPECT_EQ(nullptr, topDialog());
        EXPECT_TRUE(registered());
    }
    visitor->removeFromParent();
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_BUILD);
}

// The short offer shows the caller's title, text and price and pays nothing itself: its
// button closes it and hands control back, with too few credits too, and a ticked toggle
// stores today's stamp.
TEST_F(QVMiniTalksDlgTest, TheShortOfferHandsBackToItsCaller) {
    credits(20);
    QVGetResourceDlgSmall* small = QVGetResourceDlgSmall::shared();
    small->setup(25, "Instant", "Finish now", waiting_, static_cast<QVGetResourceDlgSmall::Handler>(&Waiting::go),
                 "ignored");
    ASSERT_EQ(small, topDialog());
    EXPECT_EQ("Instant", text("lblTitle"));
    EXPECT_EQ("Finish now", text("lblDesc"));
    EXPECT_EQ("25", text("lblCredits"));
    EXPECT_EQ(platform::Color3B(255, 153, 0), small->lblCredits->getColor()) << "more than the player holds";
    EXPECT_TRUE(shown("nodeNoshow"));
    EXPECT_FALSE(shown("btnDetermine"));
    ASSERT_TRUE(tap("btnNoshow"));
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(nullptr, topDialog());
    EXPECT_EQ(1, waiting_->resumed);
    EXPECT_EQ(20, QVLoginUser::shared()->getCredits()) << "the caller pays";
    EXPECT_EQ(std::to_string(QVCommUtil::getTimeByArea()), QVStorage::shared()->getValue("press_time"));

    // On a day the player chose not to be asked, the short offer still waits for a tap.
    small->setup(5, "T", "X", waiting_, static_cast<QVGetResourceDlgSmall::Handler>(&Waiting::go));
    EXPECT_EQ(small, topDialog());
    EXPECT_EQ(1, waiting_->resumed);
    EXPECT_EQ(platform::Color3B(255, 255, 255), small->lblCredits->getColor());
}

// A price of 1000 keeps the toggle and 1001 hides it; the next offer replaces the
// caller, and a caller let go by everyone else is still there when the button is tapped.
TEST_F(QVMiniTalksDlgTest, TheShortOfferKeepsItsLastCaller) {
    QVGetResourceDlgSmall* small = QVGetResourceDlgSmall::shared();
    const auto go = static_cast<QVGetResourceDlgSmall::Handler>(&Waiting::go);
    small->setup(1000, "T", "X", waiting_, go);
    EXPECT_TRUE(shown("nodeNoshow"));
    QVUIFacade::shared()->closeAllDialogs(false);
    auto* other = new Waiting();
    small->setup(1001, "T", "X", other, go);
    EXPECT_FALSE(shown("nodeNoshow"));
    EXPECT_EQ(other, small->getTarget());
    other->release();   // now only the offer holds it
    ASSERT_TRUE(tap("btnCredits"));
    EXPECT_EQ(1, other->resumed);
    EXPECT_EQ(0, waiting_->resumed);
}
