/*
 * Gives a texture its size and pixels in one of three ways: from the header of encoded PNG or PKM
 * bytes, from a bare width and height, or from the pixels of an Image. The create functions pair a
 * new object with the matching init function, delete it when that refuses, and otherwise hand it
 * out autoreleased. Encoded bytes are measured, not decoded, so initWithImage fills pixels_ while
 * the other two init functions empty it.
 */
#include "Platform/Draw/Texture2D.h"

#include "Platform/Core/Log.h"
#include "Platform/Draw/Image.h"

namespace platform {

namespace {

// The casts come before the shifts because a byte is otherwise promoted to int, where a first byte
// of 128 or more shifted by 24 reaches the sign bit. The bytes 00 00 01 00 give 256. The caller
// must have checked that at + 3 lies inside the vector.
uint32_t readBigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
}

uint32_t readBigEndian16(const std::vector<uint8_t>& bytes, size_t at) {
    return (static_cast<uint32_t>(bytes[at]) << 8) | static_cast<uint32_t>(bytes[at + 1]);
}

bool startsWith(const std::vector<uint8_t>& bytes, const char* magic, size_t length) {
    if (bytes.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
        // The cast matters where char is signed: the signature's first byte, 0x89, would be
        // negative there and never equal the stored 137.
        if (bytes[i] != static_cast<uint8_t>(magic[i])) return false;
    }
    return true;
}

// PNG: 8-byte signature, then the first chunk, which must be IHDR: length (4), type (4),
// width (4), height (4), all big-endian.
const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// 8 + 4 + 4 + 4 + 4: the height starts at offset 20 and ends here.
constexpr size_t kPngHeaderBytes = 24;
// PKM: "PKM ", version (2), data type (2), padded width and height (2 + 2), original
// width and height (2 + 2), all big-endian.
constexpr size_t kPkmHeaderBytes = 16;
// Far beyond any real texture; a header claiming more is taken as damaged.
constexpr uint32_t kMaxSide = 1u << 16;

} // namespace

bool Texture2D::readImageSize(const std::vector<uint8_t>& bytes, int* width, int* height, Format* format) {
    uint32_t w = 0, h = 0;
    Format found = Format::NONE;
    if (startsWith(bytes, kPngSignature, 8)) {
        if (bytes.size() < kPngHeaderBytes || !(bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R')) {
            return false;
        }
        w = readBigEndian32(bytes, 16);
        h = readBigEndian32(bytes, 20);
        found = Format::PNG;
    } else if (startsWith(bytes, "PKM ", 4)) {
        if (bytes.size() < kPkmHeaderBytes) return false;
        w = readBigEndian16(bytes, 12);
        h = readBigEndian16(bytes, 14);
        found = Format::PKM;
    } else {
        return false;
    }
    // A side of 65536 still passes. PKM sides have 16 bits, so the upper limit can refuse a PNG
    // alone; it also keeps the casts to int below from going negative.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    if (format) *format = found;
    return true;
}

Texture2D* Texture2D::createWithData(const std::vector<uint8_t>& bytes, const std::string& source) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithData(bytes, source)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSize(int pixelsWide, int pixelsHigh) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithSize(pixelsWide, pixelsHigh)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const Image* image) {
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0 || image->getDataLen() == 0) {
        log("Texture2D: refused an upload of an empty image");
        return false;
    }
    // Widened before multiplying, since the product of two int sides can overflow int.
    const size_t pixelCount = static_cast<size_t>(image->getWidth()) * static_cast<size_t>(image->getHeight());
    const uint8_t* source = image->getData();
    if (image->hasAlpha()) {
        pixels_.assign(source, source + pixelCount * 4);
    } else {
        pixels_.resize(pixelCount * 4);
        // Pixel 2 is read from bytes 6 to 8 and goes to bytes 8 to 10, with its alpha at 11.
        for (size_t i = 0; i < pixelCount; ++i) {
            pixels_[i * 4] = source[i * 3];
            pixels_[i * 4 + 1] = source[i * 3 + 1];
            pixels_[i * 4 + 2] = source[i * 3 + 2];
            pixels_[i * 4 + 3] = 255;
        }
    }
    pixelsWide_ = image->getWidth();
    pixelsHigh_ = image->getHeight();
    format_ = Format::RAW;
    return true;
}

bool Texture2D::initWithData(const std::vector<uint8_t>& bytes, const std::string& source) {
    if (!readImageSize(bytes, &pixelsWide_, &pixelsHigh_, &format_)) {
        log("Texture2D: %s is not a PNG or PKM image (%zu bytes)", source.c_str(), bytes.size());
        return false;
    }
    path_ = source;
    // A texture set up again from a file must not go on answering the pixels of an earlier upload.
    pixels_.clear();
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: refused a blank texture of %d x %d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    // path_ is left as it was, which is empty for a new texture; TextureCache::addTexture then
    // puts the key there.
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    format_ = Format::RAW;
    pixels_.clear();
    return true;
}

} // namespace platform
