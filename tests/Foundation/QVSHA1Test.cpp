/*
 * Compares SHA-1 digests, as lower-case hexadecimal text, with known values. Each message is
 * hashed once in a single call and once in pieces, and both ways must give the same digest.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVSHA1.h"

using Quarvel::QVSHA1;

namespace {

// The examples of FIPS 180-1, appendices A to C.
TEST(QVSHA1Test, Fips1801Vectors) {
    struct Case {
        const char* label;
        std::string message;
        const char* digest;
    } cases[] = {
        {"one block", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"a million a", std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"empty", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QVSHA1 whole;
        whole.addBytes(c.message.data(), static_cast<int>(c.message.size()));
        EXPECT_EQ(c.digest, whole.getDigest());

        QVSHA1 pieces;
        // A piece of 1000 bytes is 15 blocks of 64 plus 40 bytes, so the long message also tests
        // input that stops inside a block. The empty message makes no pass at all, so its digest
        // comes from an object that was given no bytes.
        for (size_t i = 0; i < c.message.size(); i += 1000) {
            std::string piece = c.message.substr(i, 1000);
            pieces.addBytes(piece.data(), static_cast<int>(piece.size()));
        }
        EXPECT_EQ(c.digest, pieces.getDigest());
    }
}

} // namespace
