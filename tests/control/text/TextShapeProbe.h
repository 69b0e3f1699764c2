#pragma once
// What the text tests read back from a shape: its faces with their areas and
// hole counts, in a stable order; the measures themselves are the shared ones.
#include "tests/support/ShapeMeasures.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>

#include <algorithm>
#include <vector>

namespace texttest {

struct FaceInfo {
    double area;
    int holes;
};

// Largest first; equal areas by hole count.
inline std::vector<FaceInfo> facesOf(const TopoDS_Shape& s)
{
    std::vector<FaceInfo> out;
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        int wires = 0;
        for (TopExp_Explorer w(f.Current(), TopAbs_WIRE); w.More(); w.Next())
            ++wires;
        out.push_back({testsupport::area(f.Current()), wires - 1});
    }
    std::sort(out.begin(), out.end(),
        [](const FaceInfo& a, const FaceInfo& b) { return a.area != b.area ? a.area > b.area : a.holes < b.holes; });
    return out;
}

} // namespace texttest
