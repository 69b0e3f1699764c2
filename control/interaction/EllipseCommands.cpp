// Ellipse and elliptic arc: centre, end of the first axis, side point, then
// for the arc its start and end angles, measured on the ellipse itself.
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/RubberBand.h"

#include "control/geometry/WorkPlaneMapping.h"
#include "control/scene/CommandState.h"
#include "platform/ui/Cursors.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <Precision.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <cstring>

namespace velum {

namespace {

// The module's crosshair: one-pixel white lines with a black outline across
// the 32 x 32 cell, hot spot (15, 15).
const QCursor& crosshairCursor()
{
    // Built on the first call and kept, so the previews can ask for it on every mouse move without
    // making a new cursor.
    static const QCursor cursor = [] {
        constexpr int n = 32, stride = n / 8;
        uint8_t andMask[n * stride], xorMask[n * stride];
        // And bits of one with xor bits of zero leave the screen as it is, so the cell starts
        // fully transparent and only the pixels drawn below cover anything.
        std::memset(andMask, 0xFF, sizeof andMask);
        std::memset(xorMask, 0x00, sizeof xorMask);
        auto set = [&](int x, int y, bool white) {
            // One bit per pixel, the leftmost in the highest bit. Pixel (15, 15) is in byte 15 * 4
            // + 1 = 61 with bit 0x80 >> 7 = 0x01.
            const int byte = y * stride + x / 8;
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            andMask[byte] = static_cast<uint8_t>(andMask[byte] & ~bit);
            if (white)
                xorMask[byte] = static_cast<uint8_t>(xorMask[byte] | bit);
            else
                xorMask[byte] = static_cast<uint8_t>(xorMask[byte] & ~bit);
        };
        // The black outline is drawn before the white lines. Where they cross, as at (14, 15), the
        // later white pixel wins; in the opposite order the outline would cut the white lines near
        // the centre.
        for (int i = 0; i < n; ++i) {
            for (int d : {14, 16}) {
                set(i, d, false);
                set(d, i, false);
            }
        }
        for (int i = 0; i < n; ++i) {
            set(i, 15, true);
            set(15, i, true);
        }
        return vsys::cursorFromMasks(andMask, xorMask, n, n, 15, 15);
    }();
    return cursor;
}

// Rejects infinities, NaN, zero, negative values and lengths within the kernel's confusion
// tolerance.
bool goodRadius(double r) { return std::isfinite(r) && r > Precision::Confusion(); }

// Rebuilt from the stored centre, radii and view on each call, so angles and arcs are measured in
// the same frame as long as those values do not change between the steps.
gp_Elips currentEllipse(const CSceneView& v)
{
    return EllipseRule(Commands(v).m_ptFirst, Commands(v).m_dRadius, Commands(v).m_dRadius2, v.Display().m_nViewCode);
}

// The parameter on the ellipse of a point, or of a typed angle measured in the
// working plane; the ellipse's own frame, so the angle follows its orientation.
double ellipseParameter(CSceneView& v, const gp_Pnt& p, bool useTypedAngle)
{
    const gp_Elips e = currentEllipse(v);
    double typed = 0.0;
    // The click steps pass true and the previews false, so a mouse move does not take an angle
    // that was typed for the next click.
    if (useTypedAngle && TakeTypedAngle(v, typed))
        return FrameParameter(e.Position(), PlaneDirection(v.Display().m_nViewCode, typed));
    // Leaves the working plane's angle and sign as the mapping gives them.
    double u, w, d;
    ResetWorkPlaneState();
    MapToWorkPlaneEx(
        p.X(), p.Y(), p.Z(), u, w, d, v.Display().m_nViewCode, Commands(v).m_dRadius <= Commands(v).m_dRadius2);
    return FrameParameter(e.Position(), gp_Vec(Commands(v).m_ptFirst, p));
}

TopoDS_Wire ellipseArcWire(const CSceneView& v, double start, double end)
{
    const gp_Elips e = currentEllipse(v);
    // The arc runs in the direction of growing parameter. When the normal does not face the eye
    // that direction looks reversed, so the ends are exchanged to keep the sweep the same on
    // screen. A start of 0 and an end of pi/2 then give the arc from pi/2 on to 2pi, three
    // quarters of the ellipse.
    const bool forward = NormalFacesEye(v.Display().m_nViewCode);
    GC_MakeArcOfEllipse arc =
        forward ? GC_MakeArcOfEllipse(e, start, end, true) : GC_MakeArcOfEllipse(e, end, start, true);
    // Value raises an exception on a failed construction, so IsDone is asked first. Every failure
    // here ends in a null wire, which ellipseArcEnd turns into a refusal.
    if (!arc.IsDone() || arc.Value().IsNull())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(arc.Value());
    if (!edge.IsDone())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

void ellipseCenter(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const gp_Pnt second(v.m_ptCursor.X() + 0.001, v.m_ptCursor.Y() + 0.001, v.m_ptCursor.Z() + 0.001);
    // The second point is slightly off the cursor so that the line normally has a length. The wire
    // is made before any command field is written, so a refusal leaves the command as it was.
    const TopoDS_Wire wire = SegmentWire(p, second);
    if (wire.IsNull())
        throw StepRefused("ellipse centre");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    ConsumeTypedPoint(v);
    Commands(v).m_hPreviewLine = NewObject(v, wire);
    LayerLook(v, Commands(v).m_hPreviewLine);
    v.m_nCommandState = CMD_ELLIPSE_AXIS;
}

void ellipseAxis(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // A typed distance gives both radii: it stays pending for the second one.
    const double r =
        Commands(v).m_typed.m_bTypedDist ? Commands(v).m_typed.m_dTypedDist : Commands(v).m_ptFirst.Distance(p);
    if (!goodRadius(r))
        throw StepRefused("axis length");
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = r;
    // Both radii start equal. BuildEllipseFromPoints works on the command's fields and may change
    // the second one, which is why it is tested again after the call.
    Commands(v).m_dRadius2 = r;
    gp_Elips scratch;
    try {
        BuildEllipseFromPoints(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, scratch, true);
    } catch (...) {
        // Dropping the handle makes the later steps see that there is no ellipse; they refuse a
        // null command object.
        Commands(v).m_hCommandObject.Nullify();
        throw;
    }
    if (!goodRadius(Commands(v).m_dRadius2)) {
        RemovePreview(v, Commands(v).m_hCommandObject);
        throw StepRefused("axis length");
    }
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_ELLIPSE_SIDE;
}

void ellipseSide(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no ellipse");
    // Kept for the catch block below: the build changes the radii in place, and a refusal must
    // bring back the values that match the displayed ellipse.
    const double r1 = Commands(v).m_dRadius, r2 = Commands(v).m_dRadius2;
    const gp_Pnt second = Commands(v).m_ptSecond;
    Commands(v).m_ptSecond = ClickPoint(v);
    gp_Elips scratch;
    try {
        BuildEllipseFromPoints(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, scratch, false);
        // Thrown inside the try, so a bad side distance goes through the same restoring as a
        // failure of the build.
        if (!goodRadius(Commands(v).m_dRadius2))
            throw StepRefused("side distance");
    } catch (...) {
        // The ellipse the preview showed stays.
        Commands(v).m_dRadius = r1;
        Commands(v).m_dRadius2 = r2;
        Commands(v).m_ptSecond = second;
        throw;
    }
    RemovePreview(v, Commands(v).m_hPreviewLine);
    ConsumeTypedPoint(v);
    // A full ellipse is registered and finished here. For an arc, the command object stays
    // unregistered until its two angles are known.
    if (!Commands(v).m_bArcVariant) {
        RegisterCommandObject(v, ENTITY_ELLIPSE);
        LayerLook(v, v.Drawing().m_hCurObject);
        FinishTail(v);
        return;
    }
    v.m_nCommandState = CMD_ELLIPSE_ARC_START;
    // A new line from the centre to the side point, which the two angle steps swing around.
    // m_ptSecond remains the side point from here on.
    Commands(v).m_hPreviewLine = NewObject(v, SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond));
}

void ellipseArcStart(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no ellipse");
    const gp_Pnt q = ClickPoint(v);
    // A click still on the side point gives no new direction. A typed angle does not depend on the
    // cursor, so it is exempt.
    if (!Commands(v).m_typed.m_bTypedAngle && q.Distance(Commands(v).m_ptSecond) <= 1e-6)
        throw StepRefused("start on the side point");
    const double start = ellipseParameter(v, q, true);
    // Replaces the provisional value arcStartPreview wrote, so the click or the typed angle
    // decides.
    Commands(v).m_dStartAngle = start;
    if (!Commands(v).m_hPreviewLine.IsNull())
        UpdateRubberLine(v, Commands(v).m_ptFirst, q, Commands(v).m_hPreviewLine);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_ELLIPSE_ARC_END;
}

void ellipseArcEnd(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull())
        throw StepRefused("no ellipse");
    const gp_Pnt q = ClickPoint(v);
    if (!Commands(v).m_typed.m_bTypedAngle && q.Distance(Commands(v).m_ptSecond) <= 1e-6)
        throw StepRefused("end on the side point");
    const double end = ellipseParameter(v, q, true);
    // Equal angles give no arc: the ellipse is not registered as one.
    if (std::fabs(end - Commands(v).m_dStartAngle) <= 1e-9)
        throw StepRefused("arc of no length");
    // The arc is built before the end angle is stored or the object reshaped; if it fails, the
    // displayed ellipse and the command state are untouched.
    const TopoDS_Wire wire = ellipseArcWire(v, Commands(v).m_dStartAngle, end);
    if (wire.IsNull())
        throw StepRefused("elliptic arc");
    Commands(v).m_dEndAngle = end;
    // The presentation that showed the whole ellipse now takes the arc's wire, and that same
    // object is registered as the elliptic arc.
    Reshape(v, Commands(v).m_hCommandObject, wire);
    ConsumeTypedPoint(v);
    ResetWorkPlaneState();
    RegisterCommandObject(v, ENTITY_ELLIPTIC_ARC);
    LayerLook(v, v.Drawing().m_hCurObject);
    FinishTail(v);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    // Cleared so that the next ellipse ends at its side point, unless the arc variant is chosen
    // again.
    Commands(v).m_bArcVariant = 0;
}

void axisPreview(CSceneView& v, unsigned, int, int)
{
    // Set before the early returns, so the crosshair appears even when the cursor has hardly
    // moved.
    v.setCursor(crosshairCursor());
    if (v.m_ptCursor.Distance(Commands(v).m_ptSecond) <= 1e-6)
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    if (Commands(v).m_hPreviewLine.IsNull())
        return;
    const TopoDS_Wire line = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    if (line.IsNull())
        return;
    Commands(v).m_hPreviewLine->SetShape(line);
    FitDepthToObject(v, Commands(v).m_hPreviewLine);
    v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
}

void sidePreview(CSceneView& v, unsigned, int, int)
{
    gp_Elips scratch;
    BuildEllipseFromPoints(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, scratch, false);
}

void arcStartPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull() || v.m_ptCursor.Distance(Commands(v).m_ptSecond) <= 1e-6)
        return;
    // Unlike axisPreview, this leaves m_ptSecond alone: it is still the side point, against which
    // the clicks for start and end are compared.
    Commands(v).m_dStartAngle = ellipseParameter(v, v.m_ptCursor, false);
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        const TopoDS_Wire line = SegmentWire(Commands(v).m_ptFirst, v.m_ptCursor);
        if (!line.IsNull())
            Reshape(v, Commands(v).m_hPreviewLine, line);
    }
}

void arcEndPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull() || !(v.m_ptCursor.Distance(Commands(v).m_ptSecond) > 1e-6) ||
        !(Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > 1e-6))
        return;
    const double end = ellipseParameter(v, v.m_ptCursor, false);
    // Stored before the arc is drawn, because the call below is given only the view and the sense,
    // not the angles. Nearly equal angles are skipped and the last drawn shape stays.
    Commands(v).m_dEndAngle = end;
    if (std::fabs(Commands(v).m_dEndAngle - Commands(v).m_dStartAngle) > 1e-9)
        BuildEllipseArcFromPoints(v, NormalFacesEye(v.Display().m_nViewCode));
}

} // namespace

// The states follow one another in this order: centre, axis, side, and for the arc variant start
// and end. The centre has no preview because its click creates the first line.
void RegisterEllipseSteps()
{
    RegisterSteps(CMD_ELLIPSE_CENTER, ellipseCenter, nullptr);
    RegisterSteps(CMD_ELLIPSE_AXIS, ellipseAxis, axisPreview);
    RegisterSteps(CMD_ELLIPSE_SIDE, ellipseSide, sidePreview);
    RegisterSteps(CMD_ELLIPSE_ARC_START, ellipseArcStart, arcStartPreview);
    RegisterSteps(CMD_ELLIPSE_ARC_END, ellipseArcEnd, arcEndPreview);
}

} // namespace velum
