// Inputs the property-list fuzz target found.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Builds a sheet with one 4 x 4 frame. The argument is spliced in as raw XML after the format key,
// so it must bring its own element tags; that lets a case choose between real and integer.
std::string sheetOfFormat(const std::string& format) {
    return "<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
           "<key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key>" + format + "</dict></dict></plist>";
}

} // namespace

class SpriteFrameCacheFuzzTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        SpriteFrameCache::purge();
        PlatformTest::TearDown();
    }
};

// A "format" beyond the int range was converted to int undefined; it is refused as an
// unsupported format, and a whole number in range still reads.
TEST_F(SpriteFrameCacheFuzzTest, FormatBeyondTheIntRangeIsRefused) {
    Texture2D* texture = Texture2D::createWithSize(16, 16);
    struct Case {
        const char* format;
        bool accepted;
    };
    // An int ends at 2147483647 and -2147483648, so the first two values overflow on opposite
    // sides. The last case is a real whose value is whole.
    for (const Case& c : {Case{"<real>1e10</real>", false}, Case{"<integer>-3000000000</integer>", false},
                          Case{"<real>inf</real>", false}, Case{"<real>2.0</real>", true}}) {
        // Starting each case with no frames and an empty log ties the count and the message to
        // that case alone.
        SpriteFrameCache::purge();
        LogBuffer::clear();
        EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithString(sheetOfFormat(c.format), texture),
                  c.accepted)
            << c.format;
        EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameCount(), c.accepted ? 1u : 0u) << c.format;
        // A refusal must be logged, and an accepted sheet must log nothing under this prefix.
        EXPECT_EQ(LogBuffer::contains("SpriteFrameCache: "), !c.accepted) << c.format;
    }
}
