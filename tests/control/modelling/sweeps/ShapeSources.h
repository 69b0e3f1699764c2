/*
 * Builds wires from points, lines, circles and ellipses directly with the kernel, so that shape
 * builders can be tested without the control. A rectangle goes through the polygon helper, while
 * each curve becomes a single edge wrapped in a wire. A finished shape can then be judged by the
 * kernel's own validity check.
 */
#pragma once
// Small kernel-made sources for the shape builder tests, beside the shared measures.
#include "tests/control/modelling/ShapeTestSupport.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

namespace shapetest {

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
inline TopoDS_Wire line(const gp_Pnt& a, const gp_Pnt& b)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(a, b).Edge()).Wire();
}
inline TopoDS_Wire circle(const gp_Pnt& centre, const gp_Dir& normal, double r)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, normal), r)).Edge()).Wire();
}
inline TopoDS_Wire ellipse(const gp_Pnt& centre, const gp_Dir& normal, double major, double minor)
{
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(centre, normal), major, minor)).Edge())
        .Wire();
}
// The null test has to come first: the short circuit keeps a null shape away from the analyzer and
// turns it into a plain false.
inline bool sound(const TopoDS_Shape& s) { return !s.IsNull() && BRepCheck_Analyzer(s).IsValid(); }

} // namespace shapetest
