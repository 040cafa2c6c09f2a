/*
 * Checks how QVJson::decode turns JSON text, or a parsed cJSON tree, into QVData records, and how
 * it turns down text that JSON does not allow. The form taking const char* answers null for input
 * that is no object or array, while the form taking std::string answers a string record holding
 * that same input. Decoded records pass through the fixture's keep(), which owns them until the
 * test ends. Many tests are tables of cases run in a loop, with SCOPED_TRACE naming the case that
 * failed.
 */
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"
#include "support/TempFolder.h"

using Quarvel::QVData;
using Quarvel::QVJson;

namespace {

// Owns the records a test decodes. A failing ASSERT returns from the test body at once, but
// TearDown still runs, so the records are released on that path too.
class QVJsonTest : public testsupport::PlatformTest {
protected:
    // Drops one reference for each kept record before the base class tears down, so the records go
    // while the base's set-up still stands.
    void TearDown() override {
        for (QVData* record : held_) record->release();
        testsupport::PlatformTest::TearDown();
    }
    // Takes over the caller's reference and hands the same pointer back, so it can wrap a decode
    // call. Null passes through without being stored, which lets tests wrap calls that may be
    // refused. Keep a record once for each reference held, since every entry is released.
    QVData* keep(QVData* record) {
        if (record) held_.push_back(record);
        return record;
    }

private:
    std::vector<QVData*> held_;
};

TEST_F(QVJsonTest, MembersTakeTheirKinds) {
    QVData* record = keep(QVJson::decode("{\"a\":1,\"b\":-2,\"c\":0,\"d\":1.5,\"e\":\"text\",\"f\":null,\"g\":true,"
                                         "\"h\":false,\"o\":{\"p\":[]}}"));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(QVData::DATA_TYPE_OBJECT, record->getType());
    // The text has nine names but the record eight members, because the null under f is dropped
    // rather than stored.
    EXPECT_EQ(8, record->count());
    EXPECT_EQ(QVData::DATA_TYPE_UINT, record->getItem("a")->getType());
    EXPECT_EQ(QVData::DATA_TYPE_INT, record->getItem("b")->getType());
    EXPECT_EQ(-2, record->getInteger("b"));
    EXPECT_EQ(QVData::DATA_TYPE_INT, record->getItem("c")->getType());
    EXPECT_EQ(QVData::DATA_TYPE_DOUBLE, record->getItem("d")->getType());
    EXPECT_EQ(QVData::DATA_TYPE_STRING, record->getItem("e")->getType());
    EXPECT_STREQ("text", record->getString("e"));
    EXPECT_FALSE(record->hasProperty("f"));
    EXPECT_EQ(QVData::DATA_TYPE_BOOL, record->getItem("g")->getType());
    EXPECT_TRUE(record->getBoolean("g"));
    EXPECT_FALSE(record->getBoolean("h"));
    EXPECT_TRUE(record->getItem("o")->getItem("p")->isArray());
    // The parent must be the only holder of a nested record. If decode kept its own reference
    // after inserting the child, the child would outlive the parent's release.
    EXPECT_EQ(1u, record->getItem("o")->getReferenceCount());
}

TEST_F(QVJsonTest, NullElementsAreSkipped) {
    QVData* record = keep(QVJson::decode("[null,1,null]"));
    ASSERT_NE(nullptr, record);
    // Skipping a null closes the gap: the 1 stands at index 1 in the text but at index 0 in the
    // record, so positions in the two can differ.
    ASSERT_EQ(1, record->count());
    EXPECT_EQ(QVData::DATA_TYPE_UINT, record->getItem(0)->getType());
    EXPECT_EQ(1, record->getInteger(0));
}

struct NumberCase {
    const char* json;
    QVData::DATA_TYPE kind;
    double value;
};

// The kind follows from the value, not the spelling: 1e2 and 3.0 are whole, so they count as
// integers. Whole values above zero are unsigned, zero and below are signed, and both must fit a
// signed 32-bit integer. That is why 2147483647 is unsigned but 2147483648 is already a double,
// although an unsigned 32-bit integer could hold it.
TEST_F(QVJsonTest, NumbersAreClassified) {
    const NumberCase cases[] = {
        {"5", QVData::DATA_TYPE_UINT, 5},
        {"2147483647", QVData::DATA_TYPE_UINT, 2147483647.0},
        {"1e2", QVData::DATA_TYPE_UINT, 100},
        {"3.0", QVData::DATA_TYPE_UINT, 3},
        {"0", QVData::DATA_TYPE_INT, 0},
        {"-0", QVData::DATA_TYPE_INT, 0},
        {"-5", QVData::DATA_TYPE_INT, -5},
        {"-2147483648", QVData::DATA_TYPE_INT, -2147483648.0},
        {"2.5", QVData::DATA_TYPE_DOUBLE, 2.5},
        {"-0.25", QVData::DATA_TYPE_DOUBLE, -0.25},
        {"2147483648", QVData::DATA_TYPE_DOUBLE, 2147483648.0},
        {"4294967295", QVData::DATA_TYPE_DOUBLE, 4294967295.0},
        {"-2147483649", QVData::DATA_TYPE_DOUBLE, -2147483649.0},
        {"1e15", QVData::DATA_TYPE_DOUBLE, 1e15},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.json);
        // The number is wrapped in an array because a bare number is no record, and the const
        // char* form would answer null for it.
        QVData* record = keep(QVJson::decode((std::string("[") + c.json + "]").c_str()));
        ASSERT_NE(nullptr, record);
        ASSERT_EQ(1, record->count());
        EXPECT_EQ(c.kind, record->getItem(0)->getType());
        // Both branches convert to double, so one comparison serves all three kinds. The limits of
        // the 32-bit range are exact in a double.
        EXPECT_DOUBLE_EQ(c.value, c.kind == QVData::DATA_TYPE_UINT ? record->getItem(0)->getUInteger()
                                                                   : record->getItem(0)->getDouble());
    }
}

