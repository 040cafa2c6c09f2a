// Loading the unit data file and finding every definition by id, against the library's
// own decode of the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Foundation/RTSConfiguration.h"
#include "Platform/Core/Log.h"
#include "Platform/Files/FileUtils.h"

#include "RatioReporter.h"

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

} // namespace

// The console table, then the load's time as a multiple of the library's parse of the
// same run (the median of the repetitions when there are several).
int main(int argc, char** argv) {
    return Quarvel::bench::runWithSummary(argc, argv, [](const Quarvel::bench::RatioReporter& times) {
        const double parse = times.seconds("BM_ProtobufParseFromArray");
        const double load = times.seconds("BM_RTSConfigurationLoad");
        if (parse > 0 && load > 0) {
            std::printf("load / protobuf parse into a cleared message: %.2fx\n", load / parse);
        }
    });
}
