#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Platform/Files/FileUtils.h"
#include "Platform/Files/ProtectedStore.h"
#include "support/TempFolder.h"

namespace {

class ProtectedStoreTest : public testsupport::PlatformTest {
protected:
    void TearDown() override {
        platform::ProtectedStore::purge();
        PlatformTest::TearDown();
    }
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

    ASSERT_TRUE(platform::ProtectedStore::shared().set("facebook_token", ""));
    platform::ProtectedStore::purge();
    EXPECT_EQ("", platform::ProtectedStore::shared().get("facebook_token"));
}

} // namespace
