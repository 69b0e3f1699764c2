/*
 * Turns point buffers into wires, and computes the points of a spiral. The 2D path makes one edge
 * per segment and joins them, the 3D path hands the points to the polygon maker, and the B-spline
 * path fits one curve through them. A spiral takes two calls: SpiralPoints fills a buffer, which
 * BuildSpiralShape then draws as an open 3D polyline. Kernel work runs inside a guard, and a
 * refusal comes back as a null shape.
 */
#include "control/modelling/PolylineShapes.h"

#include "control/modelling/ModelBounds.h"
#include "control/modelling/WorkBounds.h"

#include "control/geometry/PlanarGeometry.h"
#include "control/kernel/KernelGuard.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <cmath>

namespace velum {
namespace {

// The edge of one 2D segment; false when the kernel makes none.
bool segmentEdge(const CPOINTRECORD& a, const CPOINTRECORD& b, TopoDS_Edge& out)
{
    // Only the bulge of a counts; the one on b shapes the segment that starts at b. With bulges 0,
    // 1, 0 on an open polyline, the first segment is straight and the second an arc.
    if (std::fabs(a.bulge) < 1e-7) {
        BRepBuilderAPI_MakeEdge edge(gp_Pnt(a.x, a.y, 0.0), gp_Pnt(b.x, b.y, 0.0));
        if (!edge.IsDone())
            return false;
        out = edge.Edge();
        return true;
    }
    double cx = 0.0, cy = 0.0, start = 0.0, end = 0.0;
    if (ArcFromBulge(a.x, a.y, b.x, b.y, a.bulge, cx, cy, start, end) == 0) {
        // A bulge on a zero-length chord: no arc, and a straight edge of no length.
        return false;
    }
    // The radius is measured from the centre to the start vertex. A centre that is not finite
    // makes it not finite too, so the test below covers cx and cy as well.
    const double radius = std::hypot(a.x - cx, a.y - cy);
    if (!std::isfinite(radius) || !std::isfinite(start) || !std::isfinite(end))
        return false;
    // The circle's X direction is the world X axis and its normal the world Z axis, so start and
    // end count from +X.
    const gp_Circ circle(gp_Ax2(gp_Pnt(cx, cy, 0.0), gp::DZ(), gp::DX()), radius);
    GC_MakeArcOfCircle arc(circle, start, end, true);
    if (!arc.IsDone() || arc.Value().IsNull())
        return false;
    BRepBuilderAPI_MakeEdge edge(arc.Value());
    if (!edge.IsDone())
        return false;
    out = edge.Edge();
    return true;
}

} // namespace

TopoDS_Shape BuildPolyline2DShape(const CPOINTARRAY& vertices, bool close)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        const int n = vertices.GetSize();
        if (n == 0)
            return {};
        BRepBuilderAPI_MakeWire wire;
        auto addSegment = [&](int i, int j) {
            TopoDS_Edge edge;
            // A segment of no length can be skipped without breaking the chain: its two ends
            // coincide, so the next edge still starts where the previous one ended.
            if (segmentEdge(vertices[i], vertices[j], edge))
                wire.Add(edge);
        };
        for (int i = 0; i + 1 < n; ++i)
            addSegment(i, i + 1);
        // The closing segment takes the bulge of the last vertex, which an open polyline does not
        // use.
        if (close)
            addSegment(n - 1, 0);
        // A wire that received no edge, as from a single vertex, is not done and gives the null
        // shape.
        return wire.IsDone() ? TopoDS_Shape(wire.Wire()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildPolyline3DShape(const CPOINTARRAY& points, bool close)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        if (points.IsEmpty())
            return {};
        BRepBuilderAPI_MakePolygon polygon;
        for (int i = 0; i < points.GetSize(); ++i)
            polygon.Add(gp_Pnt(points[i].x, points[i].y, points[i].z));
        if (close)
            polygon.Close();
        return polygon.IsDone() ? TopoDS_Shape(polygon.Wire()) : TopoDS_Shape();
    });
}

TopoDS_Shape BuildBSplineShape(CPOINTARRAY& points, bool close)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // The count and bounds tests come before the closing copy is added, so input refused by
        // them leaves the caller's array unchanged.
        if (points.GetSize() < 3 || points.GetSize() > kMaxFitPoints)
            return {};
        // The fit iterates for minutes over points far past the drawing's bounds.
        for (int i = 0; i < points.GetSize(); ++i)
            if (!WithinModelBounds(points[i].x, points[i].y, points[i].z))
                return {};
        // Both ends are held by value because Add below may move the array's storage, which would
        // leave a reference dangling.
        const CPOINTRECORD first = points[0];
        const CPOINTRECORD last = points[points.GetSize() - 1];
        // Closing twice adds one copy only. The points (0,0,0), (10,0,0), (10,10,0) end about
        // 14.14 from the start and gain a fourth; on a second call the distance is 0 and nothing
        // is added.
        if (close && gp_Pnt(first.x, first.y, first.z).Distance(gp_Pnt(last.x, last.y, last.z)) > 1e-6) {
            if (points.Add(CPOINTRECORD(first.x, first.y, first.z)) < 0)
                return {};
        }
        const int n = points.GetSize();
        TColgp_Array1OfPnt through(1, n);
        // The kernel array was declared from 1 to n, while the buffer counts from 0.
        for (int i = 0; i < n; ++i)
            through.SetValue(i + 1, gp_Pnt(points[i].x, points[i].y, points[i].z));
        GeomAPI_PointsToBSpline fit(through, 3, 8, GeomAbs_C2, 0.001);
        if (!fit.IsDone() || fit.Curve().IsNull())
            return {};
        BRepBuilderAPI_MakeEdge edge(fit.Curve());
        if (!edge.IsDone())
            return {};
        BRepBuilderAPI_MakeWire wire(edge.Edge());
        return wire.IsDone() ? TopoDS_Shape(wire.Wire()) : TopoDS_Shape();
    });
}

bool SpiralPoints(
    double cx, double cy, double cz, int loops, double startRadius, double hg, double vg, int div, CPOINTARRAY& points)
{
    // The product is taken in 64 bits, so large counts cannot overflow before the comparison: 500
    // loops of 400 pass at exactly 200000, 501 do not. Past this line loops * div fits an int.
    if (loops < 1 || div < 1 || static_cast<long long>(loops) * div > kMaxSpiralPoints)
        return false;
    const double step = 2.0 * M_PI / div;
    const double hstep = hg / div;
    const double vstep = vg / div;
    CPOINTARRAY made;
    if (!made.SetSize(loops * div))
        return false;
    double r = startRadius, z = cz;
    int k = 0;
    for (int loop = 0; loop < loops; ++loop) {
        // The angle and the height step restart here, r and z do not. With div 4 and vg 4, vstep
        // is 1 and a loop from height 0 gives 0, 1, 3, 6; the next loop's first point is again at
        // 6.
        double a = 0.0, dz = 0.0;
        for (int i = 0; i < div; ++i) {
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            z += dz;
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                return false;
            made[k++] = CPOINTRECORD(x, y, z);
            a += step;
            // The radius grows by hg over one loop: hg 4 with div 4 adds 1 after each point.
            r += hstep;
            dz += vstep;
        }
    }
    // The caller's array is replaced only here, once every point has proved finite.
    points = std::move(made);
    return true;
}

TopoDS_Shape BuildSpiralShape(const CPOINTARRAY& points) { return BuildPolyline3DShape(points, false); }

} // namespace velum
