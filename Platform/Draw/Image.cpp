/*
 * Turns PNG bytes or raw pixels into a tightly packed RGB or RGBA buffer, and writes such a buffer
 * back as PNG. Files go through initWithImageData to decodePng, which isValidImage also runs on
 * scratch variables. After a successful load the buffer holds width * height * bytesPerPixel
 * bytes, and saveToFile relies on that.
 */
#include "Platform/Draw/Image.h"

#include <png.h>

#include <cstring>

#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace platform {

namespace {

// Decodes through libpng's simplified interface; false leaves the outputs untouched.
bool decodePng(const std::vector<uint8_t>& bytes, int* width, int* height, int* bytesPerPixel,
               std::vector<uint8_t>* pixels) {
    // The length test comes first because png_sig_cmp is told to read eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
    png_image image;
    // libpng expects the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // The first read call put the file's own format here; overwriting it asks libpng to convert,
    // so palette and grey pictures also come out as 8-bit RGB or RGBA.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The header alone decides the allocation, so a few bytes could claim gigabytes:
    // nothing larger than a texture page is decoded.
    const uint64_t pixelCount = static_cast<uint64_t>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || pixelCount > Image::MAX_PIXELS) {
        log("Image: refused a picture of %u x %u pixels (at most %u pixels)", image.width, image.height,
            Image::MAX_PIXELS);
        png_image_free(&image);
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(image.width) * (alpha ? 4 : 3);
    std::vector<uint8_t> decoded(rowBytes * image.height);
    // A row stride of 0 means rows without padding, which matches rowBytes: a 10-pixel RGB row
    // takes 30 bytes.
    if (!png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    *bytesPerPixel = alpha ? 4 : 3;
    pixels->swap(decoded);
    return true;
}

} // namespace

bool Image::initWithImageFile(const std::string& path) {
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::shared().getDataFromFile(path, &ok);
    if (!ok || bytes.empty()) {
        log("Image: cannot read %s", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes)) {
        log("Image: %s is not a PNG image", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const std::vector<uint8_t>& bytes) {
    if (decodePng(bytes, &width_, &height_, &bytesPerPixel_, &pixels_)) return true;
    // A failed decode leaves the image empty, not holding an earlier picture.
    width_ = height_ = 0;
    pixels_.clear();
    return false;
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, int bytesPerPixel) {
    // Checked before a member is written, so a refusal keeps the earlier picture, unlike a failed
    // initWithImageData.
    if (width <= 0 || height <= 0 || (bytesPerPixel != 3 && bytesPerPixel != 4)) return false;
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * bytesPerPixel;
    // A 2 x 2 RGB picture needs 12 bytes: 11 are refused, and bytes past the 12th are ignored.
    // Without data the length is not looked at and the pixels start at zero.
    if (data && length < needed) return false;
    width_ = width;
    height_ = height;
    bytesPerPixel_ = bytesPerPixel;
    if (data) {
        pixels_.assign(data, data + needed);
    } else {
        pixels_.assign(needed, 0);
    }
    return true;
}

bool Image::isValidImage(const std::vector<uint8_t>& bytes) {
    int width = 0, height = 0, bytesPerPixel = 0;
    std::vector<uint8_t> pixels;
    return decodePng(bytes, &width, &height, &bytesPerPixel, &pixels);
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (pixels_.empty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = hasAlpha() ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first pass only measures: it encodes without storing and sets size, so that the buffer
    // can be allocated for the second.
    if (!png_image_write_get_memory_size(image, size, 0, pixels_.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels_.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The write set size to the bytes really produced, and trimming to it keeps an unused tail out
    // of the file.
    encoded.resize(size);
    return FileUtils::shared().writeDataToFile(encoded, fullPath);
}

} // namespace platform
