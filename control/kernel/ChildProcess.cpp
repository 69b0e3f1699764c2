#include "control/kernel/ChildProcess.h"

#include "control/kernel/KernelGuard.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velum {
namespace {

// Children that answered and are still leaving: reaped on a later call, not waited for.
std::vector<pid_t>& leaving()
{
    static std::vector<pid_t> pids;
    return pids;
}

void reapLeaving()
{
    std::vector<pid_t>& pids = leaving();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        const pid_t r = waitpid(pids[i], &status, WNOHANG);
        if (r == pids[i] || (r < 0 && errno == ECHILD)) {
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
}

[[noreturn]] void runChild(int fd, const std::function<ChildShapes()>& work)
{
    PrepareChildProcess();
    const bool sent = SendAll(fd, AnswerFrame(RunCaught(work)), nullptr);
    // Closed before the exit, so the parent has its answer without waiting
    // for this process's memory to be torn down.
    close(fd);
    _exit(sent ? 0 : 1);
}

} // namespace

void PrepareChildProcess()
{
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, SIG_DFL);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

ChildShapes RunCaught(const std::function<ChildShapes()>& work)
{
    ChildShapes result;
    KernelFault fault;
    if (!KernelGuard(
            KernelCatch::AndStd, [&] { result = work(); }, &fault))
        return ChildShapes::failure(FaultText(fault));
    return result;
}

ChildShapes RunInChildProcess(const std::function<ChildShapes()>& work, double limitSeconds)
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return ChildShapes::failure("no channel for the work");
    const Clock::time_point deadline = Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds > 0 ? limitSeconds : 0));
    // What the host has buffered is written once, by the host, not again by a
    // child that flushes the copy it inherits.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return ChildShapes::failure("no process for the work");
    }
    if (child == 0) {
        close(fds[0]);
        runChild(fds[1], work);
    }
    close(fds[1]);
    std::string answer;
    const FrameRead read = ReceiveFrame(fds[0], answer, limitSeconds > 0 ? &deadline : nullptr);
    close(fds[0]);
    reapLeaving();
    if (read == FrameRead::Whole) {
        leaving().push_back(child);
        return AnswerResult(answer);
    }
    if (read == FrameRead::TimedOut)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (read == FrameRead::TimedOut) {
        ChildShapes r = ChildShapes::failure("the work took longer than its time limit");
        r.timedOut = true;
        return r;
    }
    if (WIFSIGNALED(status))
        return ChildShapes::failure("the work was ended by signal " + std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ChildShapes::failure("the work failed");
    return AnswerResult(answer);
}

} // namespace velum
