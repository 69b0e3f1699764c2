// Line, polyline, rectangle and image rectangle, circle and arc, spline: the
// click steps and the previews between clicks.
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/RubberBand.h"

#include "control/geometry/WorkPlaneMapping.h"
#include "control/scene/CSceneView.h"
#include "control/scene/CommandState.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <ElCLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Precision.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <cmath>

namespace velum {

namespace {

TopoDS_Wire wireOfEdge(const TopoDS_Edge& edge)
{
    BRepBuilderAPI_MakeWire wire(edge);
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

TopoDS_Wire circleWire(const gp_Circ& c)
{
    BRepBuilderAPI_MakeEdge edge(c);
    return edge.IsDone() ? wireOfEdge(edge.Edge()) : TopoDS_Wire();
}

// The arc of the circle from a to b counter-clockwise about its normal.
TopoDS_Wire arcWire(const gp_Circ& c, double a, double b)
{
    // The circle is periodic, so b may be smaller than a: from 6.0 to 0.5 the arc passes 2 pi and
    // sweeps about 0.78 radians.
    GC_MakeArcOfCircle arc(c, a, b, true);
    if (!arc.IsDone() || arc.Value().IsNull())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(arc.Value());
    return edge.IsDone() ? wireOfEdge(edge.Edge()) : TopoDS_Wire();
}

// The arc as the screen shows it: counter-clockwise from start to end.
TopoDS_Wire screenArc(const CSceneView& v, const gp_Circ& c, double start, double end)
{
    // In the front and back views the normal points away from the eye, so counter-clockwise on the
    // screen is clockwise about the normal. Swapping the ends gives that arc: start 0 and end pi/2
    // become an arc from pi/2 round to 0, three quarters of the circle.
    return NormalFacesEye(v.Display().m_nViewCode) ? arcWire(c, start, end) : arcWire(c, end, start);
}

// Rejects NaN, infinity, zero and negative values before a circle is built; gp_Circ itself raises
// an error for a negative radius.
bool goodRadius(double r) { return std::isfinite(r) && r > Precision::Confusion(); }

gp_Circ workPlaneCircle(const CSceneView& v, double radius)
{
    // The centre is m_ptFirst, so the first click must have been stored before this is called.
    return gp_Circ(WorkPlaneFrame(v, Commands(v).m_ptFirst), radius);
}

// The frame parameter of a click about the centre, or of a typed angle
// measured in the working plane.
double clickParameter(CSceneView& v, const gp_Pnt& p, bool& usedTypedAngle)
{
    const gp_Ax2 frame = WorkPlaneFrame(v, Commands(v).m_ptFirst);
    double typed = 0.0;
    // A pending typed angle is consumed here even if the conversion below then refuses it. Callers
    // that need it afterwards save the flag first.
    if (TakeTypedAngle(v, typed)) {
        usedTypedAngle = true;
        // The typed angle counts from the plane's +u, the curve's parameter from the frame's X
        // axis. If that X axis pointed along -u, a typed 0 would become pi.
        return FrameParameter(frame, PlaneDirection(v.Display().m_nViewCode, typed));
    }
    // The angle returned by the next call is dropped, but the call still throws StepRefused when p
    // lies on the normal through the centre.
    usedTypedAngle = false;
    // Leaves the working plane's angle and sign as the mapping gives them.
    PlaneAngleOf(v.Display().m_nViewCode, Commands(v).m_ptFirst, p);
    return FrameParameter(frame, gp_Vec(Commands(v).m_ptFirst, p));
}

gp_Pnt offsetCursor(const CSceneView& v, double dx, double dy, double dz)
{
    // The offset is taken from the cursor even when a typed point is pending, so a first step with
    // a typed point gets a segment running towards the cursor.
    return gp_Pnt(v.m_ptCursor.X() + dx, v.m_ptCursor.Y() + dy, v.m_ptCursor.Z() + dz);
}

// G7 and G6: the point the preview would use has moved from the second point,
// and the second point lies off the first.
bool moved(const CSceneView& v, const gp_Pnt& p, double tolerance)
{
    // A second point resting on the first makes this false for any p, so a preview that relies on
    // it must keep the two apart.
    return p.Distance(Commands(v).m_ptSecond) > tolerance &&
        Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > tolerance;
}

// --- line ---

void lineFirst(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // With the cursor on p the starting segment is about 0.0014 long, well above the 1e-7 at which
    // SegmentWire gives up.
    const gp_Pnt second = offsetCursor(v, 0.001, 0.001, 0.0);
    const TopoDS_Wire wire = SegmentWire(p, second);
    if (wire.IsNull())
        throw StepRefused("line of no length");
    // State is written after the last possible refusal, so a refused click leaves the command as
    // it was.
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    Commands(v).m_hCommandObject = NewObject(v, wire);
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    LayerLook(v, Commands(v).m_hCommandObject);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_LINE_SECOND;
}

void lineSecond(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no line");
    // The click position is not read: the line is registered in the shape the last preview gave
    // it. The look is applied again because the current layer may have changed since the first
    // click.
    LayerLook(v, Commands(v).m_hCommandObject);
    RegisterCommandObject(v, ENTITY_LINE);
    FinishTail(v);
}

void linePreview(CSceneView& v, unsigned flags, int x, int y)
{
    // The guard looks at the point the line will end at: a typed point
    // finishes the line even with the cursor where it was.
    const gp_Pnt target = ClickPoint(v);
    if (Commands(v).m_hCommandObject.IsNull() || !moved(v, target, 1e-7))
        return;
    Commands(v).m_ptSecond = target;
    TopoDS_Wire wire = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    if (wire.IsNull()) {
        // The end has landed on the start. Moving it off by a small in-plane step keeps the line
        // drawable and stops moved() from answering false on every later move.
        double dx, dy, dz;
        WorkPlaneEpsilon(dx, dy, dz, v.Display().m_nViewCode);
        Commands(v).m_ptSecond = offsetCursor(v, dx, dy, dz);
        wire = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    }
    if (!wire.IsNull()) {
        // Done in three steps instead of through Reshape, which would redisplay at once and leave
        // no place to fit the depth to the new shape first.
        Commands(v).m_hCommandObject->SetShape(wire);
        FitDepthToObject(v, Commands(v).m_hCommandObject);
        v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
    }
    if (Commands(v).m_typed.m_bTypedPoint) {
        // Consumed before the click is sent on, because lineSecond takes the end from the shape
        // just set and needs no point. The typed point thus finishes the line without a real
        // button press.
        ConsumeTypedPoint(v);
        v.onLButtonDown(flags, x, y);
    }
}

// --- polyline ---

void appendPoint(CSceneView& v, const gp_Pnt& p)
{
    Commands(v).m_scratchPoint = CPOINTRECORD(p.X(), p.Y(), p.Z());
    Commands(v).m_clickPoints.Add(Commands(v).m_scratchPoint);
}

void setLast(CSceneView& v, const gp_Pnt& p)
{
    // The upper bound of an empty list is -1, and nothing is written then.
    const int last = Commands(v).m_clickPoints.GetUpperBound();
    if (last >= 0)
        Commands(v).m_clickPoints.SetAt(last, CPOINTRECORD(p.X(), p.Y(), p.Z()));
}

gp_Pnt lastEntry(const CSceneView& v)
{
    // Unchecked access: the list must not be empty, which the callers test first.
    const CPOINTRECORD& r = Commands(v).m_clickPoints[Commands(v).m_clickPoints.GetUpperBound()];
    return gp_Pnt(r.x, r.y, r.z);
}

void polylineFirst(CSceneView& v, unsigned, int, int)
{
    // The list of a polyline or spline left without the right button is not
    // continued: its object may be registered or taken over by now.
    const gp_Pnt p = ClickPoint(v);
    // The two points lie about 1.4e-7 apart, just over the kernel's tolerance, so the start is
    // practically a dot. If no polygon comes of it, the longer segment below stands in.
    const gp_Pnt rubber(p.X() + 1e-7, p.Y() + 1e-7, p.Z());
    CPOINTARRAY two;
    two.Add(CPOINTRECORD(p.X(), p.Y(), p.Z()));
    two.Add(CPOINTRECORD(rubber.X(), rubber.Y(), rubber.Z()));
    TopoDS_Wire wire = PolygonWire(two, 2, false);
    if (wire.IsNull())
        wire = SegmentWire(p, gp_Pnt(p.X() + 1e-3, p.Y() + 1e-3, p.Z()));
    if (wire.IsNull())
        throw StepRefused("polyline start");
    Commands(v).m_clickPoints.RemoveAll();
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = rubber;
    // From here on the last entry is the rubber point that follows the cursor, and the entries
    // before it are the fixed corners.
    appendPoint(v, Commands(v).m_ptFirst);
    appendPoint(v, Commands(v).m_ptSecond);
    Commands(v).m_hCommandObject = NewObject(v, wire);
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    LayerLook(v, Commands(v).m_hCommandObject);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_POLYLINE_NEXT;
}

void polylineNext(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_clickPoints.IsEmpty() || Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no polyline");
    // Without a typed point the last entry already holds the position the preview gave it, and the
    // click fixes it by adding a new one behind it. From [A, r] with the cursor at B the list goes
    // through [A, B] to [A, B, B], and the next move shifts the last B.
    if (Commands(v).m_typed.m_bTypedPoint)
        setLast(v, Commands(v).m_typed.m_ptTyped);
    Commands(v).m_ptFirst = v.m_ptCursor;
    appendPoint(v, v.m_ptCursor);
    const TopoDS_Wire wire = PolygonWire(Commands(v).m_clickPoints, Commands(v).m_clickPoints.GetSize(), false);
    // A wire that cannot be made leaves the previous shape on show.
    if (!wire.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, wire);
    ConsumeTypedPoint(v);
}

void polylinePreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_clickPoints.IsEmpty() || Commands(v).m_hCommandObject.IsNull())
        return;
    Commands(v).m_ptFirst = v.m_ptCursor;
    // Overwriting the last entry instead of adding one keeps the list from growing with each mouse
    // move.
    setLast(v, v.m_ptCursor);
    const TopoDS_Wire wire = PolygonWire(Commands(v).m_clickPoints, Commands(v).m_clickPoints.GetSize(), false);
    if (!wire.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, wire);
    Commands(v).m_ptSecond = lastEntry(v);
}

// --- rectangle and image rectangle ---

void rectFirst(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // Offset along all three axes, unlike the line's start, because the working plane may contain
    // Z: in the front plane a zero Z offset would leave one side without length.
    const gp_Pnt second = offsetCursor(v, 0.001, 0.001, 0.001);
    TopoDS_Wire wire = RectangleWire(p, second, v.Display().m_nViewCode);
    if (wire.IsNull())
        throw StepRefused("rectangle start");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    Commands(v).m_hCommandObject = NewObject(v, wire);
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    LayerLook(v, Commands(v).m_hCommandObject);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_RECT_SECOND;
}

void rectSecond(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // The outline is built again from this click, so the result does not depend on a preview
    // having run at the final point.
    const TopoDS_Wire wire = RectangleWire(Commands(v).m_ptFirst, p, v.Display().m_nViewCode);
    if (wire.IsNull() || Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("rectangle without area");
    Commands(v).m_ptSecond = p;
    ConsumeTypedPoint(v);
    if (Commands(v).m_pick.m_strImageFile.empty()) {
        Reshape(v, Commands(v).m_hCommandObject, wire);
        RegisterCommandObject(v, ENTITY_RECTANGLE);
    } else {
        // The outline gives way to the textured face.
        RemovePreview(v, Commands(v).m_hCommandObject);
        RegisterImageRectangle(v, wire);
        // This branch does not go through RegisterCommandObject, which releases the reservation
        // for the plain rectangle, so it is done here.
        v.Drawing().ReleaseReservation();
        // Cleared so that the next rectangle is a plain one again.
        Commands(v).m_pick.m_strImageFile.clear();
    }
    FinishTail(v);
}

void rectPreview(CSceneView& v, unsigned flags, int x, int y)
{
    if (Commands(v).m_hCommandObject.IsNull())
        return;
    const gp_Pnt target = ClickPoint(v);
    const TopoDS_Wire wire = RectangleWire(Commands(v).m_ptFirst, target, v.Display().m_nViewCode);
    Commands(v).m_ptSecond = target;
    if (!wire.IsNull()) {
        Commands(v).m_hCommandObject->SetShape(wire);
        FitDepthToObject(v, Commands(v).m_hCommandObject);
        v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
    }
    // The typed point has to stay pending here: rectSecond reads it through ClickPoint and would
    // use the cursor if it were consumed first.
    if (Commands(v).m_typed.m_bTypedPoint)
        v.onLButtonDown(flags, x, y); // the step consumes the typed point
}

// --- circle and arc ---

void circleCenter(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const gp_Pnt second = offsetCursor(v, 0.001, 0.001, 0.0);
    const TopoDS_Wire wire = SegmentWire(p, second);
    if (wire.IsNull())
        throw StepRefused("circle centre");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    // Until the radius is known the command's object is a short segment. The radius line below is
    // an object of its own, because it is removed at the end while this one is registered.
    Commands(v).m_hCommandObject = NewObject(v, wire);
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    LayerLook(v, Commands(v).m_hCommandObject);
    Commands(v).m_hPreviewLine = NewObject(v, SegmentWire(p, second));
    Request("Specify radius of circle");
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_CIRCLE_RADIUS;
}

void circleRadius(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no circle");
    const gp_Pnt p = ClickPoint(v);
    // Looks at the typed distance without taking it, so a refusal before TakeDistance leaves it
    // pending. With 5 typed and a click 8 away the radius is 5.
    const double radius =
        Commands(v).m_typed.m_bTypedDist ? Commands(v).m_typed.m_dTypedDist : Commands(v).m_ptFirst.Distance(p);
    if (!goodRadius(radius))
        throw StepRefused("radius");
    const gp_Circ circle = workPlaneCircle(v, radius);
    // Circle and arc share the steps up to this click. The circle ends here; the arc takes its
    // radius and start angle from the click and goes on to its end.
    if (!Commands(v).m_bArcVariant) {
        const TopoDS_Wire wire = circleWire(circle);
        if (wire.IsNull())
            throw StepRefused("circle");
        Commands(v).m_ptSecond = p;
        Commands(v).m_dRadius = TakeDistance(v, radius);
        Reshape(v, Commands(v).m_hCommandObject, wire);
        RegisterCommandObject(v, ENTITY_CIRCLE);
        // The radius line has its own handle, so it can still be removed after FinishTail has
        // cleared the command's object.
        FinishTail(v);
        RemovePreview(v, Commands(v).m_hPreviewLine);
        ConsumeTypedPoint(v);
        return;
    }
    bool typedAngle = false;
    // clickParameter consumes the typed angle before it can refuse, so both fields are saved and
    // put back when it throws.
    const bool hadAngle = Commands(v).m_typed.m_bTypedAngle;
    const double savedAngle = Commands(v).m_typed.m_dTypedAngle;
    double start = 0.0;
    try {
        start = clickParameter(v, p, typedAngle);
    } catch (...) {
        Commands(v).m_typed.m_bTypedAngle = hadAngle;
        Commands(v).m_typed.m_dTypedAngle = savedAngle;
        throw;
    }
    // An arc needs two different angles, so it starts as a sliver of 0.001 radians; at radius 100
    // that is 0.1 long.
    const TopoDS_Wire wire = screenArc(v, circle, start, start + 0.001);
    if (wire.IsNull())
        throw StepRefused("arc");
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = TakeDistance(v, radius);
    Commands(v).m_dStartAngle = start;
    Commands(v).m_dEndAngle = start + 0.001;
    Reshape(v, Commands(v).m_hCommandObject, wire);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_ARC_END;
}

void arcEnd(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no arc");
    const gp_Pnt p = ClickPoint(v);
    bool typedAngle = false;
    // Only the direction of the click matters; the radius stays the one fixed by the step before.
    const double end = clickParameter(v, p, typedAngle);
    // Equal angles span no arc. The shape already on show is then the one that is registered.
    if (std::fabs(end - Commands(v).m_dStartAngle) > 1e-9) {
        const TopoDS_Wire wire =
            screenArc(v, workPlaneCircle(v, Commands(v).m_dRadius), Commands(v).m_dStartAngle, end);
        if (wire.IsNull())
            throw StepRefused("arc");
        Reshape(v, Commands(v).m_hCommandObject, wire);
    }
    Commands(v).m_ptSecond = p;
    Commands(v).m_dEndAngle = end;
    ConsumeTypedPoint(v);
    // Clears the plane angle and sign left by the mapping in clickParameter, as no further step of
    // this arc needs them.
    ResetWorkPlaneState();
    RegisterCommandObject(v, ENTITY_ARC);
    FinishTail(v);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    Commands(v).m_bArcVariant = 0;
}

void circlePreview(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = v.m_ptCursor;
    // A cursor back on the centre gives a circle of no length: the last one stays.
    if (Commands(v).m_hCommandObject.IsNull() || !moved(v, p, 1e-7) || !goodRadius(Commands(v).m_ptFirst.Distance(p)))
        return;
    Commands(v).m_ptSecond = p;
    // A typed distance is not looked at while previewing, so the circle follows the cursor until
    // the click applies the typed radius.
    Commands(v).m_dRadius = Commands(v).m_ptFirst.Distance(p);
    bool typed = false;
    const bool hadAngle = Commands(v).m_typed.m_bTypedAngle;
    Commands(v).m_typed.m_bTypedAngle = 0; // the preview measures; a typed angle waits for the click
    try {
        // A cursor straight above the centre has a good radius but no angle in the plane. The
        // refusal is swallowed and the last start angle stays, so the circle is still drawn.
        Commands(v).m_dStartAngle = clickParameter(v, p, typed);
    } catch (const StepRefused&) {
    }
    Commands(v).m_typed.m_bTypedAngle = hadAngle;
    // The arc command also shows a full circle at this stage, since its end is not yet known.
    const TopoDS_Wire wire = circleWire(workPlaneCircle(v, Commands(v).m_dRadius));
    // One redraw for the circle and its radius line.
    const bool lineFollows =
        !Commands(v).m_hPreviewLine.IsNull() && Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond) > 1e-7;
    if (!wire.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, wire, !lineFollows);
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
}

void arcPreview(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = v.m_ptCursor;
    if (Commands(v).m_hCommandObject.IsNull() || !moved(v, p, 1e-6))
        return;
    Commands(v).m_ptSecond = p;
    bool typed = false;
    const bool hadAngle = Commands(v).m_typed.m_bTypedAngle;
    // Hidden for the measurement and put back on both ways out, so the click still finds the typed
    // angle.
    Commands(v).m_typed.m_bTypedAngle = 0;
    double end = Commands(v).m_dEndAngle;
    try {
        end = clickParameter(v, p, typed);
    } catch (const StepRefused&) {
        Commands(v).m_typed.m_bTypedAngle = hadAngle;
        return;
    }
    Commands(v).m_typed.m_bTypedAngle = hadAngle;
    Commands(v).m_dEndAngle = end;
    if (std::fabs(Commands(v).m_dEndAngle - Commands(v).m_dStartAngle) <= 1e-9)
        return;
    const gp_Circ circle = workPlaneCircle(v, Commands(v).m_dRadius);
    const TopoDS_Wire wire = screenArc(v, circle, Commands(v).m_dStartAngle, Commands(v).m_dEndAngle);
    if (wire.IsNull())
        return;
    // The end is put on the arc itself, not at the cursor: with radius 5 and the cursor 20 away,
    // the radius line ends 5 from the centre. The next call of moved() compares the cursor with
    // this point.
    Commands(v).m_ptSecond = ElCLib::Value(Commands(v).m_dEndAngle, circle);
    Commands(v).m_hCommandObject->SetShape(wire);
    FitDepthToObject(v, Commands(v).m_hCommandObject);
    v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        const TopoDS_Wire line = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
        if (!line.IsNull()) {
            Commands(v).m_hPreviewLine->SetShape(line);
            FitDepthToObject(v, Commands(v).m_hPreviewLine);
            v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
        }
    }
}

