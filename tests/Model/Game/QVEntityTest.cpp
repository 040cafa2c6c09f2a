#include "Game/QVEntity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Foundation/ENTITY_DATA.h"
#include "Game/QVBuilding.h"
#include "Platform/Scene/Node.h"
#include "support/BaseWorld.h"

namespace {

using namespace Quarvel;

class QVEntityTest : public testsupport::BaseWorldTest {};

// A building's drawing order and its exported cell come from its layer position through
// int conversions: a position beyond every int gives the nearest int, one that is no
// number gives 0, never an undefined value.
TEST_F(QVEntityTest, FarPositionsOrderAndExportAsTheNearestInt) {
    QVBuilding* store = place(R"({"id": 5, "t": 3, "l": 1})", 10, 10);
    ASSERT_NE(nullptr, store);
    ASSERT_NE(nullptr, store->getDisplayNode());
    // A near depth: the foot of the store, its footprint's depth below its point.
    const int near = static_cast<int>(10 + 100000 + 0.70710677f * static_cast<float>(store->getFootprintSize()));
    const struct {
        float x, y;
        int order;
        int cellX, cellY;
    } cases[] = {
        {0, 1e30f, 2147483647, 2147483647, 2147483647},
        {1e30f, 10, near, 0, 2147483647},
        {0, -1e30f, -2147483647 - 1, 0, 0},
        {std::nanf(""), std::nanf(""), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        store->setPosition(c.x, c.y);
        store->reorder(0);
        EXPECT_EQ(c.order, store->getDisplayNode()->getLocalZOrder());
        ENTITY_DATA record;
        store->exportData(record);
        EXPECT_EQ(c.cellX, record.x);
        EXPECT_EQ(c.cellY, record.y);
    }
}

} // namespace
