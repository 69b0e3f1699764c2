/*
 * Runs many fuzzing episodes as child processes, several at a time, and sums up what they report.
 * Campaign::run starts children with spawn, collects their standard output through pipes, and
 * passes each one to finish when its pipe closes, which turns the text and the exit status into an
 * Outcome. The first episode of each distinct failure signature is kept; after the last episode
 * minimize reruns it through runOne with fewer steps, and printFailure reports it. Each child
 * works in its own folder, which must stay until finish has read the error log in it. The signal
 * flag g_stop is checked throughout.
 */
#include "Supervisor.h"

#include "Watchdog.h"

#include "platform/files/TempFolder.h"
#include "platform/runtime/CNumbers.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// spawn copies this to build each child's environment.
extern char** environ;

namespace dispatchfuzz {
namespace {

using vsys::cfmt;

// Set by SIGINT and SIGTERM: no new episodes, the running ones are ended and
// the summary is printed with what finished.
volatile sig_atomic_t g_stop = 0;

// Only sets the flag, as little else is allowed inside a signal handler; the loops poll the flag
// and do the work.
void onStop(int) { g_stop = 1; }

// Seconds on the monotonic clock, so a change of the system time cannot move a deadline. The
// starting point is arbitrary: only differences and comparisons mean anything.
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// What one child reported.
struct Outcome {
    // Set by the child's "done" line alone. An exit status of 0 without it still counts as a
    // failure.
    bool done = false;
    std::string signature; // empty when it passed
    int step = -1;
    std::string detail;
    long calls = 0, ok = 0, refused = 0, notBuilt = 0, unknown = 0, probes = 0;
    int plannedSteps = 0;
    int built = 0, rows = 0;
    bool windowless = false;
    std::vector<std::string> lines;
    std::string stderrTail;
    std::map<std::string, long> caught; // "Velum: ... failed: ..." lines, by text
};

// Writes ascending step numbers as ranges: 0, 1, 2, 5, 7, 8 becomes "0-2,5,7-8". An empty list
// gives an empty string, which childArgs takes as "no selection", so the child then runs its whole
// plan and not zero steps.
std::string keepSpec(const std::vector<int>& steps)
{
    std::string s;
    for (size_t i = 0; i < steps.size();) {
        size_t j = i;
        while (j + 1 < steps.size() && steps[j + 1] == steps[j] + 1)
            ++j;
        if (!s.empty())
            s += ",";
        s += steps[i] == steps[j] ? cfmt("%d", steps[i]) : cfmt("%d-%d", steps[i], steps[j]);
        i = j + 1;
    }
    return s;
}

// One campaign from start to summary. Children live in the list inside run or, for reruns, in
// runOne; either way finish must be called once for each spawned child, to reap it and close its
// pipe.
class Campaign {
public:
    explicit Campaign(const CampaignOptions& o) : opt_(o), root_("velum-dispatchfuzz-") { }
    int run();

private:
    struct Child {
        pid_t pid = -1;
        // The read end of the pipe from the child's standard output. The struct does not close it
        // by itself; finish does.
        int fd = -1;
        int episode = 0;
        std::string work;
        std::string out;
        // A time as now() gives it. With 500 steps and a limit of 2 s per step, spawn allows (500
        // + 3) * 2 + 60 = 1066 s.
        double deadline = 0;
        // Remembers that the supervisor ended the child, so finish can tell a hang from a crash.
        bool killed = false;
    };
    struct Failure {
        int episode;
        Outcome outcome;
        // The steps still needed for the failure. Empty means that no selection applies and a
        // replay runs the full plan.
        std::vector<int> minimal;
        std::vector<std::string> listing;
        bool minimized = false;
        std::string keptLog;
    };

    std::vector<std::string> childArgs(int episode, const std::string& keep, bool list) const;
    bool spawn(Child& c, const std::vector<std::string>& args);
    Outcome finish(Child& c);
    Outcome runOne(int episode, const std::string& keep, bool list);
    void minimize(Failure& f);
    void printFailure(const Failure& f) const;

