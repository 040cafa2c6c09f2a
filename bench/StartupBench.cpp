// The start of a game against the loopback server, run by the headless launcher on the
// virtual clock from an empty writable folder: the real time from launch to the game scene
// (budget 5 s) against a launch that runs no frame, and the slowest frame of the loading
// scene against the 25 ms frame of 40 frames a second.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackServer.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

constexpr double kBudgetSeconds = 5.0;
constexpr double kFrameMilliseconds = 25.0;

struct Run {
    bool ok = false;
    double wallSeconds = 0;        // launch to exit
    double sceneSeconds = -1;      // launch to the game scene, as the launcher measured it
    double slowestFrameMs = 0;
};

Run launch(const std::vector<std::string>& arguments) {
    const testsupport::TempFolder scratch;
    const std::string& folder = scratch.path();
    const std::string errPath = folder + "err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all = {QV_LAUNCHER, "--writable", folder + "phone/"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, QV_LAUNCHER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(errPath);
    std::string line;
    while (std::getline(in, line)) {
        double seconds = 0, slowest = 0;
        long frame = 0;
        if (std::sscanf(line.c_str(), "quarvel: the game scene after %lf s (frame %ld); the slowest loading frame %lf ms",
                        &seconds, &frame, &slowest) == 3) {
            run.sceneSeconds = seconds;
            run.slowestFrameMs = slowest;
        }
    }
    return run;
}

// The server of the whole run, stopped at exit. The signing value and the salt are the
// test values unless the environment names others.
testsupport::LoopbackServer& server() {
    static const bool settings = [] {
        ::setenv("QV_SERVER_HASH", testsupport::testSigningValue(), 0);
        ::setenv("QV_STATS_SALT", "qv-test-salt", 0);
        return true;
    }();
    (void)settings;
    static testsupport::LoopbackServer instance;
    return instance;
}

// The baseline: the launcher starts the game and stops before its first frame.
void BM_LaunchWithoutFrames(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = launch({"--seconds", "0"});
        if (!run.ok) state.SkipWithError("the launcher failed");
        state.SetIterationTime(run.wallSeconds);
    }
}
BENCHMARK(BM_LaunchWithoutFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Launch to the game scene: the four start-up steps and the handshake against the server.
void BM_LaunchToTheGameScene(benchmark::State& state) {
    if (!server().isRunning()) {
        state.SkipWithError("no loopback server");
        return;
    }
    double slowest = 0;
    double worstScene = 0;
    int phone = 0;
    for (auto _ : state) {
        const std::string start = R"({"UUID":"bench-phone-)" + std::to_string(++phone) + R"("})";
        const Run run = launch({"--seconds", "2", "--server", server().baseUrl(), "--start", start});
        if (!run.ok || run.sceneSeconds < 0) {
            state.SkipWithError("the game scene was not reached");
            return;
        }
        state.SetIterationTime(run.sceneSeconds);
        if (run.slowestFrameMs > slowest) slowest = run.slowestFrameMs;
        if (run.sceneSeconds > worstScene) worstScene = run.sceneSeconds;
    }
    state.counters["budget_share"] = worstScene / kBudgetSeconds;
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frame_share"] = slowest / kFrameMilliseconds;
}
BENCHMARK(BM_LaunchToTheGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
