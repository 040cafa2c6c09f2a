// A whole headless battle of the fixture data set (80 buildings with 20 towers against
// 60 units in 5 squads and a hero, 12,000 frames of 0.025 s): the frame times against the
// 1 ms goal of a headless frame (the frame budget is 25 ms), and the battle's wall time
// against its 300 s of game time. The baseline is the same base through the same frame
// loop with the army never deployed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "App/QVGameWiring.h"
#include "Platform/Files/FileUtils.h"
#include "support/HeadlessBattle.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::HeadlessBattle;

void playBattles(benchmark::State& state, bool deploy) {
    testsupport::useRunFolders();
    // The game's seams, installed as the launcher installs them before the game starts.
    Quarvel::installGameWiring();
    std::vector<double> frames;
    double battleSeconds = 0;
    int battles = 0;
    int played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessBattle battle(20261227);
        battle.setUp();
        std::vector<double> times;
        times.reserve(HeadlessBattle::kFrames);
        state.ResumeTiming();
        const HeadlessBattle::Result result =
            battle.run(deploy ? HeadlessBattle::defaultScript() : std::vector<HeadlessBattle::Input>{},
                       HeadlessBattle::kFrames, false, &times);
        state.PauseTiming();
        battleSeconds += std::accumulate(times.begin(), times.end(), 0.0);
        played += result.frames;
        frames.insert(frames.end(), times.begin(), times.end());
        ++battles;
        battle.tearDown();
        state.ResumeTiming();
    }
    if (frames.empty()) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    const double worst = sorted.back();
    const double gameSeconds = static_cast<double>(played) * HeadlessBattle::kFrame;
    state.counters["frames"] = static_cast<double>(played) / battles;
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p99_us"] = p99 * 1e6;
    state.counters["worst_us"] = worst * 1e6;
    // Below 1: the p99 frame is within the 1 ms goal.
    state.counters["p99_per_goal"] = p99 / 0.001;
    state.counters["worst_per_budget"] = worst / 0.025;
    // Game time played per second of wall time.
    state.counters["game_per_wall"] = gameSeconds / battleSeconds;
}

void BM_HeadlessBattle(benchmark::State& state) {
    playBattles(state, true);
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HeadlessBaseWithoutArmy(benchmark::State& state) {
    playBattles(state, false);
}
BENCHMARK(BM_HeadlessBaseWithoutArmy)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
