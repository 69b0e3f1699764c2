#include "Watchdog.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>
#include <unistd.h>

namespace dispatchfuzz {
namespace {

// The report of the step in flight, made before it runs so that a signal
// handler only has to write it out.
char g_prefix[64];
char g_what[4096];
std::atomic<bool> g_inStep{false};
std::atomic<int64_t> g_deadline{0};
double g_limit = 10.0;
const long* g_counters = nullptr;
int g_counterCount = 0;

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeAll(const char* s)
{
    size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = ::write(STDOUT_FILENO, s, n);
        if (w <= 0)
            return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}

// Formats by hand from the end of the buffer because snprintf is not async-signal-safe; for -42 it
// stores 2, 4, then the minus sign. Negating as unsigned keeps the smallest long from overflowing.
void writeNumber(long v)
{
    char buf[24];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    const bool negative = v < 0;
    unsigned long u = negative ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    do {
        buf[--i] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && i > 1);
    if (negative)
        buf[--i] = '-';
    writeAll(buf + i);
}

void report(const char* kind)
{
    if (g_counters) {
        writeAll("counts");
        for (int i = 0; i < g_counterCount; ++i) {
            writeAll(" ");
            writeNumber(g_counters[i]);
        }
        writeAll("\n");
    }
    writeAll(g_prefix);
    writeAll(kind);
    writeAll(g_what);
    writeAll("\n");
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "crash:SIGSEGV";
    case SIGBUS: return "crash:SIGBUS";
    case SIGFPE: return "crash:SIGFPE";
    case SIGILL: return "crash:SIGILL";
    case SIGABRT: return "crash:SIGABRT";
    default: return "crash:signal";
    }
}

void onFatalSignal(int sig)
{
    report(signalName(sig));
    ::_exit(kExitCrash);
}

void onTerminate()
{
    const char* kind = "crash:uncaught-exception";
    report(kind);
    ::_exit(kExitCrash);
}

// exit() called from inside a step: the X library's default error handlers do this.
void onExit()
{
    // The flag tells an exit() in mid-step from a normal end of the program, which writes nothing.
    if (g_inStep.load())
        report("crash:exit-in-step");
}

void timerLoop()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (g_inStep.load() && nowNs() > g_deadline.load()) {
            report("hang");
            ::_exit(kExitHang);
        }
    }
}

} // namespace

void Watchdog::start(double limitSeconds)
{
    g_limit = limitSeconds;
    std::snprintf(g_prefix, sizeof g_prefix, "fail -1 ");
    g_what[0] = '\0';

    static char altStack[1 << 16];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa { };
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        ::sigaction(sig, &sa, nullptr);
    std::set_terminate(onTerminate);
    std::atexit(onExit);
    std::thread(timerLoop).detach();
}

void Watchdog::setCounters(const long* counters, int n)
{
    // Only the pointer is kept, so the array must outlive every report, which prints the values of
    // that moment.
    g_counters = counters;
    g_counterCount = n;
}

void Watchdog::enter(int step, const std::string& tag, const std::string& what, double extraSeconds)
{
    std::snprintf(g_prefix, sizeof g_prefix, "fail %d ", step);
    std::snprintf(g_what, sizeof g_what, ":%s | %s", tag.c_str(), what.c_str());
    // The deadline is stored before the flag, or the timer could measure this step against the
    // last one's deadline.
    g_deadline.store(nowNs() + static_cast<int64_t>((g_limit + extraSeconds) * 1e9));
    g_inStep.store(true);
}

void Watchdog::leave() { g_inStep.store(false); }

} // namespace dispatchfuzz
