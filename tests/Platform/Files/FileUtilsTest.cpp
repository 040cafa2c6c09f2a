/*
 * Checks how names are looked up across an ordered list of search folders and how a whole file is
 * written, using real temporary folders. The lookup test puts the same names in two folders and
 * compares the file and folder answers name by name. The writing test plants a symbolic link
 * beside the target and then examines what is left on disk.
 */
#include "Platform/Files/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "support/TempFolder.h"

using namespace platform;

namespace {

class FileUtilsTest : public testsupport::PlatformTest {};

TEST_F(FileUtilsTest, FilesAndFoldersAreFoundInTheFirstSearchFolderThatHasThem) {
    testsupport::TempFolder first, second;
    FileUtils::shared().setSearchPaths({first.path(), second.path()});
    FileUtils::shared().writeStringToFile("a", second.path() + "both");
    FileUtils::shared().writeStringToFile("b", first.path() + "both");
    FileUtils::shared().writeStringToFile("c", second.path() + "late");
    ::mkdir((second.path() + "config").c_str(), 0755);
    ::mkdir((first.path() + "late.d").c_str(), 0755);

    // Each lookup passes over entries of the other kind and gives the name back unchanged when it
    // finds nothing: "both" is a file in each folder, so the file answer is the one in first,
    // while the folder answer is plain "both". A folder that is found loses its trailing slash, so
    // "config/" gives a path ending in "config".
    const struct { const char* name; std::string file, folder; } cases[] = {
        {"both", first.path() + "both", "both"},
        {"late", second.path() + "late", "late"},
        {"config", "config", second.path() + "config"},
        {"config/", "config/", second.path() + "config"},
        {"late.d", "late.d", first.path() + "late.d"},
        {"absent", "absent", "absent"},
        {"/abs/x/", "/abs/x/", "/abs/x/"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.file, FileUtils::shared().fullPathForFilename(c.name));
        EXPECT_EQ(c.folder, FileUtils::shared().fullPathForFolder(c.name));
    }
}

// A file written whole goes through a temporary file of its own: a link planted where a
// temporary file could be looked for is neither followed nor made the file.
TEST_F(FileUtilsTest, AWholeWriteNeitherFollowsNorBecomesALinkPlantedBesideIt) {
    testsupport::TempFolder folder, elsewhere;
    const std::string victim = elsewhere.path() + "victim";
    ASSERT_TRUE(FileUtils::shared().writeStringToFile("victim", victim));
    const std::string path = folder.path() + "UserDefault.xml";
    ASSERT_EQ(0, ::symlink(victim.c_str(), (path + ".tmp").c_str()));

    ASSERT_TRUE(FileUtils::shared().writeStringToFile("<settings/>", path));
    EXPECT_EQ("victim", FileUtils::shared().getStringFromFile(victim));
    struct stat info = {};
    // lstat reports on the link itself; stat would follow it and show a regular file even if the
    // settings file had become a link.
    ASSERT_EQ(0, ::lstat(path.c_str(), &info));
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ("<settings/>", FileUtils::shared().getStringFromFile(path));
    // Written again over itself, and no temporary file of its own is left behind.
    ASSERT_TRUE(FileUtils::shared().writeStringToFile("<settings a=\"1\"/>", path));
    EXPECT_EQ("<settings a=\"1\"/>", FileUtils::shared().getStringFromFile(path));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string());
    }
    // The planted link must still be there, hence two names; a leftover temporary file would add a
    // third.
    EXPECT_EQ((std::set<std::string>{"UserDefault.xml", "UserDefault.xml.tmp"}), names);
}

} // namespace
