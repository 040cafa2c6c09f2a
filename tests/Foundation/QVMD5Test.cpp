/*
 * Checks MD5 digests against published vectors, both for a message given whole to the constructor
 * and for the same message fed in pieces. It also checks the conversion of raw bytes to hex text
 * that the last comparison relies on.
 */
#include <gtest/gtest.h>

#include <string>

#include "Foundation/QVMD5.h"

using Quarvel::QVMD5;

namespace {

// The test suite of RFC 1321, appendix A.5.
TEST(QVMD5Test, Rfc1321Vectors) {
    struct Case {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The object comes from new and is given up with release(), not delete.
        QVMD5* whole = new QVMD5(c.message.data(), c.message.size());
        EXPECT_EQ(c.digest, whole->toString());
        EXPECT_EQ(c.digest, whole->toString());   // asked twice, the same digits
        whole->release();

        // Fed in uneven pieces, the digest is the same.
        QVMD5* pieces = new QVMD5();
        // Pieces of seven do not line up with MD5's 64-byte blocks: in the 80-byte message the
        // piece starting at 63 runs across the boundary. For the empty message update() is not
        // called at all, and the digest must still be right.
        for (size_t i = 0; i < c.message.size(); i += 7) pieces->update(c.message.substr(i, 7));
        EXPECT_EQ(c.digest, pieces->toString());
        pieces->release();
    }
}

TEST(QVMD5Test, HexText) {
    // The values below 0x10 show that each byte gives two lower-case digits, leading zero
    // included.
    const unsigned char bytes[] = {0x00, 0x0f, 0xab, 0xff};
    EXPECT_EQ("000fabff", QVMD5::bytesToHexString(bytes, sizeof(bytes)));
    EXPECT_EQ("", QVMD5::bytesToHexString(bytes, 0));
    QVMD5 md5("abc", 3);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", QVMD5::bytesToHexString(md5.digest(), 16));
}

} // namespace
