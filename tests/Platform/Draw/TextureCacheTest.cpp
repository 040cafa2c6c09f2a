/*
 * Covers the way of a texture from bytes to the shared cache: reading sizes from image headers,
 * loading files by path, loading with a callback, storing under chosen keys and uploading raw
 * pixels. Most pictures here are only headers, because the size and format are all these tests
 * need from a file. Pointers are compared to show that one texture is shared between requests. The
 * cache and the Director are both global, so the fixture resets them around each test.
 */
#include "Platform/Draw/TextureCache.h"

#include <gtest/gtest.h>

#include "Platform/Draw/Image.h"
#include "Platform/Draw/Texture2D.h"
#include "Platform/Scene/Director.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::pkmHeader;
using testsupport::pngHeader;

namespace {

class TextureCacheTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The asynchronous test runs the Director's main loop, so its state must not carry over
        // between tests.
        Director::shared().reset();
        TextureCache::purge();
    }
    void TearDown() override {
        Director::shared().reset();
        TextureCache::purge();
        PlatformTest::TearDown();
    }
    // Returns the full path, which is also the cache key in most tests. Writing an existing name
    // again replaces the file's content.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = writablePath() + name;
        FileUtils::shared().writeDataToFile(bytes, path);
        return path;
    }
};

// Meant for shortening; a length beyond the input would pad it with zero bytes instead.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t length) {
    bytes.resize(length);
    return bytes;
}

std::vector<uint8_t> text(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

TEST(Texture2DHeaderTest, ReadsSizesFromPngAndPkmHeadersAndRefusesTheRest) {
    std::vector<uint8_t> wrongChunk = pngHeader(10, 10);
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so byte 12 is the first
    // letter of the chunk type, the 'I' of IHDR.
    wrongChunk[12] = 'X';
    // The cut lengths sit right at the edge. A PNG's height occupies bytes 20 to 23, so 23 bytes
    // lack its last one, and a PKM header is 16 bytes, so 15 is one short. PKM pads sizes to
    // multiples of four, which makes 13 x 7 stand beside a padded 16 x 8 in the header.
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        bool ok;
        int width, height;
        Texture2D::Format format;
    } cases[] = {
        {"png", pngHeader(300, 20), true, 300, 20, Texture2D::Format::PNG},
        {"large png", pngHeader(2048, 1024), true, 2048, 1024, Texture2D::Format::PNG},
        {"pkm gives the real, not the padded size", pkmHeader(13, 7), true, 13, 7, Texture2D::Format::PKM},
        {"png cut inside the IHDR chunk", cut(pngHeader(10, 10), 23), false, 0, 0, Texture2D::Format::NONE},
        {"png signature only", cut(pngHeader(10, 10), 8), false, 0, 0, Texture2D::Format::NONE},
        {"pkm cut short", cut(pkmHeader(8, 8), 15), false, 0, 0, Texture2D::Format::NONE},
        {"first chunk not IHDR", wrongChunk, false, 0, 0, Texture2D::Format::NONE},
        {"zero width", pngHeader(0, 10), false, 0, 0, Texture2D::Format::NONE},
        {"absurd size", pngHeader(0x7fffffff, 10), false, 0, 0, Texture2D::Format::NONE},
        {"text file", text("not an image at all, just words"), false, 0, 0, Texture2D::Format::NONE},
        {"empty", {}, false, 0, 0, Texture2D::Format::NONE},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        Texture2D::Format format = Texture2D::Format::NONE;
        EXPECT_EQ(Texture2D::readImageSize(c.bytes, &w, &h, &format), c.ok) << c.label;
        // For refused input the expected values are zero and NONE, so a half-read header must not
        // leak a size to the caller.
        EXPECT_EQ(w, c.width) << c.label;
        EXPECT_EQ(h, c.height) << c.label;
        EXPECT_EQ(format, c.format) << c.label;
    }
}

