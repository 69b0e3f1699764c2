// The guarded path: operands are checked before the work runs, the budget
// reaches the kernel's algorithm through its progress range, the work runs in
// one worker process that serves call after call and is replaced when it
// crashes, loops or runs out of memory, and a result comes back meshed as the
// view would mesh it.
#include "control/kernel/GuardedWork.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <StdPrs_ToolTriangulatedShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <new>
#include <unistd.h>

using namespace velum;

namespace {

TopoDS_Shape fuse(const KernelJob& job, const Message_ProgressRange& range)
{
    BRepAlgoAPI_Fuse f(job.shapes.at(0), job.shapes.at(1), range);
    return f.IsDone() && !f.HasErrors() ? f.Shape() : TopoDS_Shape();
}

// A vertex at (the worker's process identifier, whether the job's first two shapes are one shape, 0).
TopoDS_Shape whoAmI(const KernelJob& job, const Message_ProgressRange&)
{
    const bool same = job.shapes.size() >= 2 && job.shapes[0].IsSame(job.shapes[1]);
    return BRepBuilderAPI_MakeVertex(gp_Pnt(getpid(), same ? 1.0 : 0.0, 0.0)).Shape();
}

TopoDS_Shape crash(const KernelJob&, const Message_ProgressRange&)
{
    std::raise(SIGSEGV);
    return TopoDS_Shape();
}

TopoDS_Shape loop(const KernelJob&, const Message_ProgressRange&)
{
    for (volatile bool forever = true; forever;) { }
    return TopoDS_Shape();
}

TopoDS_Shape exhaust(const KernelJob&, const Message_ProgressRange&) { throw std::bad_alloc(); }

// Asks for more than the worker's headroom at once (barely touched, so
// without the worker's own limit the system grants it).
TopoDS_Shape hoard(const KernelJob&, const Message_ProgressRange&)
{
    const std::unique_ptr<char[]> block(new char[kKernelMemoryHeadroom + (uint64_t(1) << 30)]);
    // Kept observable, so the allocation cannot be left out.
    volatile char* const first = block.get();
    *first = 1;
    return BRepBuilderAPI_MakeVertex(gp_Pnt(*first, 0, 0)).Shape();
}

const KernelOperation kFuse("test fuse", &fuse);
const KernelOperation kWhoAmI("test process", &whoAmI);
const KernelOperation kCrash("test crash", &crash);
const KernelOperation kLoop("test loop", &loop);
const KernelOperation kExhaust("test exhaustion", &exhaust);
const KernelOperation kHoard("test hoard", &hoard);

KernelStep stepOf(const KernelOperation& op, std::vector<TopoDS_Shape> shapes = {})
{
    KernelStep step;
    step.operation = &op;
    step.job.shapes = std::move(shapes);
    return step;
}

// The process the worker runs in, as the worker reports it; 0 when the call failed.
int workerPid(std::vector<TopoDS_Shape> shapes = {}, bool* same = nullptr)
{
    const TopoDS_Shape v = RunGuarded(stepOf(kWhoAmI, std::move(shapes)));
    if (v.IsNull() || v.ShapeType() != TopAbs_VERTEX)
        return 0;
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v));
    if (same)
        *same = p.Y() == 1.0;
    return static_cast<int>(p.X());
}

TEST(GuardedWork, TheResultComesBackMeshedForTheDisplayItWasAskedFor)
{
    const TopoDS_Shape a = BRepPrimAPI_MakeSphere(5.0).Shape();
    const TopoDS_Shape b = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 2), 6.0, 6.0, 6.0).Shape();
    Handle(Prs3d_Drawer) coarse = new Prs3d_Drawer(), fine = new Prs3d_Drawer();
    fine->SetTypeOfDeflection(Aspect_TOD_ABSOLUTE);
    fine->SetMaximalChordialDeviation(0.002);
    fine->SetDeviationAngle(0.05);
    for (const Handle(Prs3d_Drawer) & display : {coarse, fine}) {
        KernelStep step = stepOf(kFuse, {a, b});
        step.display = display;
        std::string why;
        const TopoDS_Shape made = RunGuarded(step, &why);
        ASSERT_FALSE(made.IsNull()) << why;
        EXPECT_TRUE(StdPrs_ToolTriangulatedShape::IsTessellated(made, display));
        EXPECT_TRUE(IsShowable(made));
    }
    // The fine mesh was made to the fine settings, not the default ones.
    KernelStep step = stepOf(kFuse, {a, b});
    step.display = coarse;
    EXPECT_FALSE(StdPrs_ToolTriangulatedShape::IsTessellated(RunGuarded(step), fine));
}

