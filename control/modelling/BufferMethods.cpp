// Automation methods over the control's two vertex buffers, and the entities
// made from them: 2D and 3D polylines, B-spline curves and the spiral. The
// buffer methods work without a view; the entity methods need one.
#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/PolylineShapes.h"
#include "control/scene/ControlSite.h"

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

// True when every coordinate and bulge in the buffer is finite; the kernel
// is never handed anything else.
bool finiteBuffer(const CPOINTARRAY& points)
{
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPOINTRECORD& p = points[i];
        if (!AllFinite(p.x, p.y, p.z, p.bulge))
            return false;
    }
    return true;
}

} // namespace

void bindBufferMethods(MethodBinder& m, ControlSite& s)
{
    // A point the buffer cannot hold (no memory left) is not stored; the rest stays.
    m.bind("AddOne2DVertex",
        [&s](const CallArgs& a, CallResult&) { s.Vertex2DBuffer.Add(CPOINTRECORD(a.r8(0), a.r8(1), 0.0, a.r8(2))); });
    m.bind("AddOne3DVertex",
        [&s](const CallArgs& a, CallResult&) { s.Vertex3DBuffer.Add(CPOINTRECORD(a.r8(0), a.r8(1), a.r8(2))); });
    m.bind("Clear2DPtBuf", [&s](const CallArgs&, CallResult&) { s.Vertex2DBuffer.RemoveAll(); });
    m.bind("Clear3DPtBuf", [&s](const CallArgs&, CallResult&) { s.Vertex3DBuffer.RemoveAll(); });
    m.bind("Get3DPtBufSize", [&s](const CallArgs&, CallResult& r) { r.setI4(s.Vertex3DBuffer.GetSize()); });
    m.bind("Get3DPtBuf", [&s](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        CPOINTRECORD p;
        const int32_t index = a.i4(0);
        if (index < 1 || !s.Vertex3DBuffer.GetAt(index - 1, p))
            return;
        a.refR8(1) = p.x;
        a.refR8(2) = p.y;
        a.refR8(3) = p.z;
        r.setBool(true);
    });

    bindCreationMethod(m, "PolyLine2D", EntityLook::Line, ENTITY_POLYLINE_2D, [&s](const CallArgs& a, CSceneView&) {
        if (!finiteBuffer(s.Vertex2DBuffer))
            return TopoDS_Shape();
        return BuildPolyline2DShape(s.Vertex2DBuffer, a.boolean(0));
    });
    bindCreationMethod(m, "PolyLine3D", EntityLook::Line, ENTITY_POLYLINE_3D, [&s](const CallArgs& a, CSceneView&) {
        if (!finiteBuffer(s.Vertex3DBuffer))
            return TopoDS_Shape();
        return BuildPolyline3DShape(s.Vertex3DBuffer, a.boolean(0));
    });
    bindCreationMethod(m, "BSPline", EntityLook::Line, ENTITY_SPLINE, [&s](const CallArgs& a, CSceneView&) {
        if (!finiteBuffer(s.Vertex3DBuffer))
            return TopoDS_Shape();
        // A closed spline leaves the copy of its first point in the buffer.
        return BuildBSplineShape(s.Vertex3DBuffer, a.boolean(0));
    });
    bindCreationMethod(m, "Spiral3D", EntityLook::Line, ENTITY_SPIRAL, [&s](const CallArgs& a, CSceneView&) {
        const int loops = a.i2(1), div = a.i2(5);
        const double startRadius = a.r8(2), hg = a.r8(3), vg = a.r8(4);
        if (loops < 1 || !(hg >= 1e-8 || vg >= 1e-8) || !AllFinite(startRadius, hg, vg))
            return TopoDS_Shape();
        const auto c = ReadPoint(a.variant(0));
        CPOINTARRAY points;
        // A count the spiral refuses (div below 1, too many points) leaves the buffer as it was.
        if (!c || !SpiralPoints(c->X(), c->Y(), c->Z(), loops, startRadius, hg, vg, div, points))
            return TopoDS_Shape();
        s.Vertex3DBuffer = std::move(points);
        return BuildSpiralShape(s.Vertex3DBuffer);
    });
}

} // namespace velum
