// Memory over a long session: 30 recorded battles of the fixture data set (80 buildings
// with 20 towers against 60 units in 5 squads and a hero), each followed by its replay
// rebuilt from the recording and played to its end, one after another in one process.
// The battle data is read once and the configuration installed once, as at login.
// Between battles the engine's frames run for two seconds, as the game's do between
// screens: the main-thread queue delivers the transfers' completions (the battle's saves
// go to no server here) and the loading curtain of the game's layers, in a running
// scene, finishes its animations; the platform stand-ins' records of the calls made to
// them, which a device does not keep, are emptied. The game's own queues stay as they
// are (the statistics, say, which hold up to 1,000 events while no server takes them).
//
// It reports the heap in use (the C library allocator's bytes handed out, small blocks
// and mapped ones) and the resident set (and its data pages) after battles 1, 10 and 30.
// The baseline is the first battle's; the goal is a heap growth of at most 100 kB from
// there to the 30th. The resident set also counts code pages first run in later battles
// and the allocator's pages that a few live blocks keep.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Game/QVABTest.h"
#include "Game/QVModeReplay.h"
#include "View/Core/QVUILayers.h"
#include "Platform/Core/Log.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Audio/AudioEngine.h"
#include "Platform/Files/FileUtils.h"
#include "Platform/Vendor/AnalyticsSdk.h"
#include "Platform/Network/HttpClient.h"
#include "Platform/Scene/Director.h"
#include "Platform/Scene/Scene.h"
#include "RatioReporter.h"
#include "support/HeadlessBattle.h"
#include "support/ScratchFolder.h"

namespace {

using namespace Quarvel;
using testsupport::HeadlessBattle;

constexpr int kBattles = 30;
constexpr double kGoalGrowthKB = 100;

struct Memory {
    double rssKB = 0;       // all resident pages, the program's and libraries' code included
    double anonKB = 0;      // the resident pages of its own data: heaps, stacks
    double heapKB = 0;
};

// A "Name:   123 kB" line of /proc/self/status, in kB.
double statusKB(const char* name) {
    double value = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t length = std::strlen(name);
        while (std::fgets(line, sizeof(line), status)) {
            if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
                value = std::atof(line + length + 1);
                break;
            }
        }
        std::fclose(status);
    }
    return value;
}

Memory measure() {
    platform::AutoreleasePool::shared().drain();
    Memory memory;
    memory.rssKB = statusKB("VmRSS");
    memory.anonKB = statusKB("RssAnon");
    const struct mallinfo2 info = mallinfo2();
    memory.heapKB = static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
    return memory;
}

// The game's layers in a running scene, as the game scene holds them.
void runScene() {
    platform::Scene* scene = platform::Scene::create();
    scene->addChild(QVUILayers::shared());
    platform::Director::shared().runWithScene(scene);
    platform::Director::shared().mainLoop(0);
}

// Two seconds of engine frames, and then more while transfers wait for their completion
// (at most ten seconds of wall time). Then the platform's stand-ins for the Java layer,
// the sound engine and the analytics SDK forget what the game asked of them: they keep it
// for the tests to read, and a device keeps none of it.
void settle() {
    platform::Director& director = platform::Director::shared();
    for (int frame = 0; frame < 80; ++frame) director.mainLoop(HeadlessBattle::kFrame);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::HttpClient::shared().getPendingCount() > 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director.mainLoop(0);
    }
    platform::JavaBridge::shared().clearCalls();
    platform::AudioEngine::shared().clearRecords();
    platform::AnalyticsSdk::shared().clearEvents();
}

// The script's orders and skills; its deploys find the squads on the field already.
std::vector<HeadlessBattle::Input> orders() {
    std::vector<HeadlessBattle::Input> script;
    for (const HeadlessBattle::Input& input : HeadlessBattle::defaultScript()) {
        if (input.kind != HeadlessBattle::Input::Deploy) script.push_back(input);
    }
    return script;
}

