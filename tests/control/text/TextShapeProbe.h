#pragma once
// What the text tests read back from a shape: its faces with their areas and
// hole counts, in a stable order, and its exact bounding box.
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <vector>

namespace texttest {

struct FaceInfo {
    double area;
    int holes;
};

inline double areaOf(const TopoDS_Shape& s)
{
    GProp_GProps g;
    BRepGProp::SurfaceProperties(s, g);
    return g.Mass();
}

inline double volumeOf(const TopoDS_Shape& s)
{
    GProp_GProps g;
    BRepGProp::VolumeProperties(s, g);
    return g.Mass();
}

// Largest first; equal areas by hole count.
inline std::vector<FaceInfo> facesOf(const TopoDS_Shape& s)
{
    std::vector<FaceInfo> out;
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        int wires = 0;
        for (TopExp_Explorer w(f.Current(), TopAbs_WIRE); w.More(); w.Next())
            ++wires;
        out.push_back({areaOf(f.Current()), wires - 1});
    }
    std::sort(out.begin(), out.end(),
        [](const FaceInfo& a, const FaceInfo& b) { return a.area != b.area ? a.area > b.area : a.holes < b.holes; });
    return out;
}

inline int count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind)
{
    int n = 0;
    for (TopExp_Explorer e(s, kind); e.More(); e.Next())
        ++n;
    return n;
}

struct Box {
    double x0, y0, z0, x1, y1, z1;
};

inline Box boxOf(const TopoDS_Shape& s)
{
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, Standard_False, Standard_False);
    Box r{};
    b.Get(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1);
    return r;
}

inline bool valid(const TopoDS_Shape& s) { return BRepCheck_Analyzer(s).IsValid(); }

} // namespace texttest
