// Automation methods over the control's two vertex buffers, and the entities
// made from them: 2D and 3D polylines, B-spline curves and the spiral. The
// buffer methods work without a view; the entity methods need one.
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/PointArgument.h"
#include "control/modelling/PolylineShapes.h"
#include "control/scene/ControlSite.h"

#include <cmath>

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

// Runs a buffer step against the control's site; nothing without one.
template <class F>
void withSite(const char* name, F&& body)
{
    if (ControlSite* site = g_pControlSite)
        guarded(name, [&] { body(*site); });
}

// An entity method over a buffer: 0 without a view or a site.
template <class Build>
void bindBufferEntity(MethodBinder& m, const char* name, int typeCode, Build build)
{
    bindCreationMethod(m, name, EntityLook::Line, typeCode, [build](const CallArgs& a, CSceneView& v) {
        ControlSite* site = g_pControlSite;
        return site ? build(a, *site, v) : TopoDS_Shape();
    });
}

} // namespace

void bindBufferMethods(MethodBinder& m)
{
    m.bind("AddOne2DVertex", [](const CallArgs& a, CallResult&) {
        withSite("AddOne2DVertex",
            [&](ControlSite& s) { s.Vertex2DBuffer.Add(CPOINTRECORD(a.r8(0), a.r8(1), 0.0, a.r8(2))); });
    });
    m.bind("AddOne3DVertex", [](const CallArgs& a, CallResult&) {
        withSite("AddOne3DVertex",
            [&](ControlSite& s) { s.Vertex3DBuffer.Add(CPOINTRECORD(a.r8(0), a.r8(1), a.r8(2))); });
    });
    m.bind("Clear2DPtBuf", [](const CallArgs&, CallResult&) {
        withSite("Clear2DPtBuf", [](ControlSite& s) { s.Vertex2DBuffer.RemoveAll(); });
    });
    m.bind("Clear3DPtBuf", [](const CallArgs&, CallResult&) {
        withSite("Clear3DPtBuf", [](ControlSite& s) { s.Vertex3DBuffer.RemoveAll(); });
    });
    m.bind("Get3DPtBufSize", [](const CallArgs&, CallResult& r) {
        r.setI4(0);
        withSite("Get3DPtBufSize", [&](ControlSite& s) { r.setI4(s.Vertex3DBuffer.GetSize()); });
    });
    m.bind("Get3DPtBuf", [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withSite("Get3DPtBuf", [&](ControlSite& s) {
            CPOINTRECORD p;
            const int32_t index = a.i4(0);
            if (index < 1 || !s.Vertex3DBuffer.GetAt(index - 1, p))
                return;
            a.refR8(1) = p.x;
            a.refR8(2) = p.y;
            a.refR8(3) = p.z;
            r.setBool(true);
        });
    });

    bindBufferEntity(m, "PolyLine2D", ENTITY_POLYLINE_2D, [](const CallArgs& a, ControlSite& s, CSceneView&) {
        if (!finiteBuffer(s.Vertex2DBuffer))
            return TopoDS_Shape();
        return BuildPolyline2DShape(s.Vertex2DBuffer, a.boolean(0));
    });
    bindBufferEntity(m, "PolyLine3D", ENTITY_POLYLINE_3D, [](const CallArgs& a, ControlSite& s, CSceneView&) {
        if (!finiteBuffer(s.Vertex3DBuffer))
            return TopoDS_Shape();
        return BuildPolyline3DShape(s.Vertex3DBuffer, a.boolean(0));
    });
    bindBufferEntity(m, "BSPline", ENTITY_SPLINE, [](const CallArgs& a, ControlSite& s, CSceneView&) {
        if (!finiteBuffer(s.Vertex3DBuffer))
            return TopoDS_Shape();
        // A closed spline leaves the copy of its first point in the buffer.
        return BuildBSplineShape(s.Vertex3DBuffer, a.boolean(0));
    });
    bindBufferEntity(m, "Spiral3D", ENTITY_SPIRAL, [](const CallArgs& a, ControlSite& s, CSceneView&) {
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
