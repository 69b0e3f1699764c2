#pragma once
// Kernel work run in a forked child process of its own. Some kernel
// algorithms dereference null, run past their arrays or loop without end on
// inputs they do not expect: a crash there is no exception and would take the
// host down, a loop would freeze it. In a child either only ends the child:
// the parent gets the shapes back (in the kernel's binary shape form, with
// their triangulations) or a failure, within a time limit.
//
// A child does kernel work only and leaves with _exit: it never touches the
// host's windows, display connection or exit handlers.
#include "control/kernel/ShapeFrames.h"

#include <functional>

namespace velum {

// work() in a forked child; its shapes in order, or its error. A failure when
// the child was ended by a signal, gave no complete answer, or (for a limit
// above zero) had not answered after limitSeconds, when it is killed.
ChildShapes RunInChildProcess(const std::function<ChildShapes()>& work, double limitSeconds = 0.0);

// What a forked child does first: the default action for fatal signals (a
// fault there ends that process only, never runs the host's handlers) and
// the kernel's messages sent to the diagnostics, never into what the host
// writes on its standard output.
void PrepareChildProcess();

// work() as a child runs it: its result, or the failure it threw.
ChildShapes RunCaught(const std::function<ChildShapes()>& work);

} // namespace velum
