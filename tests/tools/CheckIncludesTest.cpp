/*
 * Tests the Python include checker from outside, as a command with an exit code and printed text.
 * Most cases build a small source tree with its own rules file in a temporary folder, add
 * offending files and check what the tool reports; the last case runs it on the repository itself.
 * The cases tell three results apart: 0 for a tree that keeps the rules, 1 for broken rules and 2
 * when the check cannot be carried out.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace {

// The code stays -1 when the command could not be started or did not exit normally, which matches
// none of the expected results.
struct CheckRun {
    int code = -1;
    std::string output;
};

// Runs the include checker over ROOT with the rules file RULES (the repository's own when empty).
CheckRun checkIncludes(const std::string& root, const std::string& rules) {
    std::string command = "python3 '" + std::string(QV_TOOLS_DIR) + "/check_includes.py' --root '" + root + "'";
    if (!rules.empty()) command += " --rules '" + rules + "'";
    // The pipe carries standard output only, so error messages are merged into it and show up in
    // the failure text.
    command += " 2>&1";
    CheckRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    // This is a wait status, not the exit code, so it must be unpacked with the macros below
    // before it can be compared with 0, 1 or 2.
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker starts. An existing file is replaced.
    std::ofstream(path) << text;
}

// A small tree of three layers: Low < Mid < Top.
class CheckIncludesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.path();
        // Each rule names a folder, then the folders it may include from; "!" takes a subfolder
        // back out. Here Inner may include from Mid, but Mid may not include from Inner.
        write(root_ + "rules",
              "# three layers\n"
              "Classes/Low: Classes/Low\n"
              "Classes/Mid: Classes/Low Classes/Mid !Classes/Mid/Inner\n"
              "Classes/Mid/Inner: Classes/Low Classes/Mid\n"
              "Classes/Top: Classes\n");
        write(root_ + "Classes/Low/A.h", "#pragma once\n");
        write(root_ + "Classes/Mid/B.h", "#pragma once\n#include \"Low/A.h\"\n");
        write(root_ + "Classes/Mid/Inner/C.h", "#pragma once\n#include \"Mid/B.h\"\n");
        // The <vector> line matches no file in the tree, yet the passing test expects 0:
        // angle-bracket includes are not held against the rules.
        write(root_ + "Classes/Top/D.cpp", "#include \"Mid/Inner/C.h\"\n#include <vector>\n");
    }
    testsupport::TempFolder folder_;
    std::string root_;
};

TEST_F(CheckIncludesTest, ATreeThatLooksOnlyDownPasses) {
    const CheckRun run = checkIncludes(root_, root_ + "rules");
    EXPECT_EQ(0, run.code) << run.output;
}

TEST_F(CheckIncludesTest, EveryUpwardIncludeIsNamedWithItsFileAndLine) {
    write(root_ + "Classes/Low/A.cpp", "#include \"Low/A.h\"\n\n#include \"Mid/B.h\"\n");
    // Excluded from the folder's rule, though its parent folder is allowed.
    write(root_ + "Classes/Mid/E.cpp", "#include \"Mid/Inner/C.h\"\n");
    const CheckRun run = checkIncludes(root_, root_ + "rules");
    EXPECT_EQ(1, run.code) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Classes/Low/A.cpp:3: includes Mid/B.h")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Classes/Mid/E.cpp:1: includes Mid/Inner/C.h")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("2 include lines break")) << run.output;
}

TEST_F(CheckIncludesTest, AnIncludeOfNoFileOrABadRuleStopsTheCheck) {
    write(root_ + "Classes/Top/F.cpp", "#include \"Nowhere/G.h\"\n");
    CheckRun run = checkIncludes(root_, root_ + "rules");
    EXPECT_EQ(2, run.code) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Classes/Top/F.cpp:1: includes Nowhere/G.h, which is no file"))
        << run.output;

    // The colon between the folder and its list is left out, which makes the rule unreadable.
    write(root_ + "bad-rules", "Classes/Low Classes/Low\n");
    run = checkIncludes(root_, root_ + "bad-rules");
    EXPECT_EQ(2, run.code) << run.output;
}

// The game itself: no layer includes a header of a layer above it.
TEST(CheckIncludesRepositoryTest, TheGameLooksOnlyDown) {
    // An empty rules argument leaves out the option, so the checker falls back on its own rules
    // file.
    const CheckRun run = checkIncludes(std::string(QV_TOOLS_DIR) + "/..", "");
    EXPECT_EQ(0, run.code) << run.output;
}

} // namespace
