// The guarded path: operands are checked before the work runs, the budget
// reaches the kernel's algorithm through its progress range, a crash in the
// work is a null shape here, and a result comes back meshed as the view would
// mesh it.
#include "control/kernel/GuardedWork.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Geom_Circle.hxx>
#include <StdPrs_ToolTriangulatedShape.hxx>
#include <gp_Ax2.hxx>

#include <gtest/gtest.h>

#include <csignal>

using namespace velum;

namespace {

TopoDS_Shape fuse(const TopoDS_Shape& a, const TopoDS_Shape& b, const Message_ProgressRange& range)
{
    BRepAlgoAPI_Fuse f(a, b, range);
    return f.IsDone() && !f.HasErrors() ? f.Shape() : TopoDS_Shape();
}

TEST(GuardedWork, TheResultComesBackMeshedForTheDisplay)
{
    const TopoDS_Shape a = BRepPrimAPI_MakeSphere(5.0).Shape();
    const TopoDS_Shape b = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 2), 6.0, 6.0, 6.0).Shape();
    KernelStep step;
    step.operands = {a, b};
    step.display = new Prs3d_Drawer();
    std::string why;
    const TopoDS_Shape made = RunGuarded(
        step, [&](const Message_ProgressRange& range) { return fuse(a, b, range); }, &why);
    ASSERT_FALSE(made.IsNull()) << why;
    EXPECT_TRUE(StdPrs_ToolTriangulatedShape::IsTessellated(made, step.display));
    EXPECT_TRUE(IsShowable(made));
}

TEST(GuardedWork, AnAlgorithmStopsAtItsBudget)
{
    const TopoDS_Shape a = BRepPrimAPI_MakeSphere(5.0).Shape();
    const TopoDS_Shape b = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 2), 6.0, 6.0, 6.0).Shape();
    KernelStep step;
    step.budgetSeconds = 0.0;
    bool stopped = false;
    std::string why;
    SetKernelIsolation(false);
    const TopoDS_Shape made = RunGuarded(
        step,
        [&](const Message_ProgressRange& range) {
            const TopoDS_Shape s = fuse(a, b, range);
            stopped = s.IsNull();
            return s;
        },
        &why);
    SetKernelIsolation(true);
    EXPECT_TRUE(made.IsNull());
    EXPECT_TRUE(stopped) << "the fuse itself gave up at the user break";
}

TEST(GuardedWork, ADegenerateOperandIsRefusedBeforeTheWorkAndACrashIsANullShape)
{
    Handle(Geom_Circle) c = new Geom_Circle(gp_Ax2(), 1.0);
    c->SetRadius(0.0);
    KernelStep step;
    step.operands = {BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c).Edge()).Wire()};
    std::string why;
    const auto crash = [](const Message_ProgressRange&) -> TopoDS_Shape {
        std::raise(SIGSEGV);
        return TopoDS_Shape();
    };
    EXPECT_TRUE(RunGuarded(step, crash, &why).IsNull());
    EXPECT_NE(why.find("operand"), std::string::npos) << why;

    step.operands.clear();
    EXPECT_TRUE(RunGuarded(step, crash, &why).IsNull());
    EXPECT_NE(why.find("signal"), std::string::npos) << why;
}

} // namespace
