/*
 * Feeds property-list sprite sheets to the shared frame cache, as strings and as files, and checks
 * the frames, textures and log lines that result. Most tests start from one well-formed format 2
 * sheet, and the failure tests damage a copy of it by text replacement. Refused sheets must leave
 * no partial result behind, so the frame count is checked along with the return value. The frame
 * and texture caches are shared by the whole process, which is why the fixture purges both around
 * each test.
 */
#include "Platform/Draw/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Leaves the plist element open, so a well-formed sheet has to close it itself.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// A sheet of the packer's format 2: one plain, one trimmed and rotated frame.
std::string formatTwoSheet(const std::string& textureName = "units.png") {
    // Other tests edit this text by searching for exact pieces of it, including line breaks and
    // indentation. If a piece no longer matches, find gives npos and replace throws
    // std::out_of_range, so change the layout here together with those searches.
    return std::string(kHeader) +
           "<dict>\n"
           "  <key>frames</key>\n"
           "  <dict>\n"
           "    <key>tank_0.png</key>\n"
           "    <dict>\n"
           "      <key>frame</key><string>{{2,2},{40,30}}</string>\n"
           "      <key>offset</key><string>{0,0}</string>\n"
           "      <key>rotated</key><false/>\n"
           "      <key>sourceColorRect</key><string>{{0,0},{40,30}}</string>\n"
           "      <key>sourceSize</key><string>{40,30}</string>\n"
           "    </dict>\n"
           "    <!-- trimmed: 20 x 10 cut out of a 32 x 16 picture -->\n"
           "    <key>tank_&amp;1.png</key>\n"
           "    <dict>\n"
           "      <key>frame</key><string>{{44, 2}, {20, 10}}</string>\n"
           "      <key>offset</key><string>{-1.5,2}</string>\n"
           "      <key>rotated</key><true/>\n"
           "      <key>sourceSize</key><string>{32,16}</string>\n"
           "    </dict>\n"
           "  </dict>\n"
           "  <key>metadata</key>\n"
           "  <dict>\n"
           "    <key>format</key><integer>2</integer>\n"
           "    <key>textureFileName</key><string>" + textureName + "</string>\n"
           "    <key>size</key><string>{128,64}</string>\n"
           "  </dict>\n"
           "</dict>\n"
           "</plist>\n";
}

// Gives each test empty caches and a blank texture to attach frames to. Sheets passed as strings
// use this texture directly, so the picture named in their metadata need not exist.
class SpriteFrameCacheTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SpriteFrameCache::purge();
        TextureCache::purge();
        // The same 128 x 64 that the sheet's metadata states, large enough to hold both frame
        // rects.
        texture_ = Texture2D::createWithSize(128, 64);
    }
    void TearDown() override {
        SpriteFrameCache::purge();
        TextureCache::purge();
        PlatformTest::TearDown();
    }
    Texture2D* texture_ = nullptr;
};

} // namespace

