/*
 * Shapes the previews that follow the cursor while a curve is drawn: a straight rubber line, a
 * full ellipse and an elliptic arc. The ellipse and arc live in objects held by the view's command
 * state. BuildEllipseFromPoints stores the second radius there, and BuildEllipseArcFromPoints
 * reads it back with the first radius, the centre and two angles that must already be set. Both
 * get their curve from EllipseRule, so the arc lies on the ellipse shown before it. For these two,
 * the shape is set first, then the depth fitted, then the object redisplayed.
 */
#include "control/interaction/RubberBand.h"
#include "control/interaction/MouseCommandState.h"

#include "control/geometry/WorkPlane.h"
#include "control/geometry/WorkPlaneMapping.h"
#include "control/interaction/CommandKit.h"
#include "control/scene/LineStyle.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <Bnd_Box.hxx>
#include <ElCLib.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace velum {

namespace {

TopoDS_Wire ellipseWire(const gp_Elips& e)
{
    // An ellipse without width is a segment run twice, no curve to show.
    if (!(e.MinorRadius() > Precision::Confusion()))
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(e);
    if (!edge.IsDone())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

} // namespace

void UpdateRubberLine(CSceneView& v, const gp_Pnt& p1, const gp_Pnt& p2, const Handle(AIS_Shape) & preview)
{
    if (p1.Distance(p2) <= 1e-7 || preview.IsNull())
        return;
    TopoDS_Wire wire = SegmentWire(p1, p2);
    // A null wire is passed on as a null shape, so the old segment does not stay on screen when
    // the new one cannot be built.
    Reshape(v, preview, wire.IsNull() ? TopoDS_Shape(TopoDS_Wire()) : TopoDS_Shape(wire));
}

void FitDepthToObject(CSceneView& v, const Handle(AIS_Shape) & object)
{
    // A rubber line too long for the kernel leaves its preview without a shape.
    if (v.Display().m_hView.IsNull() || object.IsNull() || object->Shape().IsNull())
        return;
    // The depth is read before ZFitAll, which may change it. With a depth of 30 and an object from
    // z 0 to 50, 50 exceeds 30 and the depth is set to 100, twice the object's extent.
    const double z = v.Display().m_hView->ZSize();
    const Bnd_Box& box = object->BoundingBox();
    if (box.IsVoid())
        return;
    double xmin, ymin, zmin, xmax, ymax, zmax;
    box.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    v.Display().m_hView->ZFitAll(1.0);
    const double size = 2.0 * std::fabs(zmax - zmin);
    if (zmax > z && std::isfinite(size) && size > 0.0) {
        v.Display().m_hView->SetZSize(size);
        v.Display().m_hView->Update();
        v.Display().m_hView->Redraw();
    }
}

gp_Elips EllipseRule(const gp_Pnt& centre, double r1, double r2, int code)
{
    const gp_Dir normal = WorkPlaneNormal(code);
    const gp_Ax2 frame(centre, normal);
    const gp_Ax1 axis(centre, normal);
    // The kernel refuses an ellipse whose minor radius exceeds its major one, so the radii are
    // swapped when r2 is the larger, and the turn makes up for the swap. Equal radii take the
    // second path.
    if (r1 > r2) {
        gp_Elips e(frame, r1, r2);
        if (!(code == 0 || code == 1 || code == 6 || code == 7))
            e.Rotate(axis, M_PI / 2.0);
        return e;
    }
    gp_Elips e(frame, r2, r1);
    int degrees = 90;
    WorkPlaneTurnDegrees(degrees, code);
    e.Rotate(axis, degrees * M_PI / 180.0);
    return e;
}

void BuildEllipseFromPoints(CSceneView& v, const gp_Pnt& centre, gp_Pnt& lastPoint, gp_Elips& ellipse, bool create)
{
    if (create) {
        Commands(v).m_hCommandObject = new AIS_Shape(TopoDS_Wire());
        v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    }
    const bool moved = v.m_ptCursor.Distance(lastPoint) > 1e-6 || create;
    // A move counts only when the cursor has left the last point and that point is off the centre.
    // A typed distance passes regardless, since it needs no mouse movement.
    if (!(moved && centre.Distance(lastPoint) > 1e-7) && !Commands(v).m_typed.m_bTypedDist)
        return;
    lastPoint = Commands(v).m_typed.m_bTypedPoint ? Commands(v).m_typed.m_ptTyped : v.m_ptCursor;
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        TopoDS_Wire line = SegmentWire(centre, lastPoint);
        // No segment exists when the point falls on the centre. The point is then taken a little
        // off the cursor within the working plane, and the radius below is measured to this
        // shifted point.
        if (line.IsNull()) {
            double dx, dy, dz;
            WorkPlaneEpsilon(dx, dy, dz, v.Display().m_nViewCode);
            lastPoint = gp_Pnt(v.m_ptCursor.X() + dx, v.m_ptCursor.Y() + dy, v.m_ptCursor.Z() + dz);
            line = SegmentWire(centre, lastPoint);
        }
        if (!line.IsNull()) {
            Commands(v).m_hPreviewLine->SetShape(line);
            FitDepthToObject(v, Commands(v).m_hPreviewLine);
            if (!v.Display().m_hContext.IsNull())
                v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
        }
    }
    if (Commands(v).m_hCommandObject.IsNull())
        return;
    Commands(v).m_dRadius2 = centre.Distance(lastPoint);
    // A typed distance replaces the measured radius once; clearing the flag lets the next move
    // follow the cursor again.
    if (Commands(v).m_typed.m_bTypedDist) {
        Commands(v).m_dRadius2 = Commands(v).m_typed.m_dTypedDist;
        Commands(v).m_typed.m_bTypedDist = 0;
    }
    ellipse = EllipseRule(centre, Commands(v).m_dRadius, Commands(v).m_dRadius2, v.Display().m_nViewCode);
    const TopoDS_Wire wire = ellipseWire(ellipse);
    // Thrown before SetShape, so the object keeps its last good ellipse, though the second radius
    // and the caller's ellipse already hold the new values.
    if (wire.IsNull())
        throw StepRefused("degenerate ellipse");
    Commands(v).m_hCommandObject->SetShape(wire);
    FitDepthToObject(v, Commands(v).m_hCommandObject);
    if (v.Display().m_hContext.IsNull())
        return;
    if (create || !v.Display().m_hContext->IsDisplayed(Commands(v).m_hCommandObject))
        v.Display().m_hContext->Display(Commands(v).m_hCommandObject, true);
    else
        v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
}

