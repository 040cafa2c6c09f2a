#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Files/FileUtils.h"

namespace testsupport {

// The start of a PNG file of the given size: signature and IHDR chunk (RGBA, 8 bits).
// The platform reads no further than the header, so no pixel data follows.
inline std::vector<uint8_t> pngHeader(uint32_t width, uint32_t height) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    for (uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(b);   // depth, colour, methods, CRC
    return bytes;
}

// The header of an ETC1 ".pkm" file: padded size (multiples of 4), then the real size.
inline std::vector<uint8_t> pkmHeader(uint16_t width, uint16_t height) {
    uint16_t paddedW = static_cast<uint16_t>((width + 3) / 4 * 4);
    uint16_t paddedH = static_cast<uint16_t>((height + 3) / 4 * 4);
    std::vector<uint8_t> bytes = {'P', 'K', 'M', ' ', '1', '0', 0, 0};
    for (uint16_t value : {paddedW, paddedH, width, height}) {
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

// Writes a PNG header of the given size to folder + name and answers the full path.
inline std::string writePng(const std::string& folder, const std::string& name, uint32_t width, uint32_t height) {
    std::string path = folder + name;
    platform::FileUtils::shared().writeDataToFile(pngHeader(width, height), path);
    return path;
}

} // namespace testsupport