// --- spline ---

void splineFirst(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // The fit needs two distinct points, so the rubber entry starts one unit along Z and is
    // overwritten by the first move or click.
    const gp_Pnt rubber(p.X(), p.Y(), p.Z() + 1.0);
    CPOINTARRAY two;
    two.Add(CPOINTRECORD(p.X(), p.Y(), p.Z()));
    two.Add(CPOINTRECORD(rubber.X(), rubber.Y(), rubber.Z()));
    TopoDS_Wire wire = SplineWire(two, 2);
    if (wire.IsNull())
        wire = SegmentWire(p, rubber);
    if (wire.IsNull())
        throw StepRefused("spline start");
    Commands(v).m_clickPoints.RemoveAll();
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = rubber;
    appendPoint(v, p);
    appendPoint(v, rubber);
    Commands(v).m_hCommandObject = NewObject(v, wire);
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    LayerLook(v, Commands(v).m_hCommandObject);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_SPLINE_NEXT;
}

void splineNext(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_clickPoints.IsEmpty() || Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no spline");
    // The clicked point is the point of this click (the rubber entry may still
    // hold the first step's offset); one on the point clicked before it gives
    // no curve, and the command waits for another.
    const gp_Pnt clicked = Commands(v).m_typed.m_bTypedPoint ? Commands(v).m_typed.m_ptTyped : v.m_ptCursor;
    // The last entry is the rubber point, so the point clicked before is the one ahead of it: for
    // [A, B, r] the click is compared with B.
    if (Commands(v).m_clickPoints.GetSize() >= 2) {
        const CPOINTRECORD& r = Commands(v).m_clickPoints[Commands(v).m_clickPoints.GetSize() - 2];
        if (clicked.Distance(gp_Pnt(r.x, r.y, r.z)) <= Precision::Confusion())
            throw StepRefused("spline point on the one before");
    }
    setLast(v, clicked);
    Commands(v).m_ptFirst = clicked;
    double dx, dy, dz;
    // The new rubber point must not repeat the clicked one, because SplineWire refuses equal
    // neighbours. [A, r] clicked at B becomes [A, B, B + offset].
    WorkPlaneEpsilon(dx, dy, dz, v.Display().m_nViewCode);
    appendPoint(
        v, gp_Pnt(Commands(v).m_ptFirst.X() + dx, Commands(v).m_ptFirst.Y() + dy, Commands(v).m_ptFirst.Z() + dz));
    const TopoDS_Wire wire = SplineWire(Commands(v).m_clickPoints, Commands(v).m_clickPoints.GetSize());
    // When the fit gives nothing, for instance beyond kMaxFitPoints entries, the last curve stays
    // visible.
    if (!wire.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, wire);
    ConsumeTypedPoint(v);
}

void splinePreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_clickPoints.IsEmpty() || Commands(v).m_hCommandObject.IsNull())
        return;
    Commands(v).m_ptFirst = v.m_ptCursor;
    // A cursor already on the rubber entry would give the same curve, so the fit is not repeated.
    if (v.m_ptCursor.Distance(lastEntry(v)) <= 1e-7)
        return;
    setLast(v, v.m_ptCursor);
    const TopoDS_Wire wire = SplineWire(Commands(v).m_clickPoints, Commands(v).m_clickPoints.GetSize());
    if (!wire.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, wire);
    Commands(v).m_ptSecond = lastEntry(v);
}

} // namespace

void RegisterCurveSteps()
{
    // Each click step sets the state whose row handles the next event, so lineFirst leads to
    // lineSecond. First clicks have no preview because nothing has been drawn yet. polylineNext
    // and splineNext keep their state, so further clicks go on adding points.
    RegisterSteps(CMD_LINE_FIRST, lineFirst, nullptr);
    RegisterSteps(CMD_LINE_SECOND, lineSecond, linePreview);
    RegisterSteps(CMD_POLYLINE_FIRST, polylineFirst, nullptr);
    RegisterSteps(CMD_POLYLINE_NEXT, polylineNext, polylinePreview);
    RegisterSteps(CMD_RECT_FIRST, rectFirst, nullptr);
    RegisterSteps(CMD_RECT_SECOND, rectSecond, rectPreview);
    RegisterSteps(CMD_CIRCLE_CENTER, circleCenter, nullptr);
    RegisterSteps(CMD_CIRCLE_RADIUS, circleRadius, circlePreview);
    RegisterSteps(CMD_ARC_END, arcEnd, arcPreview);
    RegisterSteps(CMD_SPLINE_FIRST, splineFirst, nullptr);
    RegisterSteps(CMD_SPLINE_NEXT, splineNext, splinePreview);
}

} // namespace velum
