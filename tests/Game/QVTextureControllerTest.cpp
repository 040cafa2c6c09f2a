/*
 * Checks how sprites are found and how two helpers fill a node with children. Each test writes
 * small images into a temporary folder on the search path or puts frames of known size into the
 * shared cache, then reads back sizes, scales and positions. The controller tests resolve a name
 * to a file, its pkm variant or a frame. The helper tests inspect the children left on a node, and
 * they reuse that node between calls to see what a repeated call replaces.
 */
#include "Game/QVTextureController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Foundation/QVCommUtil.h"
#include "Platform/Draw/Label.h"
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

class QVTextureControllerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Both caches are shared by the whole process, so a frame or texture left by an earlier
        // test could satisfy a lookup that should fail here.
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        // Creates "images" and "images/icon" in one call. The folder's path is joined without a
        // separator, so it has to end in a slash.
        std::filesystem::create_directories(images_.path() + "images/icon");
        platform::FileUtils::shared().addSearchPath(images_.path(), true);
    }
    void TearDown() override {
        platform::SpriteFrameCache::purge();
        platform::TextureCache::purge();
        PlatformTest::TearDown();
    }

    // A cached sprite frame of the given size.
    void addFrame(const std::string& name, float width, float height) {
        platform::Texture2D* texture = platform::Texture2D::createWithSize(256, 256);
        // The frame covers only a corner of the 256 x 256 texture, so a sprite's content size
        // shows that the frame's rectangle was used and not the texture's size.
        platform::SpriteFrame* frame =
            platform::SpriteFrame::createWithTexture(texture, platform::Rect(0, 0, width, height));
        platform::SpriteFrameCache::shared().addSpriteFrame(frame, name);
    }

    testsupport::TempFolder images_;
};

TEST_F(QVTextureControllerTest, SpritesFromFilesTheirPkmVariantOrFrames) {
    QVTextureController* textures = QVTextureController::shared();
    testsupport::writePng(images_.path(), "images/a.png", 30, 20);
    platform::Sprite* sprite = textures->createSprite("images/a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    // Only b.pkm exists, yet b.png is asked for: the sprite can come only from the variant, and 12
    // x 8 is the size given to its header.
    auto pkm = testsupport::pkmHeader(12, 8);
    platform::FileUtils::shared().writeDataToFile(pkm, images_.path() + "images/b.pkm");
    sprite = textures->createSprite("images/b.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));

    addFrame("c.png", 7, 9);
    sprite = textures->createSprite("c.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(7, 9));
    EXPECT_NE(textures->createSpriteWiteFrameName("c.png"), nullptr);

    // A name with no file, variant or frame gives null, not an empty sprite.
    EXPECT_EQ(textures->createSprite("images/none.png"), nullptr);
    EXPECT_EQ(textures->createSpriteWiteFrameName("images/a.png"), nullptr);   // a file, not a frame
}

TEST_F(QVTextureControllerTest, ResourceIconIsFiftyPointsWithItsAmountBeside) {
    testsupport::writePng(images_.path(), "icon_oil.png", 100, 25);
    testsupport::writePng(images_.path(), "images/icon/bg_icon_01.png", 60, 60);
    platform::Node* node = platform::Node::create();
    node->addChild(platform::Node::create());   // replaced

    QVCommUtil::setUpResourceGet(node, 1, "1,500", nullptr, true);
    const auto& children = node->getChildren();
    // Background, icon and label make three; a fourth would mean that the child added beforehand
    // had survived. The assertion also guards the indexing below.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->getContentSize(), Size(60, 60));   // the background first
    // Each axis is scaled on its own to reach 50 points: 50 / 100 = 0.5 and 50 / 25 = 2, so the
    // icon's proportions are not kept.
    EXPECT_FLOAT_EQ(children[1]->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(children[1]->getScaleY(), 2.0f);
    EXPECT_EQ(children[1]->getAnchorPoint(), Vec2(0, 0));
    auto* label = dynamic_cast<platform::Label*>(children[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1,500");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 25);
    EXPECT_EQ(label->getPosition(), Vec2(100, 10));   // beside the unscaled icon

    // A type without an icon: only the amount.
    QVCommUtil::setUpResourceGet(node, 4, "7", nullptr, false);
    // The same node is filled again, so a count of one also shows that the three earlier children
    // were removed. With no icon width to add, the label starts at x 0.
    ASSERT_EQ(node->getChildren().size(), 1u);
    EXPECT_EQ(node->getChildren()[0]->getPosition(), Vec2(0, 10));
}

TEST_F(QVTextureControllerTest, GlyphNumbersAreLaidOutInARow) {
    // There is deliberately no frame for 9; the second text below uses it as its missing glyph.
    for (const char* digit : {"1", "2", "0"}) {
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
    // Digits count as 10 although their frames are 12 wide: 0, then 0 + 10 + 1 = 11, the colon at
    // 11 + 10 + 7 = 28, the 0 at 28 + 5 + 1 = 34 and the hour sign at 34 + 10 + 7 = 51.
    const float expected[] = {0, 11, 28, 34, 51};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(glyphs[i]->getPositionX(), expected[i]) << i;
    // The last glyph's gap counts too: 51 + 14 + 1 = 66.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 66);

    // Blanks add 2; missing glyphs add nothing; a cut-off character is skipped.
    QVCommUtil::setText(node, "1 9\xE6", 1, 2);
    ASSERT_EQ(node->getChildren().size(), 1u);
    // The 1 takes 10 plus a gap of 7, as a blank and not a digit follows, and the blank adds 2,
    // giving 19.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 19);

    QVCommUtil::setText(node, "", 1, 2);   // leaves the node as it was
    EXPECT_EQ(node->getChildren().size(), 1u);
    // Nothing is asserted: the call only has to return when there is no node.
    QVCommUtil::setText(nullptr, "12", 1, 2);
}

} // namespace
