/*
 * Follows purchases from the pack table to the credited player. The table tests feed login answers
 * to the shared recharge object and read packs, prices and currency back; further tests cover the
 * conversion to cents and the choice of payment channel. The order tests place an order, let the
 * loopback server mark it paid, and step the clock a second so that the check fetches the result.
 * The objects are process-wide, so a test sets the credits and currency it depends on first.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVRechargeProcFixture.h"

using namespace Quarvel;

namespace {

TEST(QVRechargeProcTable, ReadsPacksAndCurrencyAndKeepsKnownPrices) {
    QVRechargeProc* proc = QVRechargeProc::shared();
    setupPacks(R"({"recharge":{"Currency":"USD","CurrencySymbol":"$",)"
               R"("pack1":{"p":0.99,"c":100,"a":10,"o":1},"pack2":{"p":4.99,"c":550,"a":50,"o":2}}})");
    EXPECT_EQ("USD", QVGlobals::shared()->currency);
    EXPECT_EQ("$", QVGlobals::shared()->priceCurrency);
    // A pack is found by its product id or by its place, the answer's "o": place 2 is pack2 here.
    // When the second login moves pack1 to place 3, place 1 is left without a pack and answers an
    // empty id.
    EXPECT_EQ("pack2", proc->getProductId(2));
    EXPECT_EQ(550, proc->getCredits(2));
    EXPECT_EQ(50, proc->getCreditsAdd("pack2"));
    EXPECT_FLOAT_EQ(0.99f, proc->getMoney("pack1"));

    // A second login: new credits, bonus and place for a known pack, its price stays.
    setupPacks(R"({"recharge":{"pack1":{"p":9.99,"c":120,"a":20,"o":3}}})");
    EXPECT_EQ("RMB", QVGlobals::shared()->currency);
    EXPECT_FLOAT_EQ(0.99f, proc->getMoney("pack1"));
    EXPECT_EQ(120, proc->getCredits("pack1"));
    EXPECT_EQ(20, proc->getCreditsAdd(3));
    EXPECT_EQ("", proc->getProductId(1));

    // "recharge" that is not an object, or none: the table stays, the currency is "RMB".
    for (const char* answer : {R"({"recharge":[1,2]})", R"({"recharge":"pack9"})", "{}"}) {
        // Set to another value before each answer, so that the "RMB" read afterwards must have
        // been written by that very setup.
        QVGlobals::shared()->currency = "USD";
        setupPacks(answer);
        EXPECT_EQ("RMB", QVGlobals::shared()->currency) << answer;
        EXPECT_EQ(2u, proc->getPacks().size()) << answer;
    }

    // The store's local price: set for a known pack, appended for an unknown one.
    proc->setMoney("pack2", 3.5f);
    EXPECT_FLOAT_EQ(3.5f, proc->getMoney(2));
    proc->setMoney("pack9", 1.25f);
    ASSERT_EQ(3u, proc->getPacks().size());
    EXPECT_EQ("pack9", proc->getPacks().back().productId);
    EXPECT_EQ(0, proc->getPacks().back().credits);
    EXPECT_EQ(0, proc->getPacks().back().order);
    std::vector<std::string> ids;
    EXPECT_TRUE(proc->getProductIdList(ids));
    ASSERT_EQ(3u, ids.size());
    EXPECT_EQ("pack9", ids[2]);
}

// The single-precision product 4.99 x 100 is 498.99997: the charge is the nearest cent.
TEST(QVRechargeProcTable, MakersChannelTakesThePriceToTheNearestCent) {
    struct Case {
        float price;
        int cents;
    };
    // 1.005f is stored slightly below 1.005, so its exact hundredfold lies just under 100.5 and
    // the nearest cent is 100. A product rounded to single precision would be 100.5 itself.
    for (const Case& c : {Case{4.99f, 499}, Case{9.99f, 999}, Case{0.99f, 99}, Case{19.99f, 1999},
                          Case{0.0f, 0}, Case{1.005f, 100}, Case{99.99f, 9999}}) {
        EXPECT_EQ(c.cents, QVNuvaroChannel::toCents(c.price)) << c.price;
    }
}

// Below the model (no store channel installed) the maker's channel serves alone.
TEST(QVPlatformTest, WithoutTheStoresChannelTheMakersServes) {
    QVPlatform::installStoreChannel(nullptr);
    QVPlatform* payments = QVPlatform::shared();
    payments->init();
    ASSERT_NE(nullptr, payments->getChannel());
    EXPECT_STREQ("QVNuvaroChannel", payments->getChannel()->getClassName());
    EXPECT_TRUE(payments->isLogined());
    // Asking for a channel that is not installed keeps the current one.
    payments->switchTo("QVGoogleChannel");
    EXPECT_STREQ("QVNuvaroChannel", payments->getChannel()->getClassName());
}

TEST_F(QVRechargeProcTest, PaidOrderIsCreditedAfterOneCheck) {
    purchases.clear();
    QVLoginUser::shared()->setCredits(5, 40);
    order();
    ASSERT_EQ(1u, purchases.size());
    ASSERT_EQ(4u, purchases[0].size());
    EXPECT_EQ("7:" + QVRechargeProc::shared()->getOrderId() + ":3", purchases[0][1]);
    EXPECT_EQ("100", purchases[0][2]);
    EXPECT_EQ("499", purchases[0][3]);
    EXPECT_TRUE(QVGameWorld::shared()->inChannelPay());
    const auto& charges = platform::AnalyticsSdk::shared().charges();
    ASSERT_EQ(1u, charges.size());
    EXPECT_EQ("pack1", charges[0].productId);
    EXPECT_EQ("NuvaroPay", charges[0].paymentType);
    EXPECT_DOUBLE_EQ(100, charges[0].credits);
    EXPECT_TRUE(charges[0].succeeded);

    QVData* requests = serverRequests();
    QVData* genorder = requests->getItem(0)->getItem("fields");
    EXPECT_STREQ("genorder", genorder->getString("act"));
    EXPECT_STREQ("7", genorder->getString("userid"));
    EXPECT_STREQ("100", genorder->getString("credits"));
    EXPECT_STREQ("RMB", genorder->getString("currency"));
    EXPECT_TRUE(requests->getItem(0)->getBoolean("signature_ok"));
    requests->release();

    // The player spends 10 of the bought credits while the payment is checked.
    QVLoginUser::shared()->setCredits(-1, 30);
    ASSERT_TRUE(server_.social("/_order_paid", R"({"orderid":")" + QVRechargeProc::shared()->getOrderId() +
                                                   R"(","charged":40})"));
    // The count of bought credits is 30 at this point and the server knows 40 before the order.
    // Adding the pack to the local count would give 130, and adding it on top of the server's new
    // count would give 240; only taking the server's count gives 140.
    second();
    EXPECT_EQ(1, calls("checkorder"));
    EXPECT_EQ("", QVRechargeProc::shared()->getOrderId());
    // The server's count of bought credits holds: 40 + 100, nothing added twice.
    EXPECT_EQ(140, QVLoginUser::shared()->getChargedCredits());
    EXPECT_EQ(1, QVLoginUser::shared()->getConfigAsInteger("first_pay"));
    // The order id is empty once the order is credited, so further seconds must not send another
    // check.
    for (int i = 0; i < 8; ++i) second();
    EXPECT_EQ(1, calls("checkorder"));
}

TEST_F(QVRechargeProcTest, LocalAdditionOnlyWithoutServerCount) {
    struct Case {
        int chargedBefore;
        const char* label;
        int expected;
    } cases[] = {
        {0, "no bought credits before the order: the answer's fields decide", 0},
        {40, "bought credits before and an answer without them: added here", 140},
    };
    for (const Case& c : cases) {
        QVLoginUser::shared()->setCredits(0, c.chargedBefore);
        order();
        // The order id exists only after order(), and each pass places a new one. With "credits2"
        // false the answer carries no count: 40 bought credits become 40 + 100 = 140 locally,
        // while a count of 0 stays 0.
        ASSERT_TRUE(server_.social("/_order_paid", R"({"orderid":")" + QVRechargeProc::shared()->getOrderId() +
                                                       R"(","credits2":false})"));
        second();
        EXPECT_EQ(c.expected, QVLoginUser::shared()->getChargedCredits()) << c.label;
    }
}

} // namespace
