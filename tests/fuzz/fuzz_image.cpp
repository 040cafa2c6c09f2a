// Image files: the size read from a PNG or PKM header (what every texture is measured
// by) and the PNG decoder the texture page packer uses. The first byte chooses the reader.

#include <vector>

#include "Platform/Draw/Image.h"
#include "Platform/Draw/Texture2D.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    if (size < 1) return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) {
        int width = -1;
        int height = -1;
        platform::Texture2D::Format format = platform::Texture2D::Format::NONE;
        if (platform::Texture2D::readImageSize(bytes, &width, &height, &format) && (width < 0 || height < 0)) {
            std::fprintf(stderr, "negative image size %d x %d\n", width, height);
            std::abort();
        }
        platform::Texture2D* texture = platform::Texture2D::createWithData(bytes, "fuzz");
        if (texture) texture->getContentSize();
    } else {
        platform::Image* image = new platform::Image();
        if (image->initWithImageData(bytes)) {
            const size_t expected = static_cast<size_t>(image->getWidth()) * image->getHeight() *
                                    image->getBytesPerPixel();
            if (image->getDataLen() != expected) std::abort();
        }
        image->release();
        platform::Image::isValidImage(bytes);
    }
    fuzzsupport::endInput();
    return 0;
}
