/*
 * Runs the URL codec both ways over a table of pairs, then feeds unescape input that is not well
 * formed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Text/UrlCodec.h"

namespace {

struct UrlCase {
    const char* label;
    std::string plain;
    std::string escaped;
};

TEST(UrlCodecTest, EscapesAndUnescapesEveryReservedByte) {
    // The zero byte needs an explicit length of 3, as a plain literal would end at the a.
    const UrlCase cases[] = {
        {"empty", "", ""},
        {"unreserved stay", "AZaz09-._~", "AZaz09-._~"},
        {"blank and reserved", "a b&c=d/e?f", "a%20b%26c%3Dd%2Fe%3Ff"},
        {"plus and percent", "1+1=2%", "1%2B1%3D2%25"},
        {"utf-8 bytes", "\xE4\xB8\xAD", "%E4%B8%AD"},
        {"zero byte", std::string("a\0b", 3), "a%00b"},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(platform::UrlCodec::escape(c.plain), c.escaped) << c.label;
        EXPECT_EQ(platform::UrlCodec::unescape(c.escaped), c.plain) << c.label;
    }
}

TEST(UrlCodecTest, UnescapeLeavesPlusAndBrokenEscapesAlone) {
    EXPECT_EQ(platform::UrlCodec::unescape("a+b"), "a+b");
    EXPECT_EQ(platform::UrlCodec::unescape("100%"), "100%");
    // Neither zz nor a lone 4 makes two hex digits, so the text comes back unchanged.
    EXPECT_EQ(platform::UrlCodec::unescape("%zz%4"), "%zz%4");
    EXPECT_EQ(platform::UrlCodec::unescape("%41%62"), "Ab");
}

} // namespace
