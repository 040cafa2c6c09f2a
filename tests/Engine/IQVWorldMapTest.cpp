#include "Engine/IQVWorldMap.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace Quarvel {
namespace {

// Below the UI nothing installs a world map: there is none (the tests' reset installs
// the game's again afterwards).
TEST(IQVWorldMapTest, WithoutTheUIThereIsNoWorldMap) {
    IQVWorldMap::installFactory(nullptr);
    IQVWorldMap::purge();
    EXPECT_EQ(nullptr, IQVWorldMap::shared());
}

} // namespace
} // namespace Quarvel
