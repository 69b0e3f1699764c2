#pragma once
// The campaign: episodes run as child processes of this program (a crash or
// a hang takes only its child down), a few at a time, each in a private work
// folder with a memory limit. A failing episode is cut down to the fewest
// steps that still fail the same way, and reported with the command that
// replays it and, where the script can say it, a test-host script.
#include <cstdint>
#include <string>
#include <vector>

namespace dispatchfuzz {

struct CampaignOptions {
    std::string self;   // this program, for the children
    std::string module; // the module given on the command line, for replay lines
    uint64_t seed = 1;
    int firstEpisode = 0;
    int episodes = 20;  // 0: until the time budget is spent
    double seconds = 0; // 0: no time budget
    int jobs = 1;
    int steps = 500;
    int maxSide = 40000;
    double stepLimitSeconds = 10.0;
    // Address space, not resident memory: the software renderer reserves much it never
    // touches, and at 3 GB its code generator failed in long episodes that held 1.1 GB.
    long memoryMb = 4096;
    std::string exclude; // methods left out, comma-separated, as given
    bool minimize = true;
    double minimizeSeconds = 300;
    std::string keepDir; // where the logs of failing episodes are kept; empty: a temporary folder
};

// Returns the process exit code: 0 when no episode failed.
int runCampaign(const CampaignOptions& options);

} // namespace dispatchfuzz
