#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

struct LauncherRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readWhole(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built launcher with the arguments, its output caught in files of the folder.
LauncherRun runLauncher(const std::vector<std::string>& arguments, const std::string& folder) {
    const std::string outPath = folder + "out.txt";
    const std::string errPath = folder + "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(QV_LAUNCHER));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    LauncherRun run;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, QV_LAUNCHER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readWhole(outPath);
    run.err = readWhole(errPath);
    return run;
}

TEST(LauncherTest, HelpPrintsTheUsageAndSucceeds) {
    testsupport::TempFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const LauncherRun run = runLauncher({"--seconds", "1", option}, folder.path());
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out.rfind("usage: quarvel ", 0), 0u) << option << ": " << run.out;
        EXPECT_NE(run.out.find("--size WxH"), std::string::npos) << option;
        EXPECT_EQ(run.err, "") << option;
    }
}

TEST(LauncherTest, RefusesBadOptionsWithAClearMessage) {
    testsupport::TempFolder folder;
    const std::string missing = folder.path() + "no-such-assets";
    // A script whose first line is refused as it is read, before anything runs.
    const std::string script = folder.path() + "bogus.txt";
    {
        std::ofstream out(script);
        out << "expect mode bogus\n";
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string message;   // the first line on stderr
    };
    const Case cases[] = {
        {{"--sekonds", "5"}, "quarvel: unknown option --sekonds"},
        {{"--seconds"}, "quarvel: --seconds needs a value"},
        {{"--seconds", "ten"}, "quarvel: --seconds: 'ten' is not a number of seconds"},
        {{"--seconds", "10s"}, "quarvel: --seconds: '10s' is not a number of seconds"},
        {{"--seconds", "-1"}, "quarvel: --seconds: a duration cannot be negative (-1)"},
        {{"--seconds", "1e12"}, "quarvel: --seconds: at most 31536000 seconds (1e12)"},
        {{"--seconds", "0x10"}, "quarvel: --seconds: '0x10' is not a number of seconds"},
        {{"--seconds", "inf"}, "quarvel: --seconds: 'inf' is not a number of seconds"},
        {{"--seconds", " 5"}, "quarvel: --seconds: ' 5' is not a number of seconds"},
        {{"--writable", "/proc/nonexist/"}, "quarvel: --writable: '/proc/nonexist/' is not a folder and cannot be made one"},
        {{"--writable", script}, "quarvel: --writable: '" + script + "' is not a folder and cannot be made one"},
        {{"--start", "notjson"}, "quarvel: --start: 'notjson' is not a JSON object, such as '{\"UUID\":\"my-phone\"}'"},
        {{"--start", "[1]"}, "quarvel: --start: '[1]' is not a JSON object, such as '{\"UUID\":\"my-phone\"}'"},
        {{"--script", folder.path()}, "quarvel: " + folder.path() + ": a folder, not a script file"},
        {{"--script", script, "--seconds", "1"}, "quarvel: " + script + ": line 1: expect: no mode 'bogus' (build, view, attack, replay)"},
        {{"--background", "-0.5"}, "quarvel: --background: a duration cannot be negative (-0.5)"},
        {{"--foreground", "soon"}, "quarvel: --foreground: 'soon' is not a number of seconds"},
        {{"--size", "0x768"}, "quarvel: --size: each side must be at least 1 pixel (0x768)"},
        {{"--size", "1024x0"}, "quarvel: --size: each side must be at least 1 pixel (1024x0)"},
        {{"--size", "big"}, "quarvel: --size: 'big' is not a size of the form WxH, such as 1024x768"},
        {{"--size", "-5x10"}, "quarvel: --size: '-5x10' is not a size of the form WxH, such as 1024x768"},
        {{"--size", "20000x10"}, "quarvel: --size: each side must be at most 16384 pixels (20000x10)"},
        {{"--assets", missing}, "quarvel: --assets: no such folder: " + missing},
        {{"--analytics"}, "quarvel: --analytics needs a value"},
        {{"--analytics", "127.0.0.1:8081"}, "quarvel: --analytics: '127.0.0.1:8081' is not an http:// or https:// address"},
        {{"--analytics", "http://"}, "quarvel: --analytics: 'http://' is not an http:// or https:// address"},
        {{"--hash-log", missing + "/hashes.txt"}, "quarvel: --hash-log: cannot write the hash log " + missing + "/hashes.txt"},
        {{"--server", "ftp://127.0.0.1"}, "quarvel: --server: 'ftp://127.0.0.1' is not an http:// or https:// address"},
        {{"--server", "http://example.com:8080"},
         "quarvel: --server: 'http://example.com:8080' must be https:// (plain http:// only for a loopback host)"},
        {{"--server", "http://127.0.0.1@example.com/"},
         "quarvel: --server: 'http://127.0.0.1@example.com/' must be https:// (plain http:// only for a loopback host)"},
        {{"--server", "http://127.0.0.1.example.com"},
         "quarvel: --server: 'http://127.0.0.1.example.com' must be https:// (plain http:// only for a loopback host)"},
        {{"--server", "http://0127.0.0.1"},
         "quarvel: --server: 'http://0127.0.0.1' must be https:// (plain http:// only for a loopback host)"},
        {{"--server", "http://localhost.example.com"},
         "quarvel: --server: 'http://localhost.example.com' must be https:// (plain http:// only for a loopback host)"},
    };
    for (const Case& c : cases) {
        const LauncherRun run = runLauncher(c.arguments, folder.path());
        const std::string label = c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
        EXPECT_EQ(run.exitCode, 2) << label;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message) << label;
        EXPECT_EQ(run.out, "") << label << ": nothing runs";
    }
}

