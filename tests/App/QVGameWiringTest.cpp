#include "App/QVGameWiring.h"

#include <gtest/gtest.h>

#include "Engine/IQVWorldMap.h"
#include "Foundation/IQVGameLayer.h"
#include "Foundation/QVGlobals.h"
#include "Game/QVStats.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Draw/Layer.h"
#include "support/TempFolder.h"

namespace Quarvel {
namespace {

class QVGameWiringTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        testsupport::PlatformTest::SetUp();
        QVGlobals::purge();
        IQVWorldMap::purge();
        IQVGameLayer::purge();
        QVStats::purge();
        platform::LogBuffer::clear();
    }
};

// The statistics sender arms the crash record when it is made: at the start, with the
// registry, not when the first event is reported.
TEST_F(QVGameWiringTest, TheRegistrysFirstUseBringsUpTheStatisticsSender) {
    QVGlobals::shared();
    EXPECT_TRUE(platform::LogBuffer::contains("InitCrashReport"));
}

TEST_F(QVGameWiringTest, TheGameLayerAndTheWorldMapComeWithTheRegistryAndStay) {
    QVGlobals::shared();
    IQVGameLayer* layer = IQVGameLayer::shared();
    IQVWorldMap* map = IQVWorldMap::shared();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(map, nullptr);
    // They outlive the frame's autorelease pool.
    platform::AutoreleasePool::shared().drain();
    EXPECT_EQ(layer->getReferenceCount(), 1u);
    EXPECT_EQ(map->asLayer()->getReferenceCount(), 1u);
    EXPECT_EQ(IQVGameLayer::shared(), layer);
    EXPECT_EQ(IQVWorldMap::shared(), map);
}

} // namespace
} // namespace Quarvel
