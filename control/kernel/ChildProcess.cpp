#include "control/kernel/ChildProcess.h"

#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velum {
namespace {

using Clock = std::chrono::steady_clock;

// body(), or false and the failure's text.
template <class F> bool kernelStep(F&& body, std::string& error)
{
    try {
        body();
        return true;
    } catch (const Standard_Failure& e) {
        error = std::string("kernel failure: ") + e.DynamicType()->Name() + ": " + e.GetMessageString();
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    } catch (const std::exception& e) {
        error = std::string("failure: ") + e.what();
    }
    return false;
}

// The child's answer: 'S', the length of what follows (8 bytes) and the shapes
// as one binary compound; or 'E' and the error text. The length lets the
// parent see a cut answer without handing it to the kernel's binary reader.
std::string answerOf(const ChildShapes& r)
{
    if (!r.ok())
        return "E" + r.error;
    std::ostringstream out(std::ios::binary);
    std::string error;
    const bool written = kernelStep(
        [&] {
            TopoDS_Compound all;
            BRep_Builder builder;
            builder.MakeCompound(all);
            for (const TopoDS_Shape& s : r.shapes)
                builder.Add(all, s);
            BinTools::Write(all, out);
        },
        error);
    if (!written || !out)
        return "E" + (error.empty() ? std::string("the shapes could not be passed on") : error);
    const std::string shapes = out.str();
    std::string answer = "S";
    for (int i = 0; i < 8; ++i)
        answer.push_back(static_cast<char>((static_cast<uint64_t>(shapes.size()) >> (8 * i)) & 0xFF));
    return answer + shapes;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Everything the child writes until it closes its end; false when the
// deadline (if any) passed first.
bool readAll(int fd, std::string& bytes, const Clock::time_point* deadline)
{
    char buf[65536];
    for (;;) {
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000000)));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
                continue;
        }
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        bytes.append(buf, static_cast<size_t>(n));
    }
}

ChildShapes resultOf(const std::string& answer)
{
    if (answer.empty())
        return ChildShapes::failure("the work gave no answer");
    if (answer[0] == 'E')
        return ChildShapes::failure(answer.substr(1));
    if (answer[0] != 'S' || answer.size() < 9)
        return ChildShapes::failure("the work's answer is not understood");
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i)
        length |= static_cast<uint64_t>(static_cast<unsigned char>(answer[1 + i])) << (8 * i);
    if (length != answer.size() - 9)
        return ChildShapes::failure("the work's answer was cut short");
    ChildShapes r;
    std::string error;
    TopoDS_Shape all;
    const bool ran = kernelStep(
        [&] {
            std::istringstream in(answer.substr(9), std::ios::binary);
            BinTools::Read(all, in);
        },
        error);
    if (!ran || all.IsNull())
        return ChildShapes::failure(error.empty() ? "the work's shapes could not be read" : error);
    for (TopoDS_Iterator it(all); it.More(); it.Next())
        if (!it.Value().IsNull())
            r.shapes.push_back(it.Value());
    return r;
}

[[noreturn]] void runChild(int fd, const std::function<ChildShapes()>& work)
{
    // The host's handlers stay the host's: a fault here ends this process only.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, SIG_DFL);
    // The kernel's own messages go to the diagnostics, never into what the
    // host writes on its standard output.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ChildShapes result;
    std::string error;
    if (!kernelStep([&] { result = work(); }, error))
        result = ChildShapes::failure(error);
    std::string answer;
    if (!kernelStep([&] { answer = answerOf(result); }, error))
        answer = "E" + error;
    const bool sent = writeAll(fd, answer);
    // Closed before the exit, so the parent has its answer without waiting
    // for this process's memory to be torn down.
    close(fd);
    _exit(sent ? 0 : 1);
}

// A whole answer: an error, or shapes of exactly the length announced.
bool complete(const std::string& answer)
{
    if (answer.empty())
        return false;
    if (answer[0] == 'E')
        return true;
    if (answer[0] != 'S' || answer.size() < 9)
        return false;
    uint64_t length = 0;
    for (int i = 0; i < 8; ++i)
        length |= static_cast<uint64_t>(static_cast<unsigned char>(answer[1 + i])) << (8 * i);
    return length == answer.size() - 9;
}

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

} // namespace

ChildShapes RunInChildProcess(const std::function<ChildShapes()>& work, double limitSeconds)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return ChildShapes::failure("no pipe for the work");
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
    const bool answered = readAll(fds[0], answer, limitSeconds > 0 ? &deadline : nullptr);
    close(fds[0]);
    reapLeaving();
    if (answered && complete(answer)) {
        leaving().push_back(child);
        return resultOf(answer);
    }
    if (!answered)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!answered) {
        ChildShapes r = ChildShapes::failure("the work took longer than its time limit");
        r.timedOut = true;
        return r;
    }
    if (WIFSIGNALED(status))
        return ChildShapes::failure("the work was ended by signal " + std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ChildShapes::failure("the work failed");
    return resultOf(answer);
}

} // namespace velum
