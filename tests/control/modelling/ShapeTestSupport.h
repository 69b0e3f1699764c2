#pragma once
// The shared shape measures for the modelling tests, and the end points of a
// single-edge wire.
#include "tests/support/ShapeMeasures.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

namespace shapetest {

using testsupport::area;
using testsupport::box;
using testsupport::count;
using testsupport::length;
using testsupport::volume;

// The first edge of the shape, as a curve.
inline BRepAdaptor_Curve firstCurve(const TopoDS_Shape& s)
{
    TopExp_Explorer e(s, TopAbs_EDGE);
    return BRepAdaptor_Curve(TopoDS::Edge(e.Current()));
}
inline gp_Pnt startOf(const TopoDS_Shape& s)
{
    BRepAdaptor_Curve c = firstCurve(s);
    return c.Value(c.FirstParameter());
}
inline gp_Pnt endOf(const TopoDS_Shape& s)
{
    BRepAdaptor_Curve c = firstCurve(s);
    return c.Value(c.LastParameter());
}
inline gp_Pnt middleOf(const TopoDS_Edge& e)
{
    BRepAdaptor_Curve c(e);
    return c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
}

} // namespace shapetest