TEST_F(SpriteFrameCacheTest, ReadsEveryFrameOfAGoodSheet) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithString(formatTwoSheet(), texture_));
    // The names come back sorted, not in sheet order: '&' sorts before '0', although tank_0.png is
    // listed first. The entity &amp; has also been decoded to a plain '&' in the name.
    EXPECT_EQ(cache.getSpriteFrameNames(), (std::vector<std::string>{"tank_&1.png", "tank_0.png"}));

    SpriteFrame* plain = cache.getSpriteFrameByName("tank_0.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), texture_);
    EXPECT_EQ(plain->getRect(), Rect(2, 2, 40, 30));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), Size(40, 30));

    SpriteFrame* trimmed = cache.getSpriteFrameByName("tank_&1.png");
    ASSERT_NE(trimmed, nullptr);
    // The rect keeps the width and height written in the sheet even though the frame is rotated;
    // 20 x 10 is not swapped to 10 x 20. This rect is also written with spaces after its commas,
    // which the reader has to accept.
    EXPECT_EQ(trimmed->getRect(), Rect(44, 2, 20, 10));
    EXPECT_TRUE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getOffset(), Vec2(-1.5f, 2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(32, 16));

    EXPECT_EQ(cache.getSpriteFrameByName("tank_9.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ReadsTheOlderAndNewerSheetFormats) {
    // This sheet has no metadata at all, so it is read as the oldest layout, where each coordinate
    // has a key of its own. The original width is negative on purpose.
    const std::string formatZero = std::string(kHeader) +
        "<dict><key>frames</key><dict>"
        "<key>a.png</key><dict>"
        "<key>x</key><integer>5</integer><key>y</key><integer>6</integer>"
        "<key>width</key><real>7</real><key>height</key><real>8</real>"
        "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>-9</integer><key>originalHeight</key><integer>10</integer>"
        "</dict></dict></dict></plist>";
    // Format 3 uses its own key names for the same values and can list aliases, which are further
    // names for one frame.
    const std::string formatThree = std::string(kHeader) +
        "<dict><key>frames</key><dict>"
        "<key>b.png</key><dict>"
        "<key>aliases</key><array><string>b_alias.png</string></array>"
        "<key>spriteOffset</key><string>{3,4}</string>"
        "<key>spriteSize</key><string>{11,12}</string>"
        "<key>spriteSourceSize</key><string>{15,16}</string>"
        "<key>textureRect</key><string>{{1,2},{11,12}}</string>"
        "<key>textureRotated</key><true/>"
        "</dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>";
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithString(formatZero, texture_));
    // The second sheet is added to the first, so frames of both can be looked up below.
    ASSERT_TRUE(cache.addSpriteFramesWithString(formatThree, texture_));

    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(5, 6, 7, 8));
    EXPECT_EQ(a->getOffset(), Vec2(1, -1));
    // The width of -9 is read as its absolute value, 9.
    EXPECT_EQ(a->getOriginalSize(), Size(9, 10));

    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(1, 2, 11, 12));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), Vec2(3, 4));
    EXPECT_EQ(b->getOriginalSize(), Size(15, 16));
    ASSERT_NE(cache.getSpriteFrameByName("b_alias.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("b_alias.png")->getRect(), b->getRect());
}

TEST_F(SpriteFrameCacheTest, AMalformedSheetIsLoggedAndAddsNothing) {
    const std::string good = formatTwoSheet();
    // Works on a fresh copy each time and changes only the first match. The cases therefore stay
    // independent, and replacing "</string>" breaks just the first closing tag.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case spoils one thing, from broken XML to a valid document with unusable values. The
    // label is printed on failure, since the sheet texts are too long to tell apart.
    struct Case {
        const char* label;
        std::string text;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"unclosed element", replace("</dict>\n    <!--", "\n    <!--")},
        {"mismatched close", replace("</string>", "</strin>")},
        {"second frame's rect damaged", replace("{{44, 2}, {20, 10}}", "{{44, 2}, {20}}")},
        {"rect not a number", replace("{{44, 2}, {20, 10}}", "{{44, 2}, {20, ten}}")},
        {"rotated not a boolean", replace("<true/>", "<string>yes</string>")},
        {"unknown format", replace("<integer>2</integer>", "<integer>7</integer>")},
        {"no frames dictionary", replace("<key>frames</key>", "<key>pictures</key>")},
        {"unknown entity", replace("&amp;", "&nbsp;")},
        {"unknown element", replace("<false/>", "<maybe/>")},
        {"text after the end", good + "<plist/>"},
        {"not a plist", "{\"frames\": {}}"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        LogBuffer::clear();
        EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithString(c.text, texture_)) << c.label;
        // Adding is all or nothing. When the second frame's rect is damaged, tank_0.png before it
        // is still well formed, yet it must not remain in the cache. The cases run without a purge
        // in between, so a frame left behind by one would fail the following ones too.
        EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameCount(), 0u) << c.label;
        EXPECT_TRUE(LogBuffer::contains("SpriteFrameCache: ")) << c.label;
    }
}

// A "format" beyond the int range was once converted to int undefined; it saturates and is
// refused as an unsupported format (infinity as a bad one), and a whole number in range
// still reads.
TEST_F(SpriteFrameCacheTest, AFormatBeyondThirtyTwoBitsSaturatesAndIsRefused) {
    // The first value is 2^32 + 2, whose low 32 bits are exactly 2, so a conversion that merely
    // wrapped would take it for the supported format 2. Saturating gives 2147483647 instead, which
    // the log line shows. A null message marks a sheet that must be accepted.
    const struct { const char* format; const char* logged; } cases[] = {
        {"<real>4294967298</real>", "unsupported sheet format 2147483647"},
        {"<real>-4294967298</real>", "unsupported sheet format -2147483648"},
        {"<real>1e30</real>", "unsupported sheet format 2147483647"},
        {"<real>1e10</real>", "unsupported sheet format 2147483647"},
        {"<integer>-3000000000</integer>", "unsupported sheet format -2147483648"},
        {"<real>inf</real>", "malformed sheet: bad format"},
        {"<real>2.0</real>", nullptr},   // read as format 2
    };
    for (const auto& c : cases) {
        std::string sheet = formatTwoSheet();
        const std::string from = "<integer>2</integer>";
        // Swaps the whole element, tags included, so a case can turn the integer into a real.
        sheet.replace(sheet.find(from), from.size(), c.format);
        SpriteFrameCache::purge();
        LogBuffer::clear();
        EXPECT_EQ(SpriteFrameCache::shared().addSpriteFramesWithString(sheet, texture_), c.logged == nullptr)
            << c.format;
        // An accepted sheet adds both of its frames, a refused one none.
        EXPECT_EQ(SpriteFrameCache::shared().getSpriteFrameCount(), c.logged ? 0u : 2u) << c.format;
        if (c.logged) {
            EXPECT_TRUE(LogBuffer::contains(c.logged)) << c.format << "\n" << LogBuffer::text();
        } else {
            EXPECT_FALSE(LogBuffer::contains("SpriteFrameCache: ")) << c.format << "\n" << LogBuffer::text();
        }
    }
}

