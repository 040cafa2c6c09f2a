/*
 * Checks decoding, refusal and saving of PNG pictures, using sample files, bytes built in memory
 * and files written to a temporary folder. Crafted pictures are assembled chunk by chunk, with a
 * header whose claimed size need not match the pixel data. Each such picture goes through the file
 * path, the validity check and the in-memory path, which must all agree. Refusals are also
 * confirmed through the shared log buffer. Images are made with new, so each one is released by
 * the test that made it.
 */
#include "Platform/Draw/Image.h"

#include <zlib.h>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using platform::Image;

namespace {

void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    // PNG stores its 32-bit numbers high byte first, so the shifts run 24, 16, 8, 0.
    auto put32 = [&png](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(value >> shift));
    };
    put32(static_cast<uint32_t>(data.size()));
    // The CRC starts at the chunk type and leaves out the length before it. An index is kept
    // rather than a pointer because the inserts may move the vector's storage.
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    put32(static_cast<uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

// A complete PNG of 3 (RGB) or 4 (RGBA) bytes a pixel whose header claims width x height.
// With rows the pixel data holds that many black rows; a picture that is to be refused gets
// a token of data only, so that the file stays a few dozen bytes whatever its header says.
std::vector<uint8_t> craftedPng(uint32_t width, uint32_t height, uint32_t rows, uint32_t bytesPerPixel) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(value >> shift));
    }
    // PNG colour type 6 is RGB with alpha, 2 is plain RGB.
    const uint8_t colourType = bytesPerPixel == 4 ? 6 : 2;
    for (uint8_t b : {uint8_t(8), colourType, uint8_t(0), uint8_t(0), uint8_t(0)}) {
        header.push_back(b);   // depth, RGB or RGBA, methods, no interlace
    }
    appendChunk(png, "IHDR", header);
    // Each row: filter byte 0, then the bytes of each pixel.
    const size_t rowSize = 1 + size_t(bytesPerPixel) * width;
    // Without rows a single zero byte is packed. With rows this is the full unpacked size: 2048 x
    // 2048 RGBA gives 2048 rows of 1 + 8192 bytes, 16779264 in all.
    std::vector<uint8_t> raw(rows ? static_cast<size_t>(rows) * rowSize : 1, 0);
    // compressBound gives the largest size the packed data can reach, so compress2 cannot run out
    // of room. It then replaces packedSize with the real length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace

class ImageTest : public testsupport::PlatformTest {};

TEST_F(ImageTest, DecodesRgbAndRgbaPictures) {
    struct Case {
        const char* file;
        int width, height, bytesPerPixel;
        // The first pixel's bytes. For an RGB picture the fourth value is filler, and the loop
        // below stops at bytesPerPixel before reaching it.
        uint8_t first[4];
    };
    const Case cases[] = {
        {"images/png/pack_rgb.png", 30, 20, 3, {1, 2, 3, 0}},
        {"images/png/pack_rgba.png", 12, 8, 4, {9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(c.file)) << c.file;
        EXPECT_EQ(image->getWidth(), c.width) << c.file;
        EXPECT_EQ(image->getHeight(), c.height) << c.file;
        EXPECT_EQ(image->getBytesPerPixel(), c.bytesPerPixel) << c.file;
        // An assertion, not an expectation, because the loop after it reads the pixel data. The
        // RGB sample must hold 30 x 20 x 3 = 1800 bytes.
        ASSERT_EQ(image->getDataLen(), size_t(c.width * c.height * c.bytesPerPixel));
        for (int i = 0; i < c.bytesPerPixel; ++i) EXPECT_EQ(image->getData()[i], c.first[i]) << c.file;
        image->release();
    }
}

// One image goes through all the failures in turn, so a failed load must leave it empty and ready
// for another load.
TEST_F(ImageTest, RefusesWhatIsNotAPicture) {
    Image* image = new Image();
    EXPECT_FALSE(image->initWithImageFile("images/png/absent.png"));
    EXPECT_FALSE(image->initWithImageData({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}));
    bool ok = false;
    std::vector<uint8_t> bytes = platform::FileUtils::shared().getDataFromFile("images/png/pack_rgb.png", &ok);
    ASSERT_TRUE(ok);
    bytes.resize(bytes.size() / 2);   // cut inside the pixel data
    EXPECT_FALSE(Image::isValidImage(bytes));
    EXPECT_EQ(image->getDataLen(), 0u);
    // Two bytes a pixel is not an accepted format, even with no data passed.
    EXPECT_FALSE(image->initWithRawData(nullptr, 0, 4, 4, 2));
    const uint8_t few[3] = {1, 2, 3};
    // A 2 x 2 picture with 3 bytes a pixel needs 12 bytes; 3 are too few and must be refused
    // rather than read past.
    EXPECT_FALSE(image->initWithRawData(few, sizeof few, 2, 2, 3));

    // A failed decode does not keep the picture loaded before it.
    ASSERT_TRUE(image->initWithImageFile("images/png/pack_rgb.png"));
    // The bytes are still the halved file from above. Size and data must both be cleared, so that
    // a caller ignoring the result cannot mistake the earlier picture for the new one.
    EXPECT_FALSE(image->initWithImageData(bytes));
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getDataLen(), 0u);
    image->release();
}

