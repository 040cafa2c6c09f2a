// The console reporter of the benchmarks that print ratios: it keeps each case's real
// time in seconds and, once every case has run, hands them to the benchmark's own
// summary, which prints its shares and ratios after the usual table.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "Platform/Core/Log.h"

namespace Quarvel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Summary = std::function<void(const RatioReporter&)>;

    explicit RatioReporter(Summary summary)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None), summary_(std::move(summary)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Only the aggregates arrive under --benchmark_report_aggregates_only.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                // Adjusted real time is in the run's unit (ns by default); kept in seconds.
                times_[run.run_name.function_name].push_back(
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (summary_) summary_(*this);
    }

    // The case's median time in seconds; 0 when it did not run (filtered out or failed).
    // With repetitions and their aggregates both reported, the repetitions' median and
    // the aggregate median are the same number, so the median of the lot stays right.
    double seconds(const std::string& name) const {
        auto found = times_.find(name);
        if (found == times_.end() || found->second.empty()) return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }

    // Every case that ran, in name order.
    std::vector<std::string> names() const {
        std::vector<std::string> names;
        for (const auto& entry : times_) names.push_back(entry.first);
        return names;
    }

private:
    Summary summary_;
    std::map<std::string, std::vector<double>> times_;
};

// The benchmark's main: runs the cases chosen on the command line with the log kept
// off the console, then prints the summary.
inline int runWithSummary(int argc, char** argv, RatioReporter::Summary summary) {
    ::platform::LogBuffer::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(summary));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Quarvel::bench
