/*
 * Checks how a picture name becomes a sprite: from an image file, from its ".pkm" twin, or from a
 * frame in a sprite sheet chosen by the name's folder and loaded on demand. The fixture builds a
 * small asset tree in a temporary folder and puts that folder on the search path. Frames, textures
 * and the record of loaded sheets live in three shared objects, which are purged together so that
 * each test starts with nothing loaded. The last two tests use the same fixture for the helpers
 * that place resource icons and glyph numbers on a node.
 */
#include "Foundation/QVTextureController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Foundation/QVCommUtil.h"
#include "Platform/Draw/Label.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace Quarvel;
using platform::Size;
using platform::Vec2;

namespace {

// A sprite sheet of the packer's format 2: each frame a 10 x 12 picture.
std::string sheetText(const std::vector<std::string>& frames) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const std::string& frame : frames) {
        // Every frame has the same rectangle, so a size of 10 x 12 in a test means that the
        // picture came from a sheet and not from a file.
        text += "<key>" + frame + "</key><dict><key>frame</key><string>{{0,0},{10,12}}</string>"
                "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{10,12}</string></dict>\n";
    }
    return text + "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer></dict>\n</dict>\n</plist>\n";
}

class QVTextureControllerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Done after the base class has set up the platform and before the search path is added,
        // so that nothing cached earlier can answer for the new asset tree.
        resetCaches();
        std::filesystem::create_directories(images_.path() + "images/icon");
        platform::FileUtils::shared().addSearchPath(images_.path(), true);
    }
    void TearDown() override {
        resetCaches();
        PlatformTest::TearDown();
    }
    // The controller remembers which sheets it has loaded, while the frames sit in a separate
    // cache. Purging only one of them would leave a sheet marked as loaded without its frames, or
    // frames without the mark.
    static void resetCaches() {
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        QVTextureController::purge();
    }

    // A cached sprite frame of the given size.
    void addFrame(const std::string& name, float width, float height) {
        platform::Texture2D* texture = platform::Texture2D::createWithSize(256, 256);
        platform::SpriteFrame* frame =
            platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, width, height));
        platform::SpriteFrameCache::shared().addSpriteFrame(frame, name);
    }
    // The sheet name has no ending: the same name gives the ".plist" with the frames and the
    // ".png" with the picture. At 64 x 64 the picture is large enough for the 10 x 12 frames.
    void writeSheet(const std::string& sheet, const std::vector<std::string>& frames) {
        const std::string text = sheetText(frames);
        platform::FileUtils::shared().writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()),
                                                      images_.path() + sheet + ".plist");
        testsupport::writePng(images_.path(), sheet + ".png", 64, 64);
    }
    // The asset tree of the game's sheets: the world map with its territories, the icons
    // and the layout pictures, beside an image file and an image shipped as ".pkm" only.
    void writeAssetTree() {
        writeSheet("images/worldmap", {"fort.png", "sea.png"});
        writeSheet("images/worldmap_territory", {"land1.png"});
        writeSheet("images/icons2", {"icon_a.png", "icon_b.png", "bg_a.png"});
        // Two frames share the file name x.png, so a look-up that dropped the sub-folder would
        // still find a frame here; the names differ only by "sub/".
        writeSheet("images/kvt", {"sub/x.png", "x.png"});
        testsupport::writePng(images_.path(), "images/file.png", 30, 20);
        // Only the ".pkm" exists, 12 x 8 by its header, so this size shows that the twin was used.
        platform::FileUtils::shared().writeDataToFile(testsupport::pkmHeader(12, 8), images_.path() + "images/twin.pkm");
    }

    testsupport::TempFolder images_;
};

// One look-up by name with its expected result. The size and the grey mark are compared only when
// a sprite is found, so rows without one leave them at empty values.
struct ImageCase {
    const char* name;
    bool found;
    Size size;
    bool grey;
    // Sheets not listed here must stay unloaded, so a row also fails when the look-up loads too
    // much.
    std::vector<std::string> sheets;   // loaded by the look-up
    const char* label;
};

