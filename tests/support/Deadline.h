#pragma once
// A limit on how long a call under test may run: past it the test program
// ends with a message, so a call that hangs fails its test instead of holding
// the run up. Each test runs as a program of its own under CTest. Given a
// memory budget, the process may also grow by no more than that meanwhile, so
// a call that piles up points fails its allocations instead of the machine.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class Deadline {
public:
    Deadline(const std::string& what, int seconds, long budgetMb = 0)
        : what_(what), limited_(budgetMb > 0 && ::getrlimit(RLIMIT_AS, &before_) == 0), thread_([this, seconds] {
              std::unique_lock<std::mutex> lock(m_);
              if (!cv_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %d s\n", what_.c_str(), seconds);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
        if (limited_) {
            struct rlimit cap = before_;
            cap.rlim_cur = static_cast<rlim_t>(addressSpace() + budgetMb * 1024 * 1024);
            if (before_.rlim_max != RLIM_INFINITY && cap.rlim_cur > before_.rlim_max)
                cap.rlim_cur = before_.rlim_max;
            ::setrlimit(RLIMIT_AS, &cap);
        }
    }
    ~Deadline()
    {
        if (limited_)
            ::setrlimit(RLIMIT_AS, &before_);
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    static long addressSpace()
    {
        long pages = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(f);
        }
        return pages * ::sysconf(_SC_PAGESIZE);
    }

    std::string what_;
    struct rlimit before_ { };
    bool limited_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace testsupport
