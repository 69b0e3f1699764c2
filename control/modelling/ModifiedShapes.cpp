/*
 * Builds fillets, chamfers, drafts and offset shells with the kernel's own builders. Each function
 * refuses a null shape or a non-finite number, and an out-of-range section or join type where it
 * takes one, before any kernel work starts; the rest runs inside KernelGuardValue. Fillet, chamfer
 * and draft collect their edges or faces in a builder and hand it to checkedResult, which builds
 * and tests the result. The offset shell is computed by a single kernel call, so it makes the same
 * tests itself.
 */
#include "control/modelling/ModifiedShapes.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/ShapeChecks.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakeOffsetShape.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <gp_Pln.hxx>

#include <cmath>

namespace velum {
namespace {

// The builder's result when it is done, sound, and of its source's kind.
template <class Maker>
TopoDS_Shape checkedResult(const TopoDS_Shape& source, Maker& maker, const Message_ProgressRange& range)
{
    // The Add calls before this only collect edges or faces; the geometry is computed here, so
    // this has to come before DoneShape asks for the result.
    maker.Build(range);
    const TopoDS_Shape result = KeepKindOf(source, DoneShape(maker));
    return IsSoundBody(result) ? result : TopoDS_Shape();
}

} // namespace

// The bounds are the enum's first and last values, so the cast in BuildFilletShape lands on a real
// enumerator.
bool IsFilletSectionShape(int jointype) { return jointype >= ChFi3d_Rational && jointype <= ChFi3d_Polynomial; }

bool IsOffsetJoinType(int jointype) { return jointype >= GeomAbs_Arc && jointype <= GeomAbs_Intersection; }

TopoDS_Shape BuildFilletShape(
    const TopoDS_Shape& shape, double radius, int jointype, const Message_ProgressRange& range)
{
    if (shape.IsNull() || !IsFilletSectionShape(jointype) || !std::isfinite(radius))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepFilletAPI_MakeFillet fillet(shape, static_cast<ChFi3d_FilletShape>(jointype));
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next())
            fillet.Add(radius, TopoDS::Edge(e.Current()));
        return checkedResult(shape, fillet, range);
    });
}

TopoDS_Shape BuildChamferShape(const TopoDS_Shape& shape, double distance, const Message_ProgressRange& range)
{
    if (shape.IsNull() || !std::isfinite(distance))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepFilletAPI_MakeChamfer chamfer(shape);
        TopTools_IndexedDataMapOfShapeListOfShape faces;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
        // The map is indexed from 1 and holds a shared edge once: a box gives 12 Add calls here,
        // where the explorer in BuildFilletShape gives 24.
        for (int i = 1; i <= faces.Extent(); ++i) {
            const TopTools_ListOfShape& holders = faces.FindFromIndex(i);
            // First() below needs a non-empty list.
            if (holders.IsEmpty())
                return TopoDS_Shape();
            chamfer.Add(distance, distance, TopoDS::Edge(faces.FindKey(i)), TopoDS::Face(holders.First()));
        }
        return checkedResult(shape, chamfer, range);
    });
}

TopoDS_Shape BuildDraftShape(
    const TopoDS_Shape& shape, double angleDegrees, const gp_Dir& direction, const Message_ProgressRange& range)
{
    if (shape.IsNull() || !std::isfinite(angleDegrees))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepOffsetAPI_DraftAngle draft(shape);
        // A drafted face turns about the line where it meets this plane, so the section at z = 0
        // keeps its size.
        const gp_Pln neutral(gp::XOY());
        const double angle = angleDegrees * (M_PI / 180.0);
        for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
            const TopoDS_Face& face = TopoDS::Face(e.Current());
            const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
            // The test is on the surface's class, not its form: a flat face carried by a B-spline
            // surface also gives a null handle and refuses the whole shape.
            if (plane.IsNull())
                return TopoDS_Shape();
            const gp_Dir normal = plane->Pln().Axis().Direction();
            // The angle runs from 0 to pi, so a reversed normal passes just as well. For an
            // upright box and direction +Z the four sides give pi/2 and are drafted; top and
            // bottom give 0 or pi and are left alone.
            if (std::abs(M_PI / 2.0 - normal.Angle(direction)) <= 1.0e-12)
                draft.Add(face, direction, angle, neutral, Standard_True);
        }
        return checkedResult(shape, draft, range);
    });
}

TopoDS_Shape BuildOffsetSolidShape(
    const TopoDS_Shape& shape, double offset, int jointype, const Message_ProgressRange& range)
{
    if (shape.IsNull() || !IsOffsetJoinType(jointype) || !std::isfinite(offset))
        return {};
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        BRepOffsetAPI_MakeOffsetShape maker;
        maker.PerformByJoin(shape, offset, 1.0e-6, BRepOffset_Skin, Standard_False, Standard_False,
            static_cast<GeomAbs_JoinType>(jointype), Standard_False, range);
        const TopoDS_Shape result = KeepKindOf(shape, DoneShape(maker));
        return IsSoundBody(result) ? result : TopoDS_Shape();
    });
}

} // namespace velum
