#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Ref.h"

namespace platform {

// An image decoded into pixels in memory, row-major from the top row, 3 bytes a pixel
// (RGB) or 4 (RGBA). Textures never need pixels headless; the game decodes images only
// where it works on the pixels itself (the texture page packer) and saves pictures it
// made as PNG files.
class Image : public Ref {
public:
    // The most pixels a decoded image may have: one texture page of 2048 x 2048. A file
    // whose header claims more is refused before any pixel memory is taken.
    static constexpr uint32_t MAX_PIXELS = 2048u * 2048u;

    Image() = default;

    // A PNG file, looked up through the asset search folders. False (logged) when the file
    // is missing or is not a PNG that decodes; the image is then left empty.
    bool initWithImageFile(const std::string& path);
    // Encoded PNG bytes. Images with an alpha channel (or transparency) decode to RGBA,
    // others to RGB; every bit depth and palette is expanded to 8 bits a channel. More
    // than MAX_PIXELS pixels are refused (logged).
    bool initWithImageData(const std::vector<uint8_t>& bytes);
    // Raw pixels of the given size, 3 or 4 bytes a pixel; the bytes are copied, and a
    // shorter buffer is refused. With null data the pixels are all 0.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, int bytesPerPixel);

    // Is this a PNG image that decodes? Does not keep the pixels.
    static bool isValidImage(const std::vector<uint8_t>& bytes);

    // Writes the pixels as a PNG file at a full path. False when empty or not writable.
    bool saveToFile(const std::string& fullPath) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getBytesPerPixel() const { return bytesPerPixel_; }
    bool hasAlpha() const { return bytesPerPixel_ == 4; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }

private:
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace platform
