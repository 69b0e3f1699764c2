#include "control/kernel/InputChecks.h"

#include "control/kernel/KernelGuard.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace velum {
namespace {

bool usableLength(double value) { return std::isnormal(value) && value >= Precision::Confusion(); }

Handle(Geom_Curve) basisOf(Handle(Geom_Curve) curve)
{
    for (;;) {
        if (const Handle(Geom_TrimmedCurve) t = Handle(Geom_TrimmedCurve)::DownCast(curve); !t.IsNull())
            curve = t->BasisCurve();
        else if (const Handle(Geom_OffsetCurve) o = Handle(Geom_OffsetCurve)::DownCast(curve); !o.IsNull())
            curve = o->BasisCurve();
        else
            return curve;
    }
}

bool degenerate(const TopoDS_Edge& edge)
{
    if (BRep_Tool::Degenerated(edge))
        return false;
    double first = 0.0, last = 0.0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull())
        return false;
    if (!std::isfinite(first) || !std::isfinite(last) || !(last - first > Precision::PConfusion()))
        return true;
    const Handle(Geom_Curve) basis = basisOf(curve);
    if (const Handle(Geom_Circle) c = Handle(Geom_Circle)::DownCast(basis); !c.IsNull() && !usableLength(c->Radius()))
        return true;
    if (const Handle(Geom_Ellipse) e = Handle(Geom_Ellipse)::DownCast(basis);
        !e.IsNull() && !usableLength(e->MinorRadius()))
        return true;
    Bnd_Box box;
    BRepBndLib::Add(edge, box, Standard_False);
    if (box.IsVoid())
        return true;
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    const double extent = std::max({x1 - x0, y1 - y0, z1 - z0}) - 2.0 * box.GetGap();
    return !(extent >= Precision::Confusion()) || !std::isfinite(extent);
}

} // namespace

bool IsDegenerateCurveEdge(const TopoDS_Edge& edge)
{
    // An edge the kernel fails on is taken as degenerate.
    bool result = true;
    return !KernelGuard(KernelCatch::AndMemory, [&] { result = degenerate(edge); }) || result;
}

bool HasDegenerateCurve(const TopoDS_Shape& shape)
{
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
        if (IsDegenerateCurveEdge(TopoDS::Edge(e.Current())))
            return true;
    return false;
}

bool IsSoundOperand(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return false;
    return KernelGuardValue(
        KernelCatch::AndMemory, [&] { return !HasDegenerateCurve(shape) && BRepCheck_Analyzer(shape).IsValid(); });
}

} // namespace velum
