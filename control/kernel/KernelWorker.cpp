#include "control/kernel/KernelWorker.h"

#include "control/kernel/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velum {
namespace {

// The address space this process has now, in bytes; 0 when it cannot be read.
uint64_t addressSpaceNow()
{
    unsigned long long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return read && pageSize > 0 ? pages * static_cast<uint64_t>(pageSize) : 0;
}

// Lowers this process's address-space limit to what it has now plus the
// headroom; a lower limit it already has stays.
void limitAddressSpace(uint64_t headroom)
{
    const uint64_t now = addressSpaceNow();
    rlimit limit{};
    if (headroom == 0 || now == 0 || getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    const rlim_t cap = static_cast<rlim_t>(now + headroom);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= cap)
        return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || cap < limit.rlim_max ? cap : limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}

[[noreturn]] void serve(int fd, pid_t host, KernelWorker::Handler handler, uint64_t memoryHeadroom)
{
    PrepareChildProcess();
    // Some kernel work (the mesher's self-check of some faces) allocates
    // gigabytes a second: within its time limit it could take the machine's
    // memory, and the host's with it.
    limitAddressSpace(memoryHeadroom);
    // A worker outlives no host: it ends with the host, and sees the host's
    // end of the channel close when the host retires it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != host)
        _exit(0);
    for (;;) {
        std::string request, body;
        char kind = 0;
        if (ReceiveFrame(fd, request, nullptr) != FrameRead::Whole || !SplitFrame(request, kind, body) || kind != 'J')
            _exit(0);
        const ChildShapes result = RunCaught([&] { return handler(body); });
        if (!SendAll(fd, AnswerFrame(result), nullptr))
            _exit(1);
    }
}

} // namespace

KernelWorker::KernelWorker(Handler handler, uint64_t memoryHeadroom)
    : m_handler(handler), m_memoryHeadroom(memoryHeadroom)
{
}

KernelWorker::~KernelWorker() { retire(true); }

bool KernelWorker::start()
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    const pid_t host = getpid();
    // What the host has buffered is written once, by the host.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        serve(fds[1], host, m_handler, m_memoryHeadroom);
    }
    close(fds[1]);
    // The host's end waits only as long as a call's time limit allows.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    m_pid = pid;
    m_fd = fds[0];
    m_host = host;
    return true;
}

void KernelWorker::retire(bool killFirst)
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    // A process forked from the host that leaves by exit() runs this too: the
    // worker is the host's alone to end.
    if (m_pid > 0 && getpid() == m_host) {
        // A worker whose channel closed leaves by itself; one that may be
        // busy or stuck is killed, and either is reaped here.
        if (killFirst)
            kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
    }
    m_pid = -1;
}

ChildShapes KernelWorker::Run(const std::string& request, double limitSeconds)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    const Clock::time_point deadline = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds > 0 ? limitSeconds : 0));
    const Clock::time_point* limit = limitSeconds > 0 ? &deadline : nullptr;
    // A worker that ended while idle (killed from outside) is replaced before it is handed work.
    int status = 0;
    if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        retire(false);
    }
    if (m_pid <= 0 && !start())
        return ChildShapes::failure("no process for the work");
    std::string answer;
    FrameRead read = FrameRead::Closed;
    if (SendAll(m_fd, Frame('J', request), limit))
        read = ReceiveFrame(m_fd, answer, limit);
    else if (limit && Clock::now() >= deadline)
        read = FrameRead::TimedOut;
    if (read == FrameRead::Whole) {
        ChildShapes r = AnswerResult(answer);
        // A worker that ran out of memory may hold a broken heap: the next call gets a new one.
        if (r.error == "out of memory")
            retire(true);
        return r;
    }
    const pid_t pid = m_pid;
    if (read == FrameRead::TimedOut) {
        retire(true);
        ChildShapes r = ChildShapes::failure("the work took longer than its time limit");
        r.timedOut = true;
        return r;
    }
    // The worker ended before its answer: how it ended is the failure.
    close(m_fd);
    m_fd = -1;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    m_pid = -1;
    if (WIFSIGNALED(status))
        return ChildShapes::failure("the work was ended by signal " + std::to_string(WTERMSIG(status)));
    return ChildShapes::failure("the work failed");
}

} // namespace velum
