/*
 * Checks where a sprite takes its size, rect and texture from, and how they change when it is
 * given another picture, frame or rect. The fixture writes two pictures of different sizes and
 * registers one trimmed, rotated frame on a blank sheet, so each source can be recognised by its
 * numbers. Sprites reach these through the shared texture and frame caches, which are purged
 * around each test. Failed lookups must give no sprite at creation and leave an existing sprite
 * unchanged.
 */
#include "Platform/Draw/Sprite.h"

#include <gtest/gtest.h>

#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/SpriteFrameCache.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class SpriteTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        TextureCache::purge();
        SpriteFrameCache::purge();
        // The returned path is what the tests later pass to sprites and use as the key into the
        // texture cache.
        barracks_ = testsupport::writePng(writablePath(), "barracks.png", 120, 90);
        icon_ = testsupport::writePng(writablePath(), "icon.png", 50, 40);
        sheet_ = Texture2D::createWithSize(256, 256);
        // A trimmed frame: 30 x 20 cut from a 64 x 48 picture.
        SpriteFrameCache::shared().addSpriteFrame(
            SpriteFrame::createWithTexture(sheet_, Rect(10, 10, 30, 20), true, Vec2(2, -3), Size(64, 48)), "unit.png");
    }
    void TearDown() override {
        TextureCache::purge();
        SpriteFrameCache::purge();
        PlatformTest::TearDown();
    }
    std::string barracks_, icon_;
    Texture2D* sheet_ = nullptr;
};

} // namespace

TEST_F(SpriteTest, ContentSizeComesFromTheImageTheRectOrTheFrame) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName("unit.png");
    // Size and rect agree except for frames, where the size is the untrimmed 64 x 48 while the
    // rect covers only the 30 x 20 cut from the sheet. An empty rect passed explicitly stays empty
    // and does not mean the whole texture.
    struct Case {
        const char* label;
        Sprite* sprite;
        Size size;
        Rect rect;
    } cases[] = {
        {"whole file", Sprite::create(barracks_), Size(120, 90), Rect(0, 0, 120, 90)},
        {"rect of a file", Sprite::create(barracks_, Rect(10, 20, 30, 40)), Size(30, 40), Rect(10, 20, 30, 40)},
        {"whole texture", Sprite::createWithTexture(sheet_), Size(256, 256), Rect(0, 0, 256, 256)},
        {"rect of a texture", Sprite::createWithTexture(sheet_, Rect(0, 0, 16, 8)), Size(16, 8), Rect(0, 0, 16, 8)},
        {"empty rect of a texture", Sprite::createWithTexture(sheet_, Rect::ZERO), Size(0, 0), Rect::ZERO},
        {"frame: its untrimmed size", Sprite::createWithSpriteFrame(frame), Size(64, 48), Rect(10, 10, 30, 20)},
        {"frame by name", Sprite::createWithSpriteFrameName("unit.png"), Size(64, 48), Rect(10, 10, 30, 20)},
        {"empty sprite", Sprite::create(), Size(0, 0), Rect::ZERO},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.label;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.label;
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect) << c.label;
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.label;
    }
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNoSprite) {
    EXPECT_EQ(Sprite::create(writablePath() + "absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // The message comes from the lookup by frame name.
    EXPECT_TRUE(LogBuffer::contains("no sprite frame named absent.png"));
}

TEST_F(SpriteTest, ChangingTextureFrameOrRectChangesWhatItShowsAndItsSize) {
    Sprite* sprite = Sprite::create(barracks_);
    ASSERT_NE(sprite, nullptr);

    // A frame brings its texture, rect, rotation, offset and untrimmed size along in one step.
    sprite->setSpriteFrame("unit.png");
    EXPECT_EQ(sprite->getTexture(), sheet_);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 48));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(2, -3));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::shared().getSpriteFrameByName("unit.png")));

    // A plain picture undoes what the frame set: the size is the whole 50 x 40 image again, and
    // neither the frame nor its rotation remains.
    sprite->setTexture(icon_);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_FALSE(sprite->isTextureRectRotated());

    sprite->setTextureRect(Rect(5, 5, 10, 12));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    // With a third argument the content size is taken from it, 20 x 24, and no longer from the 10
    // x 12 rect.
    sprite->setTextureRect(Rect(5, 5, 10, 12), false, Size(20, 24));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));

    // A file that cannot be loaded leaves the sprite as it was.
    sprite->setTexture(writablePath() + "absent.png");
    EXPECT_EQ(sprite->getTexture(), TextureCache::shared().getTextureForKey(icon_));
    sprite->setSpriteFrame("absent.png");
    // The size is still 20 x 24 after both failed calls, so neither of them reset the rect on its
    // way to failing.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));
}

TEST_F(SpriteTest, KeepsWhatTheGameSetsForDrawing) {
    Sprite* sprite = Sprite::create(icon_);
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(true);
    sprite->setOpacity(128);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_TRUE(sprite->isFlippedX());
    // The two flip directions are independent of each other.
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
    // Flipping mirrors the picture, not the node's geometry.
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
}