// For example, "images/worldmap/fort_grey.png" has no file, so its folder picks the world map and
// territory sheets, "_grey" is cut off, and the frame fort.png is shown with the grey mark.
TEST_F(QVTextureControllerTest, ImagesFromFilesTwinsOrTheSheetOfTheirFolder) {
    writeAssetTree();
    const std::string world = "images/worldmap.plist", territory = "images/worldmap_territory.plist";
    const std::string icons = "images/icons2.plist", layout = "images/kvt.plist";
    const ImageCase cases[] = {
        {"images/file.png", true, {30, 20}, false, {}, "a file of its own"},
        {"images/twin.png", true, {12, 8}, false, {}, "the .pkm twin of a missing .png"},
        {"images/worldmap/sea.png", true, {10, 12}, false, {world, territory}, "world map and territories"},
        {"images/worldmap/fort_grey.png", true, {10, 12}, true, {world, territory}, "grey stripped and marked"},
        {"images/icon/icon_a.png", true, {10, 12}, false, {icons}, "other images: the icons"},
        {"images/icon_b_grey.png", true, {10, 12}, true, {icons}, "grey icon"},
        {"kvtResources/sub/x.png", true, {10, 12}, false, {layout}, "layout frames keep their sub-folder"},
        {"images/none.png", false, {}, false, {icons}, "neither file nor frame"},
        {"images/worldmap/none.png", false, {}, false, {world, territory}, "not in the world map"},
        {"loose.png", false, {}, false, {}, "no folder, no sheet"},
        {"images/twin.png.plist", false, {}, false, {icons}, "only a .png ending has a twin"},
    };
    for (const ImageCase& c : cases) {
        // Sheets loaded by one row would otherwise still count as loaded in the next.
        resetCaches();
        QVTextureController* textures = QVTextureController::shared();
        platform::Sprite* sprite = textures->createSprite(c.name);
        ASSERT_EQ(sprite != nullptr, c.found) << c.label;
        for (const std::string& sheet : {world, territory, icons, layout}) {
            const bool expected = std::find(c.sheets.begin(), c.sheets.end(), sheet) != c.sheets.end();
            EXPECT_EQ(textures->isSheetLoaded(sheet), expected) << c.label << ": " << sheet;
        }
        // Asked after the sheets were compared, so that whatever this call loads cannot disturb
        // that check.
        EXPECT_EQ(textures->isHaveImg(c.name), c.found) << c.label;
        // Rows that expect no sprite end here; what follows would use a null pointer.
        if (!sprite) continue;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.label;
        platform::SpriteFrame* frame = sprite->getSpriteFrame();
        // A sprite made from a file may have no frame, and that counts as not grey.
        EXPECT_EQ(frame != nullptr && frame->isGrey(), c.grey) << c.label;
    }
    // The file paths of the twin rule.
    QVTextureController* textures = QVTextureController::shared();
    EXPECT_EQ(textures->getOSSpecifiedImagePath("images/file.png"), "images/file.png");
    // The path is switched to ".pkm" as soon as the ".png" is missing; there is no none.pkm
    // either, so the answer does not promise that the file exists.
    EXPECT_EQ(textures->getOSSpecifiedImagePath("images/none.png"), "images/none.pkm");
    EXPECT_EQ(textures->getOSSpecifiedImagePath("a.png.plist"), "a.png.plist");
    // A null name gives an empty sprite of size 0 x 0, whereas an unknown name gives null.
    EXPECT_EQ(textures->createSprite(static_cast<const char*>(nullptr))->getContentSize(), Size(0, 0));
}

