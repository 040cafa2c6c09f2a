#include <gtest/gtest.h>

#include "Model/QVTalkingDataModel.h"
#include "Platform/Vendor/AnalyticsSdk.h"

using namespace Quarvel;

namespace {

TEST(QVTalkingDataModelTest, LevelBuckets) {
    struct Case {
        int level;
        const char* bucket;
    };
    const Case cases[] = {{1, "1~5"}, {5, "1~5"}, {6, "6~10"}, {0, "1~5"}, {-2, "1~5"}, {60, "56~60"}};
    for (const Case& c : cases) EXPECT_EQ(c.bucket, QVTalkingDataModel::getLevelRange(c.level)) << c.level;
}

TEST(QVTalkingDataModelTest, EventsCarryDecimalTexts) {
    platform::AnalyticsSdk::shared().reset();
    QVTalkingDataModel::shared()->buildingRecord(12, 3, QVTalkingDataModel::RECORD_TYPE_START);
    QVTalkingDataModel::shared()->academyRecord(301, QVTalkingDataModel::RECORD_TYPE_CANCEL);
    const auto& events = platform::AnalyticsSdk::shared().events();
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ("building", events[0].name);
    const platform::AnalyticsSdk::Parameters building = {
        {"buildId", "12"}, {"buildType", "3"}, {"buildRecordType", "1"}};
    EXPECT_EQ(building, events[0].parameters);
    EXPECT_EQ("academy", events[1].name);
    const platform::AnalyticsSdk::Parameters academy = {{"academyType", "301"}, {"academyRecordType", "2"}};
    EXPECT_EQ(academy, events[1].parameters);
    platform::AnalyticsSdk::shared().reset();
    QVTalkingDataModel::purge();
}

} // namespace
