#include "Platform/Draw/TiledMap.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class TiledMapTest : public testsupport::PlatformTest {
protected:
    // A map file of that size and tile size with one layer holding the gids as written.
    TMXTiledMap* mapOf(const std::string& width, const std::string& height, const std::string& tile,
                       const std::string& gids) {
        const std::string text = "<?xml version=\"1.0\"?>\n<map version=\"1.0\" width=\"" + width + "\" height=\"" +
                                 height + "\" tilewidth=\"" + tile + "\" tileheight=\"" + tile +
                                 "\">\n <layer name=\"cloudLayer\" width=\"" + width + "\" height=\"" + height +
                                 "\">\n  <data encoding=\"csv\">" + gids + "</data>\n </layer>\n</map>\n";
        FileUtils::shared().setSearchPaths({folder_.path()});
        EXPECT_TRUE(FileUtils::shared().writeStringToFile(text, folder_.path() + "map.tmx"));
        return TMXTiledMap::create("map.tmx");
    }
    testsupport::TempFolder folder_;
};

TEST_F(TiledMapTest, SidesAndTheirProductAreCheckedBeforeAnyTileIsKept) {
    struct Case {
        const char* width;
        const char* height;
        const char* tile;
        const char* gids;
        bool read;
    };
    const Case cases[] = {
        {"2", "2", "40", "1,2,\n3,4", true},
        {"4096", "1", "40", "", false},                       // a side that fits, but no gids for it
        {"4294967296", "4294967296", "40", "", false},        // the product wraps to 0 in 64 bits
        {"3037000500", "3037000500", "40", "", false},        // the product overflows a signed 64-bit
        {"18446744073709551617", "1", "40", "", false},       // a side beyond every integer
        {"4097", "1", "40", "", false},                       // a side past the largest
        {"2048", "4096", "40", "", false},                    // sides that fit, a product that does not
        {"2", "2", "4294967296", "1,2,3,4", false},           // a tile that no screen holds
        {"0", "2", "40", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height + " of " + c.tile);
        LogBuffer::clear();
        TMXTiledMap* map = mapOf(c.width, c.height, c.tile, c.gids);
        EXPECT_EQ(c.read, map != nullptr);
        if (c.read) {
            ASSERT_NE(nullptr, map->getLayer("cloudLayer"));
            EXPECT_EQ(4u, map->getLayer("cloudLayer")->getTileGIDAt(Vec2(1, 1)));
        } else {
            EXPECT_TRUE(LogBuffer::contains("TMXTiledMap: map.tmx")) << LogBuffer::text();
        }
    }
}

} // namespace
