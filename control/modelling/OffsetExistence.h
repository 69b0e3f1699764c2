#pragma once
// Whether an offset copy has a curve on the asked side at all. A true offset point lies at the
// full distance from the whole source. Where the distance is more than the source leaves room for
// on that side (a circle offset inward by its radius or more, a 10 x 5 rectangle inward by 3),
// every point of the moved geometry comes nearer to some other part of the source, and what the
// corners or the kernel's offset curve give is the wrong shape: a circle turned inside out, an arc
// in the opposite quadrant, a polygon turned round. A local loop where a short piece vanishes (a
// sharp corner offset inward) leaves the rest at the full distance and is kept. A closed offset
// must also still enclose an area the way its source does, and an open one have a length:
// offsetting by exactly the room there is collapses it.
#include <Geom_Curve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Dir.hxx>

namespace velum {

// The vertex path: the source points p and the moved points q at distance d, about the normal.
bool VertexOffsetExists(const TColgp_Array1OfPnt& p, const TColgp_Array1OfPnt& q, double d, const gp_Dir& normal);

// The curve path: the source curve and its offset curve at distance d over the source's range.
bool CurveOffsetExists(const Handle(Geom_Curve) & source, const Handle(Geom_Curve) & offset, double first, double last,
    double d, const gp_Dir& normal);

} // namespace velum
