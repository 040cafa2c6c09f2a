// Reading and writing a configuration-sized JSON text through the record layer
// (QVJson::decode, QVData::toString) against the parser's own parse and print.
// Reading should cost at most twice the parser's own parse; the
// "Ratio" benchmark reports both speeds and the ratios from one run.

#include <benchmark/benchmark.h>
#include <cjson/cJSON.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Foundation/QVData.h"
#include "Foundation/QVJson.h"
#include "Platform/Core/Log.h"

namespace {

using Quarvel::QVData;

// A text shaped like the server configuration: item tables with per-level lists,
// store rows with names and flags, and general settings; about 400 KB.
const std::string& configurationText() {
    static const std::string text = [] {
        std::string s = "{\"general\":{\"savedelay\":2,\"gzip_size\":4096,\"max_seconds_enterbg\":300,"
                        "\"server_name\":\"Quarvel \\\"Test\\\" Server\"},\"configs\":[";
        char buffer[256];
        for (int item = 0; item < 600; ++item) {
            if (item > 0) s += ",";
            std::snprintf(buffer, sizeof(buffer),
                          "{\"id\":%d,\"type\":%d,\"kind\":\"%s\",\"name\":\"building%d_name\",\"quality\":%d,"
                          "\"damagable\":%s,\"scale\":%.3f,",
                          1000 + item, item % 64, item % 3 ? "tower" : "storage", item, item % 5,
                          item % 2 ? "true" : "false", 0.5 + item * 0.001);
            s += buffer;
            s += "\"upgradeTime\":[";
            for (int level = 0; level < 12; ++level) {
                std::snprintf(buffer, sizeof(buffer), "%s%d", level ? "," : "", (level + 1) * 3600 + item);
                s += buffer;
            }
            s += "],\"costs\":[";
            for (int level = 0; level < 12; ++level) {
                std::snprintf(buffer, sizeof(buffer), "%s{\"r1\":%d,\"r2\":%d,\"r3\":%d,\"time\":%.2f}",
                              level ? "," : "", level * 1500 + item, level * 700, -level, level * 1.25);
                s += buffer;
            }
            s += "],\"quantity\":[1,1,2,2,3,3,4,4]}";
        }
        s += "],\"store\":[";
        for (int row = 0; row < 300; ++row) {
            std::snprintf(buffer, sizeof(buffer),
                          "%s{\"sku\":\"credits_%d\",\"price\":%d.99,\"credits\":%d,\"desc\":\"\\u4e2d\\u6587 pack %d\","
                          "\"limited\":null,\"bonus\":%lld}",
                          row ? "," : "", row, row % 100, row * 120, row, 3000000000ll + row);
            s += buffer;
        }
        s += "]}";
        return s;
    }();
    return text;
}

QVData* configurationRecord() {
    static QVData* record = Quarvel::QVJson::decode(configurationText().c_str());
    return record;
}

cJSON* configurationTree() {
    static cJSON* tree = cJSON_ParseWithOpts(configurationText().c_str(), nullptr, 1);
    return tree;
}

void BM_ReadThroughQVJson(benchmark::State& state) {
    const std::string& text = configurationText();
    for (auto _ : state) {
        QVData* record = Quarvel::QVJson::decode(text.c_str());
        benchmark::DoNotOptimize(record);
        record->release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadThroughQVJson)->Unit(benchmark::kMillisecond);

void BM_ReadThroughCJSON(benchmark::State& state) {
    const std::string& text = configurationText();
    for (auto _ : state) {
        cJSON* tree = cJSON_ParseWithOpts(text.c_str(), nullptr, 1);
        benchmark::DoNotOptimize(tree);
        cJSON_Delete(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadThroughCJSON)->Unit(benchmark::kMillisecond);

void BM_WriteThroughToString(benchmark::State& state) {
    QVData* record = configurationRecord();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string& text = record->toString();
        benchmark::DoNotOptimize(text.data());
        bytes += text.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteThroughToString)->Unit(benchmark::kMillisecond);

void BM_WriteThroughCJSON(benchmark::State& state) {
    cJSON* tree = configurationTree();
    size_t bytes = 0;
    for (auto _ : state) {
        char* text = cJSON_PrintUnformatted(tree);
        benchmark::DoNotOptimize(text);
        bytes += std::char_traits<char>::length(text);
        cJSON_free(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteThroughCJSON)->Unit(benchmark::kMillisecond);

// All four in one loop, so that the speeds and their ratios come from the same run.
void BM_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = configurationText();
    QVData* record = configurationRecord();
    cJSON* tree = configurationTree();
    // The reader's own pass must give the records that converting the parsed tree gives.
    QVData* fromTree = Quarvel::QVJson::decode(static_cast<const cJSON*>(tree));
    const bool same = record && fromTree && record->equals(fromTree) && fromTree->equals(record);
    if (fromTree) fromTree->release();
    if (!same) {
        state.SkipWithError("the text reader and the tree conversion disagree");
        return;
    }
    double qvRead = 0, cjsonRead = 0, qvWrite = 0, cjsonWrite = 0;
    size_t qvWritten = 0, cjsonWritten = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        QVData* decoded = Quarvel::QVJson::decode(text.c_str());
        benchmark::DoNotOptimize(decoded);
        decoded->release();
        auto t1 = Clock::now();
        cJSON* parsed = cJSON_ParseWithOpts(text.c_str(), nullptr, 1);
        benchmark::DoNotOptimize(parsed);
        cJSON_Delete(parsed);
        auto t2 = Clock::now();
        qvWritten += record->toString().size();
        auto t3 = Clock::now();
        char* printed = cJSON_PrintUnformatted(tree);
        cjsonWritten += std::char_traits<char>::length(printed);
        cJSON_free(printed);
        auto t4 = Clock::now();
        qvRead += std::chrono::duration<double>(t1 - t0).count();
        cjsonRead += std::chrono::duration<double>(t2 - t1).count();
        qvWrite += std::chrono::duration<double>(t3 - t2).count();
        cjsonWrite += std::chrono::duration<double>(t4 - t3).count();
    }
    const double megabytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["qv_read_MBps"] = megabytes / qvRead;
    state.counters["cjson_read_MBps"] = megabytes / cjsonRead;
    state.counters["qv_write_MBps"] = static_cast<double>(qvWritten) / 1e6 / qvWrite;
    state.counters["cjson_write_MBps"] = static_cast<double>(cjsonWritten) / 1e6 / cjsonWrite;
    // Time of the record layer over the parser's own time (read: 2 or less is the goal).
    state.counters["read_ratio"] = qvRead / cjsonRead;
    state.counters["write_ratio"] = qvWrite / cjsonWrite;
    state.counters["text_KB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