TEST_F(QVTextureControllerTest, ASheetLoadsOnceUntilItIsRemoved) {
    writeAssetTree();
    QVTextureController* textures = QVTextureController::shared();
    platform::SpriteFrameCache& frames = platform::SpriteFrameCache::shared();
    std::string sheet = "images/icons2";
    ASSERT_TRUE(textures->addSpriteFramesWithFile(sheet + ".plist", "images/icons2.png"));
    // Taking one frame out by hand makes a second reading visible: if the sheet were read again,
    // the frame would be back.
    frames.removeSpriteFrameByName("icon_a.png");
    // An equal name built apart is the same sheet: not read again.
    EXPECT_TRUE(textures->addSpriteFramesWithFile(std::string("images/") + "icons2.plist", "images/icons2.png"));
    EXPECT_EQ(frames.getSpriteFrameByName("icon_a.png"), nullptr);

    // Removal drops the remaining frames and also the mark that the sheet is loaded. Without the
    // second part the next load would be skipped and icon_a.png would stay missing.
    textures->removeSpriteFramesFromFile("images/icons2.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("icon_b.png"), nullptr);
    EXPECT_FALSE(textures->isSheetLoaded("images/icons2.plist"));
    EXPECT_TRUE(textures->addSpriteFramesWithFile("images/icons2.plist", "images/icons2.png"));
    EXPECT_NE(frames.getSpriteFrameByName("icon_a.png"), nullptr);

    EXPECT_FALSE(textures->addSpriteFramesWithFile("images/none.plist", "images/none.png"));
    // A failed load leaves no mark, so a later attempt is not taken for a repeat.
    EXPECT_FALSE(textures->isSheetLoaded("images/none.plist"));

    // The second argument filters the frame names: "icon_" leaves out bg_a.png, and the empty text
    // below lets all three through.
    EXPECT_EQ(textures->getFileNameFromPlist("images/icons2.plist", "icon_"),
              (std::vector<std::string>{"icon_a.png", "icon_b.png"}));
    EXPECT_EQ(textures->getFileNameFromPlist("images/icons2.plist", "").size(), 3u);
    EXPECT_TRUE(textures->getFileNameFromPlist("images/none.plist", "").empty());
}

TEST_F(QVTextureControllerTest, StretchableSpritesAndGreyParts) {
    writeAssetTree();
    QVTextureController* textures = QVTextureController::shared();
    // The rectangle is the stretchable centre of the 30 x 20 picture and leaves a border of 5 on
    // each side: 5 + 20 + 5 across and 5 + 10 + 5 down.
    platform::Scale9Sprite* panel = textures->createScale9Sprite("images/file.png", platform::Rect(5, 5, 20, 10));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(30, 20));
    ASSERT_EQ(panel->getPartSprites().size(), 9u);
    EXPECT_EQ(panel->getPartSprites()[4]->getTextureRect(), platform::Rect(5, 5, 20, 10));   // the centre
    panel->setPreferredSize(Size(200, 60));
    EXPECT_EQ(panel->getContentSize(), Size(200, 60));

    textures->setSpriteGrey(panel, true);
    EXPECT_TRUE(panel->isGrey());
    // The panel is drawn by its nine parts, so marking only the panel itself would not be enough;
    // the mark has to reach each part and be taken off again.
    for (platform::Sprite* part : panel->getPartSprites()) EXPECT_TRUE(part->isGrey());
    textures->setSpriteGrey(panel, false);
    for (platform::Sprite* part : panel->getPartSprites()) EXPECT_FALSE(part->isGrey());
    // A null sprite must be accepted without effect.
    textures->setSpriteGrey(nullptr, true);

    // This picture comes from the layout sheet, so the panel takes the frame's size and not that
    // of the 64 x 64 sheet.
    platform::Scale9Sprite* framed = textures->createScale9Sprite("kvtResources/x.png");
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getContentSize(), Size(10, 12));
    EXPECT_EQ(textures->createScale9Sprite("images/none.png"), nullptr);

    // Batch nodes follow the twin rule as well: there is no twin.png, only the ".pkm". A picture
    // with neither file gives null.
    EXPECT_NE(textures->createBatchNode("images/twin.png", 10), nullptr);
    EXPECT_EQ(textures->createParticleBatchNode("images/none.png", 10), nullptr);
}

TEST_F(QVTextureControllerTest, SetTextureOnAPlaceholderOrAShownSprite) {
    writeAssetTree();
    QVTextureController* textures = QVTextureController::shared();
    platform::Sprite* sprite = platform::Sprite::create();
    // A sprite created without a picture shows a placeholder; this makes sure that the first
    // setTexture starts from that state and the next ones from a real picture.
    ASSERT_TRUE(sprite->isShowingPlaceholderTexture());
    textures->setTexture(sprite, "images/icon/icon_a.png");
    EXPECT_FALSE(sprite->isShowingPlaceholderTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    // The anchor is still the centre after the placeholder has been replaced.
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));

    textures->setTexture(sprite, "images/file.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    textures->setTexture(sprite, "images/none.png");   // nothing to show: unchanged
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    // The frame is put straight into the cache without a sheet, so it can be found by its bare
    // name.
    addFrame("c.png", 7, 9);
    EXPECT_NE(textures->createSpriteWiteFrameName("c.png"), nullptr);
    EXPECT_EQ(textures->createSpriteWiteFrameName("images/file.png"), nullptr);   // a file, not a frame
    // The rectangle cuts a part out of the 30 x 20 picture, and the sprite takes the size of that
    // part.
    platform::Sprite* part = textures->createSprite("images/file.png", platform::Rect(0, 0, 8, 4));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(8, 4));
}

