/*
 * Checks where an image packer puts pictures on fixed-size pages, and how a manager on top of it
 * loads picture files by name. Most tests build their own packer, pack images whose rects can be
 * worked out by hand, then read back rects, pages, pixels or textures. Pixels reach a page during
 * pack; generate puts the page textures in the shared cache and the packer's destruction takes
 * them out. The manager is a singleton, so its test deletes the packer both first and last.
 */
#include "Foundation/RTSImagePacker.h"

#include "Foundation/RTSImagePackerManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Draw/Image.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Draw/TextureCache.h"
#include "support/TempFolder.h"

using platform::Image;
using platform::Rect;
using Quarvel::RTSImagePacker;
using Quarvel::RTSImagePackerManager;

namespace {

// A flat image of one colour; 3 or 4 bytes a pixel.
Image* flatImage(int width, int height, int bytesPerPixel, uint8_t value = 7) {
    // The value goes into every channel, so a 4-byte image made with 20 also has an alpha of 20.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * bytesPerPixel, value);
    Image* image = new Image();
    image->initWithRawData(pixels.data(), pixels.size(), width, height, bytesPerPixel);
    image->autorelease();
    return image;
}

// Rows follow each other without gaps: on a page 64 wide, (1, 1) starts at byte (64 + 1) * 4 =
// 260. The coordinates are not checked and must lie on the page.
const uint8_t* pagePixel(const RTSImagePacker::Page* page, int x, int y) {
    return page->image->getData() + (static_cast<size_t>(y) * page->image->getWidth() + x) * 4;
}

} // namespace

class RTSImagePackerTest : public testsupport::PlatformTest {};

// The padding of 1 surrounds each image, while the returned rect covers the image alone. So 2046
// pixels need 2048 and just fit; 2047 need 2049 and get a zero rect. The 100 x 200 image needs 202
// rows, more than the strip's 102, so it starts below at 102 + 1 = 103.
TEST_F(RTSImagePackerTest, PlacesImagesOnAPageBySplittingFreeSpace) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, int>> sizes;   // packed in order
        Rect last;                                 // where the last one lands
    };
    const Case cases[] = {
        {"fills the page exactly", {{2046, 2046}}, Rect(1, 1, 2046, 2046)},
        {"first image in the corner", {{100, 100}}, Rect(1, 1, 100, 100)},
        // the first split is horizontal (equal room both ways), so the second image goes
        // right of the first within its 102-pixel strip
        {"second beside the first", {{100, 100}, {100, 100}}, Rect(103, 1, 100, 100)},
        {"taller one below the strip", {{100, 100}, {100, 200}}, Rect(1, 103, 100, 200)},
        {"too wide for the page", {{2047, 10}}, Rect(0, 0, 0, 0)},
        {"too high for the page", {{10, 2047}}, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        RTSImagePacker packer(2048, 2048, 1);
        Rect got;
        int n = 0;
        for (const auto& size : c.sizes) {
            // The counter keeps the names distinct, because a repeated name would be refused.
            got = packer.pack("img" + std::to_string(n++), flatImage(size.first, size.second, 4));
        }
        EXPECT_EQ(got, c.last) << c.label;
    }
}

// The second image is refused for its name, not for lack of room, and the first entry stays as it
// was. An unknown name gives the same zero rect, and a null page.
TEST_F(RTSImagePackerTest, RefusesANameAlreadyPacked) {
    RTSImagePacker packer(2048, 2048, 1);
    EXPECT_EQ(packer.pack("tank", flatImage(100, 100, 4)), Rect(1, 1, 100, 100));
    EXPECT_EQ(packer.pack("tank", flatImage(50, 50, 4)), Rect(0, 0, 0, 0));
    EXPECT_TRUE(platform::LogBuffer::contains("[ImagePacker] Key with name \"tank\" is already in map"));
    EXPECT_EQ(packer.getRect("tank"), Rect(1, 1, 100, 100));
    EXPECT_EQ(packer.getRect("other"), Rect(0, 0, 0, 0));
    EXPECT_EQ(packer.getPage("other"), nullptr);
}

