/*
 * Measures a point grid by the gaps between neighbouring points, and a face by its area and the
 * length of its edges, answering false at the first measurement that is too small.
 */
#include "control/modelling/SurfaceGridChecks.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>

namespace velum {

bool GridPointsApart(const TColgp_Array2OfPnt& grid)
{
    const double apart = Precision::Confusion();
    // Each cell looks only at its right and lower neighbour, which covers every adjacent pair
    // once; diagonal cells and the two ends of a row are not compared.
    for (int r = grid.LowerRow(); r <= grid.UpperRow(); ++r)
        for (int c = grid.LowerCol(); c <= grid.UpperCol(); ++c) {
            const gp_Pnt& p = grid(r, c);
            if (c < grid.UpperCol() && p.Distance(grid(r, c + 1)) <= apart)
                return false;
            if (r < grid.UpperRow() && p.Distance(grid(r + 1, c)) <= apart)
                return false;
        }
    return true;
}

bool FaceMeshable(const TopoDS_Face& face)
{
    Bnd_Box box;
    BRepBndLib::Add(face, box);
    if (box.IsVoid())
        return false;
    // The area limit grows with the square of the box diagonal, so it does not depend on the
    // model's scale: a diagonal of 100 asks for an area above 1e-5.
    const double size = std::sqrt(box.SquareExtent());
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    // A surface on one line or at one point has no area next to its size.
    if (!(props.Mass() > 1e-9 * size * size))
        return false;
    for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        if (BRep_Tool::Degenerated(edge))
            continue;
        BRepAdaptor_Curve curve(edge);
        // The negated comparison also refuses a length that is NaN.
        if (!(GCPnts_AbscissaPoint::Length(curve, curve.FirstParameter(), curve.LastParameter(), 1e-6) >
                Precision::Confusion()))
            return false;
    }
    return true;
}

} // namespace velum
