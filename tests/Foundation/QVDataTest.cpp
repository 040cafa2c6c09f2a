/*
 * Exercises QVData records: scalars, 64-bit numbers, lists, objects and wrapped engine objects,
 * filled through set and add, read through converting getters and written by toString. Where text
 * has to be read back, QVJson::decode turns it into records again, so the writer and the reader
 * are checked against each other. Records are counted by reference: a container takes its own
 * reference to what is put in, while a record that was created, cloned or decoded belongs to the
 * test. The test usually hands that one to keep, which releases it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Array.h"
#include "support/TempFolder.h"

using Quarvel::QVData;
using Quarvel::QVJson;

namespace {

// Makes a record of the given kind and lets fill store the value. The callers pass a null key, as
// the record is itself the value, and the literal's type picks the set overload, so 0.1f, -5ll and
// 4294967295u each need their suffix. The caller owns the returned reference.
QVData* makeScalar(QVData::DATA_TYPE type, std::function<void(QVData*)> fill) {
    QVData* record = new QVData(type);
    fill(record);
    return record;
}

// Keeps test records alive for one test and drops them afterwards.
class Records {
public:
    ~Records() {
        for (QVData* record : held_) record->release();
    }
    // Takes over the caller's reference, so a kept record must not be released by the test as
    // well. It returns the pointer so that it can wrap a creation inside an expression.
    QVData* operator()(QVData* record) {
        held_.push_back(record);
        return record;
    }

private:
    std::vector<QVData*> held_;
};

class QVDataTest : public testsupport::PlatformTest {
protected:
    // GoogleTest builds a new fixture object for each test, so the list starts empty; its records
    // are released when that object is destroyed, after TearDown.
    Records keep;
};

struct ConversionCase {
    const char* label;
    std::function<QVData*()> make;
    bool boolean;
    int integer;
    unsigned int uinteger;
    long long longValue;
    double doubleValue;
    const char* text;
};

TEST_F(QVDataTest, EveryGetterReadsEveryKind) {
    platform::Array* engineObject = platform::Array::create();
    const ConversionCase cases[] = {
        {"bool true", [] { return makeScalar(QVData::DATA_TYPE_BOOL, [](QVData* d) { d->set(nullptr, true); }); },
         true, 1, 1u, 1, 1.0, "true"},
        {"bool false", [] { return makeScalar(QVData::DATA_TYPE_BOOL, [](QVData* d) { d->set(nullptr, false); }); },
         false, 0, 0u, 0, 0.0, "false"},
        {"int -5", [] { return makeScalar(QVData::DATA_TYPE_INT, [](QVData* d) { d->set(nullptr, -5); }); },
         true, -5, 4294967291u, -5, -5.0, "-5"},
        {"int 0", [] { return makeScalar(QVData::DATA_TYPE_INT, [](QVData* d) { d->set(nullptr, 0); }); },
         false, 0, 0u, 0, 0.0, "0"},
        {"uint max", [] { return makeScalar(QVData::DATA_TYPE_UINT, [](QVData* d) { d->set(nullptr, 4294967295u); }); },
         true, -1, 4294967295u, -1, -1.0, "4294967295"},
        {"float 0.1", [] { return makeScalar(QVData::DATA_TYPE_FLOAT, [](QVData* d) { d->set(nullptr, 0.1f); }); },
         true, 0, 0u, 0, static_cast<double>(0.1f), "0.100"},
        {"double 1.5", [] { return makeScalar(QVData::DATA_TYPE_DOUBLE, [](QVData* d) { d->set(nullptr, 1.5); }); },
         true, 1, 1u, 1, 1.5, "1.50000"},
        {"double -2.7", [] { return makeScalar(QVData::DATA_TYPE_DOUBLE, [](QVData* d) { d->set(nullptr, -2.7); }); },
         true, -2, 4294967294u, -2, -2.7, "-2.70000"},
        {"double tiny", [] { return makeScalar(QVData::DATA_TYPE_DOUBLE, [](QVData* d) { d->set(nullptr, 0.00005); }); },
         false, 0, 0u, 0, 0.00005, "0.00005"},
        {"double beyond 32 bits", [] { return makeScalar(QVData::DATA_TYPE_DOUBLE, [](QVData* d) { d->set(nullptr, 1e12); }); },
         true, 2147483647, 2147483647u, 2147483647, 1e12, "1000000000000.00000"},
        {"text 12abc", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "12abc"); }); },
         false, 12, 12u, 12, 12.0, "12abc"},
        {"text abc", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "abc"); }); },
         false, 0, 0u, 0, 0.0, "abc"},
        {"text 1", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "1"); }); },
         false, 1, 1u, 1, 1.0, "1"},
        {"text true", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "true"); }); },
         true, 1, 1u, 1, 1.0, "true"},
        {"text TRUE", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "TRUE"); }); },
         true, 1, 1u, 1, 1.0, "TRUE"},
        {"text True", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "True"); }); },
         false, 0, 0u, 0, 0.0, "True"},
        {"text NULL", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "NULL"); }); },
         false, 0, 0u, 0, 0.0, "NULL"},
        {"text FALSE", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "FALSE"); }); },
         false, 0, 0u, 0, 0.0, "FALSE"},
        {"text 2.5e1", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "2.5e1"); }); },
         false, 2, 2u, 2, 25.0, "2.5e1"},
        {"text unsigned id", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, "4294967295"); }); },
         false, -1, 4294967295u, -1, 4294967295.0, "4294967295"},
        {"text empty", [] { return makeScalar(QVData::DATA_TYPE_STRING, [](QVData* d) { d->set(nullptr, std::string()); }); },
         false, 0, 0u, 0, 0.0, ""},
        {"object", [] { return new QVData(QVData::DATA_TYPE_OBJECT); }, false, 0, 0u, 0, 0.0, "{}"},
        {"array", [] { QVData* d = new QVData(QVData::DATA_TYPE_ARRAY); d->add(1); return d; },
         false, 0, 0u, 0, 0.0, "[1]"},
        {"engine object", [engineObject] { QVData* d = new QVData(QVData::DATA_TYPE_ENGINE_OBJECT); d->add(engineObject); return d; },
         false, 0, 0u, 0, 0.0, "[OBJECT]"},
        {"64-bit", [] { return makeScalar(QVData::DATA_TYPE_LONG, [](QVData* d) { d->set(nullptr, 1099511627776ll); }); },
         false, 0, 0u, 1099511627776ll, 0.0, "1099511627776"},
        {"64-bit -5", [] { return makeScalar(QVData::DATA_TYPE_LONG, [](QVData* d) { d->set(nullptr, -5ll); }); },
         false, -5, 4294967291u, -5, 0.0, "-5"},
        {"64-bit int max", [] { return makeScalar(QVData::DATA_TYPE_LONG, [](QVData* d) { d->set(nullptr, 2147483647ll); }); },
         false, 2147483647, 2147483647u, 2147483647ll, 0.0, "2147483647"},
        {"64-bit int min", [] { return makeScalar(QVData::DATA_TYPE_LONG, [](QVData* d) { d->set(nullptr, -2147483648ll); }); },
         false, -2147483647 - 1, 2147483648u, -2147483648ll, 0.0, "-2147483648"},
        {"64-bit past int max", [] { return makeScalar(QVData::DATA_TYPE_LONG, [](QVData* d) { d->set(nullptr, 2147483648ll); }); },
         false, 0, 0u, 2147483648ll, 0.0, "2147483648"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* record = keep(c.make());
        // Of the texts only true and TRUE count as true, so "1" and "True" are false. A double as
        // small as 0.00005 is false too, and so are the 64-bit records, whatever number they hold
        // here.
        EXPECT_EQ(c.boolean, record->getBoolean());
        // Doubles are cut towards zero, -2.7 to -2, and held at the int limits, 1e12 to
        // 2147483647. Text is read up to the first character that does not fit, so 12abc gives 12
        // and 2.5e1 gives 2. A 64-bit number outside the int range gives 0.
        EXPECT_EQ(c.integer, record->getInteger());
        // A negative number reads as its 32-bit pattern: -5 becomes 2^32 - 5 = 4294967291.
        EXPECT_EQ(c.uinteger, record->getUInteger());
        EXPECT_EQ(c.longValue, record->getLongLong());
        EXPECT_DOUBLE_EQ(c.doubleValue, record->getDouble());
        EXPECT_FLOAT_EQ(static_cast<float>(c.doubleValue), record->getFloat());
        int length = -1;
        // Floats are written with three decimals and doubles with five, so 0.1f gives 0.100 and
        // 1.5 gives 1.50000.
        EXPECT_STREQ(c.text, record->getString(&length));
        EXPECT_EQ(static_cast<int>(std::strlen(c.text)), length);

        // The same reading through a member and through an element.
        QVData* holder = keep(new QVData(QVData::DATA_TYPE_OBJECT));
        QVData* list = keep(new QVData(QVData::DATA_TYPE_ARRAY));
        holder->set("m", record);
        list->add(record);
        EXPECT_EQ(c.integer, holder->getInteger("m"));
        EXPECT_EQ(c.boolean, list->getBoolean(0));
        EXPECT_DOUBLE_EQ(c.doubleValue, list->getDouble(0));
        EXPECT_EQ(c.longValue, holder->getLongLong("m"));
        EXPECT_STREQ(c.text, holder->getString("m"));
    }
}

TEST_F(QVDataTest, MissingMembersAndElementsReadAsEmpty) {
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    QVData* array = keep(new QVData(QVData::DATA_TYPE_ARRAY));
    array->add(3);
    EXPECT_EQ(nullptr, array->getItem(-1));
    EXPECT_EQ(nullptr, array->getItem(array->count()));
    EXPECT_EQ(nullptr, object->getItem(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(object->hasProperty(nullptr));
    EXPECT_FALSE(object->getBoolean("x"));
    EXPECT_EQ(0, object->getInteger("x"));
    EXPECT_EQ(0.0, array->getDouble(5));
    // Starts at 7 to show that a missing member sets the length to 0; the text is then an empty
    // string and not null, so it can be used without a check.
    int length = 7;
    EXPECT_STREQ("", object->getString("x", &length));
    EXPECT_EQ(0, length);
    EXPECT_STREQ("", array->getString(9));
    // Key access on an array and index access on an object find nothing.
    EXPECT_EQ(nullptr, array->getItem("0"));
    object->set("a", 1);
    EXPECT_EQ(nullptr, object->getItem(0));
    // On an array getKeys returns false and leaves the vector alone; on an object it replaces what
    // was there, so kept is gone.
    std::vector<std::string> keys = {"kept"};
    EXPECT_FALSE(array->getKeys(keys));
    EXPECT_EQ(1u, keys.size());
    EXPECT_TRUE(object->getKeys(keys));
    EXPECT_EQ(std::vector<std::string>{"a"}, keys);
}

TEST_F(QVDataTest, ObjectWritesMembersInMapOrder) {
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    object->set("i", 1);
    object->set("s", "x");
    object->set("d", 2.5);
    // Members come in the order of the map and not of insertion, so the expected text is put
    // together from getKeys and no fixed order is assumed.
    std::string expected = "{";
    std::vector<std::string> keys;
    ASSERT_TRUE(object->getKeys(keys));
    for (const std::string& key : keys) {
        if (expected.size() > 1) expected += ",";
        expected += "\"" + key + "\":";
        expected += key == "i" ? "1" : key == "s" ? "\"x\"" : "2.50000";
    }
    expected += "}";
    EXPECT_EQ(expected, object->toString());
    EXPECT_EQ(3, object->count());
}

// The writer formats numbers itself; what it writes is what getString gives, digit for
// digit, for values of every size, halfway cases and the extremes.
TEST_F(QVDataTest, NumbersWriteAsTheirTexts) {
    // The small values sit around half a unit of the fifth decimal: 0.000005 and 0.000015 are near
    // the halfway points, and 0.0000049999 is just below one.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, 0.000005, 0.000015, 0.0000049999, 1e-300, 4.9e-324,
                                  0.1, 0.125, 0.0625, 1e15, 1e22, 1e300, std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(), 2147483647.5, -2147483648.5, 1099511627776.0};
    // The seed is fixed, so a failing value comes up again on the next run. The arithmetic is
    // unsigned and wraps at 2^64, which the language defines.
    uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        uint64_t bits = state;
        double value;
        if (i % 2 == 0) {
            std::memcpy(&value, &bits, sizeof(value));   // any finite bit pattern
            if (!std::isfinite(value)) continue;
        } else {
            // Values as records hold them: a few decimals, often exactly half a unit off.
            value = static_cast<double>(static_cast<int64_t>(bits % 200000000) - 100000000) / (i % 3 ? 1000.0 : 64.0);
        }
        values.push_back(value);
    }
    for (double value : values) {
        for (QVData::DATA_TYPE kind : {QVData::DATA_TYPE_DOUBLE, QVData::DATA_TYPE_FLOAT}) {
            QVData* number = keep(new QVData(kind));
            if (kind == QVData::DATA_TYPE_FLOAT) {
                number->set(nullptr, static_cast<float>(value));
            } else {
                number->set(nullptr, value);
            }
            // The record is asked, not the source value, because a double such as 1e300 is no
            // longer finite once it is narrowed to a float.
            if (!std::isfinite(number->getDouble())) continue;   // written as null
            const std::string text = number->getString();
            ASSERT_EQ(text, number->toString()) << value;
        }
    }
    const long long integers[] = {0, 1, -1, 2147483647, -2147483647 - 1, 4294967295ll, 9223372036854775807ll,
                                  -9223372036854775807ll - 1};
    for (long long value : integers) {
        QVData* list = keep(new QVData(QVData::DATA_TYPE_ARRAY));
        // Each cast picks an add overload, so one number is written in three kinds: 4294967295
        // gives -1 as int and 4294967295 as unsigned and as 64-bit.
        list->add(static_cast<int>(value));
        list->add(static_cast<unsigned int>(value));
        list->add(value);
        const std::string expected = std::string("[") + list->getString(0) + "," + list->getString(1) + "," +
                                     list->getString(2) + "]";
        EXPECT_EQ(expected, list->toString());
    }
}

struct EscapeCase {
    const char* label;
    std::string text;
    std::string json;
};

TEST_F(QVDataTest, TextsWriteAsValidJson) {
    const EscapeCase cases[] = {
        {"plain", "abc", "\"abc\""},
        {"quote", "a\"b", "\"a\\\"b\""},
        {"backslash", "a\\b", "\"a\\\\b\""},
        {"backslash before quote", "\\\"", "\"\\\\\\\"\""},
        {"line breaks and tab become blanks", "a\nb\rc\td", "\"a b c d\""},
        {"control byte", std::string("a\x01z"), "\"a\\u0001z\""},
        {"unit separator", std::string("\x1f"), "\"\\u001f\""},
        {"delete stays", std::string("\x7f"), "\"\x7f\""},
        {"utf-8 stays", "caf\xC3\xA9 \xE4\xB8\xAD", "\"caf\xC3\xA9 \xE4\xB8\xAD\""},
        {"the word null", "null", "null"},
        {"empty", "", "\"\""},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* text = keep(new QVData(QVData::DATA_TYPE_STRING));
        text->set(nullptr, c.text);
        EXPECT_EQ(c.json, text->toString());
    }
}

struct RoundTripCase {
    const char* label;
    std::string text;
    std::string readBack;
};

TEST_F(QVDataTest, TextsAndKeysSurviveARoundTrip) {
    // How many U+FFFD come back depends on where a sequence stops being possible. E2 82 is a good
    // start cut short and counts once. C0 can never start a character and AF cannot stand alone,
    // so C0 AF counts twice; ED may not be followed by A0, so the surrogate's three bytes count
    // three times.
    const RoundTripCase cases[] = {
        {"player text ending in backslash quote", "he said \\\"hi", "he said \\\"hi"},
        {"trailing backslash", "path\\", "path\\"},
        {"quotes", "\"quoted\"", "\"quoted\""},
        {"control bytes", std::string("\x01\x02\x1b[0m\x1f"), std::string("\x01\x02\x1b[0m\x1f")},
        {"utf-8", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80"},
        {"line breaks become blanks", "two\nlines\r\tend", "two lines  end"},
        {"json lookalike", "{\"a\":[1,2]}", "{\"a\":[1,2]}"},
        // Each ill-formed UTF-8 sequence comes back as one U+FFFD.
        {"text cut inside a character", "caf\xC3", "caf\xEF\xBF\xBD"},
        {"cut three-byte character", "\xE2\x82-", "\xEF\xBF\xBD-"},
        {"cut four-byte character", "a\xF0\x9F\x98", "a\xEF\xBF\xBD"},
        {"stray continuation bytes", "\x80\xBFx", "\xEF\xBF\xBD\xEF\xBF\xBDx"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"byte FF between valid characters", "\xC3\xA9\xFF\xC3\xA9", "\xC3\xA9\xEF\xBF\xBD\xC3\xA9"},
        {"lead byte before a quote", "\xE4\"", "\xEF\xBF\xBD\""},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
        object->set("v", c.text);
        object->set(c.text.c_str(), 1);   // the same text as a key
        QVData* read = keep(QVJson::decode(object->toString().c_str()));
        ASSERT_NE(nullptr, read) << object->toString();
        EXPECT_EQ(c.readBack, read->getString("v"));
        EXPECT_EQ(1, read->getInteger(c.readBack.c_str()));
        EXPECT_EQ(2, read->count());
    }
}

TEST_F(QVDataTest, TextNullIsDroppedOnTheWayBack) {
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    // The writer puts this text out as a bare null, and the reader leaves null members out, so
    // only the other member returns.
    object->set("gone", "null");
    object->set("kept", 1);
    QVData* read = keep(QVJson::decode(object->toString().c_str()));
    ASSERT_NE(nullptr, read);
    EXPECT_FALSE(read->hasProperty("gone"));
    EXPECT_TRUE(read->hasProperty("kept"));
}

TEST_F(QVDataTest, NonFiniteNumbersKeepTheTextReadable) {
    QVData* array = keep(new QVData(QVData::DATA_TYPE_ARRAY));
    // JSON has no form for infinity or NaN, so both are written as null. The reader drops null
    // elements, which leaves one of three and moves the 2 to the front.
    array->add(std::numeric_limits<double>::infinity());
    array->add(std::nan(""));
    array->add(2);
    EXPECT_EQ("[null,null,2]", array->toString());
    QVData* read = keep(QVJson::decode(array->toString().c_str()));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(1, read->count());
}

TEST_F(QVDataTest, ScalarSetChangesTheSharedMemberInPlace) {
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    object->set("k", "text");
    QVData* member = object->getItem("k");
    member->retain();
    keep(member);   // a second holder
    // The record is rewritten, not replaced: the pointer stays the same and its type goes from
    // text to int, so other holders see the 7.
    object->set("k", 7);
    EXPECT_EQ(member, object->getItem("k"));
    EXPECT_EQ(QVData::DATA_TYPE_INT, member->getType());
    EXPECT_EQ(7, member->getInteger());

    // A container member keeps its kind: the scalar takes the key as a new record.
    QVData* inner = keep(new QVData(QVData::DATA_TYPE_ARRAY));
    object->set("list", inner);
    // inner is still held by keep, so it can be looked at after the object has let go of it.
    object->set("list", 3u);
    EXPECT_EQ(QVData::DATA_TYPE_ARRAY, inner->getType());
    EXPECT_EQ(QVData::DATA_TYPE_UINT, object->getItem("list")->getType());

    // Addressed to a scalar record itself, the record becomes the value.
    QVData* scalar = keep(new QVData(QVData::DATA_TYPE_INT));
    scalar->set("ignored", 5);
    EXPECT_EQ(5, scalar->getInteger());
    // The kind follows the argument and not the one given at creation.
    scalar->set(nullptr, 9ll);
    EXPECT_EQ(QVData::DATA_TYPE_LONG, scalar->getType());
    scalar->set(nullptr, "abcdef", 3);
    EXPECT_STREQ("abc", scalar->getString());
    // A null text is ignored and the value stays.
    scalar->set(nullptr, static_cast<const char*>(nullptr));
    EXPECT_STREQ("abc", scalar->getString());
}

TEST_F(QVDataTest, SettingAMemberToItselfKeepsItAlive) {
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    QVData* child = new QVData(QVData::DATA_TYPE_ARRAY);
    child->add(1);
    object->set("c", child);
    child->release();   // the object holds the only reference now
    // set has to take its new reference before it drops the old one, which is the last; the other
    // way round the record would be destroyed while it is being stored. The count ends at 1 again.
    object->set("c", object->getItem("c"));
    ASSERT_NE(nullptr, object->getItem("c"));
    EXPECT_EQ(1u, object->getItem("c")->getReferenceCount());
    EXPECT_EQ("[1]", object->getItem("c")->toString());
    object->set("c", static_cast<QVData*>(nullptr));
    EXPECT_FALSE(object->hasProperty("c"));
}

TEST_F(QVDataTest, CloneIsDeep) {
    QVData* object = keep(QVJson::decode("{\"list\":[1,\"two\",{\"x\":1.5}],\"n\":-3}"));
    ASSERT_NE(nullptr, object);
    QVData* copy = keep(object->clone());
    EXPECT_EQ(1u, copy->getReferenceCount());
    EXPECT_NE(object->getItem("list"), copy->getItem("list"));
    EXPECT_TRUE(copy->equals(object));
    // The copy is changed at two depths, in the list and in the object inside it, so a shared
    // child at either depth would show in the original.
    copy->getItem("list")->add(4);
    copy->getItem("list")->getItem(2)->set("x", 9);
    EXPECT_EQ(3, object->getItem("list")->count());
    EXPECT_DOUBLE_EQ(1.5, object->getItem("list")->getItem(2)->getDouble("x"));
    EXPECT_FALSE(copy->equals(object));
}

TEST_F(QVDataTest, EngineObjectsAreWrappedWithAReference) {
    platform::Array* engineObject = new platform::Array();
    QVData* array = keep(new QVData(QVData::DATA_TYPE_ARRAY));
    array->add(static_cast<platform::Ref*>(engineObject));
    QVData* object = keep(new QVData(QVData::DATA_TYPE_OBJECT));
    object->set("o", static_cast<platform::Ref*>(engineObject));
    // The test's own reference, one for the array and one for the object make 3. The clone below
    // shares the engine object instead of copying it, which makes 4, and clearing the array brings
    // it back to 3.
    EXPECT_EQ(3u, engineObject->getReferenceCount());
    EXPECT_EQ(engineObject, array->getAsEngineObject(0));
    EXPECT_EQ(engineObject, object->getAsEngineObject("o"));
    EXPECT_EQ(nullptr, object->getAsEngineObject("none"));
    QVData* copy = keep(object->clone());
    EXPECT_EQ(4u, engineObject->getReferenceCount());
    EXPECT_TRUE(copy->getItem("o")->equals(object->getItem("o")));
    array->clear();
    EXPECT_EQ(0, array->count());
    EXPECT_EQ(QVData::DATA_TYPE_ARRAY, array->getType());
    EXPECT_EQ(3u, engineObject->getReferenceCount());
    // A value set on the wrapping member lets go of the engine object.
    object->set("o", 1);
    EXPECT_EQ(2u, engineObject->getReferenceCount());
    // Gives up the test's own reference; the last one is the clone's and goes when keep releases
    // it.
    engineObject->release();
}

TEST_F(QVDataTest, RemovingElementsAndMembers) {
    QVData* array = keep(QVJson::decode("[10,20,30]"));
    // Later elements move up, so 30 goes from index 2 to index 1.
    array->removeItem(1);
    EXPECT_EQ(2, array->count());
    EXPECT_EQ(30, array->getInteger(1));
    array->removeItem(5);
    array->removeItem(-1);
    EXPECT_EQ(2, array->count());
    QVData* object = keep(QVJson::decode("{\"a\":1,\"b\":2}"));
    object->removeItem("a");
    object->removeItem("missing");
    object->removeItem(static_cast<const char*>(nullptr));
    EXPECT_EQ(1, object->count());
    EXPECT_TRUE(object->hasProperty("b"));
    // A scalar counts as one, even before a value is set.
    EXPECT_EQ(1, keep(new QVData(QVData::DATA_TYPE_DOUBLE))->count());
}

struct EqualsCase {
    const char* label;
    const char* left;    // JSON array whose first element is compared
    const char* right;   // same; null for a null other
    bool expected;
};

TEST_F(QVDataTest, EqualsComparesValues) {
    // The left side's kind decides, so the comparison is not symmetric: 5 reads the text 5.0 as 5
    // and matches, while the text 5.0 meets 5 as the text 5 and does not. Doubles may differ by
    // about a float's epsilon, 1.2e-7, so a gap of 1e-7 passes and one of 1e-6 fails. An empty
    // container equals null, but 0 does not.
    const EqualsCase cases[] = {
        {"int and text 5.0", "[5]", "[\"5.0\"]", true},
        {"text 5.0 and int", "[\"5.0\"]", "[5]", false},
        {"doubles within float tolerance", "[1.0]", "[1.0000001]", true},
        {"doubles apart", "[1.5]", "[1.500001]", false},
        {"texts", "[\"ab\"]", "[\"ab\"]", true},
        {"texts differ", "[\"ab\"]", "[\"abc\"]", false},
        {"empty array and null", "[[]]", nullptr, true},
        {"empty object and null", "[{}]", nullptr, true},
        {"int 0 and null", "[0]", nullptr, false},
        {"arrays", "[[1,[2,3]]]", "[[1,[2,3]]]", true},
        {"arrays differ inside", "[[1,[2,3]]]", "[[1,[2,4]]]", false},
        {"objects with the same members", "[{\"a\":1,\"b\":{\"c\":\"x\"}}]", "[{\"b\":{\"c\":\"x\"},\"a\":1}]", true},
        {"objects differ deep inside", "[{\"a\":1,\"b\":{\"c\":\"x\"}}]", "[{\"a\":1,\"b\":{\"c\":\"y\"}}]", false},
        {"object with a member more", "[{\"a\":1}]", "[{\"a\":1,\"b\":2}]", false},
        {"object with a member less", "[{\"a\":1,\"b\":2}]", "[{\"a\":1}]", false},
        {"object and array", "[{}]", "[[]]", false},
        {"object and scalar", "[{\"a\":1}]", "[1]", false},
    };
    for (const EqualsCase& c : cases) {
        SCOPED_TRACE(c.label);
        QVData* left = keep(QVJson::decode(c.left));
        ASSERT_NE(nullptr, left);
        QVData* right = c.right ? keep(QVJson::decode(c.right)) : nullptr;
        EXPECT_EQ(c.expected, left->getItem(0)->equals(right ? right->getItem(0) : nullptr));
    }
}

TEST_F(QVDataTest, SixtyFourBitRecordsCompareByValue) {
    QVData* a = keep(new QVData(QVData::DATA_TYPE_LONG));
    QVData* b = keep(new QVData(QVData::DATA_TYPE_LONG));
    a->set(nullptr, 1099511627776ll);
    b->set(nullptr, 1099511627776ll);
    EXPECT_TRUE(a->equals(b));
    // The numbers differ by 1 at 2^40, where a float cannot tell them apart and the int getter
    // gives 0 for both, so the full 64 bits have to be compared.
    b->set(nullptr, 1099511627777ll);
    EXPECT_FALSE(a->equals(b));
    EXPECT_FALSE(a->equals(nullptr));
    QVData* small = keep(new QVData(QVData::DATA_TYPE_LONG));
    small->set(nullptr, 5ll);
    QVData* five = keep(QVJson::decode("[5]"));
    EXPECT_TRUE(small->equals(five->getItem(0)));
}

} // namespace