TEST_F(ImageTest, SavedPictureReadsBackTheSamePixels) {
    // The alpha values 255, 128, 0 and 9 differ on purpose: if saving or loading multiplied
    // colours by alpha, the fully transparent blue pixel would come back black.
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 9};
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(pixels, sizeof pixels, 2, 2, 4));
    const std::string path = writablePath() + "saved.png";
    ASSERT_TRUE(image->saveToFile(path));
    Image* back = new Image();
    ASSERT_TRUE(back->initWithImageFile(path));
    // The comparison below reads as many bytes from the loaded picture as pixels holds, so the
    // sizes have to match first.
    ASSERT_EQ(back->getDataLen(), sizeof pixels);
    EXPECT_TRUE(std::equal(pixels, pixels + sizeof pixels, back->getData()));
    image->release();
    back->release();
}

TEST_F(ImageTest, RefusesPicturesLargerThanATexturePageBeforeDecoding) {
    struct Case {
        uint32_t width, height, bytesPerPixel;
        bool decodes;
        const char* label;
    };
    // The limit is 2048 x 2048 = 4194304 pixels, whatever the shape or the bytes a pixel. 4097 x
    // 1024 is 4195328 and 4096 x 1025 is 4198400, both over; 4096 x 1024 is exactly at it.
    const Case cases[] = {
        {16384, 16384, 4, false, "a 1 GiB claim"},
        {16384, 16384, 3, false, "a 1 GiB claim in RGB"},
        {2049, 2048, 4, false, "one column more than a page"},
        {4097, 1024, 4, false, "more pixels than a page in a wide shape"},
        {4096, 1025, 3, false, "one row more than a page's pixels in a wide RGB shape"},
        {2048, 2048, 4, true, "exactly one page"},
        {4096, 1024, 4, true, "a page's pixels in another shape"},
    };
    for (const Case& c : cases) {
        // Two cases claim 16384 x 16384, so without clearing, the first one's log line would
        // satisfy the check of the second.
        platform::LogBuffer::clear();
        // Only pictures meant to decode get their real rows. The refused ones carry one packed
        // byte, so the refusal must come from the header.
        const std::vector<uint8_t> bytes = craftedPng(c.width, c.height, c.decodes ? c.height : 0, c.bytesPerPixel);
        if (!c.decodes) {
            // Signature, IHDR, IEND and the IDAT frame take 57 bytes, so fewer than 23 are left
            // for packed data.
            EXPECT_LT(bytes.size(), 80u) << c.label;
        }
        const std::string path = writablePath() + "crafted.png";
        ASSERT_TRUE(platform::FileUtils::shared().writeDataToFile(bytes, path)) << c.label;
        Image* image = new Image();
        EXPECT_EQ(image->initWithImageFile(path), c.decodes) << c.label;
        EXPECT_EQ(Image::isValidImage(bytes), c.decodes) << c.label;
        const std::string refusal = "Image: refused a picture of " + std::to_string(c.width) + " x " +
                                    std::to_string(c.height) + " pixels (at most 4194304 pixels)";
        // Works both ways: a refused picture must log its own size, and an accepted one must not
        // log a refusal.
        EXPECT_EQ(platform::LogBuffer::contains(refusal), !c.decodes) << c.label;
        // The width is widened to size_t first so that the product is computed in that type.
        const size_t decodedSize = c.decodes ? size_t(c.width) * c.height * c.bytesPerPixel : 0u;
        EXPECT_EQ(image->getDataLen(), decodedSize) << c.label;
        // Bytes held in memory meet the same limit as a file.
        Image* fromMemory = new Image();
        EXPECT_EQ(fromMemory->initWithImageData(bytes), c.decodes) << c.label;
        EXPECT_EQ(fromMemory->getDataLen(), decodedSize) << c.label;
        fromMemory->release();
        image->release();
    }
}

// The limit is one page of 2048 x 2048: a saved picture of that size still reads back, one
// pixel more not.
TEST_F(ImageTest, SavedPictureOfOnePageReadsBackAndOneMorePixelIsRefused) {
    struct Case {
        int width, height;
        bool decodes;
    };
    // The third case is one column too wide: 2049 x 2048 = 4196352 pixels. It can still be made
    // and saved, because only reading back applies the limit.
    for (const Case& c : {Case{2048, 2048, true}, Case{4096, 1024, true}, Case{2049, 2048, false}}) {
        Image* made = new Image();
        ASSERT_TRUE(made->initWithRawData(nullptr, 0, c.width, c.height, 3));
        const std::string path = writablePath() + "page.png";
        ASSERT_TRUE(made->saveToFile(path));
        made->release();
        Image* read = new Image();
        EXPECT_EQ(read->initWithImageFile(path), c.decodes) << c.width << " x " << c.height;
        // A page of RGB reads back as 2048 x 2048 x 3 = 12582912 bytes; a refused read leaves no
        // data.
        EXPECT_EQ(read->getDataLen(), c.decodes ? size_t(c.width) * c.height * 3 : 0u);
        read->release();
    }
}
