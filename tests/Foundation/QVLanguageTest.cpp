/*
 * Checks how QVLanguage loads its table of texts, picks one by key, bundle and device language,
 * and fills the placeholders in it. QVLanguage and QVDevice are shared objects that outlive a
 * test, so the fixture purges both before and after each one. A test that needs another language
 * or file sets it up first and then calls loaded(), because init() leaves tables alone once they
 * exist. Switching in the middle of a test therefore takes a purge first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVDevice.h"
#include "Foundation/QVLanguage.h"
#include "Foundation/QVRandom.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/LanguageFile.h"
#include "support/TempFolder.h"

namespace {

using Quarvel::QVData;
using Quarvel::QVDevice;
using Quarvel::QVLanguage;

// Puts a carriage return before every line feed. The input must have bare line feeds, since an
// existing CRLF would turn into CR CR LF.
std::string withCrlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class QVLanguageTest : public testsupport::PlatformTest {
protected:
    // The base class sets up first; then the state left in the shared objects is cleared, so the
    // test starts from the default device language and unloaded tables.
    void SetUp() override {
        PlatformTest::SetUp();
        platform::JavaBridge::shared().reset();
        QVDevice::purge();
        QVLanguage::purge();
    }
    // Undoes SetUp in reverse: the language object goes before the device object, and the base
    // class comes last.
    void TearDown() override {
        QVLanguage::purge();
        QVDevice::purge();
        PlatformTest::TearDown();
    }

    // Must run before loaded() to have an effect on the texts. The code is pasted into the JSON
    // without escaping, so it must not contain quotes or backslashes.
    void setDeviceLanguage(const std::string& code) {
        QVDevice::setStartParameters(("{\"Language\":\"" + code + "\"}").c_str());
    }

    // Puts a language file of its own in front of the project's assets.
    void useLanguageFile(const std::string& text) { testsupport::useLanguageFile(assets_.path(), text); }

    // Fetches the shared object anew on each call. Pointers from before a purge must not be used
    // again.
    QVLanguage* loaded() {
        QVLanguage* language = QVLanguage::shared();
        language->init();
        return language;
    }

    // Reads through the search paths, so it has to be called before useLanguageFile() puts another
    // file in front.
    static std::string projectFile() {
        return platform::FileUtils::shared().getStringFromFile("config/language.txt");
    }

    testsupport::TempFolder assets_;
};

TEST_F(QVLanguageTest, BothLineEndingsLoadTheSameTexts) {
    const std::string lf = projectFile();
    ASSERT_FALSE(lf.empty());
    // Without this check withCrlf() could double the carriage returns, and the first pass would
    // not test plain line feeds.
    ASSERT_EQ(lf.find('\r'), std::string::npos) << "the fixture is written with LF endings";
    for (const std::string& text : {lf, withCrlf(lf)}) {
        QVLanguage::purge();
        useLanguageFile(text);
        QVLanguage* language = loaded();
        const bool crlf = text.find('\r') != std::string::npos;
        EXPECT_EQ(language->get("btn_ok", nullptr, "game"), "确定") << crlf;
        // The last cell of a row touches the line ending, so a carriage return left over from
        // splitting at line feeds would show up here.
        EXPECT_EQ(language->getTips("46"), "提示46：防御塔会在你离开时保护基地。") << "last cell, crlf " << crlf;
        EXPECT_EQ(language->get("two_lines", nullptr, "game"), "第一行\n第二行") << crlf;
    }
    EXPECT_TRUE(platform::LogBuffer::contains("(QVDevice)init QVLanguage finish"));
}

TEST_F(QVLanguageTest, LookupFallsBackFromLanguageToEnglishToGame) {
    QVLanguage* language = loaded();   // device language zh-CN by default
    struct Case {
        const char* label;
        const char* key;
        const char* bundle;
        const char* expected;
    };
    // The fallback to the game bundle applies to a key missing from units, not to a bundle that
    // does not exist: btn_ok is in game, yet asking for it in no_such_bundle gives an empty text.
    const Case cases[] = {
        {"device language", "marine", "units", "陆战队员"},
        {"key lower-cased", "BTN_Ok", "game", "确定"},
        {"empty cell: English", "english_only", "game", "Only in English"},
        {"missing in units: game", "btn_cancel", "units", "取消"},
        {"missing in units and game", "nothing_here", "units", ""},
        {"missing in a game bundle", "marine", "game", ""},
        {"missing bundle", "btn_ok", "no_such_bundle", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(language->get(c.key, nullptr, c.bundle), c.expected) << c.label;
    EXPECT_EQ(language->getBuildings("base_center"), "指挥中心");
    EXPECT_EQ(language->getTutorials("step_1"), "点击矿场收集金属。");

    // The tables must be dropped before the language changes, or init() would keep the ones
    // already loaded.
    QVLanguage::purge();
    setDeviceLanguage("en");
    EXPECT_EQ(loaded()->getGame("btn_ok"), "OK");
    QVLanguage::purge();
    setDeviceLanguage("fr");
    EXPECT_EQ(loaded()->getUnits("tank"), "Tank") << "no column for the language: English";
}

TEST_F(QVLanguageTest, ColumnsAreFoundByNameInAnyOrder) {
    setDeviceLanguage("de");
    // The header puts de first and type last, so reading by fixed position would fail. The empty
    // de cell of btn_no falls back to the en cell. The row for "short" has two of five cells and
    // is skipped whole, although its text and key are both there.
    useLanguageFile(
        "\"de\",\"key\",\"en\",\"bundle\",\"type\"\n"
        "\"Gut\",\"btn_ok\",\"OK\",\"game\",\"string\"\n"
        "\"\",\"btn_no\",\"No\",\"game\",\"string\"\n"
        "\"Kurz\",\"short\"\n"
        "\"Alt\",\"btn_ok_note\",\"Old\",\"game\",\"note\"\n");
    QVLanguage* language = loaded();
    EXPECT_EQ(language->getGame("BTN_OK"), "Gut");
    EXPECT_EQ(language->getGame("btn_no"), "No");
    EXPECT_EQ(language->getGame("short"), "") << "a row with too few cells is skipped";
    EXPECT_EQ(language->getGame("btn_ok_note"), "") << "only string rows carry texts";
}

TEST_F(QVLanguageTest, UnreadableFilesGiveEmptyTexts) {
    // The header has no key column, so no row can be looked up. The file is given up with a log
    // entry and every lookup gives an empty text.
    useLanguageFile("\"type\",\"bundle\",\"en\"\n\"string\",\"game\",\"OK\"\n");
    QVLanguage* language = loaded();
    EXPECT_EQ(language->getGame("btn_ok"), "");
    EXPECT_TRUE(platform::LogBuffer::contains("lacks the type, bundle, key or en column"));
    language->init();   // the tables exist: nothing is read again
    EXPECT_EQ(language->getGame("btn_ok"), "");

    QVLanguage::purge();
    EXPECT_EQ(QVLanguage::shared()->getGame("btn_ok"), "") << "before init";
    // Replaces the search paths with a folder that was never made, so init() finds no file at all.
    // That too must end in empty texts.
    platform::FileUtils::shared().setSearchPaths({assets_.path() + "missing/"});
    EXPECT_EQ(loaded()->getGame("btn_ok"), "");
}

TEST_F(QVLanguageTest, NamedPlaceholdersComeFromTheRecord) {
    QVLanguage* language = loaded();
    QVData* parameters = new QVData(QVData::DATA_TYPE_OBJECT);
    parameters->set("name", "Ann");
    parameters->set("other", "x");
    // #name# is replaced by the member of that name, and the member "other" is ignored because the
    // text does not mention it.
    EXPECT_EQ(language->getGame("welcome", parameters), "欢迎你，Ann！");
    EXPECT_EQ(language->getGame("level_label", parameters), "等级 #v1#") << "unknown names stay";
    QVData* empty = new QVData(QVData::DATA_TYPE_OBJECT);
    EXPECT_EQ(language->getGame("welcome", empty), "欢迎你，#name#！");
    // Lookups leave ownership with the caller, so the test releases both records itself.
    parameters->release();
    empty->release();
}

TEST_F(QVLanguageTest, GetTextFillsNumberedPlaceholdersAndNamesBundles) {
    setDeviceLanguage("en");
    QVLanguage* language = loaded();
    // Each %d or %s takes one argument and fills the next numbered placeholder: 5 goes to #v1# and
    // Ann to the one after it. %@ takes an argument too, but as the bundle name, so in the next
    // call 500 is still the first value.
    EXPECT_STREQ(language->getText("attack_result", "%d%s", 5, "Ann"), "5 stars against Ann");
    EXPECT_STREQ(language->getText("pack_price", "%@%d", "store", 500), "500 credits");
    EXPECT_STREQ(language->getText(std::string("unit_level"), "%@%s%d", "units", "Tank", 3), "Tank at level 3");
    EXPECT_STREQ(language->getText("marine", "units", 1, 2), "Marine") << "a bundle name ignores the rest";
    // With a null or empty format the lookup uses the game bundle and fills no placeholder.
    EXPECT_STREQ(language->getText("btn_ok", nullptr), "OK");
    EXPECT_STREQ(language->getText("btn_ok", ""), "OK");
    // A null text fills nothing: an empty value leaves its placeholder in place.
    EXPECT_STREQ(language->getText("attack_result", "%s%s", nullptr, "x"), "#v1# stars against x");

    const char* first = language->getText("level_label", "%d", 7);
    EXPECT_STREQ(first, "Level 7");
    // If getText() reused a single buffer, first would read "Level 99" after this loop.
    for (int i = 0; i < 100; ++i) language->getText("level_label", "%d", i);
    EXPECT_STREQ(first, "Level 7") << "a handed-out text stays valid for later lookups";
}

TEST_F(QVLanguageTest, MalformedFormatsAreLoggedAndGiveEmptyTexts) {
    setDeviceLanguage("en");
    QVLanguage* language = loaded();
    struct Case {
        const char* format;
        const char* error;
    };
    // Text after a valid conversion gives the first error. An unknown conversion, or a percent
    // sign with nothing behind it, gives the second.
    const Case cases[] = {{"%dx", "表达式错误1"}, {"%x", "表达式错误2"}, {"%", "表达式错误2"}};
    for (const Case& c : cases) {
        // Two cases expect the same message, so the log is emptied each time to keep an earlier
        // entry from satisfying a later check.
        platform::LogBuffer::clear();
        EXPECT_STREQ(language->getText("level_label", c.format, 1, 2), "") << c.format;
        EXPECT_TRUE(platform::LogBuffer::contains(c.error)) << c.format;
    }
}

TEST_F(QVLanguageTest, SkillValuesBecomePercentagesOrMagnitudes) {
    setDeviceLanguage("en");
    QVLanguage* language = loaded();
    // A fraction such as 0.25 becomes 25%, while 3 is written as it is. The sign is dropped, so
    // -0.5 gives 50% and -12.5 gives 12.5; the plus in the results belongs to the text. With no
    // values the placeholder stays.
    EXPECT_EQ(language->getSkill("heal", std::vector<float>{0.25f, 3.0f}), "Heals 25% of life over 3 seconds");
    EXPECT_EQ(language->getSkill("fire_rate", std::vector<float>{-0.5f}), "Attack speed +50%");
    EXPECT_EQ(language->getSkill("fire_rate", std::vector<float>{-12.5f}), "Attack speed +12.5");
    EXPECT_EQ(language->getSkill("fire_rate", std::vector<float>{}), "Attack speed +#v1#");
}

TEST_F(QVLanguageTest, ResourceNamesAndRandomTips) {
    setDeviceLanguage("en");
    QVLanguage* language = loaded();
    // Types 1 to 4 have names; 0 and 5 lie just outside and must give an empty text.
    const char* const names[] = {"", "Metal", "Oil", "Credits", "Time", ""};
    for (int type = 0; type <= 5; ++type) EXPECT_EQ(language->getResourceName(type), names[type]) << type;

    Quarvel::QVRandom* random = new Quarvel::QVRandom("");
    // A twin with the same seed foretells what the language object will draw.
    Quarvel::QVRandom* same = new Quarvel::QVRandom("");
    random->init(42);
    same->init(42);
    language->setRandom(random);
    for (int i = 0; i < 5; ++i) {
        // The remainder gives keys from 0 to 46: a draw of 100 gives 100 % 47 = 6. The twins stay
        // in step only if getRandomTip() draws exactly once per call with the same bound of 500,
        // so a change there has to be made here too.
        const std::string key = std::to_string(same->nextInt(500) % 47);
        EXPECT_EQ(language->getRandomTip(), language->getTips(key));
    }
    // The generator is detached before it is released, so the shared language object is not left
    // using it.
    language->setRandom(nullptr);
    // rfind with position 0 can match only at the start, which makes this a prefix check. The draw
    // itself cannot be foretold here.
    EXPECT_EQ(language->getRandomTip().rfind("Tip ", 0), 0u) << "its own generator until one is set";
    random->release();
    same->release();
}

} // namespace
