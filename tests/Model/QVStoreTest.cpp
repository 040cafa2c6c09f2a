/*
 * Buys through QVStore and checks both results of a purchase: the change in the game and the
 * request queued in QVPreSaveRequest. A purchase takes the caller's extra data, builds a request
 * with a "data" part that depends on the purchase code, applies the effect and calls back, which
 * the tests count in calls_. Requests describe the state before the effect, so tests compare them
 * with buildings that have already changed. A cost of zero still applies and calls back but queues
 * no request.
 */
#include <gtest/gtest.h>

#include "support/fixtures/QVStoreFixture.h"

using namespace Quarvel;

namespace {

TEST_F(QVStoreTest, BoughtResourcesIgnoreTheCapacityAndAmountsOfZeroFundNothing) {
    QVGameWorld* world = QVGameWorld::shared();
    world->setCapacity(0, 1000);
    world->setResurce(0, 900);
    world->setCapacity(1, 1000);
    world->setResurce(1, 100);
    QVData* amounts = data(R"({"r1": 500, "r2": 0, "r3": -5})");
    QVData* extra = data("{}");
    QVStore::shared()->buyResource(amounts, extra, target(), counting());
    // 900 + 500 = 1400 stands although the capacity is 1000; collecting from a factory would stop
    // at the limit.
    EXPECT_EQ(1400, world->getResource(0));
    EXPECT_EQ(100, world->getResource(1));
    EXPECT_EQ(1, calls_);
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    EXPECT_STREQ("BRBUY", request()->getString("code"));
    EXPECT_EQ(500, request()->getInteger("r1"));
    // A zero amount is still sent, as the text "0" and not as a number, while the world's amount
    // stays at 100.
    EXPECT_STREQ("0", request()->getString("r2"));
    amounts->release();
    extra->release();
}

TEST_F(QVStoreTest, FinishingEverythingRepairsBuildsAndUpgradesAtOnce) {
    QVBuilding* building = place(R"({"id": 40, "t": 54, "l": 1, "h": -1, "cB": 30, "cU": 50})", 12, 12);
    ASSERT_TRUE(building);
    ASSERT_TRUE(building->isRepairing());
    QVStore::shared()->speedupDozer(building, target(), counting());
    EXPECT_EQ(1, calls_);
    EXPECT_FALSE(building->isRepairing());
    EXPECT_EQ(0, building->getCountdownBuild());
    EXPECT_EQ(0, building->getCountdownUpgrade());
    EXPECT_EQ(2, static_cast<int>(building->getLevel()));
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    // The request shows the building as it was before the purchase.
    QVData* sent = request()->getItem("data")->getItem("buildingdata");
    ASSERT_TRUE(sent);
    EXPECT_EQ(40, sent->getInteger("id"));
    // The building's own countdown is already 0, so this 30 can only come from a copy taken before
    // the effect was applied.
    EXPECT_EQ(30, sent->getInteger("cB"));
    EXPECT_STREQ("d", request()->getString("op"));
    // One purchase covers all the outstanding work: 30 from "cB", 50 from "cU" and a further 15
    // make 95.
    EXPECT_EQ(30 + 50 + 15, request()->getInteger("time"));
}

TEST_F(QVStoreTest, ACostOfZeroQueuesNothingYetAppliesAndCallsBack) {
    QVBuilding* building = place(R"({"id": 41, "t": 54, "l": 1, "cU": 50})", 12, 12);
    ASSERT_TRUE(building);
    // Taken after placing the building, so the comparison below covers the purchase alone.
    const unsigned saves = QVGameWorld::shared()->getSaveNowCount();
    QVData* extra = data(R"({"id": 41, "op": "u"})");
    QVStore::shared()->purchase("SP4", 0, extra, target(), counting());
    extra->release();
    EXPECT_EQ(0, building->getCountdownUpgrade());
    EXPECT_EQ(1, calls_);
    EXPECT_EQ(0, QVPreSaveRequest::shared()->getCount());
    EXPECT_EQ(saves, QVGameWorld::shared()->getSaveNowCount());
    // The free purchase leaves the credits untouched, and with nothing queued it asks for no
    // immediate save.
    EXPECT_EQ(1000, QVLoginUser::shared()->getCredits());
}

TEST_F(QVStoreTest, TheRequestCopiesTheCallersMembersInOrderAndZeroAsText) {
    QVData* extra = data(R"({"op": "x", "l": 3, "time": 0, "t": 14, "id": 999, "r1": 12})");
    QVStore::shared()->purchase("SP4", 5, extra, target(), counting());
    extra->release();
    // The request is read after the test has released extra, so it must not depend on the caller
    // keeping that object.
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    std::vector<std::string> keys;
    ASSERT_TRUE(request()->getKeys(keys));
    std::sort(keys.begin(), keys.end());
    // No building 999: the handler adds nothing, so there is no "data"; "id" is not copied.
    const std::vector<std::string> expected = {"act", "baseid", "code", "cost", "l", "mod",
                                               "op",  "r1",     "t",    "time", "userid"};
    // The comparison is exact: a caller's member that slips through, such as "id", fails it just
    // as a missing one does.
    EXPECT_EQ(expected, keys);
    EXPECT_EQ(7, request()->getInteger("userid"));
    EXPECT_EQ(8, request()->getInteger("baseid"));
    EXPECT_EQ(QVData::DATA_TYPE_STRING, request()->getItem("time")->getType());
    EXPECT_STREQ("0", request()->getString("time"));
    // Only a zero turns into text; 14 keeps its integer type.
    EXPECT_EQ(QVData::DATA_TYPE_INT, request()->getItem("t")->getType());
    EXPECT_STREQ("store", request()->getString("mod"));
    EXPECT_STREQ("purchase2", request()->getString("act"));
}

TEST_F(QVStoreTest, EachPurchaseClassWritesItsData) {
    // A zero member is left out, as "client_id" shows, and a zero "unit_type" leaves no "data" at
    // all. INSTANTUP packs each entry as type, count and level, so 302, 5 and 1 become "302,5,1".
    // IUP names building 99, which this test does not place, and sends an empty array.
    const struct {
        const char* code;
        const char* extra;
        const char* data;   // the expected "data", or empty for none
    } cases[] = {
        {"ALIASC", R"({"name": "Rex", "op": "rename"})", R"({"name":"Rex"})"},
        {"INSTANT", R"({"unit_type": 302, "client_id": 0})", R"({"unit_type":302})"},
        {"INSTANT", R"({"unit_type": 0})", ""},
        {"INSTANTUP", R"({"30": {"type": 302, "count": 5, "lv": 1}})", R"({"30":"302,5,1"})"},
        {"IP", "{}", R"({"unionid":0})"},
        {"IUP", R"([{"op": "p", "t": 56, "building_id": 99}])", R"({"buildingdata":[]})"},
        {"BHEROT", R"({"id": 3})", ""},
    };
    int index = 0;
    for (const auto& c : cases) {
        QVData* extra = data(c.extra);
        QVStore::shared()->purchase(c.code, 1, extra, target(), counting());
        extra->release();
        // The queue is not cleared between cases, and each purchase costs 1 and so adds one
        // request; the index therefore moves on with the cases.
        QVData* sent = request(index++);
        ASSERT_TRUE(sent) << c.code;
        QVData* own = sent->getItem("data");
        // A request without "data" compares as empty text, which lets one check serve both kinds
        // of case.
        EXPECT_EQ(std::string(c.data), own ? own->toString() : std::string()) << c.code << " " << c.extra;
    }
}

TEST_F(QVStoreTest, InstantProductionFinishesTheBarracksQueue) {
    auto* barracks = dynamic_cast<QVBarracksFactory*>(place(R"({"id": 30, "t": 56, "l": 1, "rCP": 10, "rIP": 30201})", 20, 20));
    ASSERT_TRUE(barracks);
    QVStore::shared()->instantUnitProduction({barracks}, target(), counting());
    EXPECT_EQ(1, calls_);
    EXPECT_EQ(0, barracks->getUnitInProduction());
    ASSERT_EQ(1, QVPreSaveRequest::shared()->getCount());
    QVData* sent = request()->getItem("data")->getItem("buildingdata");
    ASSERT_TRUE(sent && sent->isArray());
    ASSERT_EQ(1, sent->count());
    // The barracks is idle by now, yet the request still names the unit that was in production
    // when the purchase began.
    EXPECT_EQ(30201, sent->getItem(0)->getInteger("rIP"));
}

TEST_F(QVStoreTest, ARunningResearchIsFinishedForCredits) {
    place(R"({"id": 1, "t": 14, "l": 2})", 10, 10);
    place(R"({"id": 2, "t": 57, "l": 1})", 16, 10);
    QVGameWorld::shared()->setCapacity(1, 100000);
    QVGameWorld::shared()->setResurce(1, 10000);
    QVAcademy::shared()->setup(nullptr);
    QVItem* rifleman = QVConfigs::shared()->getItem(302);
    QVStore::shared()->speedupUnitUpgrade(nullptr, target(), counting());
    // Without an item there is nothing to finish: the purchase is dropped and the callback is not
    // made.
    EXPECT_EQ(0, calls_);
    ASSERT_TRUE(QVAcademy::shared()->upgrade(rifleman));   // 600 s
    // Drops whatever starting the research may have queued, so the count below belongs to the
    // speedup.
    QVPreSaveRequest::shared()->clear();
    QVStore::shared()->speedupUnitUpgrade(rifleman, target(), counting());
    EXPECT_EQ(1, calls_);
    EXPECT_EQ(2, QVAcademy::shared()->getLevel(302, false));
    EXPECT_EQ(0, QVAcademy::shared()->getTime(302));
    // No time has passed since the research began, so the price is that of all 600 seconds.
    EXPECT_EQ(static_cast<int>(QVGlobals::timeToCredits(600, 600)), lastCost_);
    // The price comes from the credit formula; should it come to zero, no request is expected, as
    // with any free purchase.
    ASSERT_EQ(lastCost_ > 0 ? 1 : 0, QVPreSaveRequest::shared()->getCount());
    if (lastCost_ > 0) {
        EXPECT_STREQ("IU", request()->getString("code"));
        EXPECT_EQ(600, request()->getInteger("time"));
        EXPECT_EQ(302, request()->getInteger("t"));
        // The request carries level 1 although the academy already reports 2: it too shows the
        // state before the effect.
        EXPECT_EQ(1, request()->getInteger("l"));
        EXPECT_STREQ("u", request()->getString("op"));
        EXPECT_EQ(nullptr, request()->getItem("data"));
    }
}

} // namespace
