#pragma once
// Measures of kernel shapes for tests: length, area and volume by the kernel's
// integrals, the tight bounding box of the geometry, and counts of sub-shapes.
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <cstddef>

namespace testsupport {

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
    BRepGProp::VolumeProperties(s, p);
    return p.Mass();
}

// From the geometry, not from a display triangulation, without the tolerance gap.
inline Bnd_Box bounds(const TopoDS_Shape& s)
{
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    return b;
}

// The corners of bounds(); all zero for a shape with no geometry. b[0] to
// b[5] are x0, y0, z0, x1, y1, z1.
struct Box {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    double operator[](std::size_t i) const
    {
        const double v[] = {x0, y0, z0, x1, y1, z1};
        return v[i];
    }
};
inline Box box(const TopoDS_Shape& s)
{
    const Bnd_Box b = bounds(s);
    Box r;
    if (!b.IsVoid())
        b.Get(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1);
    return r;
}

// Distinct sub-shapes of a kind: an edge two faces share counts once.
inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind)
{
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(s, kind, map);
    return map.Extent();
}
// Sub-shapes of a kind as the explorer meets them: a shared one once for each owner.
inline int visits(const TopoDS_Shape& s, TopAbs_ShapeEnum kind)
{
    int n = 0;
    for (TopExp_Explorer e(s, kind); e.More(); e.Next())
        ++n;
    return n;
}

inline bool valid(const TopoDS_Shape& s) { return BRepCheck_Analyzer(s).IsValid(); }

} // namespace testsupport