// The game server is reached over https; plain http only on this machine's loopback.
TEST(LauncherTest, TheServerIsHttpsOrOnTheLoopback) {
    testsupport::TempFolder folder;
    for (const char* server : {"https://game.example.com", "https://game.example.com:8443/api", "http://127.0.0.1:9",
                               "http://127.1.2.3", "http://localhost:9/", "http://[::1]:9"}) {
        const LauncherRun run = runLauncher({"--seconds", "0", "--writable", folder.path(), "--server", server},
                                            folder.path());
        EXPECT_EQ(run.exitCode, 0) << server << ": " << run.err;
    }
}

TEST(LauncherTest, ARunWithoutFramesSucceeds) {
    testsupport::TempFolder folder;
    const LauncherRun run = runLauncher({"--seconds", "0", "--size", "800x480", "--assets", folder.path(),
                                         "--writable", folder.path(), "--analytics", "http://127.0.0.1:9"},
                                        folder.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("quarvel: 0 frames of 0.025 s, window 800x480"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("quarvel: done"), std::string::npos);
}

// What the loopback server saw of one run: the game's calls by "mod/act" and the side
// pages' requests by path part, in order.
struct ServerView {
    std::vector<std::string> calls;
    std::vector<std::string> userIds;   // the "puid" of every user call
    std::vector<std::string> sidePaths;
    std::vector<std::string> stats;     // the "stats" texts of the statistics page
};

ServerView viewOf(testsupport::LoopbackServer& server) {
    ServerView view;
    Quarvel::QVData* game = Quarvel::QVJson::decode(server.requests());
    for (int i = 0; game && i < game->count(); ++i) {
        Quarvel::QVData* fields = game->getItem(i)->getItem("fields");
        const std::string mod = fields->getString("mod");
        view.calls.push_back(mod.empty() ? std::string(game->getItem(i)->getString("path"))
                                         : mod + "/" + fields->getString("act"));
        if (mod == "user") view.userIds.push_back(fields->getString("puid"));
    }
    if (game) game->release();
    Quarvel::QVData* side = Quarvel::QVJson::decode(server.sideRequests());
    for (int i = 0; side && i < side->count(); ++i) {
        Quarvel::QVData* record = side->getItem(i);
        std::string path = record->getString("path");
        if (path.find("/v4/qv2/") != std::string::npos) path = "/v4/qv2/" + std::string(record->getItem("fields")->getString("action"));
        view.sidePaths.push_back(path);
        if (record->getItem("fields")->hasProperty("stats")) view.stats.push_back(record->getItem("fields")->getString("stats"));
    }
    if (side) side->release();
    return view;
}

// The launcher plays the script text on the phone uuid, on a fresh folder against the
// server, for at most two minutes of frames.
LauncherRun playScriptOnPhone(testsupport::LoopbackServer& server, testsupport::TempFolder& folder,
                              const std::string& uuid, const std::string& text) {
    ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 1);
    ::setenv("QV_STATS_SALT", "qv-test-salt", 1);
    ::unsetenv("QV_SETTINGS_FILE");
    const std::string script = folder.path() + "script.txt";
    {
        std::ofstream out(script);
        out << text;
    }
    return runLauncher({"--seconds", "120", "--writable", folder.path() + "phone/", "--server", server.baseUrl(), "--start",
                        R"({"UUID":")" + uuid + R"(","Language":"en"})", "--script", script},
                       folder.path());
}

