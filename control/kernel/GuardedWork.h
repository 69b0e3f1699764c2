#pragma once
// The one guarded path for kernel work that can crash or loop (booleans,
// sweeps, lofts, faces filled into wires, fillets, chamfers, drafts, offsets,
// surface fits) and for the display mesh of what it makes. Its operands are
// checked first; the work runs in the worker process (KernelWorker.h) under a
// time budget its algorithm is handed as a progress range, and the worker is
// killed at a time limit a little past it; the result comes back meshed for
// display and checked, so what the view then shows and selects was already
// shown to work. Any refusal, failure, crash or time-out gives a null shape.
#include "control/kernel/KernelOperation.h"

#include <Prs3d_Drawer.hxx>

#include <cstdint>
#include <string>

namespace velum {

// The budget handed to an algorithm, and the limit on its child: an
// algorithm that checks its range stops at the budget, one that does not is
// killed at the limit.
constexpr double kKernelBudgetSeconds = 3.0;
constexpr double kKernelLimitSeconds = 5.0;
// How far the worker's address space may grow past the host's: room for any
// sound modelling call, not for a runaway one to take the machine's memory.
constexpr uint64_t kKernelMemoryHeadroom = uint64_t(4) << 30;

struct KernelStep {
    const KernelOperation* operation = nullptr;
    KernelJob job;                // no null shapes
    bool checkOperands = true;    // each of the job's shapes must pass IsSoundOperand
    Handle(Prs3d_Drawer) display; // when set, the result is meshed as this drawer would mesh it
    double budgetSeconds = kKernelBudgetSeconds;
    double limitSeconds = kKernelLimitSeconds;
};

// The step's operation run on its job as above: its shape, or a null shape.
// `why`, when given, receives the reason of a null shape.
TopoDS_Shape RunGuarded(const KernelStep& step, std::string* why = nullptr);

// The shape meshed for display (as above, without operands to check): the
// same shape with its triangulation, or a null shape.
TopoDS_Shape MeshForDisplay(
    const TopoDS_Shape& shape, const Handle(Prs3d_Drawer) & display, std::string* why = nullptr);

// True when the shape and its triangulation have only finite coordinates and
// a box that is not void: what the view's selection projects must be.
bool IsShowable(const TopoDS_Shape& shape);

// Whether guarded work runs in the worker process (the default) or in this
// one; the benchmark compares the two.
void SetKernelIsolation(bool isolated);

// The worker process's identifier; 0 when none runs now.
int KernelWorkerProcessId();

} // namespace velum
