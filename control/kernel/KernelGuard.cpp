#include "control/kernel/KernelGuard.h"

#include <Standard_Failure.hxx>
#include <Standard_Type.hxx>

#include <exception>
#include <new>

namespace velum {

namespace {

bool caught(KernelFault* fault, KernelFault::Kind kind, std::string type, const char* text)
{
    if (fault) {
        fault->kind = kind;
        fault->type = std::move(type);
        fault->text = text ? text : "";
    }
    return false;
}

} // namespace

std::string FaultText(const KernelFault& fault)
{
    switch (fault.kind) {
    case KernelFault::Kind::Kernel: return "kernel failure: " + fault.type + ": " + fault.text;
    case KernelFault::Kind::Memory: return "out of memory";
    case KernelFault::Kind::Std: break;
    }
    return "failure: " + fault.text;
}

bool RunKernelGuarded(void (*call)(void*), void* body, KernelCatch catches, KernelFault* fault)
{
    try {
        call(body);
        return true;
    } catch (const Standard_Failure& e) {
        return caught(fault, KernelFault::Kind::Kernel, fault ? e.DynamicType()->Name() : "", e.GetMessageString());
    } catch (const std::bad_alloc& e) {
        if (catches == KernelCatch::KernelOnly)
            throw;
        return caught(fault, KernelFault::Kind::Memory, {}, e.what());
    } catch (const std::exception& e) {
        if (catches != KernelCatch::AndStd)
            throw;
        return caught(fault, KernelFault::Kind::Std, {}, e.what());
    }
}

} // namespace velum