// A plain run against the loopback server from an empty writable folder: the start-up
// steps, the handshake, the own base in the game scene with an autosave answered, the login
// report and the statistics; then the same phone again, which the server knows as the same
// player with the base as saved.
TEST(LauncherTest, StartsAgainstTheLoopbackServerAndComesBackAsTheSamePlayer) {
    ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 1);
    ::setenv("QV_STATS_SALT", "qv-test-salt", 1);
    ::unsetenv("QV_SETTINGS_FILE");
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.isRunning());
    testsupport::TempFolder folder;
    const std::string writable = folder.path() + "phone/";
    const std::vector<std::string> arguments = {"--seconds", "65", "--writable", writable, "--server", server.baseUrl(),
                                                "--start", R"({"UUID":"launcher-phone-1","Language":"en"})"};
    std::string firstUid;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run == 1 ? "first run" : "second run");
        // The second run starts with the server's record of the requests emptied; the
        // players and their bases stay.
        if (run == 2) {
            ASSERT_TRUE(server.forgetRequests());
        }
        const LauncherRun result = runLauncher(arguments, folder.path());
        EXPECT_EQ(result.exitCode, 0) << result.err.substr(0, 2000);
        EXPECT_NE(result.err.find("--- Call QVChannelInit ---"), std::string::npos);
        EXPECT_NE(result.err.find("init end"), std::string::npos) << "the game scene is shown";
        EXPECT_NE(result.err.find("quarvel: done"), std::string::npos);
        // The configuration the server sent is kept in the writable folder.
        EXPECT_NE(result.err.find("Save cfg_fixture-2 success"), std::string::npos);
        const size_t uidAt = result.err.find("uid:");
        ASSERT_NE(uidAt, std::string::npos);
        const std::string uid = result.err.substr(uidAt, result.err.find('\n', uidAt) - uidAt);
        if (run == 1) firstUid = uid;
        EXPECT_EQ(firstUid, uid) << "the same phone is the same player";

        const ServerView view = viewOf(server);
        ASSERT_FALSE(view.calls.empty());
        EXPECT_EQ("user/check", view.calls.front());
        // The own base is shown: the oil store's upgrade that was running ends 5 s into the
        // first run and its autosave is answered (else it would go again); the second run
        // finds the base as saved, with nothing to save.
        const std::vector<std::string> expected =
            run == 1 ? std::vector<std::string>{"user/check", "base/save"} : std::vector<std::string>{"user/check"};
        EXPECT_EQ(expected, view.calls);
        const int userId = std::atoi(uid.substr(4).c_str());
        Quarvel::QVData* stored = Quarvel::QVJson::decode(server.storedBase(userId));
        ASSERT_NE(nullptr, stored);
        Quarvel::QVData* base = stored->getItem("base");
        ASSERT_NE(nullptr, base);
        EXPECT_EQ(1, base->getInteger("lastuserbasesave"));
        Quarvel::QVData* buildings = base->getItem("buildingdata");
        ASSERT_TRUE(buildings && buildings->count() == 5);
        EXPECT_EQ(5, buildings->getItem(4)->getInteger("id"));
        EXPECT_EQ(2, buildings->getItem(4)->getInteger("l")) << "the upgrade is saved";
        stored->release();
        EXPECT_EQ((std::vector<std::string>{"launcher-phone-1"}), view.userIds);
        // The login ("visit") first, then a batch whose events include the login.
        ASSERT_GE(view.sidePaths.size(), 2u);
        EXPECT_EQ("/v4/qv2/visit", view.sidePaths[0]);
        EXPECT_EQ("/log.php", view.sidePaths[1]);
        ASSERT_FALSE(view.stats.empty());
        EXPECT_NE(view.stats[0].find(",login\""), std::string::npos) << view.stats[0];
    }
}

// A restart ends the game as the phone ends the process and starts it again: every
// singleton goes, so the first start's steps (the channel login, the login report) run
// again, on the same writable folder and server, as the same player.
TEST(LauncherTest, ARestartStartsAFreshGameOnTheSameFolderAndServer) {
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.isRunning());
    testsupport::TempFolder folder;
    const LauncherRun run = playScriptOnPhone(server, folder, "launcher-phone-2", "wait idle\nrestart\nwait idle\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("script: 3 of 3 steps passed"), std::string::npos);
    auto count = [&run](const std::string& text) {
        int found = 0;
        for (size_t at = run.err.find(text); at != std::string::npos; at = run.err.find(text, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(1, count("quarvel: the process starts again"));
    EXPECT_EQ(2, count("--- Call QVChannelInit ---")) << "no restart flag survives the new launch";
    EXPECT_EQ(2, count("Save cfg_fixture-2 success")) << "the tables are read again";
    const ServerView view = viewOf(server);
    EXPECT_EQ(2, std::count(view.calls.begin(), view.calls.end(), "user/check"));
    EXPECT_EQ((std::vector<std::string>{"launcher-phone-2", "launcher-phone-2"}), view.userIds) << "the same player";
    EXPECT_EQ(2, std::count(view.sidePaths.begin(), view.sidePaths.end(), "/v4/qv2/visit")) << "a login report each";
}

// "expect no-request" looks only at what the server saw since the last action began: the
// start-up's handshake does not count after a later action, the handshake of a restart
// does.
TEST(LauncherTest, NoRequestLooksOnlySinceTheLastAction) {
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.isRunning());
    testsupport::TempFolder folder;
    const LauncherRun run =
        playScriptOnPhone(server, folder, "launcher-phone-3",
                          "wait idle\nclock +1\nexpect no-request user/check\nrestart\nwait idle\nexpect no-request user/check\n");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("script: line 3: expect no-request user/check: ok"), std::string::npos) << run.err.substr(0, 2000);
    EXPECT_NE(run.err.find("line 6: expect no-request user/check: the server saw user/check"), std::string::npos)
        << run.err.substr(0, 2000);
}

} // namespace
