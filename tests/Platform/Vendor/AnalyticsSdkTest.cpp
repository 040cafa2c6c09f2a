/*
 * Fills the shared analytics record one event past its limit and checks which events remain, with
 * a reset around each test since the object is shared.
 */
#include "Platform/Vendor/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::AnalyticsSdk;

class AnalyticsSdkTest : public ::testing::Test {
protected:
    void SetUp() override { AnalyticsSdk::shared().reset(); }
    void TearDown() override { AnalyticsSdk::shared().reset(); }
};

// A long run keeps only the latest events: the oldest tenth goes when the record is full.
TEST_F(AnalyticsSdkTest, TheRecordKeepsTheLatestEvents) {
    AnalyticsSdk& sdk = AnalyticsSdk::shared();
    for (size_t i = 0; i <= AnalyticsSdk::kMaxEvents; ++i) sdk.onEvent("e" + std::to_string(i), {{"n", "1"}});
    const auto& events = sdk.events();
    // With a limit of 1000, say, the 1001 events lose the oldest 100, so 901 remain, from e100 to
    // e1000.
    ASSERT_EQ(AnalyticsSdk::kMaxEvents - AnalyticsSdk::kMaxEvents / 10 + 1, events.size());
    EXPECT_EQ("e" + std::to_string(AnalyticsSdk::kMaxEvents / 10), events.front().name);
    EXPECT_EQ("e" + std::to_string(AnalyticsSdk::kMaxEvents), events.back().name);
    EXPECT_EQ("1", events.back().parameters.at("n"));
    sdk.clearEvents();
    EXPECT_TRUE(sdk.events().empty());
}

} // namespace
