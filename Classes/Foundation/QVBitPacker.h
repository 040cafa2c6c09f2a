#pragma once

#include <cstdint>
#include <string>

namespace Quarvel {

// The bit stream under the battle recording: values of 1 to 32 bits (64 for the long
// forms) appended most significant bit first behind a 32-bit header that holds the end
// position, turned into bytes for the server and rebuilt from a saved recording.
//
// The stream has a fixed capacity and reads recordings that come from outside, so every
// access is bounded: a store past the capacity is dropped, a read past the written end
// (or past the bytes given to init) answers zero bits, and either sets failed(). Nothing
// outside the stream's own bits is ever touched.
class QVBitPacker {
public:
    static constexpr int32_t CAPACITY_BITS = 819200;
    static constexpr int32_t CAPACITY_BYTES = CAPACITY_BITS / 8;   // 102400
    static constexpr int32_t HEADER_BITS = 32;

    QVBitPacker();
    virtual ~QVBitPacker();

    void clear();                       // all bits 0, cursor 32, size 0, failed cleared
    int32_t size() const { return size_; }           // end position read by init
    int32_t current() const { return cursor_; }      // absolute bit position
    void moveCursor(int32_t position) { cursor_ = position + HEADER_BITS; }   // payload position

    void addBit(bool bit);
    bool getBit();

    // Payload positions count from the end of the header. The unsigned form keeps the low
    // `width` bits; the signed form is a sign bit and `width - 1` bits of the magnitude.
    // Widths are clamped to 0..32 (0..64 for the long forms).
    void setInteger(int32_t position, int32_t value, int32_t width, bool isUnsigned);
    void addInteger(int32_t value, int32_t width, bool isUnsigned);
    int32_t getInteger(int32_t width, bool isUnsigned, bool unused = false);
    void setLong(int32_t position, int64_t value, int32_t width, bool isUnsigned);
    void addLong(int64_t value, int32_t width);     // always the unsigned form
    int64_t getLong(int32_t width, bool isUnsigned);

    // Bytes at absolute positions; the cursor does not move.
    void addChar(int32_t position, uint8_t byte);
    uint8_t getChar(int32_t position);

    // A 32-bit unsigned length and then the bytes.
    void addString(const std::string& bytes);
    std::string getString();

    // Stores the end position (start + count, or the cursor when that is passed or the
    // count is -1) in the header and appends the bits from start to the end as bytes.
    void write(std::string& out, int32_t start, int32_t count);
    // Rebuilds the stream from bytes and answers the end position of its header.
    int32_t init(const std::string& bytes);

    // True once a store or read went past the stream's bounds since the last clear/init.
    bool failed() const { return failed_; }

private:
    void storeBit(int32_t position, bool bit);
    bool loadBit(int32_t position);          // bounded by the readable end
    bool rawBit(int32_t position) const;     // bounded by the capacity only
    void storeBits(int32_t position, uint64_t value, int32_t width);
    uint64_t loadBits(int32_t width);

    int32_t cursor_ = HEADER_BITS;
    int32_t size_ = 0;
    int32_t readableEnd_ = HEADER_BITS;      // one past the last bit written or loaded
    bool failed_ = false;
    uint8_t bits_[CAPACITY_BYTES];
};

} // namespace Quarvel
