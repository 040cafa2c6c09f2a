/*
 * Checks that a stored value outlives the store held in memory and that its file stays open to the
 * owner alone. Between writing and reading the tests call purge, so that the value has to come
 * back from the file. The second test plants a symbolic link at a likely temporary name and checks
 * both the link's target and the store's own file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Files/FileUtils.h"
#include "Platform/Files/ProtectedStore.h"
#include "support/TempFolder.h"

namespace {

// The store is shared by the whole process, so it is purged after each test, before the base
// fixture takes down its own part.
class ProtectedStoreTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        platform::ProtectedStore::purge();
        PlatformTest::TearDown();
    }
    // Keeps only the nine permission bits and answers 0 when the file cannot be examined, so a
    // missing file fails a comparison with 0600.
    static mode_t modeOf(const std::string& path) {
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0) return 0;
        return info.st_mode & 0777;
    }
};

TEST_F(ProtectedStoreTest, OwnerOnlyFileSurvivesAReload) {
    platform::ProtectedStore::purge();
    platform::ProtectedStore& store = platform::ProtectedStore::shared();
    const std::string path = writablePath() + platform::ProtectedStore::kFileName;
    EXPECT_EQ(path, store.filePath());
    EXPECT_EQ("", store.get("facebook_token"));
    const mode_t oldMask = ::umask(0);   // even a permissive umask gives an owner-only file
    // The tab, the percent sign and the newline would upset a plain line-based format, so they
    // show that the value is written in a form that can be read back exactly.
    ASSERT_TRUE(store.set("facebook_token", "tok\ten%\nline"));
    ::umask(oldMask);
    EXPECT_EQ(0600u, modeOf(path));

    platform::ProtectedStore::purge();
    EXPECT_EQ("tok\ten%\nline", platform::ProtectedStore::shared().get("facebook_token"));

    // A file whose rights were widened is narrowed on loading.
    ::chmod(path.c_str(), 0644);
    platform::ProtectedStore::purge();
    EXPECT_EQ("tok\ten%\nline", platform::ProtectedStore::shared().get("facebook_token"));
    EXPECT_EQ(0600u, modeOf(path));

    // After a reload an emptied value reads the same as a key that was never set.
    ASSERT_TRUE(platform::ProtectedStore::shared().set("facebook_token", ""));
    platform::ProtectedStore::purge();
    EXPECT_EQ("", platform::ProtectedStore::shared().get("facebook_token"));
}

TEST_F(ProtectedStoreTest, ALinkPlantedAtTheTemporaryNameIsNeitherFollowedNorMadeTheStore) {
    platform::ProtectedStore::purge();
    testsupport::TempFolder elsewhere;
    const std::string victim = elsewhere.path() + "victim";
    ASSERT_TRUE(platform::FileUtils::shared().writeStringToFile("victim", victim));
    ::chmod(victim.c_str(), 0644);
    const std::string path = writablePath() + platform::ProtectedStore::kFileName;
    ASSERT_EQ(0, ::symlink(victim.c_str(), (path + ".tmp").c_str()));

    ASSERT_TRUE(platform::ProtectedStore::shared().set("facebook_token", "the-token"));
    EXPECT_EQ("victim", platform::FileUtils::shared().getStringFromFile(victim));
    // Writing through the link would replace the victim's text, and narrowing rights through it
    // would turn 0644 into 0600, so both are compared.
    EXPECT_EQ(0644u, modeOf(victim));
    struct stat info = {};
    ASSERT_EQ(0, ::lstat(path.c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    platform::ProtectedStore::purge();
    EXPECT_EQ("the-token", platform::ProtectedStore::shared().get("facebook_token"));
    // Only the store and the planted link are there: no temporary file of the store's own.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writablePath())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start, which makes this a prefix test that
        // leaves out unrelated files.
        if (name.rfind(platform::ProtectedStore::kFileName, 0) == 0) names.insert(name);
    }
    EXPECT_EQ((std::set<std::string>{platform::ProtectedStore::kFileName,
                                     std::string(platform::ProtectedStore::kFileName) + ".tmp"}),
              names);
}

} // namespace