    CampaignOptions opt_;
    vsys::TempFolder root_;
    // Numbers the work folders. It grows with every spawn, reruns included, so two children never
    // share a folder.
    int serial_ = 0;
};

std::vector<std::string> Campaign::childArgs(int episode, const std::string& keep, bool list) const
{
    // The first entry serves both as the path to execute and as the child's argv[0]. Seed,
    // episode, step count and side limit must match the original run, or the step numbers given to
    // --keep would point at different steps.
    std::vector<std::string> a = {opt_.self, "--child", "--seed",
        cfmt("%llu", static_cast<unsigned long long>(opt_.seed)), "--episode", cfmt("%d", episode), "--steps",
        cfmt("%d", opt_.steps), "--limit", cfmt("%g", opt_.stepLimitSeconds), "--max-side", cfmt("%d", opt_.maxSide)};
    if (!opt_.exclude.empty()) {
        a.push_back("--exclude");
        a.push_back(opt_.exclude);
    }
    if (!keep.empty()) {
        a.push_back("--keep");
        a.push_back(keep);
    }
    if (list)
        a.push_back("--list");
    return a;
}

// Starts one child in a new work folder with its own temporary, drive and data paths. On success
// the caller owns the process and the pipe in `c`; on failure false is returned and no process is
// left, though the folder already exists.
bool Campaign::spawn(Child& c, const std::vector<std::string>& args)
{
    c.work = root_.file(cfmt("run%d", ++serial_));
    // The empty suffix comes first because it makes the parent of the other four.
    for (const char* sub : {"", "/tmp", "/c", "/d", "/data"})
        ::mkdir((c.work + sub).c_str(), 0700);
    // Everything the child needs is made before fork: it only calls exec.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // rfind at position 0 returns 0 on a match, so a variable is copied only when it begins
        // with none of the four names. An inherited copy left in place could win over the value
        // added below.
        if (v.rfind("TMPDIR=", 0) && v.rfind("VELUM_DRIVE_C=", 0) && v.rfind("VELUM_DRIVE_D=", 0) &&
            v.rfind("XDG_DATA_HOME=", 0))
            env.push_back(v);
    }
    env.push_back("TMPDIR=" + c.work + "/tmp");
    env.push_back("VELUM_DRIVE_C=" + c.work + "/c");
    env.push_back("VELUM_DRIVE_D=" + c.work + "/d");
    env.push_back("XDG_DATA_HOME=" + c.work + "/data");
    // These arrays point into the strings of `args` and `env`, so neither vector may change until
    // the child has called exec.
    std::vector<char*> argv, envp;
    for (const std::string& s : args)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    for (const std::string& s : env)
        envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);
    const std::string log = c.work + "/stderr.log";
    const rlim_t memory = static_cast<rlim_t>(opt_.memoryMb) * 1024 * 1024;

