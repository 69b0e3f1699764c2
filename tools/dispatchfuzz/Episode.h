#pragma once
// One episode in this process: the control made by class identifier and
// placed in a window, the episode's plan run step by step under the watchdog,
// every call's answer checked against the contract and the invariants probed
// after the steps. Writes its report to standard output:
//   methods <built> <rows>
//   plan <steps> [windowless]
//   step <i> <description>          (with --trace, and with --list)
//   script <line>                   (with --list: the step as a test-host line, empty when it cannot be one)
//   fail <i> <signature> | <detail> (then exits non-zero)
//   done calls <n> ok <n> refused <n> notbuilt <n> unknown <n> probes <n>
#include "FuzzPlan.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dispatchfuzz {

struct EpisodeOptions {
    uint64_t seed = 1;
    int episode = 0;
    PlanOptions plan;
    double stepLimitSeconds = 10.0;
    // Steps to run, as inclusive index ranges; empty runs every step.
    std::vector<std::pair<int, int>> keep;
    bool trace = false;
    // Print the kept steps (and their test-host script lines) instead of running them.
    bool list = false;
    int width = 640;
    int height = 480;
};

// Returns the process exit code.
int runEpisode(const EpisodeOptions& options, int& argc, char** argv);

} // namespace dispatchfuzz
