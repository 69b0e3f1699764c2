/*
 * Makes swept, filled and lofted shapes out of existing ones. The builders share one pattern:
 * unsuitable sources are turned away, then the kernel's builder runs inside KernelGuardValue and
 * its outcome passes through DoneShape. A revolution and a pipe first reduce a wire to an axis or
 * a start point by reading its edges, under a guard of their own. Nothing is kept between calls,
 * so the order of calls does not matter.
 */
#include "control/modelling/SweepShapes.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/ShapeChecks.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Line.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gp_Trsf.hxx>

namespace velum {

// The null test has to come first, because ShapeType() cannot be asked of a shape without
// topology.
bool IsWireShape(const TopoDS_Shape& shape) { return !shape.IsNull() && shape.ShapeType() == TopAbs_WIRE; }

bool IsClosedWire(const TopoDS_Shape& shape) { return IsWireShape(shape) && shape.Closed(); }

TopoDS_Shape BuildPrismShape(const TopoDS_Shape& profile, const gp_Vec& extrusion)
{
    // gp::Resolution() is close to the smallest positive double, so this stops only a vector that
    // is practically zero; a merely short one still reaches the kernel.
    if (profile.IsNull() || extrusion.Magnitude() <= gp::Resolution())
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // Standard_False asks the kernel not to copy the profile, so the result may share
        // sub-shapes with it.
        BRepPrimAPI_MakePrism prism(profile, extrusion, Standard_False);
        return DoneShape(prism);
    });
}

std::optional<gp_Ax1> RevolutionAxisOf(const TopoDS_Shape& axisWire)
{
    if (!IsWireShape(axisWire))
        return std::nullopt;
    return KernelGuardValue(KernelCatch::KernelOnly, [&]() -> std::optional<gp_Ax1> {
        for (TopExp_Explorer e(axisWire, TopAbs_EDGE); e.More(); e.Next()) {
            double first = 0.0, last = 0.0;
            const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
            // The test is on the curve's class: a B-spline that happens to be straight is passed
            // over just as an arc is, and so is an edge without a 3D curve.
            if (curve.IsNull() || !curve->IsKind(STANDARD_TYPE(Geom_Line)))
                continue;
            // For a line with origin (0,0,0) along +X and an edge range of 2 to 5, the axis sits
            // at (2,0,0) and points to +X.
            const gp_Pnt p1 = curve->Value(first);
            const gp_Vec along(p1, curve->Value(last));
            // gp_Dir throws for a zero vector. Such an edge ends the search; later straight edges
            // are not tried.
            if (along.Magnitude() <= gp::Resolution())
                return std::nullopt;
            return gp_Ax1(p1, gp_Dir(along));
        }
        return std::nullopt;
    });
}

TopoDS_Shape BuildRevolShape(const TopoDS_Shape& profile, const TopoDS_Shape& axisWire)
{
    const std::optional<gp_Ax1> axis = RevolutionAxisOf(axisWire);
    if (profile.IsNull() || !axis)
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepPrimAPI_MakeRevol revol(profile, *axis, Standard_False);
        return DoneShape(revol);
    });
}

std::optional<gp_Pnt> PathStartOf(const TopoDS_Shape& pathWire)
{
    if (!IsWireShape(pathWire))
        return std::nullopt;
    return KernelGuardValue(KernelCatch::KernelOnly, [&]() -> std::optional<gp_Pnt> {
        TopExp_Explorer e(pathWire, TopAbs_EDGE);
        if (!e.More())
            return std::nullopt;
        double first = 0.0, last = 0.0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
        if (curve.IsNull())
            return std::nullopt;
        return curve->Value(first);
    });
}

gp_Pnt ProfileCentreOf(const TopoDS_Shape& profile)
{
    Bnd_Box box;
    // Standard_False leaves any triangulation out, so the centre does not shift when the shape
    // gets meshed for display.
    BRepBndLib::Add(profile, box, Standard_False);
    return BoxCentreOf(box);
}

gp_Pnt BoxCentreOf(const Bnd_Box& box)
{
    // Bnd_Box::Get throws on a void box, so this test must stay ahead of it.
    if (box.IsVoid())
        return gp_Pnt();
    double xmin, ymin, zmin, xmax, ymax, zmax;
    box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    // Get widens both sides by the box's gap, which cancels in the mean: limits of 1.9 and 6.1
    // give 4, just as 2 and 6 do.
    return gp_Pnt((xmin + xmax) * 0.5, (ymin + ymax) * 0.5, (zmin + zmax) * 0.5);
}

TopoDS_Shape BuildPipeShape(
    const TopoDS_Shape& pathWire, const TopoDS_Shape& profile, const std::optional<gp_Pnt>& centre)
{
    const std::optional<gp_Pnt> start = PathStartOf(pathWire);
    if (profile.IsNull() || !start)
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        gp_Trsf move;
        // The translation runs from the centre to the start: a centre of (4,0,0) and a start of
        // (10,0,5) shift the profile by (6,0,5). The profile's own box is computed only when no
        // centre was passed.
        move.SetTranslation(centre ? *centre : ProfileCentreOf(profile), *start);
        BRepBuilderAPI_Transform moved(profile, move, Standard_False);
        if (!moved.IsDone())
            return TopoDS_Shape();
        // The cast to a wire relies on PathStartOf, which gives a start only for a wire.
        BRepOffsetAPI_MakePipe pipe(TopoDS::Wire(pathWire), moved.Shape());
        return DoneShape(pipe);
    });
}

TopoDS_Shape BuildFaceShape(const TopoDS_Shape& wire, bool requireClosed)
{
    if (!IsWireShape(wire) || (requireClosed && !IsClosedWire(wire)))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // Standard_False lifts the restriction to planes, so a wire that is not planar can still
        // get a face if the kernel finds a surface for it.
        BRepBuilderAPI_MakeFace face(TopoDS::Wire(wire), Standard_False);
        return DoneShape(face);
    });
}

TopoDS_Shape BuildLoftShape(
    const std::vector<TopoDS_Shape>& sections, bool solid, bool ruled, const Message_ProgressRange& range)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepOffsetAPI_ThruSections loft(solid, ruled, 1.0e-6);
        int wires = 0;
        // Holds the last wire added, not the last section seen: A, an edge, A is refused like A,
        // A, while A, B, A passes this test. It starts null, which no wire is the same as.
        TopoDS_Shape previous;
        for (const TopoDS_Shape& s : sections) {
            if (!IsWireShape(s))
                continue;
            // The kernel's loft runs past its arrays when one wire follows itself.
            if (s.IsSame(previous))
                return TopoDS_Shape();
            loft.AddWire(TopoDS::Wire(s));
            previous = s;
            ++wires;
        }
        // The kernel's smooth loft through a single section dereferences a null
        // curve (not an exception); one section is no loft anyway.
        if (wires < 2)
            return TopoDS_Shape();
        loft.Build(range);
        // A loft the kernel could not close comes back "done" as a body without faces.
        const TopoDS_Shape result = DoneShape(loft);
        return HasFace(result) ? result : TopoDS_Shape();
    });
}

} // namespace velum
