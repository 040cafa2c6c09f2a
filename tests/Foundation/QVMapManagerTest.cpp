/*
 * Checks that the shared manager hands out one default map with fixed size and scale limits, and
 * nothing for an unknown type.
 */
#include "Foundation/QVMapManager.h"

#include <gtest/gtest.h>

#include "Foundation/IQVMap.h"

using namespace Quarvel;

namespace {

TEST(QVMapManagerTest, DefaultBaseMapAndUnknownTypes) {
    QVMapManager* maps = QVMapManager::shared();
    IQVMap* map = maps->currentMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapWidth(), 4000);
    EXPECT_EQ(map->getMapHeight(), 4000);
    EXPECT_FLOAT_EQ(map->getScaleMin(), 0.5f);
    EXPECT_FLOAT_EQ(map->getScaleMax(), 4.0f);
    EXPECT_EQ(maps->currentMap(), map);   // kept, not made again

    maps->setMapType(static_cast<QV_MAP_TYPE>(3));
    EXPECT_EQ(maps->currentMap(), nullptr);
    maps->setMapType(QV_MAP_TYPE_DEFAULT_V2);
    // Passing through an unknown type must not discard the map already made: the same pointer
    // comes back.
    EXPECT_EQ(maps->currentMap(), map);
}

} // namespace