    int p[2];
    // Close-on-exec keeps children started later from holding this pipe open; otherwise its end
    // would not be seen until they had ended too. The copy that dup2 makes for standard output
    // does not carry the flag and survives exec.
    if (::pipe2(p, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(p[0]);
        ::close(p[1]);
        return false;
    }
    // The child leaves through _exit on an error, so output buffered by the parent is not flushed
    // a second time. Code 126 means that the folder could not be entered, 127 that exec failed;
    // both reach finish as an exit status.
    if (pid == 0) {
        ::dup2(p[1], STDOUT_FILENO);
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        if (::chdir(c.work.c_str()) != 0)
            ::_exit(126);
        // Zero leaves the address space unlimited. Otherwise allocations beyond the limit fail
        // inside the child and do not use up the machine's memory.
        if (memory > 0) {
            struct rlimit lim {
                memory, memory
            };
            ::setrlimit(RLIMIT_AS, &lim);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(p[1]);
    // The parent's write end has to be closed by now, or its own copy would keep the pipe from
    // ever reporting its end.
    c.pid = pid;
    c.fd = p[0];
    // Activation and teardown each get a step's time besides the steps.
    c.deadline = now() + (opt_.steps + 3) * opt_.stepLimitSeconds + 60;
    return true;
}

// Waits for the child, closes the pipe and reads the collected report line by line by its leading
// word. The work folder is left in place so that callers can still copy the log; they remove it
// afterwards.
Outcome Campaign::finish(Child& c)
{
    int status = 0;
    // An interrupted wait is repeated; giving up would leave a zombie and a status of 0 that looks
    // like success.
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) { }
    if (c.fd >= 0)
        ::close(c.fd);
    Outcome o;
    std::istringstream in(c.out);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first "fail" line counts. "fail 12 crash | text" gives step 12, signature
        // "crash" and detail "text"; the signature is read as one word, so it cannot contain
        // spaces.
        if (line.rfind("fail ", 0) == 0 && o.signature.empty()) {
            const size_t bar = line.find(" | ");
            std::istringstream w(line.substr(5, bar == std::string::npos ? std::string::npos : bar - 5));
            w >> o.step >> o.signature;
            o.detail = bar == std::string::npos ? std::string() : line.substr(bar + 3);
        } else if (line.rfind("counts ", 0) == 0) {
            // Each "counts" line replaces the numbers before it, so a child that dies still leaves
            // its latest totals.
            std::istringstream w(line.substr(7));
            w >> o.calls >> o.ok >> o.refused >> o.notBuilt >> o.unknown >> o.probes;
        } else if (line.rfind("done ", 0) == 0) {
            std::istringstream w(line);
            std::string word;
            // Labels and numbers alternate on this line; the first two words read are "done"
            // itself and the label of the call count.
            w >> word >> word >> o.calls >> word >> o.ok >> word >> o.refused >> word >> o.notBuilt >> word >>
                o.unknown >> word >> o.probes;
            o.done = true;
        } else if (line.rfind("plan ", 0) == 0) {
            o.plannedSteps = vsys::cAtoi(line.substr(5));
            o.windowless = line.find("windowless") != std::string::npos;
        } else if (line.rfind("methods ", 0) == 0) {
            std::istringstream w(line.substr(8));
            w >> o.built >> o.rows;
        } else if (line.rfind("step ", 0) == 0 || line.rfind("script ", 0) == 0) {
            // Kept with its leading word, which printFailure uses to tell the two kinds apart.
            o.lines.push_back(line);
        }
    }
    const bool exitedClean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (o.signature.empty() && !(exitedClean && o.done)) {
        // Has to come before the signal test: a child killed at its deadline also ended by a
        // signal and would be reported as crash:signal-9.
        if (c.killed)
            o.signature = "hang:episode";
        else if (WIFSIGNALED(status))
            o.signature = cfmt("crash:signal-%d", WTERMSIG(status));
        else
            o.signature = cfmt("crash:exit-%d", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        o.detail = "the episode ended without a report";
    }
    // The control's own reports of failures it caught.
    std::ifstream err(c.work + "/stderr.log");
    std::vector<std::string> tail;
    while (std::getline(err, line)) {
        if (line.rfind("Velum: ", 0) == 0) {
            std::string key = line;
            // The cut key is what gets counted, so messages that differ only after 160 characters
            // share one entry.
            if (key.size() > 160)
                key = key.substr(0, 160);
            ++o.caught[key];
        }
        tail.push_back(line);
        // Keeps the last 12 lines, as those nearest the end tell most about a crash.
        if (tail.size() > 12)
            tail.erase(tail.begin());
    }
    for (const std::string& t : tail)
        o.stderrTail += "    " + t.substr(0, 300) + "\n";
    return o;
}

// Runs a single episode and waits for it, with the same deadline handling as the main loop. An
// empty `keep` runs the full plan. The folder is gone on return, so the Outcome is all that
// remains.
Outcome Campaign::runOne(int episode, const std::string& keep, bool list)
{
    Child c;
    c.episode = episode;
    if (!spawn(c, childArgs(episode, keep, list))) {
        Outcome o;
        o.signature = "setup:spawn";
        return o;
    }
    char buf[4096];
    for (;;) {
        pollfd p{c.fd, POLLIN, 0};
        // The 200 ms timeout lets the deadline and the stop flag be checked while the child is
        // silent.
        const int r = ::poll(&p, 1, 200);
        if (r > 0) {
            const ssize_t n = ::read(c.fd, buf, sizeof buf);
            // The loop ends only here, even after a kill, so whatever the child wrote before it
            // died is still read.
            if (n <= 0)
                break;
            c.out.append(buf, static_cast<size_t>(n));
        }
        if ((now() > c.deadline || g_stop) && !c.killed) {
            ::kill(c.pid, SIGKILL);
            c.killed = true;
        }
    }
    Outcome o = finish(c);
    vsys::removeTree(c.work);
    // The kill above would otherwise pass for a hang of the episode.
    if (g_stop)
        o.signature.clear();
    return o;
}

// Looks for a smaller set of steps that fails with the same signature, then runs that set once
// more to get its listing. Each trial is a full child process, so the time budget bounds the
// search and not the number of trials.
void Campaign::minimize(Failure& f)
{
    const std::string want = f.outcome.signature;
    const int last = f.outcome.step;
    const double until = now() + opt_.minimizeSeconds;
    // Another signature does not count, or the search could drift to a different failure. Once
    // time is up or a stop is asked for, each trial counts as not failing, which leaves the steps
    // as they were.
    auto fails = [&](const std::vector<int>& steps) {
        if (now() > until || g_stop)
            return false;
        return runOne(f.episode, keepSpec(steps), false).signature == want;
    };
    std::vector<int> steps;
    // The failure is not tied to a planned step, so there is nothing to cut and the full plan is
    // kept.
    if (last < 0 || last >= f.outcome.plannedSteps) {
        f.minimal.clear();
    } else {
        for (int i = 0; i <= last; ++i)
            steps.push_back(i);
        // Tries the failing step alone first, since one trial may save the whole search.
        if (fails({last})) {
            steps = {last};
        } else {
            // Delta debugging: drop chunks while the failure stays.
            size_t n = 2;
            while (steps.size() >= 2 && now() < until) {
                // Rounded up so that n chunks cover all steps: five steps with n 2 give a chunk of
                // 3, and the trials drop the first three, then the last two.
                const size_t chunk = (steps.size() + n - 1) / n;
                bool reduced = false;
                for (size_t start = 0; start < steps.size() && !reduced; start += chunk) {
                    std::vector<int> rest;
                    for (size_t k = 0; k < steps.size(); ++k)
                        if (k < start || k >= start + chunk)
                            rest.push_back(steps[k]);
                    // An empty selection must not be tried, because the child would take it as the
                    // full plan.
                    if (!rest.empty() && fails(rest)) {
                        steps = rest;
                        n = std::max<size_t>(n - 1, 2);
                        reduced = true;
                    }
                }
                if (!reduced) {
                    // At this point chunks are single steps and none could be dropped. Before
                    // that, n is doubled to try smaller chunks.
                    if (n >= steps.size())
                        break;
                    n = std::min(n * 2, steps.size());
                }
            }
        }
        f.minimal = steps;
        f.minimized = now() < until && !g_stop;
    }
    if (g_stop)
        return;
    Outcome listing = runOne(f.episode, f.minimal.empty() ? std::string() : keepSpec(f.minimal), true);
    f.listing = listing.lines;
}

void Campaign::printFailure(const Failure& f) const
{
    const Outcome& o = f.outcome;
    std::printf(
        "FAILURE %s in episode %d at step %d\n  %s\n", o.signature.c_str(), f.episode, o.step, o.detail.c_str());
    // Steps, side limit and exclusions are repeated because the plan depends on them as well as on
    // the seed and the episode.
    std::string replay = opt_.self + (opt_.module.empty() ? std::string() : " --module " + opt_.module) +
        cfmt(" --seed %llu --replay %d --steps %d --max-side %d --limit %g", static_cast<unsigned long long>(opt_.seed),
            f.episode, opt_.steps, opt_.maxSide, opt_.stepLimitSeconds);
    if (!opt_.exclude.empty())
        replay += " --exclude " + opt_.exclude;
    if (!f.minimal.empty())
        replay += " --keep " + keepSpec(f.minimal);
    std::printf("  replay: %s\n", replay.c_str());
    if (!f.minimal.empty()) {
        std::printf(
            "  %s to %zu step(s):\n", f.minimized ? "cut down" : "partly cut down (time ran out)", f.minimal.size());
        std::string script;
        // A bare "script " line marks a step the script cannot express. One such step drops the
        // whole script, as the rest might not show the failure.
        bool scriptable = true;
        for (const std::string& l : f.listing) {
            if (l.rfind("step ", 0) == 0)
                std::printf("    %s\n", l.c_str() + 5);
            else if (l == "script ")
                scriptable = false;
            else
                script += "    " + l.substr(7) + "\n";
        }
        if (scriptable && !script.empty())
            std::printf("  as a test-host script:\n%s", script.c_str());
    }
    if (!o.stderrTail.empty())
        std::printf("  the episode's last messages:\n%s", o.stderrTail.c_str());
    if (!f.keptLog.empty())
        std::printf("  log: %s\n", f.keptLog.c_str());
}

// Each pass fills the free job slots, waits up to 200 ms for output, and handles the children that
// have ended. Minimizing and the summary come after the loop.
int Campaign::run()
{
    if (!root_.ok()) {
        std::fprintf(stderr, "velum-dispatchfuzz: no work folder\n");
        return 2;
    }
    const double start = now();
    std::vector<Child> running;
    std::vector<Failure> failures;
    std::map<std::string, int> bySignature;
    Outcome total;
    std::map<std::string, long> caught;
    int next = opt_.firstEpisode, finished = 0, windowless = 0;
    bool budgetCut = false;
    int built = 0, rows = 0;

    // Zero or less means no time limit. The limit only stops new episodes from starting; running
    // ones are left to finish.
    auto timeLeft = [&] { return opt_.seconds <= 0 || now() - start < opt_.seconds; };
    ::signal(SIGINT, onStop);
    ::signal(SIGTERM, onStop);
    // Zero or less means no limit on the number of episodes; without a time limit either, the
    // campaign runs until a signal.
    auto moreEpisodes = [&] { return opt_.episodes <= 0 || next < opt_.firstEpisode + opt_.episodes; };

    for (;;) {
        if (g_stop) {
            for (Child& c : running) {
                ::kill(c.pid, SIGKILL);
                finish(c);
                vsys::removeTree(c.work);
            }
            running.clear();
            break;
        }
        while (static_cast<int>(running.size()) < opt_.jobs && moreEpisodes()) {
            if (!timeLeft()) {
                budgetCut = true;
                break;
            }
            Child c;
            c.episode = next++;
            if (!spawn(c, childArgs(c.episode, std::string(), false))) {
                std::fprintf(stderr, "velum-dispatchfuzz: cannot start an episode\n");
                return 2;
            }
            running.push_back(std::move(c));
        }
        if (running.empty())
            break;
        // Rebuilt on each pass in the order of `running`, so index i means the same child in both.
        // Each erase below must therefore be done on both.
        std::vector<pollfd> fds;
        for (const Child& c : running)
            fds.push_back(pollfd{c.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 200);
        for (size_t i = 0; i < running.size();) {
            Child& c = running[i];
            bool ended = false;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buf[4096];
                const ssize_t n = ::read(c.fd, buf, sizeof buf);
                if (n > 0)
                    c.out.append(buf, static_cast<size_t>(n));
                else
                    ended = true;
            }
            // The child is not collected here. Its pipe reports the end on a later pass, and
            // finish then sees `killed`.
            if (!ended && now() > c.deadline && !c.killed) {
                ::kill(c.pid, SIGKILL);
                c.killed = true;
            }
            if (!ended) {
                ++i;
                continue;
            }
            Outcome o = finish(c);
            // An interrupt typed at a terminal reaches the children as well, so a result that
            // arrives after the stop may come from the signal and is not counted.
            if (g_stop) {
                vsys::removeTree(c.work);
                running.erase(running.begin() + static_cast<long>(i));
                fds.erase(fds.begin() + static_cast<long>(i));
                continue;
            }
            ++finished;
            windowless += o.windowless ? 1 : 0;
            built = o.built;
            rows = o.rows;
            total.calls += o.calls;
            total.ok += o.ok;
            total.refused += o.refused;
            total.notBuilt += o.notBuilt;
            total.unknown += o.unknown;
            total.probes += o.probes;
            total.plannedSteps += o.plannedSteps;
            for (const auto& [k, n] : o.caught)
                caught[k] += n;
            if (!o.signature.empty()) {
                std::printf("episode %d: %s at step %d\n", c.episode, o.signature.c_str(), o.step);
                std::fflush(stdout);
                // Only the first episode with a signature is stored, minimized and printed; later
                // ones just raise the count.
                if (bySignature[o.signature]++ == 0) {
                    Failure f{c.episode, o, {}, {}, false, {}};
                    if (!opt_.keepDir.empty()) {
                        // Copied now because the work folder, with the log in it, is removed a few
                        // lines below.
                        f.keptLog = opt_.keepDir + cfmt("/episode-%d.log", c.episode);
                        std::ifstream src(c.work + "/stderr.log", std::ios::binary);
                        std::ofstream dst(f.keptLog, std::ios::binary);
                        dst << src.rdbuf();
                    }
                    failures.push_back(std::move(f));
                }
            }
            // `c` refers to an element of `running`, so its last use has to come before the erase.
            vsys::removeTree(c.work);
            running.erase(running.begin() + static_cast<long>(i));
            fds.erase(fds.begin() + static_cast<long>(i));
            if (finished % 25 == 0) {
                long failing = 0;
                for (const auto& [sig, n] : bySignature)
                    failing += n;
                std::printf("progress: %d episode(s), %ld call(s), %ld failing episode(s), %.0f s\n", finished,
                    total.calls, failing, now() - start);
                std::fflush(stdout);
            }
        }
    }

    // Taken before minimizing, so the reported time covers the episodes alone.
    const double runSeconds = now() - start;
    for (Failure& f : failures) {
        if (opt_.minimize)
            minimize(f);
        printFailure(f);
    }

    long failed = 0;
    for (const auto& [sig, n] : bySignature)
        failed += n;
    std::printf("campaign seed %llu, episodes %d..%d: %d episode(s) (%d without a window), %d step(s), %ld call(s) "
                "(%ld answered, %ld refused by the dispatch layer, %ld to rows not built, %ld to unknown members), "
                "%ld probe call(s); %d of %d rows built; %.0f s%s\n",
        static_cast<unsigned long long>(opt_.seed), opt_.firstEpisode, next - 1, finished, windowless,
        total.plannedSteps, total.calls, total.ok, total.refused, total.notBuilt, total.unknown, total.probes, built,
        rows, runSeconds,
        g_stop          ? " (interrupted)"
            : budgetCut ? " (time budget reached)"
                        : "");
    if (!caught.empty()) {
        std::vector<std::pair<long, std::string>> top;
        for (const auto& [k, n] : caught)
            top.emplace_back(n, k);
        // Reverse iterators sort the largest count first; equal counts are ordered by text, also
        // descending.
        std::sort(top.rbegin(), top.rend());
        std::printf("failures the control caught and reported (%zu kinds):\n", top.size());
        for (size_t i = 0; i < top.size() && i < 12; ++i)
            std::printf("  %6ld  %s\n", top[i].first, top[i].second.c_str());
    }
    std::printf("%ld failing episode(s), %zu distinct failure(s)\n", failed, failures.size());
    return failures.empty() ? 0 : 1;
}

} // namespace

// Returns 0 when no episode failed, 1 when at least one did, and 2 when the work folder or an
// episode could not be set up.
int runCampaign(const CampaignOptions& options)
{
    Campaign c(options);
    return c.run();
}

} // namespace dispatchfuzz