TEST_F(SpriteFrameCacheTest, DeepNestingIsRefusedWithoutCrashing) {
    std::string deep = std::string(kHeader) + "<dict><key>frames</key>";
    // None of these arrays is closed, so the text is also cut short. The log check below makes
    // sure the depth limit is what stops the reader, and not the missing end.
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    EXPECT_FALSE(SpriteFrameCache::shared().addSpriteFramesWithString(deep, texture_));
    EXPECT_TRUE(LogBuffer::contains("nesting too deep"));
}

TEST_F(SpriteFrameCacheTest, LoadsASheetFileWithTheTextureItNames) {
    testsupport::writePng(writablePath(), "units_sheet.png", 128, 64);
    FileUtils::shared().writeStringToFile(formatTwoSheet("units_sheet.png"), writablePath() + "units.plist");
    // Without a texture name the sheet's own name with ".png" is used.
    std::string unnamed = formatTwoSheet();
    // Removes key and value together, since a key left without its value would make the sheet
    // malformed. The sheet is then saved as units_sheet.plist, so the derived name is
    // units_sheet.png, the picture written above.
    unnamed.replace(unnamed.find("<key>textureFileName</key><string>units.png</string>"),
                    std::string("<key>textureFileName</key><string>units.png</string>").size(), "");
    FileUtils::shared().writeStringToFile(unnamed, writablePath() + "units_sheet.plist");

    SpriteFrameCache& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writablePath() + "units.plist"));
    // The sheet names its picture without a folder, and the texture is cached under the full path
    // in the sheet's own folder.
    Texture2D* sheetTexture = TextureCache::shared().getTextureForKey(writablePath() + "units_sheet.png");
    ASSERT_NE(sheetTexture, nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("tank_0.png")->getTexture(), sheetTexture);

    cache.removeSpriteFrames();
    // Removing the frames does not drop the texture, so this sheet must end up with the very same
    // pointer.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writablePath() + "units_sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("tank_0.png")->getTexture(), sheetTexture);

    cache.removeSpriteFrames();
    // Here the caller names the picture explicitly instead of leaving it to the sheet.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(writablePath() + "units.plist", writablePath() + "units_sheet.png"));
    EXPECT_EQ(cache.getSpriteFrameCount(), 2u);

    EXPECT_FALSE(cache.addSpriteFramesWithFile(writablePath() + "absent.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(writablePath() + "units.plist", writablePath() + "absent.png"));
    // Neither failed load disturbs the two frames that were already there.
    EXPECT_EQ(cache.getSpriteFrameCount(), 2u);
}

TEST_F(SpriteFrameCacheTest, FramesAreAddedReplacedAndRemovedByName) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    SpriteFrame* first = SpriteFrame::createWithTexture(texture_, Rect(0, 0, 4, 4));
    SpriteFrame* second = SpriteFrame::createWithTexture(texture_, Rect(4, 0, 4, 4), false, Vec2(1, 1), Size(6, 6));
    cache.addSpriteFrame(first, "icon");
    // Adding under a name already in use replaces the frame instead of keeping the first one.
    cache.addSpriteFrame(second, "icon");
    EXPECT_EQ(cache.getSpriteFrameByName("icon"), second);
    EXPECT_EQ(second->getOriginalSize(), Size(6, 6));
    cache.addSpriteFrame(first, "other");
    // Removal goes by name, so the frame stored as "other" stays.
    cache.removeSpriteFrameByName("icon");
    EXPECT_EQ(cache.getSpriteFrameByName("icon"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameNames(), std::vector<std::string>{"other"});
}
