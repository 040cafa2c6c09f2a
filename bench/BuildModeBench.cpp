// The own base in build mode on the tutorial's 67-building home base with its drones:
// the cost of one frame and of the once-a-second step against the 25 ms frame, and the
// save delta of the base with every building changed against writing the same records
// with the JSON writer alone.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "App/QVGameWiring.h"
#include "Foundation/RTSConfiguration.h"
#include "Foundation/QVConfigs.h"
#include "Foundation/QVData.h"
#include "Foundation/QVLanguage.h"
#include "Game/IQVMode.h"
#include "Game/QVEntityManager.h"
#include "Game/QVLoginUser.h"
#include "Game/QVModeBuild.h"
#include "Game/QVModeManager.h"
#include "Game/QVTick.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/ScratchFolder.h"

#include "RatioReporter.h"

namespace {

using namespace Quarvel;

constexpr double kFrameSeconds = 0.025;

// The tutorial's home base, loaded once for the run.
void loadTutorialBase() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    testsupport::useRunFolders();
    // The game's seams, installed as the launcher installs them before the game starts.
    Quarvel::installGameWiring();
    RTSConfiguration::shared()->load();
    QVConfigs::shared()->setup(platform::FileUtils::shared().getStringFromFile("config/configs.json"));
    QVLanguage::shared()->init();
    QVLoginUser::shared()->setUserId(7);
    QVLoginUser::shared()->setBaseId(8);
    QVLoginUser::shared()->setInTutorial(true);
    QVModeBuild::shared()->loadBase(0, 0);
}

void BM_BuildModeFrame(benchmark::State& state) {
    loadTutorialBase();
    QVTick* tick = QVTick::shared();
    // Stay clear of the once-a-second step: each frame is a plain one.
    for (auto _ : state) {
        tick->advanceTime(static_cast<float>(kFrameSeconds));
        state.PauseTiming();
        if (tick->getAccumulator() > 0.9f) tick->clear();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(QVEntityManager::shared()->getEntities().size());
}
BENCHMARK(BM_BuildModeFrame);

// A frame that brings the once-a-second step with it.
void BM_BuildModeFrameWithSecond(benchmark::State& state) {
    loadTutorialBase();
    QVTick* tick = QVTick::shared();
    const unsigned before = QVEntityManager::shared()->getTickCount();
    for (auto _ : state) {
        state.PauseTiming();
        tick->clear();
        tick->advanceTime(0.99f);
        state.ResumeTiming();
        tick->advanceTime(static_cast<float>(kFrameSeconds));
    }
    // One once-a-second step per iteration.
    state.counters["seconds_per_iteration"] =
        static_cast<double>(QVEntityManager::shared()->getTickCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildModeFrameWithSecond);

// Every building differs from the acknowledged table, so each appears in the delta.
void changeEveryBuilding() {
    for (auto& entry : IQVMode::oldTable("buildingdata")) entry.second.l += 1;
}

void BM_GetSaveDelta(benchmark::State& state) {
    loadTutorialBase();
    changeEveryBuilding();
    QVModeManager::shared()->setSavingMode(GAME_MODE_BUILD);
    for (auto _ : state) {
        QVData* delta = QVModeBuild::shared()->getSaveDelta();
        benchmark::DoNotOptimize(delta);
        delta->release();
    }
    QVModeManager::shared()->setSavingMode(GAME_MODE_NONE);
}
BENCHMARK(BM_GetSaveDelta);

// The baseline: the JSON writer writing the records of that delta.
void BM_JsonWriterSameRecords(benchmark::State& state) {
    loadTutorialBase();
    changeEveryBuilding();
    QVModeManager::shared()->setSavingMode(GAME_MODE_BUILD);
    QVData* delta = QVModeBuild::shared()->getSaveDelta();
    QVModeManager::shared()->setSavingMode(GAME_MODE_NONE);
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string& text = delta->toString();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    delta->release();
}
BENCHMARK(BM_JsonWriterSameRecords);

} // namespace

// Prints each case's share of the 25 ms frame and the delta against the writer alone.
int main(int argc, char** argv) {
    return Quarvel::bench::runWithSummary(argc, argv, [](const Quarvel::bench::RatioReporter& times) {
        const double frame = times.seconds("BM_BuildModeFrame");
        const double second = times.seconds("BM_BuildModeFrameWithSecond");
        if (frame > 0) std::printf("build-mode frame / 25 ms frame: %.4f\n", frame / kFrameSeconds);
        if (second > 0) {
            std::printf("frame with the once-a-second step / 25 ms frame: %.4f\n", second / kFrameSeconds);
        }
        const double delta = times.seconds("BM_GetSaveDelta");
        const double writer = times.seconds("BM_JsonWriterSameRecords");
        if (delta > 0 && writer > 0) std::printf("getSaveDelta / JSON writer alone: %.2fx\n", delta / writer);
    });
}
