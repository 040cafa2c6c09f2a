#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDelayCall.h"
#include "Foundation/QVGlobals.h"
#include "Foundation/QVJson.h"
#include "Foundation/QVLanguage.h"
#include "Game/QVABTest.h"
#include "Game/QVGameWorld.h"
#include "Game/QVLoginUser.h"
#include "Game/QVNuvaroChannel.h"
#include "Game/QVPlatform.h"
#include "Game/QVRechargeProc.h"
#include "View/UI/QVUIManager.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Android/NativeEntryPoints.h"
#include "Platform/Core/Clock.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "View/Core/QVUIFacade.h"
#include "View/Dlg/QVMsgDlg.h"
#include "support/GatewayWorld.h"
#include "support/LanguageFile.h"

using namespace Quarvel;

namespace {

const char* const kLanguage =
    "\"type\",\"bundle\",\"key\",\"en\",\"zh-CN\"\n"
    "\"string\",\"game\",\"request_failed\",\"Request failed\",\"\"\n"
    "\"string\",\"store\",\"recharge_title\",\"Payment\",\"\"\n"
    "\"string\",\"store\",\"recharge_body\",\"Not confirmed yet\",\"\"\n"
    "\"string\",\"store\",\"recharge_error\",\"Give up\",\"\"\n"
    "\"string\",\"store\",\"recharge_success\",\"Check again\",\"\"\n";

QVData* decode(const char* json) { return QVJson::decode(json); }

// The table of packs from a user-check answer.
void setupPacks(const char* json) {
    QVData* answer = decode(json);
    QVRechargeProc::shared()->setup(answer);
    if (answer) answer->release();
}

TEST(QVPlatformTest, SelectsOneChannelAndForwards) {
    QVPlatform* payments = QVPlatform::shared();
    EXPECT_TRUE(payments->isLogined());
    EXPECT_TRUE(payments->isBillingSupport());
    payments->init();
    payments->init();
    ASSERT_NE(nullptr, payments->getChannel());
    EXPECT_STREQ("QVGoogleChannel", payments->getChannel()->getClassName());
    EXPECT_EQ(1u, platform::JavaBridge::shared().callsOf("invoke").size());
    EXPECT_FALSE(payments->isLogined());   // until Java reports the sign-in

    QVABTest::shared()->nuvaroPay = true;
    payments->setup();
    EXPECT_STREQ("QVNuvaroChannel", payments->getChannel()->getClassName());
    EXPECT_TRUE(payments->isLogined());
    payments->setup();   // selected already: no second start
    EXPECT_EQ(2u, platform::JavaBridge::shared().callsOf("invoke").size());

    payments->buy("", "pack1");
    ASSERT_FALSE(QVUIManager::shared()->getShownTips().empty());
    EXPECT_EQ("unknown error!", QVUIManager::shared()->getShownTips().back().first);
    EXPECT_FALSE(QVGameWorld::shared()->inChannelPay());
}

// A player (user 7) buying packs through the maker's channel, whose payment screen is
// the Java bridge's fake answering action 105.
class QVRechargeProcTest : public testsupport::GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        useLanguage(kLanguage);
        signInPlayer7();
        QVLoginUser::shared()->setServerId(3);
        QVPlatform::shared()->switchTo("QVNuvaroChannel");
        setupPacks(R"({"recharge":{"pack1":{"p":4.99,"c":100,"a":0,"o":1}}})");
        payWith("SUCCESS");
    }
    void TearDown() override {
        QVGateway::purge();
        QVRechargeProc::purge();
        QVDelayCall::purge();
        GatewayTest::TearDown();
    }
    // The fake payment screen answers every purchase with this result.
    void payWith(const std::string& result) {
        platform::JavaBridge::shared().setActionHandler(105, [result](const std::vector<std::string>& texts) {
            purchases.push_back(texts);
            // The payment screen answers once the player is done with it, in a later frame.
            platform::Director::shared().performInMainThread([result] {
                Java_com_nuvarotech_inapp_NuvaroPurchase_onNuvaroStatus("PAY", result.c_str());
            });
        });
    }
    // One second of the game with the delayed calls; waits for any answer.
    void second() {
        platform::Clock::advance(1.0);
        QVDelayCall::shared()->tick(1.0f);
        gateway_->tick();
        ASSERT_TRUE(waitForAnswer());
        platform::Director::shared().mainLoop(0.0f);
    }
    // The order: genorder sent and answered (the channel pays at once).
    void order() {
        QVRechargeProc::shared()->creditsBuy("pack1");
        second();
        ASSERT_FALSE(QVRechargeProc::shared()->getOrderId().empty());
    }
    int calls(const std::string& act) {
        QVData* requests = serverRequests();
        int count = 0;
        for (int i = 0; requests && i < requests->count(); ++i) {
            if (act == requests->getItem(i)->getItem("fields")->getString("act")) ++count;
        }
        if (requests) requests->release();
        return count;
    }
    static std::vector<std::vector<std::string>> purchases;
};

std::vector<std::vector<std::string>> QVRechargeProcTest::purchases;

TEST_F(QVRechargeProcTest, UnpaidOrderIsCheckedFourTimesFiveSecondsApartThenConfirmed) {
    order();
    std::vector<int> sentAt;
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
    EXPECT_EQ(3u, QVUIManager::shared()->getShownTips().size());
    for (int i = 0; i < 8; ++i) second();
    EXPECT_EQ(1, calls("checkorder"));
}

} // namespace
