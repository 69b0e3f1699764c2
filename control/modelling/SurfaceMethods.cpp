// Automation methods of the B-spline surface: the grid's size, one point per
// cell, and the face fitted through a full grid. The grid methods work
// without a view.
#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/GuardedBuild.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/SolidShapes.h"
#include "control/scene/ControlSite.h"

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

bool cellTaken(const CPOINTARRAY& points, int row, int col)
{
    for (int i = 0; i < points.GetSize(); ++i)
        if (points[i].row == row && points[i].column == col)
            return true;
    return false;
}

// The job: the grid's rows and columns, then each point's x, y, z, row and column.
TopoDS_Shape fitSurface(const KernelJob& job, const Message_ProgressRange&)
{
    const std::vector<double>& n = job.numbers;
    if (!job.shapes.empty() || n.size() < 2 || (n.size() - 2) % 5 != 0)
        return {};
    CPOINTARRAY points;
    for (size_t i = 2; i < n.size(); i += 5)
        points.Add(CPOINTRECORD(
            n[i], n[i + 1], n[i + 2], 0.0, static_cast<int32_t>(n[i + 3]), static_cast<int32_t>(n[i + 4])));
    return BuildBSplineSurfaceShape(points, static_cast<int>(n[0]), static_cast<int>(n[1]));
}

const KernelOperation kSurfaceFit("BSPlineSurface", &fitSurface);

} // namespace

void bindSurfaceMethods(MethodBinder& m, ControlSite& s)
{
    // The size alone: no storage is taken until points arrive.
    m.bind("SetSurfaceGrid", [&s](const CallArgs& a, CallResult&) {
        s.SurfaceGridRows = a.i2(0);
        s.SurfaceGridCols = a.i2(1);
        s.SurfaceGridPoints.RemoveAll();
    });
    m.bind("SetSurfacePoint", [&s](const CallArgs& a, CallResult&) {
        const auto p = ReadPoint(a.variant(2));
        const int row = a.i2(0), col = a.i2(1);
        if (!p || row < 1 || row > s.SurfaceGridRows || col < 1 || col > s.SurfaceGridCols)
            return;
        // The first point placed in a cell wins; a point the array cannot hold is not stored.
        if (!cellTaken(s.SurfaceGridPoints, row, col))
            s.SurfaceGridPoints.Add(CPOINTRECORD(p->X(), p->Y(), p->Z(), 0.0, row, col));
    });
    m.bind("BSPlineSurface", [&s](const CallArgs&, CallResult& r) {
        r.setI4(0);
        withView("BSPlineSurface", [&](CSceneView& v) {
            CPOINTARRAY& points = s.SurfaceGridPoints;
            if (points.GetSize() != static_cast<long long>(s.SurfaceGridRows) * s.SurfaceGridCols)
                return;
            int32_t id = 0;
            guarded("BSPlineSurface", [&] {
                KernelJob job;
                job.numbers = {static_cast<double>(s.SurfaceGridRows), static_cast<double>(s.SurfaceGridCols)};
                for (int i = 0; i < points.GetSize(); ++i) {
                    const CPOINTRECORD& p = points[i];
                    job.numbers.insert(
                        job.numbers.end(), {p.x, p.y, p.z, static_cast<double>(p.row), static_cast<double>(p.column)});
                }
                const TopoDS_Shape face = GuardedBuild(v, kSurfaceFit, std::move(job));
                id = CreateEntity(v, face, EntityLook::Solid, ENTITY_BSPLINE_SURFACE);
            });
            // Made or refused, the next surface starts from new points; the grid size stays.
            points.RemoveAll();
            r.setI4(id);
        });
    });
}

} // namespace velum
