// The recording of the fixture battle (80 buildings with 20 towers against 60 units in 5
// squads and a hero, its 300 s of frames of 0.025 s, the squads deployed and ordered by
// the script): its bits per frame against the format's floor of 10 bits (a frame without
// input), the recording's cost per frame against the same battle unrecorded in the same
// run, and the recorded 300 s re-simulated unpaced, in game seconds per wall second
// against the goal of 200, without and with the battle's full state hash taken at every
// frame (as the launcher's --hash-log and the tests take it), the two timed alone in
// turn.

#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "App/QVGameWiring.h"
#include "Foundation/QVBitPacker.h"
#include "Game/QVABTest.h"
#include "Game/QVModeReplay.h"
#include "Platform/Files/FileUtils.h"
#include "support/HeadlessBattle.h"
#include "support/ScratchFolder.h"

namespace {

using namespace Quarvel;
using testsupport::HeadlessBattle;

constexpr int kFloorBits = 10;
constexpr double kGoalGamePerWall = 200;

struct Played {
    double frameSeconds = 0;   // the frame loop's wall time, summed
    int frames = 0;
    int streamBits = 0;        // frame records only
    std::string stream;        // the whole recording
    float duration = 0;
};

// One battle, recorded or not, from its start to its end.
Played playBattle(bool recorded) {
    Played played;
    // The game's seams, installed as the launcher installs them before the game starts.
    Quarvel::installGameWiring();
    HeadlessBattle battle(20261227);
    battle.setUp(false);
    QVReplayManager::shared()->initialize();
    QVABTest::shared()->replay = recorded;
    // The squads enter by the script's deploys, which the recording keeps.
    QVAttack::shared()->start();
    const int headerEnd = QVReplayManager::shared()->getStream().current();
    std::vector<double> times;
    times.reserve(HeadlessBattle::kFrames + HeadlessBattle::kFramesPerSecond);
    const HeadlessBattle::Result result =
        battle.run(HeadlessBattle::defaultScript(), HeadlessBattle::kFrames, false, &times);
    played.frameSeconds = std::accumulate(times.begin(), times.end(), 0.0);
    played.frames = result.frames;
    QVReplayManager* replays = QVReplayManager::shared();
    if (recorded) {
        played.streamBits = replays->getStream().current() - headerEnd;
        replays->writeStream(played.stream);
        played.duration = static_cast<float>(replays->getRecordedFrames()) * HeadlessBattle::kFrame;
    }
    QVABTest::shared()->replay = true;
    battle.tearDown();
    return played;
}

// Bits per recorded frame against the 10-bit floor.
void BM_ReplayBitsPerFrame(benchmark::State& state) {
    testsupport::useRunFolders();
    Played played;
    for (auto _ : state) played = playBattle(true);
    const double bits = static_cast<double>(played.streamBits) / played.frames;
    state.counters["frames"] = played.frames;
    state.counters["bits_per_frame"] = bits;
    state.counters["per_floor"] = bits / kFloorBits;
    state.counters["stream_bytes"] = static_cast<double>(played.stream.size());
}
BENCHMARK(BM_ReplayBitsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The frame loop's time per frame with and without the recording, battle for battle.
void BM_ReplayRecordingCost(benchmark::State& state) {
    testsupport::useRunFolders();
    double recordedSeconds = 0;
    double plainSeconds = 0;
    int recordedFrames = 0;
    int plainFrames = 0;
    for (auto _ : state) {
        const Played recorded = playBattle(true);
        const Played plain = playBattle(false);
        recordedSeconds += recorded.frameSeconds;
        recordedFrames += recorded.frames;
        plainSeconds += plain.frameSeconds;
        plainFrames += plain.frames;
    }
    const double recordedUs = recordedSeconds / recordedFrames * 1e6;
    const double plainUs = plainSeconds / plainFrames * 1e6;
    state.counters["recorded_us"] = recordedUs;
    state.counters["unrecorded_us"] = plainUs;
    state.counters["cost_us"] = recordedUs - plainUs;
    // Above 1 by the recording's share of the frame.
    state.counters["recorded_per_unrecorded"] = recordedUs / plainUs;
}
BENCHMARK(BM_ReplayRecordingCost)->Unit(benchmark::kMillisecond)->Iterations(3);

// The full state hash of every played frame, as the launcher's log takes it.
uint64_t g_hashes = 0;
void hashFrame(bool recording, int) { g_hashes ^= QVReplayManager::shared()->battleHash(recording); }

// The recorded battle rebuilt from its stream and played once as fast as it goes, 4
// recorded frames per call, through the replay's own frame step; its wall seconds.
double playUnpaced(const std::string& stream, bool hashed, int& frames) {
    HeadlessBattle::clearBattle();
    QVReplayManager* replays = QVReplayManager::shared();
    QVModeManager::shared()->setCurrentModeName(GAME_MODE_REPLAY);
    QVModeReplay::shared()->start(stream);
    replays->setSpeed(4);
    QVReplayManager::setFrameObserver(hashed ? &hashFrame : nullptr);
    const auto begin = std::chrono::steady_clock::now();
    while (replays->isReplaying() && replays->getPlayedFrames() < replays->getTotalFrames()) replays->advanceTime();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    QVReplayManager::setFrameObserver(nullptr);
    frames = replays->getPlayedFrames();
    HeadlessBattle::clearBattle();
    return wall;
}

// Without and with the full hash, in turn: game seconds per wall second of each, and the
// hash's share.
void BM_ReplayUnpaced(benchmark::State& state) {
    testsupport::useRunFolders();
    const Played recorded = playBattle(true);
    double plainWall = 0;
    double hashedWall = 0;
    int frames = 0;
    for (auto _ : state) {
        plainWall += playUnpaced(recorded.stream, false, frames);
        hashedWall += playUnpaced(recorded.stream, true, frames);
    }
    const double gameSeconds = static_cast<double>(frames) * HeadlessBattle::kFrame * static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["game_per_wall"] = gameSeconds / plainWall;
    state.counters["hashed_game_per_wall"] = gameSeconds / hashedWall;
    // At least 1: the goal of 200 game seconds per wall second is met, with the hash too.
    state.counters["per_goal"] = gameSeconds / plainWall / kGoalGamePerWall;
    state.counters["hashed_per_goal"] = gameSeconds / hashedWall / kGoalGamePerWall;
    // Above 1 by the hash's share of a replayed frame.
    state.counters["hashed_per_plain"] = hashedWall / plainWall;
}
BENCHMARK(BM_ReplayUnpaced)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
