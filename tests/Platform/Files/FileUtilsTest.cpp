#include "Platform/Files/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
