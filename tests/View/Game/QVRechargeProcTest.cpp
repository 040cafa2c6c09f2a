/*
 * These tests drive the payment code from choosing a channel to crediting the player, against a
 * scripted server and recorded Java calls. The first works on the platform object alone: it picks
 * a channel, starts it once and forwards purchases to it. The others place orders through the
 * recharge object and step the clock a second at a time, counting the order checks that reach the
 * server. Tips and the message box show what the player is told when a payment is refused, fails
 * or stays unconfirmed.
 */
#include <gtest/gtest.h>

#include "View/UI/QVUIManager.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/fixtures/QVRechargeProcFixture.h"

using namespace Quarvel;

namespace {

TEST(QVPlatformTest, SelectsOneChannelAndForwards) {
    QVPlatform* payments = QVPlatform::shared();
    EXPECT_TRUE(payments->isLogined());
    EXPECT_TRUE(payments->isBillingSupport());
    payments->init();
    // The repeated call must add no Java call: the count below is still 1 after both.
    payments->init();
    ASSERT_NE(nullptr, payments->getChannel());
    EXPECT_STREQ("QVGoogleChannel", payments->getChannel()->getClassName());
    EXPECT_EQ(1u, platform::JavaBridge::shared().callsOf("invoke").size());
    EXPECT_FALSE(payments->isLogined());   // until Java reports the sign-in

    // The flag has to be set before setup(), which reads it to replace the channel already chosen
    // by init().
    QVABTest::shared()->nuvaroPay = true;
    payments->setup();
    EXPECT_STREQ("QVNuvaroChannel", payments->getChannel()->getClassName());
    EXPECT_TRUE(payments->isLogined());
    payments->setup();   // selected already: no second start
    EXPECT_EQ(2u, platform::JavaBridge::shared().callsOf("invoke").size());

    // An empty first argument ends in a tip, and the world must not be left marked as being in a
    // channel payment.
    payments->buy("", "pack1");
    ASSERT_FALSE(QVUIManager::shared()->getShownTips().empty());
    EXPECT_EQ("unknown error!", QVUIManager::shared()->getShownTips().back().first);
    EXPECT_FALSE(QVGameWorld::shared()->inChannelPay());
}

TEST_F(QVRechargeProcTest, UnpaidOrderIsCheckedFourTimesFiveSecondsApartThenConfirmed) {
    order();
    std::vector<int> sentAt;
    // The loop is long enough to expose a fifth check: with the first in second 1, the others fall
    // in 6, 11 and 16, and a fifth would come in 21.
    for (int s = 1; s <= 25; ++s) {
        const int before = calls("checkorder");
        second();
        if (calls("checkorder") > before) sentAt.push_back(s);
    }
    ASSERT_EQ(4u, sentAt.size());
    for (size_t i = 1; i < sentAt.size(); ++i) EXPECT_EQ(5, sentAt[i] - sentAt[i - 1]) << i;
    QVMsgDlg* box = QVMsgDlg::shared();
    ASSERT_EQ(1u, box->getOpenCount());
    EXPECT_EQ("Payment", box->getTitle());
    EXPECT_EQ("Not confirmed yet", box->getText());
    EXPECT_EQ("Give up", box->getButtonText(1));
    EXPECT_EQ("Check again", box->getButtonText(2));
    EXPECT_TRUE(box->getShowClose());
    EXPECT_FALSE(box->getCloseAfterClick());

    // "Check again" once the server has the payment: one more check, then credited.
    ASSERT_TRUE(server_.social("/_order_paid", R"({"orderid":")" + QVRechargeProc::shared()->getOrderId() + R"("})"));
    box->onBtn2(nullptr, 0);
    second();
    EXPECT_EQ(5, calls("checkorder"));
    EXPECT_EQ(100, QVLoginUser::shared()->getChargedCredits());
    box->onBtn1(nullptr, 0);   // giving up only logs
}

TEST_F(QVRechargeProcTest, RefusalsFailuresAndCancelledPayments) {
    // A refused order: its text as a tip, no payment screen.
    purchases.clear();
    // The two answers serve the two purchases in turn: one carries an error text, the other an
    // empty order id, which gets the general error tip.
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"store_genorder","fields":{"error":"Store closed"}},)"
                               R"({"match":"store_genorder","fields":{"orderid":""}}]})"));
    QVRechargeProc::shared()->creditsBuy("pack1");
    second();
    EXPECT_EQ("Store closed", QVUIManager::shared()->getShownTips().back().first);
    QVRechargeProc::shared()->creditsBuy("pack1");
    second();
    EXPECT_EQ("unknown error!", QVUIManager::shared()->getShownTips().back().first);
    EXPECT_TRUE(purchases.empty());

    // A cancelled payment sends no check.
    payWith("CANCEL");
    order();
    for (int i = 0; i < 3; ++i) second();
    EXPECT_EQ(0, calls("checkorder"));

    // A check without an answer: "request_failed", and no repeat follows.
    payWith("SUCCESS");
    ASSERT_TRUE(server_.script(R"({"answers":[{"match":"store_checkorder","status":500}]})"));
    order();
    second();
    EXPECT_EQ("Request failed", QVUIManager::shared()->getShownTips().back().first);
    // Two tips come from the refused orders and one from the failed check, so the cancelled
    // payment added none.
    EXPECT_EQ(3u, QVUIManager::shared()->getShownTips().size());
    // Eight seconds outlast the five-second gap between checks, so a repeat would show up here.
    for (int i = 0; i < 8; ++i) second();
    EXPECT_EQ(1, calls("checkorder"));
}

} // namespace
