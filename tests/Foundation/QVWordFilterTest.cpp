/*
 * Checks how QVWordFilter replaces words in a text, first with the project's keyword table and
 * then with tables built through addWord(). The filter is one shared object that fills its table
 * on first use, so the fixture purges it before and after a test to keep entries from leaking into
 * the next. The last tests cover when loading happens: not for an empty text, and again on a later
 * call after a failed attempt.
 */
#include "Foundation/QVWordFilter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "Foundation/QVLocalFile.h"
#include "Platform/Files/FileUtils.h"
#include "support/TempFolder.h"

using Quarvel::QVLocalFile;
using Quarvel::QVWordFilter;
using platform::FileUtils;

namespace {

class QVWordFilterTest : public testsupport::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        QVWordFilter::purge();
    }
    void TearDown() override {
        QVWordFilter::purge();
        QVLocalFile::purge();
        PlatformTest::TearDown();
    }
    QVWordFilter* filter() { return QVWordFilter::shared(); }
};

} // namespace

TEST_F(QVWordFilterTest, ProjectKeywordFile) {
    EXPECT_EQ(filter()->filterWord("bad and worse"), "*** and *****");
    EXPECT_EQ(filter()->filterWord("darn it"), "**** it");
    EXPECT_EQ(filter()->filterWord("what the heck"), "what the 7");   // a number is its decimal text
    EXPECT_EQ(filter()->filterWord("Commander"), "Commander");
    EXPECT_EQ(filter()->wordCount(), 4u);
}

// The expected texts depend on the order of the entries: longer words first, then byte order. With
// "dog" and "hot", "dog" first becomes "hotdog" and the entry for "hot" then makes it "colddog";
// the reverse order would stop at "hotdog".
TEST_F(QVWordFilterTest, EntriesApplyOneAfterAnother) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, std::string>> words;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"every occurrence", {{"bad", "***"}}, "bad bad badder", "*** *** ***der"},
        {"own replacement not searched again", {{"cat", "cats"}}, "cat cat", "cats cats"},
        {"a replacement holding another word is filtered by it",
         {{"kitten", "cat"}, {"cat", "***"}}, "kitten", "***"},
        {"longer words first", {{"ass", "***"}, {"assault", "a*****t"}}, "assault", "a*****t"},
        {"one length in byte order", {{"hot", "cold"}, {"dog", "hotdog"}}, "dog", "colddog"},
        {"empty replacement deletes", {{"x", ""}}, "axbxc", "abc"},
        {"bytes of UTF-8 words", {{"\xE5\x9D\x8F", "*"}}, "\xE5\x9D\x8F\xE4\xBA\xBA", "*\xE4\xBA\xBA"},
        {"a later entry of a word replaces it", {{"bad", "###"}, {"bad", "***"}}, "bad", "***"},
    };
    for (const auto& c : cases) {
        filter()->clear();
        for (const auto& w : c.words) filter()->addWord(w.first, w.second);
        EXPECT_EQ(filter()->filterWord(c.text), c.expected) << c.label;
    }
}

TEST_F(QVWordFilterTest, EmptyTextDoesNotLoadTheTable) {
    EXPECT_EQ(filter()->filterWord(""), "");
    // Had the call above loaded the project table, its four words would be counted here.
    EXPECT_EQ(filter()->wordCount(), 0u);
}

TEST_F(QVWordFilterTest, MissingOrBadFileLeavesTextsUnchangedAndIsTriedAgain) {
    testsupport::TempFolder assets;
    ::mkdir((assets.path() + "config").c_str(), 0755);
    FileUtils::shared().setSearchPaths({assets.path()});
    const std::string path = assets.path() + "config/keywords.json";

    EXPECT_EQ(filter()->filterWord("bad"), "bad");               // no file
    ASSERT_TRUE(FileUtils::shared().writeStringToFile("{\"bad\": ", path));
    EXPECT_EQ(filter()->filterWord("bad"), "bad");               // truncated JSON
    ASSERT_TRUE(FileUtils::shared().writeStringToFile("[\"bad\"]", path));
    EXPECT_EQ(filter()->filterWord("bad"), "bad");               // not an object
    EXPECT_EQ(filter()->wordCount(), 0u);

    // The three bytes before the brace are the UTF-8 byte order mark, which the loader has to
    // accept in front of the JSON.
    ASSERT_TRUE(FileUtils::shared().writeStringToFile("\xEF\xBB\xBF{\"bad\":\"b*d\"}", path));
    EXPECT_EQ(filter()->filterWord("bad"), "b*d");               // loaded on the next call
}
