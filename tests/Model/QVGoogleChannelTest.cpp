/*
 * Hands the Google channel the status messages that Java sends and watches where they lead.
 * Product details change the recharge prices and the currency, while a purchase becomes a numbered
 * action for Java and a charge for analytics. A purchase reported from another thread has to wait
 * for the main loop.
 */
#include "Model/QVGoogleChannel.h"

#include "support/fixtures/QVGoogleChannelFixture.h"

namespace Quarvel {
namespace {

using QVGoogleChannelTest = QVGoogleChannelFixture;

TEST_F(QVGoogleChannelTest, SkuSetsThePriceAndTheCurrency) {
    QVData* table = QVJson::decode(R"({"recharge":{"pack1":{"p":5,"c":500},"pack2":{"p":2,"c":100}}})");
    QVRechargeProc::shared()->setup(table);
    table->release();
    struct Case {
        const char* payload;
        const char* product;
        float price;
        const char* currency;
    };
    // 990000 micros divided by a million are 0.99. The second row has no currency and the third is
    // no JSON: both leave the table's price of 2 and give USD.
    const Case cases[] = {
        {R"({"type":"inapp","productId":"pack1","price_amount_micros":990000,"price_currency_code":"EUR"})",
         "pack1", 0.99f, "EUR"},
        {R"({"type":"inapp","productId":"pack2","price_amount_micros":1})", "pack2", 2.0f, "USD"},
        {"not json", "pack2", 2.0f, "USD"},
    };
    for (const Case& c : cases) {
        // Switched off in each round, so that the check below sees this message switch it on, even
        // when its payload cannot be read.
        channel_->setBillingSupport(false);
        status("sku", c.payload);
        EXPECT_FLOAT_EQ(c.price, QVRechargeProc::shared()->getMoney(c.product)) << c.payload;
        EXPECT_EQ(c.currency, QVGlobals::shared()->currency) << c.payload;
        EXPECT_TRUE(channel_->isBillingSupport()) << "a product's details mean billing works";
    }
    // The channel still has the code of the first row, although the global currency went back to
    // USD with the later ones.
    EXPECT_EQ("EUR", channel_->getCurrencyCode());
    EXPECT_TRUE(platform::LogBuffer::contains("[addSku]: inapp, pack1, 0.990"));
}

TEST_F(QVGoogleChannelTest, BuyAsksJavaAndReportsTheCharge) {
    QVData* table = QVJson::decode(R"({"recharge":{"pack1":{"p":4.99,"c":500}}})");
    QVRechargeProc::shared()->setup(table);
    table->release();
    QVLoginUser::shared()->setUserId(7);
    QVLoginUser::shared()->setServerId(3);
    channel_->checkOwned();
    EXPECT_EQ(actions(104), (std::vector<std::vector<std::string>>{{"pack1;"}}));
    channel_->buy("order-1", "pack1");
    // The second argument joins user id, order id, product and server id with colons.
    EXPECT_EQ(actions(105), (std::vector<std::vector<std::string>>{{"pack1", "7:order-1:pack1:3"}}));
    ASSERT_EQ(1u, platform::AnalyticsSdk::shared().charges().size());
    const auto& charge = platform::AnalyticsSdk::shared().charges()[0];
    EXPECT_EQ("order-1", charge.orderId);
    EXPECT_NEAR(4.99, charge.price, 1e-4);
    // An order id longer than any buffer travels whole.
    const std::string longOrder(300, '9');
    channel_->buy(longOrder, "pack1");
    EXPECT_EQ("7:" + longOrder + ":pack1:3", actions(105).back()[1]);
}

TEST_F(QVGoogleChannelTest, APayloadOutsideTheGameIsLeftAlone) {
    QVLoginUser::shared()->setUserId(7);
    // From another thread: handed to the main thread, where it waits for the next frame.
    std::thread java([] { status("PRODUCT_HANDLE", purchasePayload("purchase")); });
    // After the join the status call has returned, so an empty pending purchase means the work was
    // put off, not that it is still on its way.
    java.join();
    EXPECT_EQ(nullptr, channel_->getPendingPurchase());
    platform::Director::shared().mainLoop(0);
    EXPECT_EQ(nullptr, channel_->getPendingPurchase()) << "no game scene: not processed";
    EXPECT_EQ(0u, gateway_->getQueueSize());
}

} // namespace
} // namespace Quarvel
