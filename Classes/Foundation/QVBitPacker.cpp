/*
 * Stores numbers, bytes and strings bit by bit in a fixed array, most significant bit first, and
 * reads them back. The add and get forms share one cursor, so a reader has to ask for the same
 * kinds and widths in the same order as the writer stored them; the set forms leave the cursor
 * alone. write puts the end position into the header before it copies bits out, and init loads
 * such bytes, reads that header and leaves the cursor on the first payload bit.
 */
#include "Foundation/QVBitPacker.h"

#include <algorithm>
#include <cstring>

namespace Quarvel {

namespace {

// A width of 40 becomes 32 and -3 becomes 0, which keeps the shifts by width - 1 - i within the
// value.
int32_t clampWidth(int32_t width, int32_t most) {
    return std::max(0, std::min(width, most));
}

} // namespace

QVBitPacker::QVBitPacker() {
    clear();
}

QVBitPacker::~QVBitPacker() = default;

void QVBitPacker::clear() {
    std::memset(bits_, 0, sizeof bits_);
    cursor_ = HEADER_BITS;
    size_ = 0;
    readableEnd_ = HEADER_BITS;
    failed_ = false;
}

void QVBitPacker::storeBit(int32_t position, bool bit) {
    if (position < 0 || position >= CAPACITY_BITS) {
        failed_ = true;
        return;
    }
    // Position 10 is in byte 1, with the mask 0x80 >> 2 = 0x20.
    const uint8_t mask = static_cast<uint8_t>(0x80u >> (position & 7));
    if (bit) {
        bits_[position >> 3] |= mask;
    } else {
        bits_[position >> 3] &= static_cast<uint8_t>(~mask);
    }
    if (position >= readableEnd_) readableEnd_ = position + 1;
}

bool QVBitPacker::rawBit(int32_t position) const {
    if (position < 0 || position >= CAPACITY_BITS) return false;
    return (bits_[position >> 3] & (0x80u >> (position & 7))) != 0;
}

bool QVBitPacker::loadBit(int32_t position) {
    if (position < 0 || position >= readableEnd_) {
        failed_ = true;
        return false;
    }
    return rawBit(position);
}

void QVBitPacker::storeBits(int32_t position, uint64_t value, int32_t width) {
    // Subtracting the width from the capacity, not adding it to the position, keeps the test
    // itself from overflowing.
    if (position < 0 || position > CAPACITY_BITS - width) {
        // Partly outside the stream: bit by bit, so the part inside is still stored.
        for (int32_t i = 0; i < width; ++i) storeBit(position + i, ((value >> (width - 1 - i)) & 1u) != 0);
        return;
    }
    for (int32_t i = 0; i < width; ++i) {
        const int32_t p = position + i;
        const unsigned shift = 7u - static_cast<unsigned>(p & 7);
        const unsigned bit = static_cast<unsigned>((value >> (width - 1 - i)) & 1u);
        bits_[p >> 3] = static_cast<uint8_t>((bits_[p >> 3] & ~(1u << shift)) | (bit << shift));
    }
    if (position + width > readableEnd_) readableEnd_ = position + width;
}

uint64_t QVBitPacker::loadBits(int32_t width) {
    uint64_t value = 0;
    // With 3 readable bits left, an 8-bit read gives those 3 bits followed by five zeros, and the
    // cursor still advances by 8.
    if (cursor_ < 0 || cursor_ > readableEnd_ - width) {
        for (int32_t i = 0; i < width; ++i) value = (value << 1) | (loadBit(cursor_++) ? 1u : 0u);
        return value;
    }
    for (int32_t i = 0; i < width; ++i, ++cursor_) {
        value = (value << 1) | ((bits_[cursor_ >> 3] >> (7 - (cursor_ & 7))) & 1u);
    }
    return value;
}

void QVBitPacker::addBit(bool bit) {
    storeBit(cursor_++, bit);
}

bool QVBitPacker::getBit() {
    return loadBit(cursor_++);
}

// The signed form of -5 in 4 bits is 1 101: the sign, then the magnitude 5. A magnitude too large
// for its bits loses the high ones.
void QVBitPacker::setInteger(int32_t position, int32_t value, int32_t width, bool isUnsigned) {
    width = clampWidth(width, 32);
    if (width == 0) return;
    // A position of -HEADER_BITS reaches the header itself, which is how write stores the end
    // position.
    int32_t p = position + HEADER_BITS;
    uint32_t bits = static_cast<uint32_t>(value);
    if (!isUnsigned) {
        storeBit(p++, value < 0);
        --width;
        if (value < 0) bits = 0u - bits;   // the magnitude, also of the most negative value
    }
    storeBits(p, bits, width);
}

void QVBitPacker::addInteger(int32_t value, int32_t width, bool isUnsigned) {
    setInteger(cursor_ - HEADER_BITS, value, width, isUnsigned);
    // setInteger does not move the cursor, so it advances here by the same clamped width that was
    // stored.
    cursor_ += clampWidth(width, 32);
}

int32_t QVBitPacker::getInteger(int32_t width, bool isUnsigned, bool) {
    width = clampWidth(width, 32);
    if (width == 0) return 0;
    if (isUnsigned) return static_cast<int32_t>(static_cast<uint32_t>(loadBits(width)));
    bool negative = getBit();
    int32_t magnitude = static_cast<int32_t>(loadBits(width - 1));
    // The magnitude has at most 31 bits, so negating it cannot overflow.
    return negative ? -magnitude : magnitude;
}

void QVBitPacker::setLong(int32_t position, int64_t value, int32_t width, bool isUnsigned) {
    width = clampWidth(width, 64);
    if (width == 0) return;
    int32_t p = position + HEADER_BITS;
    uint64_t bits = static_cast<uint64_t>(value);
    if (!isUnsigned) {
        storeBit(p++, value < 0);
        --width;
        if (value < 0) bits = 0u - bits;
    }
    storeBits(p, bits, width);
}

// In 64 bits a negative value keeps its two's complement pattern and comes back through the
// unsigned getLong; narrower widths drop its high bits.
void QVBitPacker::addLong(int64_t value, int32_t width) {
    setLong(cursor_ - HEADER_BITS, value, width, true);
    cursor_ += clampWidth(width, 64);
}

int64_t QVBitPacker::getLong(int32_t width, bool isUnsigned) {
    width = clampWidth(width, 64);
    if (width == 0) return 0;
    if (isUnsigned) return static_cast<int64_t>(loadBits(width));
    bool negative = getBit();
    int64_t magnitude = static_cast<int64_t>(loadBits(width - 1));
    return negative ? -magnitude : magnitude;
}

void QVBitPacker::addChar(int32_t position, uint8_t byte) {
    storeBits(position, byte, 8);
}

uint8_t QVBitPacker::getChar(int32_t position) {
    uint8_t byte = 0;
    for (int32_t i = 0; i < 8; ++i) {
        byte = static_cast<uint8_t>((byte << 1) | (loadBit(position + i) ? 1u : 0u));
    }
    return byte;
}

void QVBitPacker::addString(const std::string& bytes) {
    // The full length is written even when the bytes below do not fit, so getString can tell that
    // the text was cut.
    addInteger(static_cast<int32_t>(bytes.size()), 32, true);
    for (char c : bytes) {
        if (cursor_ + 8 > CAPACITY_BITS) {
            // The rest cannot be stored; the stream is marked and the cursor stops at the end.
            failed_ = true;
            cursor_ = std::max(cursor_, CAPACITY_BITS);
            return;
        }
        addChar(cursor_, static_cast<uint8_t>(c));
        cursor_ += 8;
    }
}

std::string QVBitPacker::getString() {
    uint32_t length = static_cast<uint32_t>(getInteger(32, true));
    // A corrupt length must not make us read (or allocate) past what the stream holds.
    const int64_t available = std::max<int64_t>(0, (static_cast<int64_t>(readableEnd_) - cursor_) / 8);
    // With 20 bits left and a length of 5, two whole bytes are available: they are returned, and
    // the cursor then skips the 4 odd bits.
    const bool clipped = length > available;
    if (clipped) {
        failed_ = true;
        length = static_cast<uint32_t>(available);
    }
    std::string out;
    out.reserve(length);
    for (uint32_t i = 0; i < length; ++i, cursor_ += 8) out.push_back(static_cast<char>(getChar(cursor_)));
    if (clipped) cursor_ = std::max(cursor_, readableEnd_);
    return out;
}

void QVBitPacker::write(std::string& out, int32_t start, int32_t count) {
    if (count == 0) return;
    // Summed in 64 bits, since start plus count may not fit in 32.
    int64_t end = static_cast<int64_t>(start) + count;
    if (count == -1 || end > cursor_) end = cursor_;
    if (end > CAPACITY_BITS) {
        failed_ = true;
        end = CAPACITY_BITS;
    }
    setInteger(-HEADER_BITS, static_cast<int32_t>(end), 32, true);
    if (start < 0) {
        failed_ = true;
        return;
    }
    if (end <= start) return;
    // Rounded up to whole bytes: 45 bits give (45 + 7) / 8 = 6.
    const int64_t byteCount = (end - start + 7) / 8;
    out.reserve(out.size() + static_cast<size_t>(byteCount));
    if ((start & 7) == 0) {
        // A piece that starts on a byte boundary is the stream's own bytes.
        out.append(reinterpret_cast<const char*>(bits_) + start / 8, static_cast<size_t>(byteCount));
        return;
    }
    // Uses rawBit, not loadBit, because the padding bits may lie past the readable end without
    // that being a failure.
    for (int64_t i = 0; i < byteCount; ++i) {
        const int32_t from = static_cast<int32_t>(start + 8 * i);
        uint8_t byte = 0;
        // The bits of the last byte beyond the end are whatever the stream holds there.
        for (int32_t b = 0; b < 8; ++b) byte = static_cast<uint8_t>((byte << 1) | (rawBit(from + b) ? 1u : 0u));
        out.push_back(static_cast<char>(byte));
    }
}

int32_t QVBitPacker::init(const std::string& bytes) {
    clear();
    size_t count = bytes.size();
    if (count > static_cast<size_t>(CAPACITY_BYTES)) {
        // A recording larger than the stream is cut at its capacity.
        failed_ = true;
        count = CAPACITY_BYTES;
    }
    std::memcpy(bits_, bytes.data(), count);
    // Set before the header is read: with fewer than 4 bytes, the missing header bits then read as
    // zeros and failed_ is set.
    readableEnd_ = static_cast<int32_t>(count * 8);
    cursor_ = 0;
    size_ = getInteger(32, true);
    return size_;
}

} // namespace Quarvel
