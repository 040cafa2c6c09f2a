/*
 * Tests saving, reading and configuration loading through one shared file object, against real
 * files on disk. The fixture empties the shared file and storage objects and makes a private asset
 * folder the search path, so each test knows what is in both folders. Tests put bytes on disk,
 * make a call, then compare the returned text with the log and, for configurations, with the
 * stored version. The log keeps growing between calls, so the table-driven tests clear it before
 * each case.
 */
#include "Foundation/QVLocalFile.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "Foundation/QVStorage.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Files/UserDefault.h"
#include "support/TempFolder.h"

using Quarvel::QVLocalFile;
using Quarvel::QVStorage;
using platform::FileUtils;
using platform::LogBuffer;

namespace {

class QVLocalFileTest : public testsupport::PlatformTest {
protected:
    // The base class is set up first and the shared objects are purged next, so that neither
    // carries files or values over from an earlier test. The config folder has to exist before
    // saveToApp or writeFile(fallbackPath(), ...) can put a file in it.
    void SetUp() override {
        PlatformTest::SetUp();
        QVLocalFile::purge();
        QVStorage::purge();
        // An asset folder of our own, so the fallback configuration is the test's.
        ::mkdir((assets_.path() + "config").c_str(), 0755);
        // This replaces the whole search list with one folder, so a configs.json elsewhere cannot
        // answer for the fallback.
        FileUtils::shared().setSearchPaths({assets_.path()});
    }
    void TearDown() override {
        QVLocalFile::purge();
        QVStorage::purge();
        PlatformTest::TearDown();
    }

    // A failed ASSERT here leaves this helper but not the calling test, which runs on with the
    // failure recorded.
    void writeFile(const std::string& fullPath, const std::string& bytes) {
        ASSERT_TRUE(FileUtils::shared().writeStringToFile(bytes, fullPath));
    }
    bool exists(const std::string& fullPath) { return FileUtils::shared().isFileExist(fullPath); }
    // Names of the entries of a folder, "." and ".." left out.
    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        // A folder that cannot be opened gives an empty list, just as an empty folder does.
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            ::closedir(dir);
        }
        return names;
    }
    std::string fallbackPath() { return assets_.path() + "config/configs.json"; }

    QVLocalFile* files() { return QVLocalFile::shared(); }
    testsupport::TempFolder assets_;
};

} // namespace

TEST_F(QVLocalFileTest, ReadAllText) {
    struct Case {
        const char* label;
        const char* name;          // in the writable folder; nullptr: not written
        std::string bytes;
        bool ok;
        std::string expected;
    };
    // The three-byte mark is dropped when at least one byte follows it: four bytes give "A", while
    // three bytes come back unchanged. An empty file counts as a failure, like a missing one, and
    // leaves the caller's string as it was. The literal before "A" is split because A is a hex
    // digit and would otherwise be read as part of the \xBF escape.
    const Case cases[] = {
        {"plain text", "a.txt", "abc", true, "abc"},
        {"byte-order mark skipped", "b.txt", "\xEF\xBB\xBF{}", true, "{}"},
        {"4 bytes: mark and one byte", "c.txt", "\xEF\xBB\xBF" "A", true, "A"},
        {"the mark alone stays", "d.txt", "\xEF\xBB\xBF", true, "\xEF\xBB\xBF"},
        {"empty file", "e.txt", "", false, "untouched"},
        {"missing file", nullptr, "", false, "untouched"},
    };
    for (const auto& c : cases) {
        LogBuffer::clear();
        std::string path = writablePath() + (c.name ? c.name : "missing.txt");
        if (c.name) writeFile(path, c.bytes);
        std::string text = "untouched";
        EXPECT_EQ(files()->readAllText(path, text), c.ok) << c.label;
        EXPECT_EQ(text, c.expected) << c.label;
        // The open error is expected exactly when the read fails, so the empty file logs it too,
        // although it exists.
        EXPECT_EQ(LogBuffer::contains("open error:" + path), !c.ok) << c.label;
    }
}

TEST_F(QVLocalFileTest, SaveWritesIntoTheWritableFolder) {
    EXPECT_TRUE(files()->save("note.txt", "hello"));
    EXPECT_TRUE(LogBuffer::contains("save file  " + writablePath() + "note.txt"));
    std::string text;
    ASSERT_TRUE(files()->readAllText(writablePath() + "note.txt", text));
    EXPECT_EQ(text, "hello");

    // Saving does not create folders on the way: the missing one makes the call return false and
    // log the full path.
    EXPECT_FALSE(files()->save("no-such-folder/note.txt", "x"));
    EXPECT_TRUE(LogBuffer::contains("save error.  " + writablePath() + "no-such-folder/note.txt"));
}

TEST_F(QVLocalFileTest, SaveToAppUsesTheConfigFolderOfTheAssets) {
    EXPECT_TRUE(files()->saveToApp("battle.log", "frame 1"));
    std::string text;
    // The path is built from assets_ directly rather than through the search list, which proves
    // where the file landed.
    ASSERT_TRUE(files()->readAllText(assets_.path() + "config/battle.log", text));
    EXPECT_EQ(text, "frame 1");
}

