#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVStringUtil.h"

using Quarvel::QVData;
using Quarvel::QVStringUtil;

namespace {

TEST(QVStringUtilTest, HashKeys) {
    struct Case {
        std::string text;
        int key;
    } cases[] = {
        {"", 0},
        {"abc", 1134309195},
        {"\xFF", 84696352},   // the byte is taken as signed
        {"a", 84696446},      // FNV-1 of "a" is 0x050c5d7e
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.key, QVStringUtil::calcHashKey(c.text));
    }
}

TEST(QVStringUtilTest, Split) {
    struct Case {
        const char* label;
        std::string text;
        const char* separators;
        int maximum;
        std::vector<std::string> pieces;
    } cases[] = {
        {"empty pieces kept", "a,,b", ",", 0, {"a", "", "b"}},
        {"empty text", "", ",", 0, {""}},
        {"several separators", "a,b;c", ",;", 0, {"a", "b", "c"}},
        {"maximum 2", "a,b,c", ",", 2, {"a", "b,c"}},
        {"maximum 1", "a,b,c", ",", 1, {"a,b,c"}},
        {"trailing separator", "a,", ",", 0, {"a", ""}},
        {"no separators given", "a,b", "", 0, {"a,b"}},
        {"null separators", "a,b", nullptr, 0, {"a,b"}},
        {"utf-8 passes", "\xE4\xB8\xAD|\xE6\x96\x87", "|", 0, {"\xE4\xB8\xAD", "\xE6\x96\x87"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.pieces, QVStringUtil::split(c.text, c.separators, c.maximum));
    }
}

TEST(QVStringUtilTest, Replace) {
    EXPECT_EQ("aaaaaa", QVStringUtil::replace("aaa", "a", "aa"));
    EXPECT_EQ("bc", QVStringUtil::replace("abac", "a", ""));
    EXPECT_EQ("", QVStringUtil::replace("", "a", "b"));
    EXPECT_EQ("abc", QVStringUtil::replace("abc", "", "x"));
    EXPECT_EQ("x-x", QVStringUtil::replace("ab-ab", "ab", 2, "x", 1));
    EXPECT_EQ("ab-ab", QVStringUtil::replace("ab-ab", "ab", 2, "", 0));
    EXPECT_EQ("ab-ab", QVStringUtil::replace("ab-ab", nullptr, 2, "x", 1));
    EXPECT_EQ("ab-ab", QVStringUtil::replace("ab-ab", "ab", 0, "x", 1));
    // A length beyond the text reads no further than the text.
    EXPECT_EQ("x-x", QVStringUtil::replace("ab-ab", "ab", 50, "x", 1));
    // A length short of the replacement never searches the inserted text again.
    EXPECT_EQ("aaaaaa", QVStringUtil::replace("aaa", "a", 1, "aa", 1));
    // An empty pattern or replacement with a length above 0 still leaves the copy unchanged.
    EXPECT_EQ("abc", QVStringUtil::replace("abc", "", 3, "xy", 2));
    EXPECT_EQ("abc", QVStringUtil::replace("abc", "", 1, "", 1));
    EXPECT_EQ("ab-ab", QVStringUtil::replace("ab-ab", "ab", 2, "", 1));
    // A pattern that is empty although its length is above 0 (a text of zero bytes, or one cut
    // at its first byte) once matched at every position and grew the result until memory ran out.
    const char zeroFirst[] = {'\0', 'a', 'b'};
    EXPECT_EQ("A@(", QVStringUtil::replace("A@(", "", 1, "xy", 2));
    EXPECT_EQ("A@(", QVStringUtil::replace("A@(", zeroFirst, 3, "xy", 2));
    EXPECT_EQ("xx", QVStringUtil::replace("abab", "ab", 2, "x", 1));

    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    record->set("name", "Bo");
    record->set("n", 3);
    EXPECT_EQ("Hello Bo! 3 #x#", QVStringUtil::replace("Hello #name#! #n# #x#", record));
    record->set("name", "");
    EXPECT_EQ("Hello #name#!", QVStringUtil::replace("Hello #name#!", record));
    EXPECT_EQ("Hello #name#!", QVStringUtil::replace("Hello #name#!", static_cast<QVData*>(nullptr)));
    record->release();
}

TEST(QVStringUtilTest, ComparisonAndSearch) {
    EXPECT_TRUE(QVStringUtil::equal(nullptr, nullptr));
    EXPECT_FALSE(QVStringUtil::equal(nullptr, ""));
    EXPECT_FALSE(QVStringUtil::equal("", nullptr));
    EXPECT_TRUE(QVStringUtil::equal("ab", "ab"));
    EXPECT_FALSE(QVStringUtil::equal("ab", "abc"));
    EXPECT_EQ(2, QVStringUtil::indexOf("abcabc", "ca"));
    EXPECT_EQ(-1, QVStringUtil::indexOf("abc", "x"));
    EXPECT_EQ(-1, QVStringUtil::indexOf("abc", nullptr));
}

TEST(QVStringUtilTest, LowerCaseTouchesAsciiOnly) {
    std::string text = "ABC-\xC3\x89z";   // É as two UTF-8 bytes
    QVStringUtil::toLower(text);
    EXPECT_EQ("abc-\xC3\x89z", text);
}

TEST(QVStringUtilTest, ComplexLengthStaysInsideTheText) {
    struct Case {
        const char* label;
        std::string text;
        int length;
    } cases[] = {
        {"latin and one wide character", "ab\xE4\xB8\xAD", 4},
        {"empty", "", 0},
        {"wide character cut short", "ab\xE4\xB8", 4},
        {"lone lead byte at the end", "ab\xE4", 4},
        {"two-byte character at the end", "ab\xC3\xA9", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An exactly sized buffer, so that a walk past the terminator would read freed
        // or foreign memory under a memory checker.
        std::unique_ptr<char[]> exact(new char[c.text.size() + 1]);
        std::memcpy(exact.get(), c.text.c_str(), c.text.size() + 1);
        EXPECT_EQ(c.length, QVStringUtil::getComplexLength(exact.get()));
    }
    EXPECT_EQ(0, QVStringUtil::getComplexLength(nullptr));
}

TEST(QVStringUtilTest, FormatIsBounded) {
    EXPECT_EQ("7-x-1.50", QVStringUtil::format("%d-%s-%.2f", 7, "x", 1.5));
    std::string longText(20000, 'q');
    std::string formatted = QVStringUtil::format("%s", longText.c_str());
    EXPECT_EQ(10239u, formatted.size());
    EXPECT_EQ(std::string(10239, 'q'), formatted);
}

} // namespace
