// How a battle's frame grows with the army: 10, 50, 100, 200 and 400 soldiers (five
// squads, the hero leading the first) against the first 10, 40 and 80 buildings of the
// fixture base, each battle's frames timed one by one (p50, p99 and the worst frame
// against the 1 ms goal of a headless frame and the 25 ms frame budget), and one attack
// order of the whole army on a tower once every squad stands on the field. The baseline is
// the same base through the same frame loop with no army, played in the same run; the two
// sides are timed alone, one battle at a time, in alternating order (army first in even
// rounds, the base alone first in odd ones), and the summary pools each side's frames over
// the rounds.
//
//   build/RTSBattleScaleBench                      every size
//   build/RTSBattleScaleBench --benchmark_filter=/400/   one army size

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "App/QVGameWiring.h"
#include "RatioReporter.h"
#include "support/CrowdedBattle.h"
#include "support/HeadlessBattle.h"
#include "support/ScratchFolder.h"

namespace {

using namespace Quarvel;
using testsupport::HeadlessBattle;

constexpr int kSeed = 20261227;
constexpr int kRounds = 3;
// The battle of tests/support/CrowdedBattle.h: 1600 frames (40 s), the attack order at 10 s.
constexpr int kFrames = 1600;
constexpr double kFrameGoal = 0.001;
constexpr double kFrameBudget = 0.025;
constexpr double kOrderGoal = 0.002;

const int kSoldiers[] = {10, 50, 100, 200, 400};
const int kBuildings[] = {10, 40, 80};

struct Side {
    std::vector<double> frames;   // every frame of every round, in seconds
    std::vector<double> orders;   // one attack order a round
    int battles = 0;
};
std::map<std::string, Side>& sides() {
    static std::map<std::string, Side> all;
    return all;
}
std::string key(bool army, int soldiers, int buildings) {
    return std::string(army ? "army" : "base") + "/" + std::to_string(soldiers) + "/" + std::to_string(buildings);
}

double percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * static_cast<size_t>(percent) / 100)];
}

// One battle of the side: its frame times and the order's wall time.
void playOne(bool army, int soldiers, int buildings, std::vector<double>& frames, double& order) {
    HeadlessBattle battle(kSeed, soldiers / HeadlessBattle::kGroups, buildings);
    battle.setUp();
    testsupport::CrowdedBattle::Played played = testsupport::CrowdedBattle().play(battle, army, false, true);
    frames.swap(played.frameTimes);
    order = played.orderSeconds;
    battle.tearDown();
}

void BM_Side(benchmark::State& state, bool army, int soldiers, int buildings) {
    testsupport::useRunFolders();
    // The game's seams, installed as the launcher installs them before the game starts.
    Quarvel::installGameWiring();
    Side& side = sides()[key(army, soldiers, buildings)];
    std::vector<double> frames;
    double order = 0;
    for (auto _ : state) {
        frames.clear();
        frames.reserve(kFrames);
        playOne(army, soldiers, buildings, frames, order);
        double total = 0;
        for (double f : frames) total += f;
        // The case's time is its mean frame.
        state.SetIterationTime(frames.empty() ? 0 : total / static_cast<double>(frames.size()));
    }
    side.frames.insert(side.frames.end(), frames.begin(), frames.end());
    side.orders.push_back(order);
    ++side.battles;
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p50_us"] = percentile(frames, 50) * 1e6;
    state.counters["p99_us"] = percentile(frames, 99) * 1e6;
    state.counters["worst_us"] = percentile(frames, 100) * 1e6;
    if (army) state.counters["order_us"] = order * 1e6;
}

void registerAll() {
    for (int soldiers : kSoldiers) {
        for (int buildings : kBuildings) {
            for (int round = 0; round < kRounds; ++round) {
                for (int k = 0; k < 2; ++k) {
                    const bool army = (round % 2 == 0) == (k == 0);
                    const std::string name = std::string(army ? "BM_Army/" : "BM_BaseAlone/") +
                                             std::to_string(soldiers) + "/" + std::to_string(buildings) +
                                             "/round:" + std::to_string(round);
                    benchmark::RegisterBenchmark(name.c_str(), BM_Side, army, soldiers, buildings)
                        ->UseManualTime()
                        ->Iterations(1)
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
}

void summary(const bench::RatioReporter&) {
    std::printf("\nframe costs over %d rounds of %d frames (0.025 s each); the attack order is the median of "
                "the rounds\n",
                kRounds, kFrames);
    std::printf("%9s %9s | %9s %9s %9s | %9s %9s %9s | %9s %9s | %9s | %s\n", "soldiers", "buildings", "p50 ms",
                "p99 ms", "worst ms", "base p50", "base p99", "base wst", "p99/base", "p99/goal", "order ms",
                "goals");
    for (int soldiers : kSoldiers) {
        for (int buildings : kBuildings) {
            auto army = sides().find(key(true, soldiers, buildings));
            auto base = sides().find(key(false, soldiers, buildings));
            if (army == sides().end() || base == sides().end() || army->second.frames.empty()) continue;
            const Side& a = army->second;
            const Side& b = base->second;
            const double p99 = percentile(a.frames, 99);
            const double worst = percentile(a.frames, 100);
            const double baseP99 = percentile(b.frames, 99);
            const double order = percentile(a.orders, 50);
            // p99 within 1 ms up to 200 soldiers, within 4 ms at 400 and no frame over the
            // 25 ms budget; the whole army's attack order within 2 ms at 400.
            const bool frameGoal = soldiers <= 200 ? p99 <= kFrameGoal : p99 <= 4 * kFrameGoal && worst <= kFrameBudget;
            const bool orderGoal = soldiers < 400 || order <= kOrderGoal;
            std::printf("%9d %9d | %9.3f %9.3f %9.3f | %9.3f %9.3f %9.3f | %9.2f %9.2f | %9.3f | %s\n", soldiers,
                        buildings, percentile(a.frames, 50) * 1e3, p99 * 1e3, worst * 1e3,
                        percentile(b.frames, 50) * 1e3, baseP99 * 1e3, percentile(b.frames, 100) * 1e3,
                        baseP99 > 0 ? p99 / baseP99 : 0, p99 / kFrameGoal, order * 1e3,
                        frameGoal && orderGoal ? "met" : "MISSED");
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    return Quarvel::bench::runWithSummary(argc, argv, summary);
}
