// Inputs the image fuzz target found.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Draw/Image.h"
#include "support/TempFolder.h"

using platform::Image;

namespace {

// Appends one PNG chunk: the data length as four bytes, high byte first, then the type, the data
// and a CRC. The CRC covers type and data but not the length, hence the separate body. A chunk is
// 12 bytes longer than its data.
void appendChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(length >> shift));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(crc >> shift));
}

// A well-formed PNG start whose header claims the size (RGB, 8 bits), with a few bytes
// of pixel data: 68 bytes in all.
std::vector<uint8_t> claimingPng(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(value >> shift));
    }
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods, all 0.
    // With width and height the header is 13 bytes.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    const std::vector<uint8_t> row(16, 0);
    std::vector<uint8_t> packed(64);
    // compress reads the buffer's capacity from packedSize and writes the used length back, so the
    // buffer is cut to it afterwards.
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, row.data(), row.size());
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace

class ImageFuzzTest : public testsupport::PlatformTest {};

// 68 bytes claiming 16384 x 16384 pixels made the decoder allocate 1 GiB.
TEST_F(ImageFuzzTest, HeaderClaimingMorePixelsThanAPageIsRefusedBeforeDecoding) {
    const std::vector<uint8_t> bytes = claimingPng(16384, 16384);
    // Signature 8, IHDR 25, IEND 12 and the IDAT frame 12 leave 11 bytes of packed data.
    ASSERT_EQ(bytes.size(), 68u);
    Image* image = new Image();
    EXPECT_FALSE(image->initWithImageData(bytes));
    EXPECT_EQ(image->getDataLen(), 0u);
    EXPECT_TRUE(platform::LogBuffer::contains("refused a picture of 16384 x 16384 pixels"));
    // 4096 x 1025 is 4198400 pixels, one row of 4096 above the limit of 4194304.
    EXPECT_FALSE(Image::isValidImage(claimingPng(4096, 1025)));
    EXPECT_TRUE(platform::LogBuffer::contains("refused a picture of 4096 x 1025 pixels"));
    image->release();
}

// The limit is one page of 2048 x 2048: such a picture still decodes, one pixel more not.
TEST_F(ImageFuzzTest, PictureOfOnePageDecodesAndOneMorePixelIsRefused) {
    struct Case {
        int width, height;
        bool decodes;
    };
    // The limit counts pixels, not sides: 4096 x 1024 equals 2048 x 2048, while 2049 x 2048 is one
    // column of 2048 pixels over.
    for (const Case& c : {Case{2048, 2048, true}, Case{4096, 1024, true}, Case{2049, 2048, false}}) {
        Image* made = new Image();
        // Null data with length 0 is accepted and yields a picture of the given size. The size
        // limit does not apply here or in saveToFile, so even the oversized file can be produced.
        ASSERT_TRUE(made->initWithRawData(nullptr, 0, c.width, c.height, 3));
        const std::string path = writablePath() + "page.png";
        ASSERT_TRUE(made->saveToFile(path));
        made->release();
        Image* read = new Image();
        EXPECT_EQ(read->initWithImageFile(path), c.decodes) << c.width << " x " << c.height;
        EXPECT_EQ(read->getDataLen(), c.decodes ? size_t(c.width) * c.height * 3 : 0u);
        read->release();
    }
}
