/*
 * Checks the world map's HUD: the price of a refresh, the stock of free refreshes with its
 * countdown, and the refresh and back buttons. The price depends on how many refreshes were made,
 * while the stock fills up by one each time a 7200 second countdown ends. The HUD takes its
 * numbers from QVPreloadedData and the credits from QVLoginUser, both shared, so each test fills
 * them before it shows the HUD or asks for a refresh.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVLoginUser.h"
#include "Game/QVPreloadedData.h"
#include "Platform/Core/Clock.h"
#include "View/Dlg/QVMsgDlg.h"
#include "View/UI/QVUIManager.h"
#include "View/UI/QVMenuBtn.h"
#include "View/UI/QVWorldMapUI.h"
#include "tests/support/UIWorld.h"

using namespace Quarvel;

namespace {

class QVWorldMapUITest : public testsupport::UITest {
protected:
    // The preload record goes in before the HUD is created. The HUD is hidden first, so that
    // setUIVisible(true) starts from a hidden one, and the texts are read after that.
    QVWorldMapUI* showHud(const std::string& preloaded) {
        QVData* record = QVJson::decode(preloaded);
        QVPreloadedData::shared()->setup(record);
        record->release();
        QVWorldMapUI* hud = QVWorldMapUI::create();
        scene_->addChild(hud);
        hud->setVisible(false);
        hud->setUIVisible(true);
        return hud;
    }
};

TEST_F(QVWorldMapUITest, RefreshCostDoublesAndStaysWithinAnInt) {
    // The price is 5 doubled n times: n = 3 gives 40 and n = 28 gives 1342177280. At 29 it would
    // be 2684354560, beyond an int, so it stays at INT_MAX; a negative n costs 0.
    const struct {
        int n;
        int cost;
    } cases[] = {{0, 5}, {1, 10}, {3, 40}, {28, 1342177280}, {29, INT_MAX}, {5000, INT_MAX}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.cost, QVWorldMapUI::refreshCost(c.n)) << c.n;
    EXPECT_EQ("02:00:00", QVWorldMapUI::secondsToTime(7200));
    EXPECT_EQ("00:00:59", QVWorldMapUI::secondsToTime(59));
}

TEST_F(QVWorldMapUITest, FreeStockAndCountdownShow) {
    const int now = static_cast<int>(platform::Clock::epochSeconds());
    // A stock of 8 or more is full and shows dashes in place of a countdown, and the shown stock
    // stops at 99. With 2 left and the last time an hour ago, 7200 - 3600 leaves 01:00:00.
    const struct {
        int free;
        const char* top;
        const char* number;
    } cases[] = {{8, "8", "--:--:--"}, {150, "99", "--:--:--"}, {2, "2", "01:00:00"}};
    for (const auto& c : cases) {
        QVWorldMapUI* hud = showHud(R"({"refresh_num": 3, "refresh_free": {"free_num": )" + std::to_string(c.free) +
                                    R"(, "time": )" + std::to_string(now - 3600) + "}}");
        // 5 doubled three times for refresh_num 3; the free stock does not lower it.
        EXPECT_EQ(40, hud->getCost());
        EXPECT_EQ(c.top, hud->getTopText()) << c.free;
        EXPECT_EQ(c.number, hud->getNumberText()) << c.free;
        hud->removeFromParent();
    }
}

TEST_F(QVWorldMapUITest, CountdownEndingAddsAFreeRefresh) {
    QVWorldMapUI* hud = showHud(R"({"refresh_num": 0})");
    // A tick that finds the countdown at 0 adds one refresh and starts again at 7200. A tick that
    // brings it from 1 to 0 adds nothing yet. The last row fills the stock to 8, and the text
    // check after the loop relies on that.
    const struct {
        int countdown, free;
        int nextCountdown, nextFree;
    } cases[] = {{0, 3, 7200, 4}, {1, 3, 0, 3}, {0, 7, 7200, 8}};
    for (const auto& c : cases) {
        hud->setCountdown(c.countdown);
        hud->setFreeCount(c.free);
        hud->tick(1);
        EXPECT_EQ(c.nextCountdown, hud->getCountdown()) << c.countdown;
        EXPECT_EQ(c.nextFree, hud->getFreeCount()) << c.countdown;
    }
    EXPECT_EQ("--:--:--", hud->getNumberText()) << "the stock is full";
}

TEST_F(QVWorldMapUITest, TooFewCreditsOfferCreditsEvenWithFreeStock) {
    // 3 credits are short of the price of 5, although two free refreshes are in stock.
    QVLoginUser::shared()->setCredits(3, 0);
    QVWorldMapUI* hud = showHud(R"({"refresh_num": 0, "refresh_free": {"free_num": 2, "time": 0}})");
    // The dialog is shared, so the test compares with the count before instead of expecting a
    // fixed number.
    const unsigned before = QVMsgDlg::shared()->getOpenCount();
    hud->refresh(true);
    EXPECT_EQ(before + 1, QVMsgDlg::shared()->getOpenCount());
    EXPECT_FALSE(hud->isBusy());
}

TEST_F(QVWorldMapUITest, TheMenuButtonsRefreshAndCloseTheMap) {
    // 100 credits cover the price of 5, so the tap gets as far as the request.
    QVLoginUser::shared()->setCredits(100, 0);
    QVWorldMapUI* hud = showHud(R"({"refresh_num": 0})");
    QVUIManager::shared()->setWorldMapUI(hud);
    ASSERT_NE(nullptr, hud->getRefreshButton());
    EXPECT_EQ(platform::Size(100, 100), hud->getRefreshButton()->getBtnSize());
    EXPECT_EQ(platform::Vec2(5, 5), hud->getRefreshButton()->getPosition());
    EXPECT_EQ("5", hud->getBottomText());
    tap(centreOf(hud->getRefreshButton()));
    EXPECT_TRUE(hud->isBusy()) << "the refresh was asked for";

    // The map is closed without waiting for an answer to the refresh just asked for.
    tap(centreOf(hud->getBackButton()));
    EXPECT_FALSE(hud->isVisible());
}

} // namespace
