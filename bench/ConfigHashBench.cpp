// The configuration hash goes with every request the gateway sends. It is computed from
// the whole saved configuration (a few hundred KB) and the request's time; this compares
// the kept digest state against reading and hashing the file on every call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Foundation/QVConfigs.h"
#include "Foundation/QVLocalFile.h"
#include "Foundation/QVMD5.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"
#include "support/ScratchFolder.h"

namespace {

// A saved configuration of about 300 KB in a temporary writable folder.
struct SavedConfiguration {
    testsupport::TempFolder folder;
    SavedConfiguration() {
        platform::FileUtils::shared().setWritablePath(folder.path());
        platform::LogBuffer::setEchoToStderr(false);
        std::string text = "{\"configs\": [";
        for (int id = 0; id < 3000; ++id) {
            text += (id ? "," : "") + std::string("{\"id\": ") + std::to_string(id) +
                    ", \"category\": \"unit\", \"quantity\": [1, 2, 3, 4, 5], \"upgradeTime\": [60, 600, 3600]}";
        }
        text += "]}";
        Quarvel::QVLocalFile::shared()->saveConfig(Quarvel::QVConfigs::shared()->getConfigVersion(), text);
    }
};

SavedConfiguration& saved() {
    static SavedConfiguration configuration;
    return configuration;
}

void BM_ConfigHashKept(benchmark::State& state) {
    saved();
    int time = 1700000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quarvel::QVConfigs::shared()->getConfigHash(time++));
        platform::LogBuffer::clear();
    }
}
BENCHMARK(BM_ConfigHashKept);

// What every request paid before: read the saved file and hash all of it.
void BM_ConfigHashReadEveryCall(benchmark::State& state) {
    saved();
    int time = 1700000000;
    for (auto _ : state) {
        std::string text;
        Quarvel::QVLocalFile::shared()->loadConfig(Quarvel::QVConfigs::shared()->getConfigVersion(), text);
        text += std::to_string(time++);
        Quarvel::QVMD5 digest(text.data(), text.size());
        benchmark::DoNotOptimize(digest.toString());
        platform::LogBuffer::clear();
    }
}
BENCHMARK(BM_ConfigHashReadEveryCall);

} // namespace

BENCHMARK_MAIN();
