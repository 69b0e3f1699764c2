#pragma once
// Reports the step in flight when an episode dies: a fatal signal, an
// exception nothing caught, exit() inside a step, or a step that runs past its
// time limit. Each writes one line to standard output,
//   fail <step> <kind>:<tag> | <description>
// and ends the process at once (the supervisor reads the line and the exit code).
#include <string>

namespace dispatchfuzz {

constexpr int kExitFailure = 1; // a check failed; the line says which
constexpr int kExitCrash = 70;  // a fatal signal or an uncaught exception
constexpr int kExitHang = 71;   // a step ran past its limit

class Watchdog {
public:
    // Installs the signal and terminate handlers and starts the timer thread.
    static void start(double limitSeconds);
    // The step about to run: its index, a tag naming it in failure
    // signatures (the method's name or the step's kind) and a description.
    // A step that waits on purpose gets its wait on top of the limit.
    static void enter(int step, const std::string& tag, const std::string& what, double extraSeconds = 0);
    // Counters written out with a failure report ("counts" line before it),
    // so a dead episode's calls still count.
    static void setCounters(const long* counters, int n);
    // The step returned; the timer stops counting.
    static void leave();
};

} // namespace dispatchfuzz
