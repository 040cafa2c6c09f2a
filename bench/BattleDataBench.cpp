// Loading the unit data file and finding every definition by id, against the library's
// own decode of the same bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

#include "Engine/Config/RTSConfiguration.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

namespace {

using Quarvel::RTSConfiguration;

std::vector<uint8_t> dataFileBytes() {
    platform::FileUtils::shared().setSearchPaths({QV_BUILD_ASSETS, QV_SOURCE_ASSETS});
    return platform::FileUtils::shared().getDataFromFile(RTSConfiguration::kDataFile);
}

std::vector<std::string> allIds() {
    RTSConfiguration* configuration = RTSConfiguration::shared();
    configuration->load();
    const RTSConfig::RTSCfgFile& file = configuration->getFile();
    std::vector<std::string> ids;
    for (const auto& r : file.units()) ids.push_back(r.id());
    for (const auto& r : file.weapons()) ids.push_back(r.id());
    for (const auto& r : file.effects()) ids.push_back(r.id());
    for (const auto& r : file.upgrades()) ids.push_back(r.id());
    for (const auto& r : file.validators()) ids.push_back(r.id());
    for (const auto& r : file.training()) ids.push_back(r.id());
    for (const auto& r : file.resourcefactory()) ids.push_back(r.id());
    for (const auto& r : file.resourcestorage()) ids.push_back(r.id());
    for (const auto& r : file.contain()) ids.push_back(r.id());
    for (const auto& r : file.passive()) ids.push_back(r.id());
    return ids;
}

// The library alone: clear and decode the kept bytes.
void BM_ProtobufParseFromArray(benchmark::State& state) {
    const std::vector<uint8_t> bytes = dataFileBytes();
    RTSConfig::RTSCfgFile file;
    for (auto _ : state) {
        file.Clear();
        benchmark::DoNotOptimize(file.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ProtobufParseFromArray);

// The battle data access: decode, default the upgrade level types and index every id.
void BM_RTSConfigurationLoad(benchmark::State& state) {
    const std::vector<uint8_t> bytes = dataFileBytes();
    RTSConfiguration* configuration = RTSConfiguration::shared();
    configuration->load();
    for (auto _ : state) {
        configuration->load();
        benchmark::DoNotOptimize(configuration->size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RTSConfigurationLoad);

// Every definition of the file found by its id through its typed lookup.
void BM_LookUpEveryDefinition(benchmark::State& state) {
    const std::vector<std::string> ids = allIds();
    RTSConfiguration* configuration = RTSConfiguration::shared();
    for (auto _ : state) {
        int found = 0;
        for (const std::string& id : ids) {
            found += configuration->getUnit(id) != nullptr;
            found += configuration->getWeapon(id) != nullptr;
            found += configuration->getEffect(id) != nullptr;
            found += configuration->getUpgrade(id) != nullptr;
            found += configuration->getPassiveAbility(id) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_LookUpEveryDefinition);

// The console table, then the load's time as a multiple of the library's parse of the
// same run (the median of the repetitions when there are several).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Only the aggregates arrive under --benchmark_report_aggregates_only.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double parse = median("BM_ProtobufParseFromArray");
        const double load = median("BM_RTSConfigurationLoad");
        if (parse > 0 && load > 0) {
            std::printf("load / protobuf parse into a cleared message: %.2fx\n", load / parse);
        }
    }

private:
    // With repetitions and their aggregates both reported, the repetitions' median and
    // the aggregate median are the same number, so the median of the lot stays right.
    double median(const std::string& name) {
        std::vector<double>& times = times_[name];
        if (times.empty()) return 0;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int main(int argc, char** argv) {
    platform::LogBuffer::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