TEST(GuardedWork, AnAlgorithmStopsAtItsBudget)
{
    const TopoDS_Shape a = BRepPrimAPI_MakeSphere(5.0).Shape();
    const TopoDS_Shape b = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 2), 6.0, 6.0, 6.0).Shape();
    for (bool isolated : {false, true}) {
        KernelStep step = stepOf(kFuse, {a, b});
        step.budgetSeconds = 0.0;
        std::string why;
        SetKernelIsolation(isolated);
        EXPECT_TRUE(RunGuarded(step, &why).IsNull());
        SetKernelIsolation(true);
        EXPECT_NE(why.find("out of time"), std::string::npos) << why;
    }
}

TEST(GuardedWork, ADegenerateOrMissingOperandIsRefusedBeforeTheWorkAndACrashIsANullShape)
{
    Handle(Geom_Circle) c = new Geom_Circle(gp_Ax2(), 1.0);
    c->SetRadius(0.0);
    std::string why;
    EXPECT_TRUE(
        RunGuarded(stepOf(kCrash, {BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c).Edge()).Wire()}), &why).IsNull());
    EXPECT_NE(why.find("operand"), std::string::npos) << why;
    EXPECT_TRUE(RunGuarded(stepOf(kCrash, {TopoDS_Shape()}), &why).IsNull());
    EXPECT_NE(why.find("missing"), std::string::npos) << why;

    EXPECT_TRUE(RunGuarded(stepOf(kCrash), &why).IsNull());
    EXPECT_NE(why.find("signal 11"), std::string::npos) << why;
}

TEST(GuardedWork, OneWorkerServesCallAfterCallAndSharedShapesStayShared)
{
    const int first = workerPid();
    ASSERT_NE(first, 0);
    EXPECT_NE(first, getpid());
    EXPECT_EQ(KernelWorkerProcessId(), first);
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape();
    bool same = false;
    EXPECT_EQ(workerPid({box, box}, &same), first);
    EXPECT_TRUE(same) << "a shape passed twice arrives as one shape twice";
    EXPECT_EQ(workerPid({box, BRepPrimAPI_MakeBox(1.0, 1.0, 1.0).Shape()}, &same), first);
    EXPECT_FALSE(same);
}

TEST(GuardedWork, AWorkerThatCrashesLoopsRunsOutOfMemoryOrIsKilledIsReplaced)
{
    struct Case {
        const char* what;
        const KernelOperation* op;
        const char* why;
        const char* orWhy; // the sanitizers' allocator ends the process where the system's throws
    };
    for (const Case& c : {Case{"crash", &kCrash, "signal 11", nullptr}, Case{"loop", &kLoop, "time limit", nullptr},
             Case{"exhaustion", &kExhaust, "out of memory", nullptr},
             Case{"more than its memory", &kHoard, "out of memory", "the work failed"},
             Case{"killed while idle", nullptr, "", nullptr}}) {
        const int before = workerPid();
        ASSERT_NE(before, 0) << c.what;
        if (c.op) {
            KernelStep step = stepOf(*c.op);
            step.limitSeconds = 0.5;
            std::string why;
            EXPECT_TRUE(RunGuarded(step, &why).IsNull()) << c.what;
            EXPECT_TRUE(why.find(c.why) != std::string::npos || (c.orWhy && why.find(c.orWhy) != std::string::npos))
                << c.what << ": " << why;
        } else {
            kill(before, SIGKILL);
            usleep(100000);
        }
        const int after = workerPid();
        EXPECT_NE(after, 0) << c.what << ": the next call is served";
        EXPECT_NE(after, before) << c.what << ": by a new worker";
    }
}

} // namespace