TEST_F(QVJsonTest, ByteOrderMarkIsSkipped) {
    QVData* plain = keep(QVJson::decode("{\"a\":[1,2]}"));
    // The hex escape for the last mark byte ends at the brace, which is no hex digit. A text
    // starting with a digit or a letter from a to f would be swallowed into the escape.
    QVData* marked = keep(QVJson::decode("\xEF\xBB\xBF{\"a\":[1,2]}"));
    ASSERT_NE(nullptr, marked);
    EXPECT_TRUE(marked->equals(plain));
    EXPECT_TRUE(platform::LogBuffer::contains("remove utf8 prefix"));
    // Only the second byte differs from the real mark, BF in place of BB, so this fails unless all
    // three bytes are compared.
    EXPECT_EQ(nullptr, QVJson::decode("\xEF\xBF\xBF{\"a\":[1,2]}"));
}

TEST_F(QVJsonTest, TextFormGivesTheInputWhenItIsNoRecord) {
    EXPECT_EQ(nullptr, QVJson::decode("word"));
    EXPECT_EQ(nullptr, QVJson::decode("5"));
    // The cast picks the const char* form, as a plain nullptr would also fit the one taking a
    // cJSON tree.
    EXPECT_EQ(nullptr, QVJson::decode(static_cast<const char*>(nullptr)));
    QVData* word = keep(QVJson::decode(std::string("word")));
    EXPECT_EQ(QVData::DATA_TYPE_STRING, word->getType());
    EXPECT_STREQ("word", word->getString());
    QVData* scalar = keep(QVJson::decode(std::string("\"quoted\"")));
    // A quoted string is valid JSON but still no object or array, so the text comes back as it
    // was, quotes included, and is not unescaped.
    EXPECT_STREQ("\"quoted\"", scalar->getString());
    QVData* record = keep(QVJson::decode(std::string("{\"a\":1}")));
    EXPECT_EQ(1, record->getInteger("a"));
    // A zero byte does not hide the rest of the text.
    QVData* zero = keep(QVJson::decode(std::string("{\"a\":1}\0garbage", 16)));
    // The 16 bytes are seven of JSON, the zero byte, seven of "garbage" and the literal's own
    // closing zero. A reader that stopped at the first zero would find a complete object and
    // return that instead.
    EXPECT_EQ(QVData::DATA_TYPE_STRING, zero->getType());
}

TEST_F(QVJsonTest, EscapesAndRepeatedNames) {
    QVData* record = keep(QVJson::decode("{\"t\":\"a\\\"b\\\\c\\n\\u00e9\\u4e2d\",\"k\":1,\"k\":\"later\"}"));
    ASSERT_NE(nullptr, record);
    EXPECT_STREQ("a\"b\\c\n\xC3\xA9\xE4\xB8\xAD", record->getString("t"));
    // A repeated name replaces the earlier value, even one of another kind, and adds no member.
    // Three pairs in the text therefore give a count of 2.
    EXPECT_STREQ("later", record->getString("k"));
    EXPECT_EQ(2, record->count());
}

TEST_F(QVJsonTest, DeepButAllowedNestingReads) {
    std::string text = std::string(500, '[') + "1" + std::string(500, ']');
    QVData* record = keep(QVJson::decode(text.c_str()));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(text, record->toString());
}

