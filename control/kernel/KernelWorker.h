#pragma once
// The process guarded kernel work runs in: forked from the host at the first
// call and kept for the calls after it. A call then pays for passing its
// shapes both ways, not for a fork of the host, whose copy-on-write faults
// afterwards cost the host more than most fillets take. A worker that
// crashes, is killed at a time limit or runs out of memory is replaced at the
// next call; the host's state is never shared with it after the fork.
#include "control/kernel/ShapeFrames.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <sys/types.h>

namespace velum {

class KernelWorker {
public:
    // What the worker does with a request's body: its result. Runs in the
    // worker; any failure it throws becomes the result's error.
    using Handler = ChildShapes (*)(const std::string& request);

    // The worker's address space may grow memoryHeadroom bytes past the
    // host's at the fork (0: no limit of its own); an allocation past it fails
    // in the worker, which is then replaced.
    KernelWorker(Handler handler, uint64_t memoryHeadroom);
    ~KernelWorker();
    KernelWorker(const KernelWorker&) = delete;
    KernelWorker& operator=(const KernelWorker&) = delete;

    // The handler's result for the request, run in the worker; a failure
    // (timedOut set) when no answer came within limitSeconds, when the worker
    // is killed, or when the worker ended before its answer.
    ChildShapes Run(const std::string& request, double limitSeconds);

    // The worker's process identifier; 0 when none runs now.
    pid_t ProcessId() const { return m_pid > 0 ? m_pid : 0; }

private:
    bool start();
    // Ends the worker (killed first unless it is known to be leaving) and reaps it.
    void retire(bool kill);

    Handler m_handler;
    uint64_t m_memoryHeadroom;
    pid_t m_pid = -1;
    pid_t m_host = -1;
    int m_fd = -1;
    std::mutex m_lock;
};

} // namespace velum
