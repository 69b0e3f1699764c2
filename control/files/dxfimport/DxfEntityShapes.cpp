#include "control/files/dxfimport/DxfEntityShapes.h"

#include "control/files/dxfimport/DxfOcs.h"
#include "control/files/dxfimport/DxfWireChain.h"
#include "control/geometry/PlanarGeometry.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GC_MakeEllipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Real.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// Each caller lists the numbers its geometry depends on, so NaN and infinity are stopped before
// they reach the kernel.
bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The kernel makes an edge of any two distinct points, but one shorter than
// its confusion tolerance has no length to measure or bound: no edge.
bool tooShort(const gp_Pnt& a, const gp_Pnt& b) { return a.Distance(b) < Precision::Confusion(); }

TopoDS_Wire wireOf(const TopoDS_Edge& edge)
{
    // Asking an unfinished maker for its result throws, so IsDone is tested first and failure
    // becomes a null wire.
    BRepBuilderAPI_MakeWire wire(edge);
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

TopoDS_Wire wireOfCurve(const Handle(Geom_Curve) & curve)
{
    BRepBuilderAPI_MakeEdge edge(curve);
    return edge.IsDone() ? wireOf(edge.Edge()) : TopoDS_Wire();
}

// The circle about an object-system centre, in the entity's plane, its
// parameter 0 on the object system's X axis.
gp_Circ circleInOcs(double cx, double cy, double cz, double radius, double nx, double ny, double nz)
{
    gp_Ax2 frame = DxfOcsFrame(nx, ny, nz);
    frame.SetLocation(DxfOcsPoint(cx, cy, cz, nx, ny, nz));
    return gp_Circ(frame, radius);
}

} // namespace

double DxfDegreesToRadians(double degrees) { return (degrees * M_PI) * 0.005555555555555556; }

TopoDS_Wire DxfLineWire(const CDXFLINE& l)
{
    if (!finite({l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}))
        return {};
    const gp_Pnt a(l.x1, l.y1, l.z1), b(l.x2, l.y2, l.z2);
    if (tooShort(a, b))
        return {};
    BRepBuilderAPI_MakeEdge edge(a, b);
    return edge.IsDone() ? wireOf(edge.Edge()) : TopoDS_Wire();
}

TopoDS_Wire DxfCircleWire(const CDXFCIRCLE& c)
{
    if (!finite({c.cx, c.cy, c.cz, c.radius, c.nx, c.ny, c.nz}))
        return {};
    BRepBuilderAPI_MakeEdge edge(circleInOcs(c.cx, c.cy, c.cz, c.radius, c.nx, c.ny, c.nz));
    return edge.IsDone() ? wireOf(edge.Edge()) : TopoDS_Wire();
}

TopoDS_Wire DxfArcWire(const CDXFARC& a)
{
    if (!finite({a.cx, a.cy, a.cz, a.radius, a.startAngle, a.endAngle, a.nx, a.ny, a.nz}))
        return {};
    const gp_Circ circle = circleInOcs(a.cx, a.cy, a.cz, a.radius, a.nx, a.ny, a.nz);
    // The final true makes the arc run from start to end in the circle's own sense,
    // counterclockwise about the normal. Angles of 350 and 10 degrees thus give the 20-degree arc
    // across 0, not the 340-degree rest.
    GC_MakeArcOfCircle arc(circle, DxfDegreesToRadians(a.startAngle), DxfDegreesToRadians(a.endAngle), true);
    return arc.IsDone() ? wireOfCurve(arc.Value()) : TopoDS_Wire();
}

// The tolerance absorbs rounding in the file: parameters 0 and 6.283185307 differ from a full turn
// by about 2e-10 and count as whole. DxfImport.cpp uses the same test to choose the entity type,
// so type and wire agree.
bool DxfEllipseIsWhole(const CDXFELLIPSE& e)
{
    const double span = e.endParam - e.startParam;
    return std::abs(span) < 1e-9 || std::abs(std::abs(span) - 2 * M_PI) < 1e-9;
}

