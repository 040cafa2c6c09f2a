#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace platform {

class Image;

// An image that sprites draw from. Headless: files are not decoded; the texture knows
// its size, read from the header of the PNG or ETC (".pkm") file it was made from, which
// is what sprites, frames and layouts measure themselves by. One point is one pixel.
// Pixels the game draws itself (texture pages) are uploaded from an image and kept as
// RGBA bytes, as the GPU would hold them, so that they can be read back.
class Texture2D : public Ref {
public:
    enum class Format { NONE, PNG, PKM, RAW };

    // A texture of the encoded image bytes; null (with a log line naming the source)
    // when they are not a PNG or PKM image with a non-zero size.
    static Texture2D* createWithData(const std::vector<uint8_t>& bytes, const std::string& source);
    // A blank texture of the given pixel size (for pages filled by the game itself).
    static Texture2D* createWithSize(int pixelsWide, int pixelsHigh);
    // A texture of the image's pixels (uploaded, see initWithImage); null (logged) for a
    // missing or empty image.
    static Texture2D* createWithImage(const Image* image);

    Texture2D() = default;
    bool initWithData(const std::vector<uint8_t>& bytes, const std::string& source);
    bool initWithSize(int pixelsWide, int pixelsHigh);
    // Takes the image's size and uploads its pixels: RGBA images as they are, RGB ones with
    // an opaque alpha of 255. False (logged), with the texture unchanged, for an empty image.
    bool initWithImage(const Image* image);

    // The pixel size in an image file's header: PNG (signature, then the IHDR chunk's
    // width and height) or PKM (magic "PKM ", then the original width and height, not
    // the padded ones). False, with the size untouched, for anything else or too short.
    static bool readImageSize(const std::vector<uint8_t>& bytes, int* width, int* height,
                              Format* format = nullptr);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const {
        return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
    }
    Format getFormat() const { return format_; }
    // The uploaded pixels, row-major from the top row, 4 bytes a pixel (RGBA); empty for a
    // texture of a file or a blank one.
    const std::vector<uint8_t>& getPixelData() const { return pixels_; }
    // Where it came from: the full path of its file, or the key it was added under.
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // Record-only sampling choice.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }

    // Record-only filters and wrapping, with the GL values the game passes: a sprite whose
    // texture rect is larger than the image tiles it when both wraps repeat.
    static constexpr unsigned LINEAR = 0x2601;
    static constexpr unsigned REPEAT = 0x2901;
    static constexpr unsigned CLAMP_TO_EDGE = 0x812F;
    struct TexParams {
        unsigned minFilter = LINEAR, magFilter = LINEAR, wrapS = CLAMP_TO_EDGE, wrapT = CLAMP_TO_EDGE;
    };
    void setTexParameters(const TexParams& params) { texParams_ = params; }
    const TexParams& getTexParameters() const { return texParams_; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Format format_ = Format::NONE;
    std::string path_;
    bool antiAlias_ = true;
    std::vector<uint8_t> pixels_;
    TexParams texParams_;
};

} // namespace platform