TEST_F(TextureCacheTest, AddImageLoadsOnceAndSharesTheTexture) {
    std::string path = write("hero.png", pngHeader(64, 32));
    Texture2D* texture = TextureCache::shared().addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
    EXPECT_EQ(texture->getPath(), path);

    // A later change of the file is not seen: the cached texture is answered.
    write("hero.png", pngHeader(8, 8));
    // The same pointer, still 64 x 32, although the file now describes an 8 x 8 picture.
    EXPECT_EQ(TextureCache::shared().addImage(path), texture);
    EXPECT_EQ(TextureCache::shared().getTextureForKey(path), texture);
    EXPECT_EQ(TextureCache::shared().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, FindsRelativeNamesInTheSearchFoldersAndLoadsPkm) {
    write("ground.pkm", pkmHeader(30, 30));
    FileUtils::shared().addSearchPath(writablePath(), true);
    Texture2D* texture = TextureCache::shared().addImage("ground.pkm");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getFormat(), Texture2D::Format::PKM);
    EXPECT_EQ(texture->getContentSize(), Size(30, 30));
    // The texture can be looked up by the same relative name it was requested with.
    EXPECT_EQ(TextureCache::shared().getTextureForKey("ground.pkm"), texture);
}

TEST_F(TextureCacheTest, MissingTruncatedOrNonImageFilesGiveNoTextureAndALogLine) {
    struct Case {
        const char* label;
        std::string name;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"missing", "absent.png", {}, "cannot read image"},
        {"truncated", "cut.png", cut(pngHeader(40, 40), 20), "is not a PNG or PKM image"},
        {"text", "words.png", text("hello"), "is not a PNG or PKM image"},
    };
    for (const Case& c : cases) {
        LogBuffer::clear();
        std::string path = writablePath() + c.name;
        // Empty bytes mean that the file is not written at all, which is how the missing case is
        // made.
        if (!c.bytes.empty()) write(c.name, c.bytes);
        EXPECT_EQ(TextureCache::shared().addImage(path), nullptr) << c.label;
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << c.label << ": " << LogBuffer::text();
    }
    // A failed load leaves no entry behind, not even an empty one.
    EXPECT_EQ(TextureCache::shared().getTextureCount(), 0u);
}

// A picture the assets lack is named once however often it is asked for; another missing
// picture is named too, and one that appears later loads.
TEST_F(TextureCacheTest, AMissingPictureIsLoggedOnce) {
    LogBuffer::clear();
    const std::string absent = writablePath() + "absent.png";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextureCache::shared().addImage(absent), nullptr);
    EXPECT_EQ(TextureCache::shared().addImage(writablePath() + "other.png"), nullptr);
    const std::string log = LogBuffer::text();
    // Counts how often a text occurs in the log. Both searches include the full path, so the two
    // missing pictures are counted separately.
    auto count = [&log](const std::string& text) {
        int found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(1, count("cannot read image " + absent)) << log;
    EXPECT_EQ(1, count("cannot read image " + writablePath() + "other.png")) << log;
    write("absent.png", pngHeader(8, 8));
    // Having been reported as missing must not stop a later attempt from reading the file.
    EXPECT_NE(TextureCache::shared().addImage(absent), nullptr);
}

TEST_F(TextureCacheTest, AsyncAddCompletesAtTheNextFrameOnTheMainThread) {
    std::string path = write("async.png", pngHeader(16, 48));
    std::vector<Texture2D*> arrived;
    int failed = 0;
    // The callbacks write to local variables by reference, so they have to run before this test
    // ends; the mainLoop call below sees to that.
    TextureCache::shared().addImageAsync(path, [&](Texture2D* t) { arrived.push_back(t); });
    TextureCache::shared().addImageAsync(path, [&](Texture2D* t) { arrived.push_back(t); });
    // Adds one only when the callback receives a null texture.
    TextureCache::shared().addImageAsync(writablePath() + "none.png", [&](Texture2D* t) { failed += t == nullptr; });
    EXPECT_TRUE(arrived.empty());
    // Nothing is stored in the cache either until the frame has run.
    EXPECT_EQ(TextureCache::shared().getTextureForKey(path), nullptr);

    // One frame is enough to complete all three requests.
    Director::shared().mainLoop(0.025f);
    ASSERT_EQ(arrived.size(), 2u);
    ASSERT_NE(arrived[0], nullptr);
    EXPECT_EQ(arrived[0], arrived[1]);   // one texture for both requests
    EXPECT_EQ(arrived[0]->getContentSize(), Size(16, 48));
    EXPECT_EQ(failed, 1);   // a failure still completes, with no texture
}