void BuildEllipseArcFromPoints(CSceneView& v, bool forward)
{
    if (!(v.m_ptCursor.Distance(Commands(v).m_ptSecond) > 1e-7 &&
            Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > 1e-7) ||
        Commands(v).m_hCommandObject.IsNull())
        return;
    const gp_Elips e =
        EllipseRule(Commands(v).m_ptFirst, Commands(v).m_dRadius, Commands(v).m_dRadius2, v.Display().m_nViewCode);
    // The arc runs in the ellipse's positive sense from the first angle to the second, so swapping
    // them gives the rest of the curve. From 0 to pi/2, forward gives a quarter; otherwise the arc
    // runs from pi/2 round to 0, three quarters.
    GC_MakeArcOfEllipse arc = forward
        ? GC_MakeArcOfEllipse(e, Commands(v).m_dStartAngle, Commands(v).m_dEndAngle, true)
        : GC_MakeArcOfEllipse(e, Commands(v).m_dEndAngle, Commands(v).m_dStartAngle, true);
    if (!arc.IsDone() || arc.Value().IsNull())
        return;
    BRepBuilderAPI_MakeEdge edge(arc.Value());
    if (!edge.IsDone())
        return;
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    if (!wire.IsDone())
        return;
    Commands(v).m_hCommandObject->SetShape(wire.Wire());
    FitDepthToObject(v, Commands(v).m_hCommandObject);
    if (!v.Display().m_hContext.IsNull()) {
        v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
        ApplyLayerLineStyle(Commands(v).m_hCommandObject, v.Drawing().m_curLayer, v.Display().m_hContext);
    }
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        // The end angle is a parameter of the ellipse, not the direction seen from the centre, so
        // the point is evaluated on the curve to make the line meet the arc's end.
        const TopoDS_Wire line = SegmentWire(Commands(v).m_ptFirst, ElCLib::Value(Commands(v).m_dEndAngle, e));
        if (!line.IsNull()) {
            Commands(v).m_hPreviewLine->SetShape(line);
            FitDepthToObject(v, Commands(v).m_hPreviewLine);
            if (!v.Display().m_hContext.IsNull())
                v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
        }
    }
}

} // namespace velum