TEST_F(QVTextureControllerTest, ResourceIconIsFiftyPointsWithItsAmountBeside) {
    // The odd shape shows that each axis is scaled by itself to 50 points: 50 / 100 = 0.5 across
    // and 50 / 25 = 2 down.
    testsupport::writePng(images_.path(), "icon_oil.png", 100, 25);
    testsupport::writePng(images_.path(), "images/icon/bg_icon_01.png", 60, 60);
    platform::Node* node = platform::Node::create();
    node->addChild(platform::Node::create());   // replaced

    QVCommUtil::setUpResourceGet(node, 1, "1,500", nullptr, true);
    const auto& children = node->getChildren();
    // The child added before the call is gone; the three are the background, the icon and the
    // amount, in drawing order.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->getContentSize(), Size(60, 60));   // the background first
    EXPECT_FLOAT_EQ(children[1]->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(children[1]->getScaleY(), 2.0f);
    EXPECT_EQ(children[1]->getAnchorPoint(), Vec2(0, 0));
    auto* label = dynamic_cast<platform::Label*>(children[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1,500");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 25);
    // The x position is the icon's own width of 100, not the 50 points it covers after scaling.
    EXPECT_EQ(label->getPosition(), Vec2(100, 10));   // beside the unscaled icon

    // A type without an icon: only the amount.
    QVCommUtil::setUpResourceGet(node, 4, "7", nullptr, false);
    // The three children of the first call are replaced, and without an icon the amount starts at
    // x = 0.
    ASSERT_EQ(node->getChildren().size(), 1u);
    EXPECT_EQ(node->getChildren()[0]->getPosition(), Vec2(0, 10));
}

TEST_F(QVTextureControllerTest, GlyphNumbersAreLaidOutInARow) {
    for (const char* digit : {"1", "2", "0"}) {
        // The 1 and 2 in the frame names match the last two arguments of setText below. The digit
        // pictures are 12 wide, but the layout counts them as 10.
        addFrame(std::string("s1_2_") + digit + ".png", 12, 16);
    }
    addFrame("s1_2_colon.png", 5, 16);
    addFrame("s1_2_H_zh.png", 14, 16);
    platform::Node* node = platform::Node::create();

    // "12:0" then the Chinese hour sign: digits 10 wide with a gap of 1 before a digit
    // and 7 before anything else; other glyphs their own width and a gap of 1.
    QVCommUtil::setText(node, "12:0\xE6\x97\xB6", 1, 2);
    const auto& glyphs = node->getChildren();
    ASSERT_EQ(glyphs.size(), 5u);
    const float expected[] = {0, 11, 28, 34, 51};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(glyphs[i]->getPositionX(), expected[i]) << i;
    // The hour sign starts at 51 and adds its width of 14 and a gap of 1, so the node's width
    // includes the gap after the last glyph.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 66);

    // Blanks add 2; missing glyphs add nothing; a cut-off character is skipped.
    QVCommUtil::setText(node, "1 9\xE6", 1, 2);
    // Only the 1 has a picture. It adds 10 and a gap of 7, since a blank follows, and the blank
    // adds 2, which makes 19; the 9 has no frame, and the lone lead byte is passed over.
    ASSERT_EQ(node->getChildren().size(), 1u);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 19);

    QVCommUtil::setText(node, "", 1, 2);   // leaves the node as it was
    EXPECT_EQ(node->getChildren().size(), 1u);
    // A null node must be accepted without effect.
    QVCommUtil::setText(nullptr, "12", 1, 2);
}

} // namespace
