#pragma once
// The one guarded path for kernel work that can crash or loop (booleans,
// sweeps, lofts, fillets, chamfers, drafts, offsets, surface fits) and for the
// display mesh of what it makes. Its operands are checked first; the work runs
// in a child process (ChildProcess.h) under a time budget its algorithm is
// handed as a progress range, and the child is killed at a time limit a little
// past it; the result comes back meshed for display and checked, so what the
// view then shows and selects was already shown to work. Any refusal, failure,
// crash or time-out gives a null shape.
#include <Message_ProgressRange.hxx>
#include <Prs3d_Drawer.hxx>
#include <TopoDS_Shape.hxx>

#include <functional>
#include <string>
#include <vector>

namespace velum {

// The budget handed to an algorithm, and the limit on its child: an
// algorithm that checks its range stops at the budget, one that does not is
// killed at the limit.
constexpr double kKernelBudgetSeconds = 3.0;
constexpr double kKernelLimitSeconds = 5.0;

using KernelBuild = std::function<TopoDS_Shape(const Message_ProgressRange&)>;

struct KernelStep {
    const char* what = "kernel work";
    std::vector<TopoDS_Shape> operands; // each must pass IsSoundOperand
    Handle(Prs3d_Drawer) display;       // when set, the result is meshed as this drawer would mesh it
    double budgetSeconds = kKernelBudgetSeconds;
    double limitSeconds = kKernelLimitSeconds;
};

// build(range) run as above: its shape, or a null shape. `why`, when given,
// receives the reason of a null shape.
TopoDS_Shape RunGuarded(const KernelStep& step, const KernelBuild& build, std::string* why = nullptr);

// The shape meshed for display (as above, without operands to check): the
// same shape with its triangulation, or a null shape.
TopoDS_Shape MeshForDisplay(
    const TopoDS_Shape& shape, const Handle(Prs3d_Drawer) & display, std::string* why = nullptr);

// True when the shape and its triangulation have only finite coordinates and
// a box that is not void: what the view's selection projects must be.
bool IsShowable(const TopoDS_Shape& shape);

// Whether guarded work runs in a child process (the default) or in this one;
// the benchmark compares the two.
void SetKernelIsolation(bool isolated);

} // namespace velum