// With margins, the first image takes 102 of the 256 rows and the second needs 162, more than the
// 154 left. The small one then starts at 162 + 1 = 163 on the second page.
TEST_F(RTSImagePackerTest, MovesToANewPageAndNeverBackToAnEarlierOne) {
    RTSImagePacker packer(256, 256, 1);
    packer.pack("wide", flatImage(254, 100, 4));     // leaves a 256 x 154 strip below
    packer.pack("tall", flatImage(254, 160, 4));     // does not fit the strip: new page
    EXPECT_EQ(packer.getPages().size(), 2u);
    EXPECT_EQ(packer.getRect("tall"), Rect(1, 1, 254, 160));
    // Room is left on the first page, but only the current page is tried.
    EXPECT_EQ(packer.pack("small", flatImage(10, 10, 4)), Rect(1, 163, 10, 10));
    EXPECT_EQ(packer.getPage("small"), packer.getPages()[1]);
    EXPECT_EQ(packer.getPage("wide"), packer.getPages()[0]);
}

TEST_F(RTSImagePackerTest, DrawsPixelsAndFillsInOpaqueAlpha) {
    RTSImagePacker packer(64, 64, 1);
    Rect rgb = packer.pack("rgb", flatImage(4, 3, 3, 50));
    Rect rgba = packer.pack("rgba", flatImage(2, 2, 4, 20));
    const RTSImagePacker::Page* page = packer.getPages()[0];
    // The page image already holds the pixels once pack returns; generate is not needed to read
    // them.
    const uint8_t* inside = pagePixel(page, static_cast<int>(rgb.origin.x), static_cast<int>(rgb.origin.y));
    EXPECT_EQ(inside[0], 50);
    EXPECT_EQ(inside[3], 255);   // a source without alpha is opaque
    // The max edges lie one past the image, so its last pixel is one less on both axes.
    const uint8_t* corner = pagePixel(page, static_cast<int>(rgb.getMaxX()) - 1, static_cast<int>(rgb.getMaxY()) - 1);
    EXPECT_EQ(corner[2], 50);
    const uint8_t* margin = pagePixel(page, 0, 0);
    EXPECT_EQ(margin[0] + margin[1] + margin[2] + margin[3], 0);
    const uint8_t* alpha = pagePixel(page, static_cast<int>(rgba.origin.x), static_cast<int>(rgba.origin.y));
    EXPECT_EQ(alpha[3], 20);
}

TEST_F(RTSImagePackerTest, GenerateKeysPagesInOrderAndTheDestructorRemovesThem) {
    std::string first, second;
    {
        // Without padding, a 128 x 128 image fills the page and forces the next one onto a second
        // page.
        RTSImagePacker packer(128, 128, 0);
        packer.pack("a", flatImage(128, 128, 4));
        packer.pack("b", flatImage(10, 10, 4));
        packer.generate();
        ASSERT_EQ(packer.getPages().size(), 2u);
        // The keys are copied out because the packer is destroyed at the end of the block, before
        // the last lookups.
        first = packer.getPages()[0]->textureKey;
        second = packer.getPages()[1]->textureKey;
        ASSERT_EQ(first.rfind("ImagePack", 0), 0u);
        // The prefix has 9 characters, so substr(9) leaves the number. Only the step between pages
        // is checked, not the starting number.
        EXPECT_EQ(std::stoi(second.substr(9)), std::stoi(first.substr(9)) + 1);
        ASSERT_NE(platform::TextureCache::shared().getTextureForKey(first), nullptr);
        EXPECT_EQ(platform::TextureCache::shared().getTextureForKey(first)->getPixelsWide(), 128);
    }
    EXPECT_EQ(platform::TextureCache::shared().getTextureForKey(first), nullptr);
    EXPECT_EQ(platform::TextureCache::shared().getTextureForKey(second), nullptr);
}

