// Inputs the configuration tables' fuzz target found.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVItem.h"
#include "support/TempFolder.h"

using Quarvel::QVConfigs;
using Quarvel::QVItem;

class QVConfigsFuzzTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        QVConfigs::purge();
    }
    void TearDown() override {
        QVConfigs::purge();
        testsupport::PlatformTest::TearDown();
    }
};

// Numbers beyond 32 bits in the per-level and store lists and the single production time
// were converted to int undefined (3e9 came out as a negative cost); they saturate.
TEST_F(QVConfigsFuzzTest, NumbersBeyondTheIntRangeSaturate) {
    QVConfigs* configs = QVConfigs::shared();
    configs->setup(R"({"configs": [
        {"id": 56, "productionCostR1": [3e9, -3e9, 1e39, -1e39, 2147483520, 7.9, -7.9, "12"],
         "productionTime": 3000000000},
        {"id": 57, "productionTime": -1e300}],
      "store": {"BIG": {"id": [4294967296], "c": [-4294967296, 5], "price": 1}}})");

    const QVItem* barracks = configs->getItem(56);
    ASSERT_NE(barracks, nullptr);
    const std::vector<int> expected = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 2147483520, 7, -7, 12};
    EXPECT_EQ(barracks->productionCostR1, expected);
    EXPECT_EQ(barracks->productionTime, std::vector<int>{INT_MAX});
    ASSERT_NE(configs->getItem(57), nullptr);
    EXPECT_EQ(configs->getItem(57)->productionTime, std::vector<int>{INT_MIN});

    const QVConfigs::STORE_ITEM_DATA* big = configs->getStoreConfig("BIG");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->id, std::vector<int>{INT_MAX});
    EXPECT_EQ(big->c, (std::vector<int>{INT_MIN, 5}));
}
