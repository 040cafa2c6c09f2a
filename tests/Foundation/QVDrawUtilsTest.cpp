/*
 * Checks the node tree that QVDrawUtils::getAreaSprite builds for a range: a root laid on the
 * ground, holding one or two rings of twelve pieces each. The fixture writes the two ring pictures
 * into a temporary folder and adds it to the search paths before a sprite is asked for.
 */
#include "Foundation/QVDrawUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Draw/Sprite.h"
#include "Platform/Scene/Director.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace Quarvel;

namespace {

class QVDrawUtilsTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const std::string images = writablePath() + "assets/images/";
        std::filesystem::create_directories(images);
        testsupport::writePng(images, "AreaOutSide.png", 128, 32);
        testsupport::writePng(images, "AreaInSide.png", 128, 32);
        platform::FileUtils::shared().addSearchPath(writablePath() + "assets/", true);
    }
    void TearDown() override {
        // Sprites waiting in the pool are let go while the platform is still up.
        platform::AutoreleasePool::shared().drain();
        PlatformTest::TearDown();
    }
};

TEST_F(QVDrawUtilsTest, TheRangeRingLiesOnTheGroundWithAnOptionalInnerRing) {
    // The outer scale is the radius over 256: 512 gives 2.0 and 384 gives 1.5. The inner ring has
    // another ratio, as 128 gives 0.74. An inner radius of 0 means no second ring.
    struct Case {
        float outer, inner;
        size_t rings;
        float outerScale, innerScale;
    } cases[] = {
        {512, 0, 1, 2.0f, 0},
        {384, 128, 2, 1.5f, 0.74f},
    };
    for (const Case& c : cases) {
        platform::Sprite* root = QVDrawUtils::getAreaSprite(c.outer, c.inner);
        ASSERT_NE(nullptr, root);
        ASSERT_EQ(c.rings, root->getChildrenCount()) << c.outer << "/" << c.inner;
        EXPECT_EQ(platform::Vec3(-90, 45, 0), root->getRotation3D());
        EXPECT_TRUE(root->is3D());
        EXPECT_TRUE(root->isCameraAppliedToChildren());
        for (size_t r = 0; r < c.rings; ++r) {
            platform::Node* ring = root->getChildren()[r];
            EXPECT_FLOAT_EQ(r == 0 ? c.outerScale : c.innerScale, ring->getScale()) << "ring " << r;
            ASSERT_EQ(12u, ring->getChildrenCount());
            for (size_t i = 0; i < 12; ++i) {
                auto* piece = dynamic_cast<platform::Sprite*>(ring->getChildren()[i]);
                ASSERT_NE(nullptr, piece);
                // Twelve steps of 30 degrees, from 10 to 340, close the circle.
                EXPECT_FLOAT_EQ(10.0f + 30.0f * static_cast<float>(i), piece->getRotation());
                EXPECT_EQ(platform::Vec2(-1, 0), piece->getAnchorPoint());
                EXPECT_EQ(platform::Size(128, 32), piece->getContentSize());
            }
        }
    }
}

} // namespace
