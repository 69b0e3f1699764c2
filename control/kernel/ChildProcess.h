#pragma once
// Kernel work run in a forked child process of its own. Some kernel
// algorithms dereference null, run past their arrays or loop without end on
// inputs they do not expect: a crash there is no exception and would take the
// host down, a loop would freeze it. In a child either only ends the child:
// the parent gets the shapes back (in the kernel's binary shape form, with
// their triangulations) or a failure, within a time limit.
//
// The child does kernel work only and leaves with _exit: it never touches the
// host's windows, display connection or exit handlers.
#include <TopoDS_Shape.hxx>

#include <functional>
#include <string>
#include <vector>

namespace velum {

struct ChildShapes {
    std::vector<TopoDS_Shape> shapes; // never holds a null shape
    std::string error;                // empty when the work gave its shapes
    bool timedOut = false;            // the child was ended at the time limit

    bool ok() const { return error.empty(); }
    static ChildShapes failure(std::string why)
    {
        ChildShapes r;
        r.error = why.empty() ? std::string("the work failed") : std::move(why);
        return r;
    }
};

// work() in a forked child; its shapes in order, or its error. A failure when
// the child was ended by a signal, gave no complete answer, or (for a limit
// above zero) had not answered after limitSeconds, when it is killed.
ChildShapes RunInChildProcess(const std::function<ChildShapes()>& work, double limitSeconds = 0.0);

} // namespace velum
