#include "control/kernel/GuardedWork.h"

#include "control/kernel/ChildProcess.h"
#include "control/kernel/InputChecks.h"
#include "control/kernel/KernelGuard.h"
#include "control/kernel/KernelWorker.h"
#include "control/kernel/WorkBudget.h"
#include "control/kernel/WorkRequest.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Poly_Triangulation.hxx>
#include <StdPrs_ToolTriangulatedShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velum {
namespace {

bool g_isolated = true;

bool finite(const gp_XYZ& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }

bool showable(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box, Standard_True);
    if (box.IsVoid() || box.IsOpen())
        return false;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    if (!finite(gp_XYZ(x0, y0, z0)) || !finite(gp_XYZ(x1, y1, z1)) || !(x1 >= x0 && y1 >= y0 && z1 >= z0))
        return false;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        TopLoc_Location where;
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(TopoDS::Face(e.Current()), where);
        if (mesh.IsNull())
            continue;
        for (int i = 1; i <= mesh->NbNodes(); ++i)
            if (!finite(mesh->Node(i).XYZ()))
                return false;
    }
    // The selection samples every edge's curve; a curve that gives points
    // that are not finite leaves it a box it cannot project.
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        double first = 0.0, last = 0.0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
        if (curve.IsNull())
            continue;
        if (!std::isfinite(first) || !std::isfinite(last))
            return false;
        for (double t : {first, 0.5 * (first + last), last})
            if (!finite(curve->Value(t).XYZ()))
                return false;
    }
    return true;
}

// The shape meshed in this process within the budget; false when the mesher
// was stopped or left what cannot be shown.
bool meshHere(const TopoDS_Shape& shape, const Handle(Prs3d_Drawer) & display, DeadlineProgress& budget)
{
    IMeshTools_Parameters parameters;
    parameters.Deflection = StdPrs_ToolTriangulatedShape::GetDeflection(shape, display);
    parameters.Angle = display->DeviationAngle();
    parameters.Relative = Standard_False;
    // The mesher's thread pool is the host's: its threads are not in the worker.
    parameters.InParallel = Standard_False;
    parameters.AllowQualityDecrease = Standard_True;
    BRepMesh_IncrementalMesh mesher(shape, parameters, budget.Start());
    if (budget.expired() || !mesher.IsDone() || !showable(shape))
        return false;
    // Where the mesher could not reach the deflection asked (it may settle for
    // less on a face), the view's check would mesh the face again with these
    // same parameters, to the same end: the face is marked as meshed to them.
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        TopLoc_Location where;
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(TopoDS::Face(e.Current()), where);
        if (!mesh.IsNull() && mesh->Deflection() > parameters.Deflection)
            mesh->Deflection(parameters.Deflection);
    }
    return true;
}

ChildShapes work(const WorkRequest& request, const Handle(Prs3d_Drawer) & display)
{
    const KernelOperation* operation = KernelOperation::Find(request.operation);
    if (!operation)
        return ChildShapes::failure("no operation is called " + request.operation);
    if (request.checkOperands)
        for (const TopoDS_Shape& operand : request.job.shapes)
            if (!IsSoundOperand(operand))
                return ChildShapes::failure("an operand is degenerate or not valid");
    Handle(DeadlineProgress) budget = new DeadlineProgress(request.budgetSeconds);
    const TopoDS_Shape result = operation->Body()(request.job, budget->Start());
    if (budget->expired())
        return ChildShapes::failure("the work ran out of time");
    if (result.IsNull())
        return ChildShapes::failure("the kernel built nothing");
    // An empty result (a compound of nothing) is the caller's to judge; there is nothing to show.
    const bool empty = !TopExp_Explorer(result, TopAbs_VERTEX).More();
    if (!display.IsNull() && !empty && !meshHere(result, display, *budget))
        return ChildShapes::failure(
            budget->expired() ? "the display mesh ran out of time" : "the result cannot be shown soundly");
    ChildShapes r;
    r.shapes.push_back(result);
    return r;
}

// What the worker does with a request.
ChildShapes serveRequest(const std::string& bytes)
{
    WorkRequest request;
    std::string error;
    if (!DecodeRequest(bytes, request, error))
        return ChildShapes::failure(error);
    return work(request, request.mesh.Drawer());
}

KernelWorker& worker()
{
    static KernelWorker w(&serveRequest, kKernelMemoryHeadroom);
    return w;
}

ChildShapes isolated(const WorkRequest& request, double limitSeconds)
{
    std::string bytes, error;
    if (!EncodeRequest(request, bytes, error))
        return ChildShapes::failure(error);
    return worker().Run(bytes, limitSeconds);
}

TopoDS_Shape passedOn(const KernelJob& job, const Message_ProgressRange&)
{
    return job.shapes.size() == 1 ? job.shapes.front() : TopoDS_Shape();
}

const KernelOperation kDisplayMesh("the display mesh", &passedOn);

} // namespace

void SetKernelIsolation(bool isolated) { g_isolated = isolated; }

bool IsShowable(const TopoDS_Shape& shape)
{
    return !shape.IsNull() && KernelGuardValue(KernelCatch::KernelOnly, [&] { return showable(shape); });
}

int KernelWorkerProcessId() { return static_cast<int>(worker().ProcessId()); }

TopoDS_Shape RunGuarded(const KernelStep& step, std::string* why)
{
    const char* what = step.operation ? step.operation->Name() : "kernel work";
    ChildShapes r;
    if (!step.operation) {
        r = ChildShapes::failure("no operation was given");
    } else if (std::any_of(
                   step.job.shapes.begin(), step.job.shapes.end(), [](const TopoDS_Shape& s) { return s.IsNull(); })) {
        r = ChildShapes::failure("an operand is missing");
    } else {
        WorkRequest request;
        request.operation = step.operation->Name();
        request.job = step.job;
        request.checkOperands = step.checkOperands;
        request.budgetSeconds = step.budgetSeconds;
        request.mesh = MeshSettings::Of(step.display);
        r = g_isolated ? isolated(request, step.limitSeconds) : RunCaught([&] { return work(request, step.display); });
    }
    if (r.ok() && r.shapes.size() == 1)
        return r.shapes.front();
    const std::string reason = r.ok() ? "the work gave no shape" : r.error;
    if (r.timedOut || reason.find("signal") != std::string::npos || reason.find("out of time") != std::string::npos)
        std::fprintf(stderr, "Velum: %s was stopped: %s\n", what, reason.c_str());
    if (why)
        *why = reason;
    return TopoDS_Shape();
}

TopoDS_Shape MeshForDisplay(const TopoDS_Shape& shape, const Handle(Prs3d_Drawer) & display, std::string* why)
{
    if (shape.IsNull() || display.IsNull())
        return TopoDS_Shape();
    KernelStep step;
    step.operation = &kDisplayMesh;
    step.job.shapes = {shape};
    step.checkOperands = false;
    step.display = display;
    return RunGuarded(step, why);
}

} // namespace velum
