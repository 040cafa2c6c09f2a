/*
 * Checks the Google channel: its support flags, the sign-in and the way of a purchase. Events come
 * in through status() as a name and a text, as the platform side would report them. A purchase is
 * kept as pending while its receipt is with the server; a confirmed one credits the player and is
 * consumed through bridge action 106, a refused one stays pending. The purchase tests need a
 * signed-in player in the game scene, so enterTheGame() comes first there.
 */
#include "Model/QVGoogleChannel.h"

#include "View/UI/QVGameScene.h"
#include "View/UI/v2/dlg/account/QVAccountInfoDlg.h"
#include "support/fixtures/QVGoogleChannelFixture.h"

namespace Quarvel {
namespace {

class QVGoogleChannelTest : public QVGoogleChannelFixture {
protected:
    // A player the server knows, signed in, in the game scene.
    void enterTheGame() {
        ASSERT_TRUE(server_.script(R"({"answers":[]})"));
        // The server has to know the player before a receipt can be credited. Its answer supplies
        // the user id and the session set below.
        ASSERT_EQ(1, send("user", "check", R"({"puid":"device-1","cvh":""})"));
        ASSERT_TRUE(tickAndAnswer());
        QVData* check = recorder_->last();
        ASSERT_NE(nullptr, check);
        QVLoginUser* user = QVLoginUser::shared();
        user->setUserId(check->getInteger("uid"));
        user->setSession(check->getString("s"));
        user->setServerId(1);
        platform::Director::shared().runWithScene(QVGameScene::create());
        // One turn of the main loop puts the new scene on display, which the last check relies on.
        platform::Director::shared().mainLoop(0);
        ASSERT_TRUE(QVGameScene::inDisplay());
    }
};

TEST_F(QVGoogleChannelTest, SupportFlagsAndTheSignIn) {
    status("PURCHASE_DISABLED", "");
    status("PURCHASE_SUB_DISABLED", "");
    EXPECT_FALSE(channel_->isBillingSupport());
    EXPECT_FALSE(channel_->isSubscriptionSupport());
    // Has to run while billing is still reported as off, because init() picks the channel by that
    // flag.
    QVPlatform::shared()->init();
    EXPECT_STREQ("QVNuvaroChannel", QVPlatform::shared()->getChannel()->getClassName())
        << "without Google billing the maker's channel";
    status("PURCHASE_ENABLED", "");
    status("PURCHASE_SUB_ENABLED", "");
    EXPECT_TRUE(channel_->isBillingSupport());
    EXPECT_TRUE(channel_->isSubscriptionSupport());
    status("SOMETHING_ELSE", "x");   // ignored

    channel_->init();
    EXPECT_FALSE(channel_->isLogined());
    status("LOGIN", "Success:???");
    EXPECT_TRUE(channel_->isLogined());
    EXPECT_EQ("", channel_->getGooglePlusId());
    EXPECT_EQ(0u, QVAccountInfoDlg::shared()->getGooglePlusLoginCount());
    status("LOGIN", "Success:g-12345");
    EXPECT_EQ("g-12345", channel_->getGooglePlusId());
    EXPECT_EQ(1u, QVAccountInfoDlg::shared()->getGooglePlusLoginCount());
    status("LOGIN", "Failed");
    EXPECT_TRUE(channel_->isLogined());
    // The failure clears the id that "g-12345" had set.
    EXPECT_EQ("", channel_->getGooglePlusId());
}

TEST_F(QVGoogleChannelTest, AConfirmedReceiptCreditsThePlayerAndConsumes) {
    enterTheGame();
    // Bridge calls and log lines from entering the game are dropped, so that what is found below
    // comes from the purchase.
    platform::JavaBridge::shared().clearCalls();
    platform::LogBuffer::clear();
    status("PRODUCT_HANDLE", purchasePayload("purchase"));
    // The purchase is already pending before the server has answered, and is released only after
    // the confirmation.
    ASSERT_NE(nullptr, channel_->getPendingPurchase());
    ASSERT_TRUE(tickAndAnswer());

    EXPECT_EQ(500, QVLoginUser::shared()->getChargedCredits());
    EXPECT_EQ(1, QVLoginUser::shared()->getConfigAsInteger("first_pay"));
    const std::string info = R"({"productId":")" + std::string(kPackId) + R"(","purchaseToken":"token-secret"})";
    // Exactly one consumption is expected, with the purchase data and the signature passed on
    // unchanged. The last argument is "true" here and "false" when a consumption is reported.
    EXPECT_EQ(actions(106), (std::vector<std::vector<std::string>>{{"inapp", info, "sig-secret", "true"}}));
    EXPECT_EQ(nullptr, channel_->getPendingPurchase());
    // The receipt went to its own page, unsigned, with the payload as received.
    QVData* seen = serverRequests();
    // The receipt is the last request the server saw; the check made on entering the game lies
    // before it.
    QVData* receipt = seen->getItem(seen->count() - 1);
    EXPECT_EQ("/payment/pay_callback_google_v3.php", std::string(receipt->getString("path")));
    EXPECT_EQ(purchasePayload("purchase"), receipt->getItem("fields")->getString("receipt"));
    EXPECT_EQ("1", std::string(receipt->getItem("fields")->getString("sid")));
    seen->release();
    // The token and the signature stay out of the log.
    EXPECT_TRUE(platform::LogBuffer::contains("PRODUCT_HANDLE: tag=purchase"));
    EXPECT_TRUE(platform::LogBuffer::contains("pay_callback_google_v3.php, purchase"));
    EXPECT_FALSE(platform::LogBuffer::contains("token-secret"));
    EXPECT_FALSE(platform::LogBuffer::contains("sig-secret"));
}

TEST_F(QVGoogleChannelTest, ARefusedReceiptStaysPendingAndAConsumptionIsReported) {
    enterTheGame();
    platform::JavaBridge::shared().clearCalls();
    // The server does not know this product, so it refuses the receipt: no credits, no
    // consumption, and the purchase is kept.
    status("PRODUCT_HANDLE", purchasePayload("purchase", "com.nuvaro.unknown"));
    ASSERT_TRUE(tickAndAnswer());
    EXPECT_EQ(0, QVLoginUser::shared()->getChargedCredits());
    EXPECT_NE(nullptr, channel_->getPendingPurchase());
    EXPECT_TRUE(actions(106).empty()) << "nothing consumed";

    // The same event with the tag "consume" settles the pending purchase on the device, and no
    // receipt is queued for it.
    status("PRODUCT_HANDLE", purchasePayload("consume"));
    EXPECT_EQ(nullptr, channel_->getPendingPurchase());
    ASSERT_EQ(1u, actions(106).size());
    EXPECT_EQ("false", actions(106)[0][3]);
    EXPECT_EQ(0u, gateway_->getQueueSize()) << "a consumption asks no server";
}

} // namespace
} // namespace Quarvel
