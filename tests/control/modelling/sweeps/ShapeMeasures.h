/*
 * Measures shapes and builds small wires with the kernel, so that tests can compare builder
 * results with closed formulas. The measures take any shape and keep no state; the builders return
 * wires at exact coordinates.
 */
#pragma once
// Measures and small kernel-made sources for the shape builder tests.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <array>

namespace shapetest {

// The mass equals the volume because the default density is 1. It is meaningful only for closed
// shapes, and its sign follows the face orientation.
inline double volume(const TopoDS_Shape& s)
{
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}
inline double area(const TopoDS_Shape& s)
{
    GProp_GProps p;
    BRepGProp::SurfaceProperties(s, p);
    return p.Mass();
}
// Counts visits, not distinct parts: an edge shared by two faces is met twice, so a box gives 24
// edges but 6 faces.
inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind)
{
    int n = 0;
    for (TopExp_Explorer e(s, kind); e.More(); e.Next())
        ++n;
    return n;
}
inline Bnd_Box box(const TopoDS_Shape& s)
{
    Bnd_Box b;
    BRepBndLib::Add(s, b);
    // Drops the tolerance margin the kernel adds, so the bounds can be compared with exact
    // numbers.
    b.SetGap(0.0);
    return b;
}

// Closing adds the edge back to the first point, so callers must not repeat it: four points make
// four edges.
inline TopoDS_Wire polygon(std::initializer_list<gp_Pnt> points, bool close)
{
    BRepBuilderAPI_MakePolygon p;
    for (const gp_Pnt& q : points)
        p.Add(q);
    if (close)
        p.Close();
    return p.Wire();
}
// The closed rectangle from (x0, y0) to (x1, y1) at z = 0.
inline TopoDS_Wire rectangle(double x0, double y0, double x1, double y1)
{
    return polygon({gp_Pnt(x0, y0, 0), gp_Pnt(x1, y0, 0), gp_Pnt(x1, y1, 0), gp_Pnt(x0, y1, 0)}, true);
}
// The points must differ; no edge can be built between coincident ones, and Edge() then throws.
inline TopoDS_Wire line(const gp_Pnt& a, const gp_Pnt& b)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(a, b).Edge()).Wire();
}
inline TopoDS_Wire circle(const gp_Pnt& centre, const gp_Dir& normal, double r)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, normal), r)).Edge()).Wire();
}
// The major radius must not be smaller than the minor one, or gp_Elips throws.
inline TopoDS_Wire ellipse(const gp_Pnt& centre, const gp_Dir& normal, double major, double minor)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(centre, normal), major, minor)).Edge())
        .Wire();
}
inline bool sound(const TopoDS_Shape& s) { return !s.IsNull() && BRepCheck_Analyzer(s).IsValid(); }

} // namespace shapetest
