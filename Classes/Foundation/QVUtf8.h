#pragma once

#include <cstddef>

namespace Quarvel {

// The length of the well-formed UTF-8 sequence of 2 to 4 bytes that starts at bytes[0],
// reading at most available bytes, or 0 when it is ill-formed (overlong forms, surrogates,
// anything above U+10FFFF, a sequence cut short). Then *badPrefix, when given, receives
// the length of its maximal ill-formed prefix (at least 1), which one replacement character
// stands for. A zero byte never continues a sequence, so a text that ends with one may be
// read with a generous available.
inline size_t utf8SequenceLength(const unsigned char* bytes, size_t available, size_t* badPrefix = nullptr) {
    const unsigned char lead = bytes[0];
    size_t extra;
    unsigned char low = 0x80, high = 0xBF;   // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        if (lead == 0xED) high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    } else {
        if (badPrefix) *badPrefix = 1;
        return 0;
    }
    size_t k = 1;
    for (; k <= extra && k < available; ++k) {
        const unsigned char c = bytes[k];
        const bool fits = k == 1 ? (c >= low && c <= high) : (c & 0xC0) == 0x80;
        if (!fits) break;
    }
    if (k > extra) return extra + 1;
    if (badPrefix) *badPrefix = k;
    return 0;
}

} // namespace Quarvel
