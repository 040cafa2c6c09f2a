/*
 * Checks a bit stream down to its bytes: values go in at a cursor with a chosen width, travel
 * through write() and init(), and are read back, while faults set a flag that failed() reports.
 * The first 32 bits are a header with the length in bits, itself included. current(), write() and
 * the char calls count positions from the very start, whereas moveCursor() and the set calls count
 * from the end of the header, hence the recurring - 32. Reads have to repeat the widths and the
 * order of the writes.
 */
#include "Foundation/QVBitPacker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using Quarvel::QVBitPacker;

namespace {

// The stream is 100 KB; tests keep it off the stack.
std::unique_ptr<QVBitPacker> makeStream() {
    return std::make_unique<QVBitPacker>();
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// An end of -1 means up to the cursor, and starting at 0 brings the header along.
std::string wholeStream(QVBitPacker& s) {
    std::string out;
    s.write(out, 0, -1);
    return hex(out);
}

} // namespace

TEST(QVBitPackerTest, BytesOfWrites) {
    struct Case {
        const char* label;
        std::function<void(QVBitPacker&)> writes;
        const char* expected;
    };
    // Bits are packed from the high end and the last byte is filled up with zeros. A signed value
    // is a sign bit followed by its magnitude, not two's complement. So 5 in 4 bits and -3 in 3
    // bits give 0101, then 1 and 11, which makes 0101 1110 or 5E; the header is 32 + 7 = 39, or 27
    // in hex.
    const Case cases[] = {
        {"empty stream", [](QVBitPacker&) {}, "00 00 00 20"},
        {"unsigned then signed",
         [](QVBitPacker& s) { s.addInteger(5, 4, true); s.addInteger(-3, 3, false); },
         "00 00 00 27 5E"},
        {"width 1", [](QVBitPacker& s) { s.addInteger(1, 1, true); }, "00 00 00 21 80"},
        {"signed width 1 is the sign alone", [](QVBitPacker& s) { s.addInteger(-1, 1, false); },
         "00 00 00 21 80"},
        {"signed -5 in 4", [](QVBitPacker& s) { s.addInteger(-5, 4, false); }, "00 00 00 24 D0"},
        {"high bits dropped", [](QVBitPacker& s) { s.addInteger(300, 8, true); }, "00 00 00 28 2C"},
        {"16 bits and a bit",
         [](QVBitPacker& s) { s.addInteger(0x1234, 16, true); s.addBit(true); },
         "00 00 00 31 12 34 80"},
        {"width 32", [](QVBitPacker& s) { s.addInteger(-1, 32, true); }, "00 00 00 40 FF FF FF FF"},
        {"width 64", [](QVBitPacker& s) { s.addLong(0x0123456789ABCDEFLL, 64); },
         "00 00 00 60 01 23 45 67 89 AB CD EF"},
        {"48-bit start time", [](QVBitPacker& s) { s.addLong(1767225600000LL, 48); },
         "00 00 00 50 01 9B 76 DA A8 00"},
        {"signed long", [](QVBitPacker& s) { s.addLong(0, 0); s.setLong(0, -2, 8, false); s.moveCursor(8); },
         "00 00 00 28 82"},
        {"string", [](QVBitPacker& s) { s.addString("Hi"); }, "00 00 00 50 00 00 00 02 48 69"},
        {"empty string", [](QVBitPacker& s) { s.addString(""); }, "00 00 00 40 00 00 00 00"},
        {"set without moving",
         [](QVBitPacker& s) { s.addInteger(0, 16, true); s.setInteger(0, 0xAB, 8, true); },
         "00 00 00 30 AB 00"},
    };
    for (const auto& c : cases) {
        auto s = makeStream();
        c.writes(*s);
        EXPECT_EQ(wholeStream(*s), c.expected) << c.label;
        EXPECT_FALSE(s->failed()) << c.label;
    }
}

TEST(QVBitPackerTest, EveryWidthRoundTripsThroughBytes) {
    auto out = makeStream();
    for (int w = 1; w <= 32; ++w) {
        out->addInteger(static_cast<int32_t>(0xA5A5A5A5u), w, true);
        // One bit goes to the sign, so the largest magnitude is 7 for width 4 and 0 for width 1.
        const int32_t big = w == 1 ? 0 : static_cast<int32_t>((1u << (w - 1)) - 1);
        out->addInteger(-big, w, false);
        out->addInteger(big, w, false);
    }
    out->addLong(-1, 64);
    // setLong() does not move the cursor, so the next line steps over the 64 bits by hand.
    // INT64_MIN + 1 has the magnitude 2^63 - 1, the largest that fits beside a sign bit.
    out->setLong(out->current() - 32, INT64_MIN + 1, 64, false);
    out->moveCursor(out->current() - 32 + 64);
    // The explicit length keeps the zero byte in the string. The literal is split because \xff
    // followed directly by abc would be read as one longer hex escape.
    out->addString(std::string("\0\xff" "abc", 5));
    const int32_t end = out->current();

    std::string bytes;
    out->write(bytes, 0, -1);
    auto in = makeStream();
    EXPECT_EQ(in->init(bytes), end);
    EXPECT_EQ(in->size(), end);
    EXPECT_EQ(in->current(), 32);
    for (int w = 1; w <= 32; ++w) {
        // Width 32 is handled apart because shifting a 32-bit value by 32 is undefined.
        const uint32_t mask = w == 32 ? 0xFFFFFFFFu : (1u << w) - 1;
        EXPECT_EQ(in->getInteger(w, true), static_cast<int32_t>(0xA5A5A5A5u & mask)) << "width " << w;
        const int32_t big = w == 1 ? 0 : static_cast<int32_t>((1u << (w - 1)) - 1);
        EXPECT_EQ(in->getInteger(w, false), -big) << "width " << w;
        EXPECT_EQ(in->getInteger(w, false, true), big) << "width " << w;
    }
    EXPECT_EQ(in->getLong(64, true), -1);
    EXPECT_EQ(in->getLong(64, false), INT64_MIN + 1);
    EXPECT_EQ(in->getString(), std::string("\0\xff" "abc", 5));
    EXPECT_EQ(in->current(), end);
    EXPECT_FALSE(in->failed());
}

TEST(QVBitPackerTest, SignedAndUnsignedReadsOfOneValue) {
    auto s = makeStream();
    s->addInteger(-5, 4, false);
    s->addInteger(-1, 1, false);
    s->moveCursor(0);
    EXPECT_EQ(s->getInteger(4, false), -5);
    // Width 1 stores the sign and no magnitude, so the -1 written above comes back as 0.
    EXPECT_EQ(s->getInteger(1, false), 0);
    s->moveCursor(0);
    // The same four bits, 1101, are 8 + 5 = 13 when no sign is expected.
    EXPECT_EQ(s->getInteger(4, true), 13);
    // A set sign bit with a zero magnitude reads as 0.
    s->clear();
    s->addInteger(1, 1, true);
    s->addInteger(0, 7, true);
    s->moveCursor(0);
    EXPECT_EQ(s->getInteger(8, false), 0);
}

TEST(QVBitPackerTest, WriteBoundsAndPieces) {
    auto s = makeStream();
    s->addInteger(0xFF, 8, true);
    std::string first;
    s->write(first, 0, 1000);                  // stops at the cursor
    EXPECT_EQ(hex(first), "00 00 00 28 FF");

    s->addInteger(0x0F, 8, true);
    std::string none;
    s->write(none, 40, 0);                     // nothing, and the header stays 40
    EXPECT_TRUE(none.empty());
    // Position 24 is the last byte of the header; 28 in hex is 40 bits, although the cursor
    // already stands at 48.
    EXPECT_EQ(s->getChar(24), 0x28);

    std::string piece;
    s->write(piece, 40, -1);                   // a later piece carries no header
    EXPECT_EQ(hex(piece), "0F");
    EXPECT_EQ(s->getChar(24), 0x30);           // but the stream's header moved on

    std::string partial;
    s->write(partial, 0, 36);                  // ends inside a byte: the rest is what the stream holds
    // The header says 36 bits, 24 in hex, but whole bytes are written, so the last one is FF and
    // not F0.
    EXPECT_EQ(hex(partial), "00 00 00 24 FF");
}

TEST(QVBitPackerTest, CharsAtAbsolutePositions) {
    auto s = makeStream();
    s->addChar(36, 0xC3);
    EXPECT_EQ(s->current(), 32);
    EXPECT_EQ(s->getChar(36), 0xC3);
    // C3 begins halfway through this byte, so its first digit lands in the low half: 0000 1100.
    EXPECT_EQ(s->getChar(32), 0x0C);
    s->moveCursor(4);
    EXPECT_EQ(s->getInteger(8, true), 0xC3);
}

TEST(QVBitPackerTest, TruncatedRecordingReadsZerosAndFails) {
    auto full = makeStream();
    for (int i = 0; i < 10; ++i) full->addInteger(0x7FFF, 16, true);
    std::string bytes;
    full->write(bytes, 0, -1);

    struct Case {
        const char* label;
        size_t keep;
    };
    const Case cases[] = {{"cut in the payload", 9}, {"cut in the header", 2}, {"no bytes", 0}};
    for (const auto& c : cases) {
        auto s = makeStream();
        s->init(bytes.substr(0, c.keep));
        // init() itself fails only when the 4 header bytes are incomplete. A shortened payload
        // shows up later, when a read runs past it.
        EXPECT_EQ(s->failed(), c.keep < 4) << c.label;
        int32_t sum = 0;
        for (int i = 0; i < 10; ++i) sum += s->getInteger(16, true);
        EXPECT_TRUE(s->failed()) << c.label;
        // Keeping 9 bytes leaves 5 of payload: two whole values and the 7F of a third, which reads
        // as 7F00. The sum therefore lies between two and three times 7FFF.
        const int32_t whole = c.keep >= 4 ? static_cast<int32_t>((c.keep - 4) / 2) : 0;
        EXPECT_GE(sum, whole * 0x7FFF) << c.label;
        EXPECT_LT(sum, (whole + 1) * 0x7FFF) << c.label;
        EXPECT_EQ(s->getString(), "") << c.label;
    }
}

TEST(QVBitPackerTest, CorruptStringLengthIsClipped) {
    auto s = makeStream();
    s->addInteger(-1, 32, true);               // a length of 4294967295
    s->addChar(s->current(), 'x');
    // addChar() left the cursor where it was; without this step write() would stop before the x.
    s->moveCursor(s->current() - 32 + 8);
    std::string bytes;
    s->write(bytes, 0, -1);
    auto in = makeStream();
    in->init(bytes);
    EXPECT_EQ(in->getString(), "x");
    EXPECT_TRUE(in->failed());
}

TEST(QVBitPackerTest, OversizedInputIsCutAtTheCapacity) {
    std::string bytes(QVBitPacker::CAPACITY_BYTES + 100, '\x01');
    bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
    bytes[3] = 0x40;
    auto s = makeStream();
    // The returned length is the 64 from the header, however long the input is. The flag is set
    // because the input exceeds the capacity.
    EXPECT_EQ(s->init(bytes), 64);
    EXPECT_TRUE(s->failed());
    s->moveCursor(QVBitPacker::CAPACITY_BITS - 32 - 8);
    EXPECT_EQ(s->getInteger(8, true), 1);       // the last byte the stream holds
    EXPECT_EQ(s->getInteger(8, true), 0);       // beyond it: nothing
}

TEST(QVBitPackerTest, StoresPastTheCapacityAreDropped) {
    auto s = makeStream();
    // Only 4 bits are left here, so the upper half of FF fits and the last byte ends as 0F.
    s->moveCursor(QVBitPacker::CAPACITY_BITS - 32 - 4);
    s->addInteger(0xFF, 8, true);
    EXPECT_TRUE(s->failed());
    std::string bytes;
    s->write(bytes, 0, -1);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(QVBitPacker::CAPACITY_BYTES));
    EXPECT_EQ(static_cast<uint8_t>(bytes.back()), 0x0F);
    EXPECT_EQ(hex(bytes.substr(0, 4)), "00 0C 80 00");   // the end is clipped to 819200

    auto n = makeStream();
    n->moveCursor(-100);
    n->addInteger(1, 8, true);
    n->addString(std::string(200000, 'a'));
    EXPECT_TRUE(n->failed());
    // The first 11 characters are the four header bytes in hex with the spaces between them.
    EXPECT_EQ(wholeStream(*n).substr(0, 11), "00 0C 80 00");   // filled up to the capacity

    n->clear();
    EXPECT_FALSE(n->failed());
    EXPECT_EQ(n->current(), 32);
}
