#pragma once
// The console reporter that also keeps each benchmark's time per iteration,
// so a benchmark program can print the ratio of our path to its anchor.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perCall;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            perCall[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace benchsupport
