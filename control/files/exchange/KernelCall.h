#pragma once
// Runs one kernel step of a reader or writer: a kernel or library failure
// becomes false and its text, so no exception leaves the exchange layer.
#include "control/kernel/KernelGuard.h"

#include <string>

namespace velum {

template <class F> bool kernelCall(F&& step, std::string& error)
{
    KernelFault fault;
    if (KernelGuard(KernelCatch::AndStd, step, &fault))
        return true;
    if (fault.kind == KernelFault::Kind::Kernel)
        error = "kernel failure: " + fault.type + ": " + fault.text;
    else
        error = "failure: " + fault.text;
    return false;
}

} // namespace velum
