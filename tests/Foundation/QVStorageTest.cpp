/*
 * Checks the key and text store, which writes through to the platform's user defaults, and its one
 * special key, the request-signing value. Ordinary texts and records go into the defaults file,
 * with records stored as JSON text and decoded again on reading. The signing value comes from the
 * environment or a settings file instead, is cached inside the shared object once found, and must
 * not reach the defaults, their file or the log. Tests therefore purge the shared object whenever
 * a value has to be looked up afresh.
 */
#include "Foundation/QVStorage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "support/TempFolder.h"

using Quarvel::QVData;
using Quarvel::QVJson;
using Quarvel::QVStorage;
using platform::LogBuffer;
using platform::UserDefault;

namespace {

const std::string kTestSigningValue = testsupport::testSigningValue();

class QVStorageTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ::unsetenv("QV_SERVER_HASH");
        ::unsetenv("QV_SETTINGS_FILE");
        // The shared object may hold a signing value cached by an earlier test, so clearing the
        // environment alone would not be enough.
        QVStorage::purge();
    }
    void TearDown() override {
        ::unsetenv("QV_SERVER_HASH");
        ::unsetenv("QV_SETTINGS_FILE");
        // The fixture's own state goes first and the base class is torn down last, the reverse of
        // SetUp.
        QVStorage::purge();
        PlatformTest::TearDown();
    }
    QVStorage* storage() { return QVStorage::shared(); }

    // Nothing anywhere may hold the signing value: not the store, its file or the log.
    void expectSigningValueNowhere(const std::string& value) {
        EXPECT_FALSE(UserDefault::shared().hasKey("SERVER_HASH"));
        // Flushing first makes the file hold what the store has now; otherwise the search could
        // pass only because nothing was written yet.
        storage()->flush();
        std::string file = platform::FileUtils::shared().getStringFromFile(UserDefault::shared().filePath());
        EXPECT_EQ(file.find(value), std::string::npos);
        EXPECT_EQ(file.find("SERVER_HASH"), std::string::npos);
        EXPECT_FALSE(LogBuffer::contains(value));
    }
};

} // namespace

TEST_F(QVStorageTest, TextsPersistAndDeletionStoresTheEmptyText) {
    EXPECT_EQ(storage()->getValue("never_set"), "");
    EXPECT_TRUE(storage()->setValue("zu_mute_effects", "true"));
    EXPECT_TRUE(storage()->setValue("MOX_SPLASH", "splash2.png"));
    EXPECT_TRUE(storage()->deleteValue("MOX_SPLASH"));
    storage()->flush();
    // Both shared objects are dropped after the flush, so the reads below have to come from the
    // file and not from memory.
    UserDefault::purge();
    QVStorage::purge();

    EXPECT_EQ(storage()->getValue("zu_mute_effects"), "true");
    EXPECT_EQ(storage()->getValue("MOX_SPLASH"), "");
    // A deleted key reads the same as one never set; only hasKey shows that the key is still there
    // with an empty text.
    EXPECT_TRUE(UserDefault::shared().hasKey("MOX_SPLASH"));
}

TEST_F(QVStorageTest, SigningValueFromTheEnvironment) {
    ::setenv("QV_SERVER_HASH", kTestSigningValue.c_str(), 1);
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), kTestSigningValue);
    ::setenv("QV_SERVER_HASH", "another-value-of-32-characters!!", 1);
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), kTestSigningValue);   // built once, then cached
    // The key is read-only for callers: setting and deleting both answer false, and the cached
    // value stays.
    EXPECT_FALSE(storage()->setValue("SERVER_HASH", "x"));
    EXPECT_FALSE(storage()->deleteValue("SERVER_HASH"));
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), kTestSigningValue);
    expectSigningValueNowhere(kTestSigningValue);
}

TEST_F(QVStorageTest, SigningValueFromTheSettingsFile) {
    testsupport::TempFolder outside;
    const std::string file = outside.path() + "quarvel.settings";
    // The text makes the parser skip a comment line and another key, trim the blanks around the
    // name and the equals sign, and drop the carriage return at the end.
    ASSERT_TRUE(platform::FileUtils::shared().writeStringToFile(
        "# deployment settings\nOTHER=1\n SERVER_HASH = " + kTestSigningValue + "\r\n", file));
    ::setenv("QV_SETTINGS_FILE", file.c_str(), 1);
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), kTestSigningValue);
    expectSigningValueNowhere(kTestSigningValue);

    // The environment wins over the file.
    QVStorage::purge();
    ::setenv("QV_SERVER_HASH", "env-signing-value-00000000000000", 1);
    // This works only after the purge, because the value from the file was cached by the earlier
    // reads.
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), "env-signing-value-00000000000000");
}