// One recorded battle from its start to its end, then its replay to the last frame.
// Answers the frames the replay played.
int battleAndReplay(int seed) {
    std::string stream;
    {
        HeadlessBattle battle(seed);
        battle.setKeepBattleData(true);
        battle.setUp(false);
        QVReplayManager::shared()->initialize();
        QVABTest::shared()->replay = true;
        RTSAttack::shared()->spawnAll();
        QVAttack::shared()->start();
        battle.run(orders(), HeadlessBattle::kFrames, false);
        QVReplayManager::shared()->writeStream(stream);
        battle.tearDown();
    }
    settle();
    QVReplayManager* replays = QVReplayManager::shared();
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_REPLAY);
    QVModeReplay::shared()->start(stream);
    replays->setSpeed(4);
    while (replays->isReplaying() && replays->getPlayedFrames() < replays->getTotalFrames()) replays->advanceTime();
    const int played = replays->getPlayedFrames();
    HeadlessBattle::clearBattle();
    settle();
    return played;
}

std::vector<Memory>& afterBattles() {
    static std::vector<Memory> memory;
    return memory;
}

void BM_BattlesAndReplays(benchmark::State& state) {
    testsupport::useRunFolders();
    runScene();
    std::vector<Memory>& memory = afterBattles();
    int frames = 0;
    for (auto _ : state) {
        memory.clear();
        for (int battle = 1; battle <= kBattles; ++battle) {
            // The same battle every time: a session's battles differ, but their records
            // and logs are of the same sizes.
            frames += battleAndReplay(20261227);
            memory.push_back(measure());
        }
    }
    const Memory& first = memory[0];
    const Memory& tenth = memory[9];
    const Memory& last = memory[kBattles - 1];
    state.counters["replayed_frames"] = static_cast<double>(frames) / kBattles;
    state.counters["rss_1_kB"] = first.rssKB;
    state.counters["rss_10_kB"] = tenth.rssKB;
    state.counters["rss_30_kB"] = last.rssKB;
    state.counters["anon_1_kB"] = first.anonKB;
    state.counters["anon_30_kB"] = last.anonKB;
    state.counters["heap_1_kB"] = first.heapKB;
    state.counters["heap_10_kB"] = tenth.heapKB;
    state.counters["heap_30_kB"] = last.heapKB;
    state.counters["rss_growth_kB"] = last.rssKB - first.rssKB;
    state.counters["anon_growth_kB"] = last.anonKB - first.anonKB;
    state.counters["heap_growth_kB"] = last.heapKB - first.heapKB;
    // At most 1: the heap grew by no more than the goal after the first battle.
    state.counters["heap_growth_per_goal"] = (last.heapKB - first.heapKB) / kGoalGrowthKB;
}
BENCHMARK(BM_BattlesAndReplays)->Unit(benchmark::kSecond)->Iterations(1);

void printTable(const Quarvel::bench::RatioReporter&) {
    const std::vector<Memory>& memory = afterBattles();
    if (memory.size() < static_cast<size_t>(kBattles)) return;
    std::printf("\n%-10s %12s %12s %12s\n", "after", "RSS kB", "of it data", "heap kB");
    for (int battle : {1, 10, 30}) {
        const Memory& after = memory[battle - 1];
        std::printf("battle %-3d %12.0f %12.0f %12.0f\n", battle, after.rssKB, after.anonKB, after.heapKB);
    }
    std::printf("heap kB after each battle:");
    for (const Memory& after : memory) std::printf(" %.0f", after.heapKB);
    std::printf("\n");
    const Memory& first = memory[0];
    const Memory& last = memory[kBattles - 1];
    const double heap = last.heapKB - first.heapKB;
    std::printf("growth 1..30: heap %+.1f kB (goal: at most %.0f kB, %s); RSS %+.0f kB, of it data %+.0f kB\n", heap,
                kGoalGrowthKB, heap <= kGoalGrowthKB ? "met" : "NOT met", last.rssKB - first.rssKB,
                last.anonKB - first.anonKB);
}

} // namespace

int main(int argc, char** argv) {
    return Quarvel::bench::runWithSummary(argc, argv, printTable);
}
