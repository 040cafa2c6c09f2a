/*
 * Checks how an item picks a unit's production and upgrade costs from the lists in its server
 * record. The research level is set in the shared academy before each query, and the item fills an
 * array of six: the resources from index 0 and the time at index 5. Production and upgrade index
 * their lists differently, which the two tables pin down.
 */
#include "Foundation/QVItem.h"

#include <gtest/gtest.h>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Model/QVAcademy.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/TextureCache.h"
#include "support/TempFolder.h"

using Quarvel::QVConfigs;
using Quarvel::QVData;
using Quarvel::QVItem;
using Quarvel::QVJson;

namespace {

// An item read from one server record given as JSON text.
QVItem* itemFromRecord(const char* json) {
    QVItem* item = new QVItem();
    // The caller gets an autoreleased item and must not release it; the decoded record is released
    // here.
    item->autorelease();
    QVData* record = QVJson::decode(json);
    QVConfigs::readDataToItem(item, record);
    record->release();
    return item;
}

} // namespace

// The costs of the units the academy researches, at the academy's levels.
class QVItemTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        testsupport::PlatformTest::TearDown();
    }
};

TEST_F(QVItemTest, ProductionCostFollowsTheResearchLevel) {
    QVItem* item = itemFromRecord(R"({"id": 302, "category": "unit", "group": 1,
        "productionCostR1": [10, 20, 30, 40, 50], "productionCostR3": [7], "productionTime": 25})");
    // Levels count from 1, so level 3 reads the third entry, 30, and an explicit level overrides
    // the academy. The single R3 entry serves every level, by the same rule that gives level 7 the
    // last R1 entry.
    const struct { int research, level; int r1, r3, time; } cases[] = {
        {0, 0, 10, 7, 25},   // level 0 asks the academy; research level 0 counts as 1
        {3, 0, 30, 7, 25},
        {0, 7, 50, 7, 25},   // past the end: the last entry
        {0, 2, 20, 7, 25},
    };
    for (const auto& c : cases) {
        Quarvel::QVAcademy::shared()->setLevel(302, c.research, false);
        // The -1 filling proves that a resource without a cost is written as 0 and not left
        // untouched.
        int out[6] = {-1, -1, -1, -1, -1, -1};
        item->getUnitProduceCost(out, c.level);
        EXPECT_EQ(out[0], c.r1) << c.research << "/" << c.level;
        EXPECT_EQ(out[1], 0);
        EXPECT_EQ(out[2], c.r3);
        EXPECT_EQ(out[5], c.time);
    }
}

TEST_F(QVItemTest, UpgradeCostIsTheEntryOfTheResearchLevel) {
    QVItem* item = itemFromRecord(R"({"id": 303, "upgradeCostR2": [0, 100, 200, 300, 400],
        "upgradeTime": [0, 60, 120, 180, 240]})");
    // Here the research level is the index itself: level 1 reads entry 1, which is 100 and 60.
    // Level 5 is past the five entries and gets the last one.
    const struct { int research, r2, time; } cases[] = {{0, 0, 0}, {1, 100, 60}, {4, 400, 240}, {5, 400, 240}};
    for (const auto& c : cases) {
        Quarvel::QVAcademy::shared()->setLevel(303, c.research, false);
        int out[6];
        item->getUnitUpgradeCost(out);
        EXPECT_EQ(out[1], c.r2) << c.research;
        EXPECT_EQ(out[5], c.time) << c.research;
        EXPECT_EQ(out[0], 0);
    }
}