TEST_F(TextureCacheTest, TexturesUnderKeysAreReplacedAndRemoved) {
    TextureCache& cache = TextureCache::shared();
    Texture2D* page = Texture2D::createWithSize(2048, 2048);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(cache.addTexture(page, "ImagePack0"), page);
    EXPECT_EQ(cache.getTextureForKey("ImagePack0"), page);
    // Storing a texture under a key also makes that key its path.
    EXPECT_EQ(page->getPath(), "ImagePack0");

    Texture2D* other = Texture2D::createWithSize(4, 4);
    cache.addTexture(other, "ImagePack0");
    EXPECT_EQ(cache.getTextureForKey("ImagePack0"), other);
    cache.addTexture(other, "alias");
    // Removing by texture clears each key it is stored under, here both "ImagePack0" and "alias",
    // which is why the count falls to zero.
    cache.removeTexture(other);
    EXPECT_EQ(cache.getTextureCount(), 0u);

    cache.addTexture(page, "ImagePack1");
    cache.removeTextureForKey("ImagePack1");
    EXPECT_EQ(cache.getTextureForKey("ImagePack1"), nullptr);
    // A texture needs both sides to be greater than zero.
    EXPECT_EQ(Texture2D::createWithSize(0, 5), nullptr);
}

TEST_F(TextureCacheTest, UploadedPixelsReadBackAsRgba) {
    struct Case {
        const char* label;
        int bytesPerPixel;
        std::vector<uint8_t> source;     // 2 x 1 pixels
        std::vector<uint8_t> uploaded;   // what the texture holds
    };
    // The second RGBA pixel has alpha 0 yet keeps its colour 250, 251, 252, so colours are not
    // multiplied by alpha. Three-byte pixels gain an alpha of 255, which turns 6 source bytes into
    // 8.
    const Case cases[] = {
        {"RGBA kept as it is", 4, {1, 2, 3, 4, 250, 251, 252, 0}, {1, 2, 3, 4, 250, 251, 252, 0}},
        {"RGB made opaque", 3, {1, 2, 3, 7, 8, 9}, {1, 2, 3, 255, 7, 8, 9, 255}},
    };
    for (const Case& c : cases) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithRawData(c.source.data(), c.source.size(), 2, 1, c.bytesPerPixel));
        Texture2D* texture = Texture2D::createWithImage(image);
        // The test gives up its reference before reading the texture, so the pixels must not
        // depend on the caller keeping the image.
        image->release();
        ASSERT_NE(texture, nullptr) << c.label;
        EXPECT_EQ(texture->getPixelsWide(), 2) << c.label;
        EXPECT_EQ(texture->getPixelsHigh(), 1) << c.label;
        EXPECT_EQ(texture->getFormat(), Texture2D::Format::RAW) << c.label;
        EXPECT_EQ(texture->getPixelData(), c.uploaded) << c.label;
    }
    // An image that was never initialised has no pixels. It is refused like a null pointer.
    Image* empty = new Image();
    EXPECT_EQ(Texture2D::createWithImage(empty), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
    EXPECT_TRUE(LogBuffer::contains("Texture2D: refused an upload of an empty image"));
    empty->release();
    EXPECT_TRUE(Texture2D::createWithSize(4, 4)->getPixelData().empty()) << "a blank texture holds no upload";
}
