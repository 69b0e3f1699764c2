#pragma once
// Measures of kernel shapes for the modelling tests: lengths, areas, volumes,
// tight bounding boxes, edge counts and the end points of a single-edge wire.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <array>

namespace shapetest {

inline double length(const TopoDS_Shape& s)
{
    GProp_GProps p;
    BRepGProp::LinearProperties(s, p);
    return p.Mass();
}
inline double area(const TopoDS_Shape& s)
{
    GProp_GProps p;
    BRepGProp::SurfaceProperties(s, p);
    return p.Mass();
}
inline double volume(const TopoDS_Shape& s)
{
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p, false);
    return p.Mass();
}

// xmin, ymin, zmin, xmax, ymax, zmax of the shape's geometry, without gaps.
inline std::array<double, 6> box(const TopoDS_Shape& s)
{
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    std::array<double, 6> out{};
    b.Get(out[0], out[1], out[2], out[3], out[4], out[5]);
    return out;
}

inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind)
{
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(s, kind, map);
    return map.Extent();
}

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
