/*
 * Exercises 3D sprites, batch nodes, texture parameters and nine-slice sprites against one real
 * picture and one tiny model file. The fixture writes both into a temporary folder and registers
 * that folder as a search path, so the tests can ask for them by bare name. The shared texture
 * cache is purged on both sides of each test, so a texture loaded by one test cannot satisfy the
 * next.
 */
#include "Platform/Draw/Sprite3D.h"

#include <gtest/gtest.h>

#include "Platform/Draw/BatchNodes.h"
#include "Platform/Draw/Scale9Sprite.h"
#include "Platform/Draw/Sprite.h"
#include "Platform/Draw/SpriteFrame.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

class DrawNodesTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        TextureCache::purge();
        FileUtils::shared().addSearchPath(assets_.path(), true);
        testsupport::writePng(assets_.path(), "tile.png", 64, 32);
        // Three bytes are enough for the model, because the tests read back only its path and its
        // texture.
        FileUtils::shared().writeDataToFile(std::vector<uint8_t>{'v', ' ', '0'}, assets_.path() + "hill.obj");
    }
    void TearDown() override {
        TextureCache::purge();
        PlatformTest::TearDown();
    }
    testsupport::TempFolder assets_;
};

TEST_F(DrawNodesTest, ModelsNeedTheirFileAndKeepTheirTexture) {
    EXPECT_EQ(Sprite3D::create("none.obj"), nullptr);
    Sprite3D* hill = Sprite3D::create("hill.obj", "tile.png");
    ASSERT_NE(hill, nullptr);
    // The sprite reports the full path found through the search folders, not the bare name it was
    // given.
    EXPECT_EQ(hill->getModelFile(), assets_.path() + "hill.obj");
    ASSERT_NE(hill->getTexture(), nullptr);
    EXPECT_EQ(hill->getTexture()->getPixelsWide(), 64);
    hill->setTexture("missing.png");   // kept by name, nothing to draw with
    EXPECT_EQ(hill->getTexture(), nullptr);
    EXPECT_EQ(hill->getTextureFile(), "missing.png");
}

TEST_F(DrawNodesTest, BatchNodesAndTextureParameters) {
    SpriteBatchNode* batch = SpriteBatchNode::create("tile.png", 20);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 20u);
    EXPECT_EQ(SpriteBatchNode::create("none.png", 1), nullptr);
    EXPECT_NE(ParticleBatchNode::create("tile.png", 5), nullptr);
    EXPECT_EQ(ParticleBatchNode::create("none.png", 5), nullptr);

    // A rect beyond the image, its texture tiling.
    Sprite* grass = Sprite::create("tile.png");
    ASSERT_NE(grass, nullptr);
    EXPECT_FALSE(grass->isShowingPlaceholderTexture());
    // The rect is not clamped to the 64 x 32 picture, and its size becomes the content size.
    grass->setTextureRect(Rect(0, 0, 8192, 8192));
    EXPECT_EQ(grass->getContentSize(), Size(8192, 8192));
    Texture2D::TexParams params;
    EXPECT_EQ(grass->getTexture()->getTexParameters().wrapS, Texture2D::CLAMP_TO_EDGE);
    params.wrapS = params.wrapT = Texture2D::REPEAT;
    // Only the wrap modes were changed in params, so LINEAR filtering must still be read back
    // afterwards.
    grass->getTexture()->setTexParameters(params);
    EXPECT_EQ(grass->getTexture()->getTexParameters().wrapT, Texture2D::REPEAT);
    EXPECT_EQ(grass->getTexture()->getTexParameters().minFilter, Texture2D::LINEAR);
    EXPECT_TRUE(Sprite::create()->isShowingPlaceholderTexture());
}

TEST_F(DrawNodesTest, NineSlicesFromAFileOrAFrame) {
    EXPECT_EQ(Scale9Sprite::create("none.png"), nullptr);
    Scale9Sprite* thirds = Scale9Sprite::create("tile.png");   // empty insets: the middle third
    ASSERT_NE(thirds, nullptr);
    EXPECT_EQ(thirds->getCapInsets(), Rect(64.0f / 3, 32.0f / 3, 64.0f / 3, 32.0f / 3));
    EXPECT_EQ(thirds->getContentSize(), Size(64, 32));

    Texture2D* sheet = Texture2D::createWithSize(128, 128);
    SpriteFrame* frame = SpriteFrame::createWithTexture(sheet, Rect(10, 20, 40, 30));
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(5, 5, 30, 20));
    ASSERT_NE(panel, nullptr);
    const auto& parts = panel->getPartSprites();
    ASSERT_EQ(parts.size(), 9u);
    // Parts run row by row from the top left, and the insets are relative to the frame, not the
    // sheet. The frame starts at (10, 20), so the centre starts at (10 + 5, 20 + 5) = (15, 25).
    // The last part starts at (15 + 30, 25 + 20) = (45, 45) and keeps the remaining 40 - 35 = 5 by
    // 30 - 25 = 5.
    EXPECT_EQ(parts[0]->getTextureRect(), Rect(10, 20, 5, 5));     // top-left corner
    EXPECT_EQ(parts[4]->getTextureRect(), Rect(15, 25, 30, 20));   // the centre
    EXPECT_EQ(parts[8]->getTextureRect(), Rect(45, 45, 5, 5));     // bottom-right corner
    panel->setContentSize(Size(300, 90));
    EXPECT_EQ(panel->getPreferredSize(), Size(300, 90));
    panel->setColor(Color3B(10, 20, 30));
    // A colour set on the panel has to reach the nine sprites that make it up.
    for (Sprite* part : parts) EXPECT_EQ(part->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
}

} // namespace