TEST_F(RTSImagePackerTest, GeneratedTextureHoldsThePagePixels) {
    RTSImagePacker packer(64, 32, 1);
    const Rect rgb = packer.pack("rgb", flatImage(4, 3, 3, 50));
    const Rect rgba = packer.pack("rgba", flatImage(2, 2, 4, 20));
    // The probes below use fixed coordinates, so the test stops here if the layout differs.
    ASSERT_EQ(rgb, Rect(1, 1, 4, 3));
    ASSERT_EQ(rgba, Rect(1, 6, 2, 2));   // below the first: the page is wider than high
    packer.generate();
    platform::Texture2D* texture =
        platform::TextureCache::shared().getTextureForKey(packer.getPages()[0]->textureKey);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    const std::vector<uint8_t>& pixels = texture->getPixelData();
    // Guards the lambda, which indexes the buffer without a check of its own.
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    auto pixel = [&pixels](int x, int y) {
        const uint8_t* at = pixels.data() + (static_cast<size_t>(y) * 64 + x) * 4;
        return std::vector<uint8_t>(at, at + 4);
    };
    struct Probe {
        int x, y;
        std::vector<uint8_t> rgba;
        const char* label;
    };
    const Probe probes[] = {
        {1, 1, {50, 50, 50, 255}, "first pixel of the RGB image, made opaque"},
        {4, 3, {50, 50, 50, 255}, "last pixel of the RGB image"},
        {1, 6, {20, 20, 20, 20}, "the RGBA image keeps its alpha"},
        {2, 7, {20, 20, 20, 20}, "last pixel of the RGBA image"},
        {0, 0, {0, 0, 0, 0}, "the margin stays clear"},
        {5, 1, {0, 0, 0, 0}, "right of the RGB image"},
        {63, 31, {0, 0, 0, 0}, "the free rest of the page"},
    };
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.rgba) << p.label;
}

TEST_F(RTSImagePackerTest, ManagerPacksPictureFilesAndAnswersForThem) {
    RTSImagePackerManager* manager = RTSImagePackerManager::getInstance();
    // Drops any packer left in the singleton, so that the insert below runs without one.
    manager->delPacker();
    EXPECT_FALSE(manager->insertImage("pack_rgb"));
    EXPECT_TRUE(platform::LogBuffer::contains("[RTSImagePackerManager] you should call initPacker() first"));

    manager->initPacker();
    manager->initPacker();
    EXPECT_TRUE(platform::LogBuffer::contains("[RTSImagePackerManager] Packer already existed!"));
    EXPECT_TRUE(manager->insertImage("pack_rgb"));
    EXPECT_TRUE(manager->insertImage("pack_rgba"));
    EXPECT_FALSE(manager->insertImage("absent"));
    EXPECT_TRUE(platform::LogBuffer::contains("[RTSImagePackerManager] open image file images/png/absent.png failed!!!"));
    // The name is already packed, so this fails at packing, with a different message from the
    // missing file above.
    EXPECT_FALSE(manager->insertImage("pack_rgb"));
    EXPECT_TRUE(platform::LogBuffer::contains("[RTSImagePackerManager] pack image file images/png/pack_rgb.png failed!!!"));

    EXPECT_TRUE(manager->existInPacker("pack_rgb"));
    EXPECT_EQ(manager->getImageRect("pack_rgb"), Rect(1, 1, 30, 20));
    EXPECT_EQ(manager->getTextureName("pack_rgb"), "");
    manager->genBigTexture();
    // Both pictures share a page and therefore a key. The string is a copy, still usable for the
    // lookup after delPacker.
    const std::string key = manager->getTextureName("pack_rgba");
    EXPECT_EQ(key, manager->getTextureName("pack_rgb"));
    EXPECT_NE(platform::TextureCache::shared().getTextureForKey(key), nullptr);

    EXPECT_FALSE(manager->existInPacker("never"));
    EXPECT_EQ(manager->getImageRect("never"), Rect(0, 0, 0, 0));
    EXPECT_EQ(manager->getTextureName("never"), "");
    manager->delPacker();
    EXPECT_FALSE(manager->existInPacker("pack_rgb"));
    EXPECT_EQ(platform::TextureCache::shared().getTextureForKey(key), nullptr);
}