// Nesting is allowed to 1000 levels of objects and arrays together, and refused beyond.
TEST_F(QVJsonTest, NestingReadsUpToItsLimit) {
    struct Case {
        const char* label;
        int depth;
        bool objects;    // objects at every level, else alternating with arrays
        bool readable;
    };
    const Case cases[] = {
        {"objects 1000 deep", 1000, true, true},
        {"objects 1001 deep", 1001, true, false},
        {"objects and arrays 1000 deep", 1000, false, true},
        {"objects and arrays 1001 deep", 1001, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string open, close;
        // Builds all levels but the innermost, putting each closing bracket in front of the
        // earlier ones so that they close in reverse order. Depth 3 in the alternating form gives
        // {"n":1,"c":[2,{"n":1}]}.
        for (int level = 0; level + 1 < c.depth; ++level) {
            const bool object = c.objects || level % 2 == 0;
            open += object ? "{\"n\":1,\"c\":" : "[2,";
            close = (object ? "}" : "]") + close;
        }
        // The innermost level continues the alternation. At depth 1000 its index is 999, which is
        // odd, so it is an array; at depth 1001 it is an object.
        const bool innermostObject = c.objects || (c.depth - 1) % 2 == 0;
        const std::string text = open + (innermostObject ? "{\"n\":1}" : "[2]") + close;
        QVData* record = keep(QVJson::decode(text.c_str()));
        EXPECT_EQ(c.readable, record != nullptr);
        if (record) {
            // The whole depth is there, and reads back from its text.
            int depth = 1;
            // Follows the nested child, which sits behind the 2 in an array and under "c" in an
            // object. The innermost level has neither, so getItem gives null and ends the walk.
            // The count starts at 1 for the record itself.
            for (const QVData* inner = record; (inner = inner->isArray() ? inner->getItem(1) : inner->getItem("c"));) {
                ++depth;
            }
            EXPECT_EQ(c.depth, depth);
            // The written text is as deep as the input, so at 1000 levels it must still be
            // accepted when read again.
            QVData* again = keep(QVJson::decode(record->toString().c_str()));
            ASSERT_NE(nullptr, again);
            EXPECT_TRUE(record->equals(again));
        }
    }
}

// The text is a std::string so that a row can hold generated input as well as a literal.
struct MalformedCase {
    const char* label;
    std::string text;
};

TEST_F(QVJsonTest, MalformedInputIsAnErrorNeverACrash) {
    const MalformedCase cases[] = {
        {"empty", ""},
        {"blank", "   "},
        {"truncated object", "{\"a\":1"},
        {"truncated string", "{\"a\":\"bc"},
        {"truncated escape", "[\"\\u12"},
        {"truncated after mark", "\xEF\xBB\xBF"},
        {"unbalanced brackets", "{\"a\":[1,2}"},
        {"closing only", "]"},
        {"missing value", "{\"a\":}"},
        {"trailing comma", "[1,2,]"},
        {"deeply nested arrays", std::string(5000, '[') + std::string(5000, ']')},
        {"deeply nested objects", [] {
             // The lambda is called on the spot to build 3000 nested objects. Brackets match and
             // the innermost value is valid, so depth alone is the reason for refusal, as with the
             // 5000 arrays above.
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "{\"a\":";
             s += "1";
             s += std::string(3000, '}');
             return s;
         }()},
        {"invalid utf-8 lead byte", "[\"\xFF\"]"},
        {"cut utf-8 sequence", "[\"\xE4\xB8\"]"},
        {"utf-8 cut at the end", "[\"a\"]\xC3"},
        {"overlong utf-8", "[\"\xC0\xAF\"]"},
        {"utf-8 surrogate", "[\"\xED\xA0\x80\"]"},
        {"stray continuation byte", "{\"\x80\":1}"},
        {"lone surrogate escape", "[\"\\ud800\"]"},
        {"trailing garbage", "{\"a\":1} x"},
        {"two values", "{} {}"},
        {"trailing bracket", "[1]]"},
        {"single quotes", "{'a':1}"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(nullptr, QVJson::decode(c.text.c_str()));
        QVData* fallback = keep(QVJson::decode(c.text));
        ASSERT_NE(nullptr, fallback);
        EXPECT_EQ(QVData::DATA_TYPE_STRING, fallback->getType());
        // The refused bytes must come back unchanged, including those that are not valid UTF-8.
        EXPECT_EQ(c.text, fallback->getString());
    }
    // Whitespace after the value is not garbage.
    EXPECT_NE(nullptr, keep(QVJson::decode("{\"a\":1} \n\t")));
}

// Texts that JSON forbids are refused whole, never read as something close to them.
TEST_F(QVJsonTest, TextsJsonForbidsAreMalformed) {
    // Many of these pass through the usual C helpers: strtod takes 01, 2., .5, +1, 0x10 and
    // Infinity, and isspace takes form feed and vertical tab. The reader therefore has to check
    // JSON's own grammar and cannot lean on those helpers alone.
    const MalformedCase cases[] = {
        {"leading zero", "[01]"},
        {"negative leading zero", "[-01]"},
        {"double zero", "{\"a\":00}"},
        {"bare trailing point", "[2.]"},
        {"point before the exponent", "[0.e1]"},
        {"point first", "[.5]"},
        {"plus sign", "[+1]"},
        {"minus alone", "[-]"},
        {"exponent without digits", "[1e]"},
        {"signed exponent without digits", "[1e+]"},
        {"hex number", "[0x10]"},
        {"infinity word", "[Infinity]"},
        {"raw control byte in a string", "[\"a\x01b\"]"},
        {"raw tab in a string", "[\"a\tb\"]"},
        {"raw line feed in a name", "{\"a\nb\":1}"},
        {"form feed as white space", "[1,\f2]"},
        {"form feed before the value", "\f[1]"},
        {"vertical tab as white space", "[1,\v2]"},
        {"escape with a non-hex digit", "[\"\\u12G4\"]"},
        {"escape with three digits", "[\"\\u00e\"]"},
        {"lone low surrogate escape", "[\"\\udc00\"]"},
        {"high surrogate before a plain escape", "[\"\\ud800\\u0041\"]"},
        {"high surrogate before text", "[\"\\ud83dx\"]"},
        {"unknown escape", "[\"\\x41\"]"},
        {"capital word", "[True]"},
        {"cut word", "[nul]"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(nullptr, QVJson::decode(c.text.c_str()));
        QVData* fallback = keep(QVJson::decode(c.text));
        EXPECT_EQ(QVData::DATA_TYPE_STRING, fallback->getType());
    }
}

TEST_F(QVJsonTest, EveryFormJsonAllowsIsRead) {
    struct Case {
        const char* json;
        const char* written;   // the record written back
    };
    // Fractions are written with five decimals, and whole values in the integer range with none,
    // so -0.5e1 becomes -5. The escaped pair d83d, de00 joins into U+1F600, four bytes in UTF-8.
    // 1e400 overflows: it stays an element but is written as null, unlike a null in the text,
    // which is dropped. The 30-digit number comes back as the nearest double, hence the changed
    // digits.
    const Case cases[] = {
        {"[0,-0,10,-10]", "[0,0,10,-10]"},
        {"[0.5,-0.5e1,1E2,1e+2,25e-1,-0.0e-0]", "[0.50000,-5,100,100,2.50000,0]"},
        {"[\"\\u0041\\u00e9\\u4e2d\\ud83d\\ude00\"]", "[\"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"]"},
        {"[\"\\/\\b\\f\\\\\\\"\"]", "[\"/\\u0008\\u000c\\\\\\\"\"]"},
        {" \r\n\t{ \"a\" :\t[ ] , \"b\":{ } }\r\n", nullptr},
        {"[true,false,null,\"\"]", "[true,false,\"\"]"},
        {"[1e400,-1e400,1e-400]", "[null,null,0]"},
        {"[123456789012345678901234567890]", "[123456789012345677877719597056.00000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        QVData* record = keep(QVJson::decode(c.json));
        ASSERT_NE(nullptr, record);
        // A row without an expected text only checks that the input is accepted.
        if (c.written) {
            EXPECT_EQ(c.written, record->toString());
        }
    }
}

// The one-pass reader gives the very records that converting a parsed tree gives.
TEST_F(QVJsonTest, TextAndParsedTreeGiveTheSameRecords) {
    // The rows gather the places where two readers could drift apart: values on both sides of the
    // integer limits, nulls, an empty name, and repeated names whose values change kind. cJSON
    // keeps each repeated name in its tree, so the conversion has to let the last one win as well.
    const char* texts[] = {
        "{\"a\":1,\"b\":-2,\"c\":0,\"d\":1.5,\"e\":\"t\\u00e9\",\"f\":null,\"g\":[true,null,{}],\"h\":2147483648}",
        "[[1,[2,[3]]],{\"k\":1,\"k\":[4],\"k\":\"last\"},-2147483648,4294967295,1e15,3.0,-0.25]",
        "{\"\":\"empty name\",\"n\":{\"m\":{\"o\":[\"\\\"\\\\\\n\"]}}}",
        "{\"k\":{\"x\":1},\"k\":2,\"j\":3,\"j\":{\"y\":[]}}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        cJSON* tree = cJSON_Parse(text);
        ASSERT_NE(nullptr, tree);
        QVData* fromTree = keep(QVJson::decode(static_cast<const cJSON*>(tree)));
        // The tree is freed before the records are compared, so a converted record must not point
        // into it.
        cJSON_Delete(tree);
        QVData* fromText = keep(QVJson::decode(text));
        ASSERT_NE(nullptr, fromText);
        EXPECT_TRUE(fromText->equals(fromTree));
        // Comparing both ways also catches an equals that looks only at its own members and misses
        // extra ones on the other side.
        EXPECT_TRUE(fromTree->equals(fromText));
        EXPECT_EQ(fromTree->toString(), fromText->toString());
    }
}

} // namespace