TEST_F(QVStorageTest, MissingOrMalformedSigningSettingAnswersEmpty) {
    struct Case {
        const char* label;
        const char* env;           // nullptr: unset
    };
    // An accepted value has exactly 32 characters; the last row is one character longer and the
    // second far shorter.
    const Case cases[] = {{"unset", nullptr}, {"too short", "short"}, {"too long", "qv-test-signing-value-00000000000"}};
    for (const auto& c : cases) {
        QVStorage::purge();
        // Emptied for each row, so that the message found below was logged by this row and not by
        // the one before.
        LogBuffer::clear();
        if (c.env) {
            ::setenv("QV_SERVER_HASH", c.env, 1);
        } else {
            ::unsetenv("QV_SERVER_HASH");
        }
        EXPECT_EQ(storage()->getValue("SERVER_HASH"), "") << c.label;
        // Asked twice because a failed look-up must not change the answer of the next one.
        EXPECT_EQ(storage()->getValue("SERVER_HASH"), "") << c.label;
        EXPECT_TRUE(LogBuffer::contains("request-signing setting is missing")) << c.label;
        if (c.env) {
            // The log reports the problem but must not repeat the rejected text.
            EXPECT_FALSE(LogBuffer::contains(c.env)) << c.label;
        }
        EXPECT_FALSE(UserDefault::shared().hasKey("SERVER_HASH")) << c.label;
    }
    // Set later, it is picked up on the next request.
    ::setenv("QV_SERVER_HASH", kTestSigningValue.c_str(), 1);
    // No purge comes before this read, which shows that a failure is not cached, unlike a value
    // that was found.
    EXPECT_EQ(storage()->getValue("SERVER_HASH"), kTestSigningValue);
}

TEST_F(QVStorageTest, RecordsAreStoredAsJsonText) {
    struct Case {
        const char* label;
        const char* json;          // nullptr: a null record
        std::string stored;        // what the key holds afterwards ("old" when untouched)
    };
    // A record that is a bare number, with no key, and so stored as plain "5". It lives on the
    // stack and is not released, unlike the decoded records.
    QVData five(QVData::DATA_TYPE_INT);
    five.set(nullptr, 5);
    const Case cases[] = {
        {"object", "{\"army\":[1,2]}", "{\"army\":[1,2]}"},
        {"array", "[3,\"x\"]", "[3,\"x\"]"},
        {"empty object stores nothing", "{}", "old"},
        {"empty array stores nothing", "[]", "old"},
        {"null stores nothing", nullptr, "old"},
    };
    for (const auto& c : cases) {
        // Puts back a known text for each row, so that a record which stores nothing can be told
        // from one which stores an empty text.
        storage()->setValue("army_in_barrack", "old");
        QVData* record = c.json ? QVJson::decode(c.json) : nullptr;
        // The answer is true even when the record is empty or null and the old text stays.
        EXPECT_TRUE(storage()->setValue("army_in_barrack", record)) << c.label;
        EXPECT_EQ(storage()->getValue("army_in_barrack"), c.stored) << c.label;
        if (record) record->release();
    }
    EXPECT_TRUE(storage()->setValue("count", &five));
    EXPECT_EQ(storage()->getValue("count"), "5");
}

TEST_F(QVStorageTest, GetObjectDecodesTheStoredText) {
    storage()->setValue("view_look", "{\"id\":12,\"name\":\"Bo\"}");
    storage()->setValue("plain", "not json");
    struct Case {
        const char* key;
        QVData::DATA_TYPE type;
        std::string text;
    };
    const Case cases[] = {
        {"view_look", QVData::DATA_TYPE_OBJECT, ""},
        {"plain", QVData::DATA_TYPE_STRING, "not json"},
        {"absent", QVData::DATA_TYPE_STRING, ""},
    };
    for (const auto& c : cases) {
        // The result is a record even for an absent key or a text that is not JSON: both come back
        // as a string record. The caller owns it and releases it.
        QVData* record = storage()->getObject(c.key);
        ASSERT_NE(record, nullptr) << c.key;
        EXPECT_EQ(record->getType(), c.type) << c.key;
        if (c.type == QVData::DATA_TYPE_STRING) {
            EXPECT_EQ(std::string(record->getString()), c.text) << c.key;
        } else {
            EXPECT_EQ(record->getInteger("id"), 12);
            EXPECT_EQ(std::string(record->getString("name")), "Bo");
        }
        record->release();
    }
}

TEST_F(QVStorageTest, ARecordWithACutCharacterComesBackAsARecord) {
    QVData* record = new QVData(QVData::DATA_TYPE_OBJECT);
    // E4 B8 are the first two bytes of a three-byte character, so the name is not valid UTF-8,
    // while the two-byte character before it is complete.
    record->set("name", "Bj\xC3\xB6rn \xE4\xB8");   // cut inside the last character
    record->set("level", 7);
    EXPECT_TRUE(storage()->setValue("view_look", record));
    record->release();
    QVStorage::purge();

    QVData* read = storage()->getObject("view_look");
    ASSERT_EQ(read->getType(), QVData::DATA_TYPE_OBJECT) << storage()->getValue("view_look");
    // The two cut bytes come back as one replacement character, EF BF BD. The rest of the name and
    // the other field are unchanged, so one bad text does not cost the whole record.
    EXPECT_EQ(std::string(read->getString("name")), "Bj\xC3\xB6rn \xEF\xBF\xBD");
    EXPECT_EQ(read->getInteger("level"), 7);
    read->release();
}
