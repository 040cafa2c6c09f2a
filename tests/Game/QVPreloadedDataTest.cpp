/*
 * Checks the process-wide store of a record fetched ahead of use: what it answers while empty,
 * that it keeps its own copy, and how single fields are replaced or dropped. The tests share the
 * one shared() instance, so the fixture purges it before and after each of them. Records are
 * decoded from JSON, handed over and released by the test before the values are read, so the
 * answers must come from what the store itself holds.
 */
#include <gtest/gtest.h>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Game/QVPreloadedData.h"

using namespace Quarvel;

namespace {

class QVPreloadedDataTest : public ::testing::Test {
protected:
    void SetUp() override { QVPreloadedData::purge(); }
    void TearDown() override { QVPreloadedData::purge(); }
};

TEST_F(QVPreloadedDataTest, AccessorsWithoutDataAnswerNothing) {
    QVPreloadedData* data = QVPreloadedData::shared();
    EXPECT_EQ(0, data->getMapFreeRefreshNum());
    EXPECT_EQ(0, data->getMapFreeRefreshLastTime());
    EXPECT_EQ(0, data->getMapCostRefreshNum());
    EXPECT_EQ(nullptr, data->getAttackList());
    EXPECT_EQ(nullptr, data->getData());
    // Types 0 and 4 lie just outside the offers' range of 1 to 3 and must answer null as well.
    for (int type = 0; type <= 4; ++type) EXPECT_EQ(nullptr, data->getHeroLottery(type));
    data->clearHeroLottery(QVPreloadedData::HERO_LOTTERY_FREE);
    data->set("", nullptr);
    EXPECT_EQ(nullptr, data->getData());
}

TEST_F(QVPreloadedDataTest, KeepsACopyOfThePreloadedRecord) {
    QVData* record = QVJson::decode(
        R"({"attacklist":[{"id":"4"}],"refresh_num":2,"refresh_free":{"free_num":3,"time":1700000000},)"
        R"("hero_free_draw":{"c":1},"hero_one_draw":{"c":2},"hero_ten_draw":{"c":3}})");
    ASSERT_NE(nullptr, record);
    QVPreloadedData* data = QVPreloadedData::shared();
    data->setup(record);
    record->set("refresh_num", 9);   // the caller's record is not the one kept
    record->release();

    EXPECT_EQ(2, data->getMapCostRefreshNum());
    EXPECT_EQ(3, data->getMapFreeRefreshNum());
    EXPECT_EQ(1700000000, data->getMapFreeRefreshLastTime());
    ASSERT_NE(nullptr, data->getAttackList());
    EXPECT_EQ(1, data->getAttackList()->count());
    // The draws carry c = 1, 2 and 3 in the order of the type numbers, so two swapped offers would
    // show.
    for (int type = 1; type <= 3; ++type) {
        ASSERT_NE(nullptr, data->getHeroLottery(type));
        EXPECT_EQ(type, data->getHeroLottery(type)->getInteger("c"));
    }
    data->clearHeroLottery(QVPreloadedData::HERO_LOTTERY_ONE);
    EXPECT_EQ(nullptr, data->getHeroLottery(QVPreloadedData::HERO_LOTTERY_ONE));
    EXPECT_NE(nullptr, data->getHeroLottery(QVPreloadedData::HERO_LOTTERY_TEN));

    data->setMapCostRefreshNum(5);
    QVData* free = QVJson::decode(R"({"free_num":1,"time":7})");
    data->setMapFreeRefreshData(free);
    free->release();
    EXPECT_EQ(5, data->getMapCostRefreshNum());
    EXPECT_EQ(1, data->getMapFreeRefreshNum());
    EXPECT_EQ(7, data->getMapFreeRefreshLastTime());

    data->clear();
    EXPECT_EQ(nullptr, data->getData());
    EXPECT_EQ(0, data->getMapCostRefreshNum());
}

TEST_F(QVPreloadedDataTest, SetMakesTheRecordWhenNeeded) {
    // No setup() came before, so set() itself has to create the record that holds the offer.
    QVData* offer = QVJson::decode(R"({"c":4})");
    QVPreloadedData* data = QVPreloadedData::shared();
    data->set("hero_ten_draw", offer);
    offer->release();
    ASSERT_NE(nullptr, data->getHeroLottery(QVPreloadedData::HERO_LOTTERY_TEN));
    EXPECT_EQ(4, data->getHeroLottery(QVPreloadedData::HERO_LOTTERY_TEN)->getInteger("c"));
}

} // namespace
