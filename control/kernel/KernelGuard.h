#pragma once
// The one guard for a kernel call made in this process: it runs a body and
// turns a kernel failure (Standard_Failure), and where the caller asks an
// allocation failure or any standard library exception, into false or a
// value-initialised result (a null shape or handle, an empty optional),
// optionally giving the failure's text. What the caller does not ask it to
// catch passes through as it was thrown. Work that can crash or loop runs in
// the worker process instead (GuardedWork.h).
#include <string>
#include <type_traits>
#include <utility>

namespace velum {

// What the guard catches besides a kernel failure.
enum class KernelCatch {
    KernelOnly, // Standard_Failure alone
    AndMemory,  // and std::bad_alloc
    AndStd,     // and every std::exception (std::bad_alloc among them)
};

// A failure the guard caught.
struct KernelFault {
    enum class Kind { Kernel, Memory, Std };
    Kind kind = Kind::Kernel;
    std::string type; // the kernel failure's type name; empty for the others
    std::string text; // its message, or the exception's what()
};

// The fault as the kernel's worker and children report it: "kernel failure:
// TYPE: text", "out of memory", or "failure: text".
std::string FaultText(const KernelFault& fault);

// The guard's one body: call(body) under the catches; false, with *fault
// filled in when fault is given, for a failure it caught.
bool RunKernelGuarded(void (*call)(void*), void* body, KernelCatch catches, KernelFault* fault);

// True when body() ran through; false when it failed as `catches` names.
template <class F> bool KernelGuard(KernelCatch catches, F&& body, KernelFault* fault = nullptr)
{
    using Body = std::remove_reference_t<F>;
    return RunKernelGuarded([](void* b) { (*static_cast<Body*>(b))(); },
        const_cast<void*>(static_cast<const void*>(&body)), catches, fault);
}

// body()'s result, or a value-initialised one when it failed as `catches` names.
template <class F> auto KernelGuardValue(KernelCatch catches, F&& body, KernelFault* fault = nullptr)
{
    using Result = std::decay_t<std::invoke_result_t<F&>>;
    Result result{};
    if (!KernelGuard(
            catches, [&] { result = body(); }, fault))
        return Result{};
    return result;
}

} // namespace velum