TEST_F(QVLocalFileTest, SaveConfigNeedsAThousandAndTwentyFourBytes) {
    struct Case {
        size_t size;
        bool saved;
    };
    // The sizes sit on both sides of the limit: 1023 bytes are refused and 1024 are accepted.
    const Case cases[] = {{0, false}, {1023, false}, {1024, true}, {5000, true}};
    for (const auto& c : cases) {
        // Without this, the version stored by the 1024 case would still be there when the next
        // case starts.
        QVStorage::shared()->deleteValue("config_version");
        LogBuffer::clear();
        // The size becomes part of the version, so each case has a file of its own, such as
        // cfg_1.2.1023.json, and exists() cannot find one left by another case.
        const std::string version = "1.2." + std::to_string(c.size);
        const std::string path = writablePath() + "cfg_" + version + ".json";
        EXPECT_EQ(files()->saveConfig(version, std::string(c.size, 'x')), c.saved) << c.size;
        EXPECT_EQ(exists(path), c.saved) << c.size;
        EXPECT_EQ(LogBuffer::contains("Save cfg_" + version + (c.saved ? " success" : " fail")), true) << c.size;
        // A refused save must leave the version unset, which reads back as an empty string.
        EXPECT_EQ(QVStorage::shared()->getValue("config_version"), c.saved ? version : "") << c.size;
    }
}

TEST_F(QVLocalFileTest, LoadConfigFallsBackForShortOrMissingFiles) {
    const std::string big(2000, 'b');
    // The fallback is 17 + 1500 = 1517 bytes long, because a text under the size limit would not
    // do as a configuration.
    const std::string fallback = "{\"fallback\":true}" + std::string(1500, ' ');
    struct Case {
        const char* label;
        int savedSize;             // -1: no saved file
        bool withFallback;
        std::string expected;
        // Slots without an initialiser are null, which is why the loop over the logs tests each
        // line.
        const char* logs[3];
    };
    const Case cases[] = {
        {"saved file", 2000, true, big, {"read cfg_7 success"}},
        {"short saved file", 500, true, fallback, {"read cfg_7 fail", "read configs.json success"}},
        {"no saved file", -1, true, fallback, {"read cfg_7 fail", "read configs.json success"}},
        {"short file, no fallback", 500, false, "", {"read cfg_7 fail"}},
        {"nothing at all", -1, false, "", {"read cfg_7 fail"}},
    };
    for (const auto& c : cases) {
        FileUtils::shared().removeFile(writablePath() + "cfg_7.json");
        FileUtils::shared().removeFile(fallbackPath());
        // The file is written directly because saveConfig would refuse 500 bytes and the short
        // case could not be set up.
        if (c.savedSize >= 0) writeFile(writablePath() + "cfg_7.json", std::string(c.savedSize, 'b'));
        if (c.withFallback) writeFile(fallbackPath(), fallback);
        LogBuffer::clear();
        // A failed load must empty the string, unlike readAllText, which leaves it alone; the old
        // content makes the difference visible.
        std::string text = "stale";
        EXPECT_EQ(files()->loadConfig("7", text), !c.expected.empty()) << c.label;
        EXPECT_EQ(text, c.expected) << c.label;
        for (const char* line : c.logs) {
            if (line) {
                EXPECT_TRUE(LogBuffer::contains(line)) << c.label << ": " << line;
            }
        }
    }
}

TEST_F(QVLocalFileTest, ServerVersionsThatAreNotPlainNamesAreRefused) {
    const std::string text(2000, 'c');
    // Separators, spaces, control characters, percent signs and names made of nothing but dots are
    // refused, as is the empty name. The version becomes part of a file name, so a slash in it
    // would change the folder.
    const char* refused[] = {"../evil", "a/b", "/abs", "..", ".", "...", "", "v 1", "x\n", "a\\b", "%2e%2e", "1;rm"};
    for (const char* version : refused) {
        LogBuffer::clear();
        EXPECT_FALSE(files()->saveConfig(version, text)) << version;
        EXPECT_FALSE(LogBuffer::contains("save file")) << version;
        EXPECT_EQ(QVStorage::shared()->getValue("config_version"), "") << version;
    }
    // Looking at the whole folder also catches a file written under some other name.
    EXPECT_TRUE(filesIn(writablePath()).empty());

    // Dots are fine beside other characters: "..a" passes where ".." and "..." do not.
    const char* accepted[] = {"1.0.3", "v2_beta-1", "..a", "20260101"};
    for (const char* version : accepted) {
        EXPECT_TRUE(files()->saveConfig(version, text)) << version;
        std::string back;
        EXPECT_TRUE(files()->loadConfig(version, back)) << version;
        EXPECT_EQ(back, text) << version;
    }

    // Reading with a refused version never opens a file of that name: the fallback answers.
    writeFile(fallbackPath(), std::string(1100, 'f'));
    // The log still holds lines from the saves and loads above, so it is emptied before the
    // refusal is looked for.
    LogBuffer::clear();
    std::string back;
    EXPECT_TRUE(files()->loadConfig("../x", back));
    EXPECT_EQ(back, std::string(1100, 'f'));
    EXPECT_TRUE(LogBuffer::contains("cfg version refused: ../x"));
}