TopoDS_Wire DxfEllipseWire(const CDXFELLIPSE& e)
{
    if (!finite({e.cx, e.cy, e.cz, e.mx, e.my, e.mz, e.ratio, e.startParam, e.endParam, e.nx, e.ny, e.nz}))
        return {};
    const double major = std::sqrt(e.mx * e.mx + e.my * e.my + e.mz * e.mz);
    // A zero axis has no direction, and gp_Dir would throw on it below.
    if (major <= 0.0)
        return {};
    // The major axis lies in the entity's plane: the frame's X is the axis given.
    gp_Ax2 frame = DxfOcsFrame(e.nx, e.ny, e.nz);
    frame.SetLocation(gp_Pnt(e.cx, e.cy, e.cz));
    // The normal stays fixed here; the kernel projects the given axis into the plane if it is not
    // quite perpendicular. Parameter 0 then falls on the major axis end, which startParam and
    // endParam are measured from.
    frame.SetXDirection(gp_Dir(e.mx, e.my, e.mz));
    GC_MakeEllipse make(frame, major, major * e.ratio);
    if (!make.IsDone())
        return {};
    const gp_Elips ellipse = make.Value()->Elips();
    if (DxfEllipseIsWhole(e)) {
        BRepBuilderAPI_MakeEdge edge(ellipse);
        return edge.IsDone() ? wireOf(edge.Edge()) : TopoDS_Wire();
    }
    GC_MakeArcOfEllipse arc(ellipse, e.startParam, e.endParam, true);
    return arc.IsDone() ? wireOfCurve(arc.Value()) : TopoDS_Wire();
}

std::vector<TopoDS_Edge> DxfPolylineEdges(const DxfImportPolyline& p)
{
    std::vector<TopoDS_Edge> edges;
    const double z = p.elevation;
    auto straight = [&](const CDXFVERTEX& a, const CDXFVERTEX& b) {
        BRepBuilderAPI_MakeEdge edge(gp_Pnt(a.x, a.y, z), gp_Pnt(b.x, b.y, z));
        if (edge.IsDone())
            edges.push_back(edge.Edge());
    };
    auto segment = [&](const CDXFVERTEX& a, const CDXFVERTEX& b) {
        if (tooShort(gp_Pnt(a.x, a.y, z), gp_Pnt(b.x, b.y, z)))
            return;
        double cx = 0, cy = 0, start = 0, end = 0;
        if (std::abs(a.bulge) < 1e-7 || !ArcFromBulge(a.x, a.y, b.x, b.y, a.bulge, cx, cy, start, end)) {
            straight(a, b);
            return;
        }
        // Through the two vertices themselves and the bulge's mid-arc point:
        // files round their bulges, and an arc from the centre and angles would
        // end a little off its vertex and break the wire.
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double dx = (b.x - a.x) / chord, dy = (b.y - a.y) / chord;
        const double sagitta = a.bulge * chord / 2.0;
        const gp_Pnt mid((a.x + b.x) / 2.0 + dy * sagitta, (a.y + b.y) / 2.0 - dx * sagitta, z);
        GC_MakeArcOfCircle arc(gp_Pnt(a.x, a.y, z), mid, gp_Pnt(b.x, b.y, z));
        if (!arc.IsDone())
            return;
        BRepBuilderAPI_MakeEdge edge(arc.Value());
        if (edge.IsDone())
            edges.push_back(edge.Edge());
    };
    const size_t n = p.vertices.size();
    edges.reserve(n);
    for (size_t i = 0; i + 1 < n; ++i)
        segment(p.vertices[i], p.vertices[i + 1]);
    if (p.closed && n > 1)
        segment(p.vertices[n - 1], p.vertices[0]);
    return edges;
}

namespace {

// The wire the kernel's builder makes of the edges: through the chain when
// every edge continues it, else (edges meeting the wire elsewhere) through
// the builder itself, from fresh edges since the chain moved shared vertices.
TopoDS_Wire polylineWire(const DxfImportPolyline& p)
{
    {
        DxfWireChain chain;
        bool chained = true;
        for (const TopoDS_Edge& e : DxfPolylineEdges(p))
            if (!(chained = chain.add(e)))
                break;
        if (chained)
            return chain.isEmpty() ? TopoDS_Wire() : chain.wire();
    }
    BRepBuilderAPI_MakeWire wire;
    for (const TopoDS_Edge& e : DxfPolylineEdges(p))
        wire.Add(e);
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

} // namespace

TopoDS_Wire DxfPolylineWire(const DxfImportPolyline& p)
{
    const size_t n = p.vertices.size();
    if (n == 0 || !finite({p.elevation, p.nx, p.ny, p.nz}))
        return {};
    for (const CDXFVERTEX& v : p.vertices)
        if (!finite({v.x, v.y, v.bulge}))
            return {};
    const TopoDS_Wire wire = polylineWire(p);
    if (wire.IsNull())
        return {};
    // Built in the object system's plane; the world gets it through the normal.
    BRepBuilderAPI_Transform toWorld(wire, DxfOcsToWcs(p.nx, p.ny, p.nz), true);
    return TopoDS::Wire(toWorld.Shape());
}
