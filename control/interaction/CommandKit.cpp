/*
 * Gives the mouse-command steps their shared parts: it resolves what a click means, turns points
 * into wires, shows or reshapes the command's presentation, and finally registers or discards it.
 * The wire builders answer a null wire for degenerate input and leave the caller to refuse the
 * step or keep the last picture, while the angle functions throw StepRefused. Typed values are
 * flags in the command state that stay pending until taken. RegisterCommandObject has to run
 * before FinishTail, which clears the handle that registration reads.
 */
#include "control/interaction/CommandKit.h"
#include "control/interaction/MouseCommandState.h"

#include "control/geometry/WorkPlane.h"
#include "control/geometry/WorkPlaneMapping.h"
#include "control/kernel/KernelGuard.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/WorkBounds.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CommandState.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/LineStyle.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/SceneWindows.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>

#include <cmath>

namespace velum {

gp_Pnt ClickPoint(const CSceneView& v)
{
    // Reading leaves the typed flag set, so a preview and the click it triggers can both see the
    // same point; ConsumeTypedPoint clears it. The bounds test below covers typed points as well
    // as the cursor.
    const gp_Pnt p = Commands(v).m_typed.m_bTypedPoint ? Commands(v).m_typed.m_ptTyped : v.m_ptCursor;
    // A view zoomed far out puts the cursor past the drawing's reach.
    if (!WithinModelBounds(p))
        throw StepRefused("point out of reach");
    return p;
}

void ConsumeTypedPoint(CSceneView& v) { Commands(v).m_typed.m_bTypedPoint = 0; }

double TakeDistance(CSceneView& v, double measured)
{
    if (!Commands(v).m_typed.m_bTypedDist)
        return measured;
    // Clearing the flag limits the typed distance to one step: with 25 typed and 31.4 measured
    // this returns 25, and the next call returns its own measured value.
    Commands(v).m_typed.m_bTypedDist = 0;
    return Commands(v).m_typed.m_dTypedDist;
}

bool TakeTypedAngle(CSceneView& v, double& angle)
{
    // Without a pending angle the caller's variable is left untouched.
    if (!Commands(v).m_typed.m_bTypedAngle)
        return false;
    Commands(v).m_typed.m_bTypedAngle = 0;
    angle = Commands(v).m_typed.m_dTypedAngle;
    return true;
}

TopoDS_Wire SegmentWire(const gp_Pnt& a, const gp_Pnt& b)
{
    // Coincident points define no line, so they are turned away before the kernel is asked.
    // Precision::Confusion() is 1e-7.
    if (a.Distance(b) <= Precision::Confusion())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(a, b);
    if (!edge.IsDone())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

TopoDS_Wire PolygonWire(const CPOINTARRAY& points, int count, bool close)
{
    BRepBuilderAPI_MakePolygon polygon;
    // The count is capped at the array's size because operator[] does not check its index. Fewer
    // than two points make no edge, so the polygon stays not done and the result is null.
    for (int i = 0; i < count && i < points.GetSize(); ++i)
        polygon.Add(gp_Pnt(points[i].x, points[i].y, points[i].z));
    if (close)
        polygon.Close();
    if (!polygon.IsDone())
        return TopoDS_Wire();
    return polygon.Wire();
}

TopoDS_Wire RectangleWire(const gp_Pnt& p1, const gp_Pnt& p2, int code)
{
    TColgp_Array1OfPnt corners(1, 4);
    // Corners 1-2 and 2-3 are adjacent sides and the other two repeat their lengths, so two tests
    // are enough. Opposite corners that share one in-plane coordinate fail here.
    RectangleCorners(p1, p2, corners, code);
    // A rectangle needs two sides of length.
    if (corners(1).Distance(corners(2)) <= Precision::Confusion() ||
        corners(2).Distance(corners(3)) <= Precision::Confusion())
        return TopoDS_Wire();
    BRepBuilderAPI_MakePolygon polygon(corners(1), corners(2), corners(3), corners(4), true);
    return polygon.IsDone() ? polygon.Wire() : TopoDS_Wire();
}

TopoDS_Wire SplineWire(const CPOINTARRAY& points, int count)
{
    if (count < 2 || count > points.GetSize() || count > kMaxFitPoints)
        return TopoDS_Wire();
    TColgp_Array1OfPnt fit(1, count);
    for (int i = 0; i < count; ++i) {
        // The kernel array counts from 1 and the records from 0: record i lands in fit(i + 1),
        // which makes fit(i) the point before it.
        fit.SetValue(i + 1, gp_Pnt(points[i].x, points[i].y, points[i].z));
        // Consecutive points on one spot leave the fit nothing to span: it is
        // refused, or (two points) a curve of no length comes back.
        if (i > 0 && fit(i).Distance(fit(i + 1)) <= Precision::Confusion())
            return TopoDS_Wire();
    }
    // Declared outside the guarded call so that the curve outlives it; it stays null when the fit
    // is not done.
    Handle(Geom_BSplineCurve) curve;
    if (!KernelGuard(KernelCatch::KernelOnly, [&] {
            GeomAPI_PointsToBSpline approx(fit, 3, 8, GeomAbs_C2, 0.001);
            if (approx.IsDone())
                curve = approx.Curve();
        }))
        return TopoDS_Wire();
    if (curve.IsNull())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(curve);
    if (!edge.IsDone())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

Handle(AIS_Shape) NewObject(CSceneView& v, const TopoDS_Shape& shape)
{
    Handle(AIS_Shape) object = new AIS_Shape(shape);
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->Display(object, true);
    return object;
}

void Reshape(CSceneView& v, const Handle(AIS_Shape) & object, const TopoDS_Shape& shape, bool update)
{
    if (object.IsNull())
        return;
    object->SetShape(shape);
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->Redisplay(object, update);
}

void SetCommandObject(CSceneView& v, const TopoDS_Shape& shape)
{
    // Reshaping an object that is already in the entity table would alter a finished entity, so
    // the command gets a fresh object in that case.
    if (Commands(v).m_hCommandObject.IsNull() ||
        HasEntityObject(Commands(v).m_hCommandObject, v.Drawing().m_entities)) {
        Commands(v).m_hCommandObject = NewObject(v, shape);
        v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    } else {
        Reshape(v, Commands(v).m_hCommandObject, shape);
    }
}

void LayerLook(CSceneView& v, const Handle(AIS_Shape) & object)
{
    if (!object.IsNull() && !v.Display().m_hContext.IsNull())
        ApplyLayerLineStyle(object, v.Drawing().m_curLayer, v.Display().m_hContext);
}

void RemovePreview(CSceneView& v, Handle(AIS_Shape) & object)
{
    if (object.IsNull())
        return;
    // A registered object stays on display and just the caller's handle is dropped.
    if (!v.Display().m_hContext.IsNull() && !HasEntityObject(object, v.Drawing().m_entities))
        v.Display().m_hContext->Remove(object, true);
    object.Nullify();
}

void RegisterCommandObject(CSceneView& v, int type)
{
    if (Commands(v).m_hCommandObject.IsNull())
        return;
    // An identifier some entity took meanwhile (a drawing read in) is not used twice.
    // A lookup by a host call since the starter may have loaded a texture:
    // Register drops it.
    v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    // The reserved identifier is read here, so the reservation may be released only afterwards.
    v.Drawing().Register(Commands(v).m_hCommandObject, type, v.Drawing().CommandEntityId());
    v.Drawing().ReleaseReservation();
}

void FinishTail(CSceneView& v)
{
    g_bFinishedByClick = 1;
    v.m_nCommandState = CMD_IDLE;
    // The finished entity's object belongs to the table now.
    Commands(v).m_hCommandObject.Nullify();
}

// Drops everything a half-done command holds. The click list and the arc flag are cleared too,
// since the next command would otherwise start with them.
void CancelCommand(CSceneView& v)
{
    RemovePreview(v, Commands(v).m_hCommandObject);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    RemovePreview(v, Commands(v).m_hPreviewAux);
    Commands(v).m_clickPoints.RemoveAll();
    Commands(v).m_bArcVariant = 0;
    v.Drawing().ReleaseReservation();
    v.m_nCommandState = CMD_IDLE;
    ResetWorkPlaneState();
}

void Prompt(const std::string& text)
{
    if (g_pPromptBar)
        g_pPromptBar->SetPrompt(text);
}

namespace {
std::string& shownRequest()
{
    static std::string request;
    return request;
}
} // namespace

void Request(const std::string& text)
{
    Prompt(text);
    shownRequest() = text;
}

void EndRequest()
{
    // The texts are compared because the bar does not record who wrote its message: if another
    // text has replaced the request, it is left alone.
    if (g_pPromptBar && !shownRequest().empty() && g_pPromptBar->GetPrompt() == shownRequest())
        g_pPromptBar->SetPrompt("");
    shownRequest().clear();
}

gp_Ax2 WorkPlaneFrame(const CSceneView& v, const gp_Pnt& centre)
{
    // From a centre and a normal alone the kernel picks the X axis itself, and it need not be the
    // plane's +u. Angles therefore go through FrameParameter before they are used on a curve.
    return gp_Ax2(centre, WorkPlaneNormal(v.Display().m_nViewCode));
}

gp_Vec PlaneDirection(int code, double angle)
{
    // These are the top plane's axes, with w as +v; the cases replace what differs, and
    // axonometric or unknown codes keep them. For code 2 and angle pi/2 the result is (0, 0, 1).
    gp_Vec u(1, 0, 0), w(0, 1, 0);
    switch (code) {
    case 1: w = gp_Vec(0, -1, 0); break;
    case 2:
        u = gp_Vec(0, -1, 0);
        w = gp_Vec(0, 0, 1);
        break;
    case 3:
        u = gp_Vec(0, 1, 0);
        w = gp_Vec(0, 0, 1);
        break;
    case 4: w = gp_Vec(0, 0, 1); break;
    case 5:
        u = gp_Vec(-1, 0, 0);
        w = gp_Vec(0, 0, 1);
        break;
    default: break;
    }
    return u * std::cos(angle) + w * std::sin(angle);
}

double PlaneAngleOf(int code, const gp_Pnt& c, const gp_Pnt& p)
{
    double cu, cv, cw, pu, pv, pw;
    // The mapping keeps the angle and sign of the last plane for the top and
    // axonometric codes: start from the top plane's values.
    ResetWorkPlaneState();
    MapToWorkPlane(c.X(), c.Y(), c.Z(), cu, cv, cw, code);
    MapToWorkPlane(p.X(), p.Y(), p.Z(), pu, pv, pw, code);
    // The third coordinate is ignored, so a point straight above the centre counts as lying on it
    // and is refused.
    const double du = pu - cu, dv = pv - cv;
    if (std::hypot(du, dv) <= Precision::Confusion())
        throw StepRefused("point on the centre");
    // atan2 answers within -pi to pi; du = 0, dv = -1 gives -pi/2, which becomes 3 pi/2.
    double a = std::atan2(dv, du);
    if (a < 0.0)
        a += 2.0 * M_PI;
    return a;
}

double FrameParameter(const gp_Ax2& frame, const gp_Vec& direction)
{
    const double x = direction.Dot(gp_Vec(frame.XDirection()));
    const double y = direction.Dot(gp_Vec(frame.YDirection()));
    // The finite tests are needed because a NaN compares false and would slip past the length
    // test.
    if (!std::isfinite(x) || !std::isfinite(y) || std::hypot(x, y) <= Precision::Confusion())
        throw StepRefused("direction along the normal");
    double t = std::atan2(y, x);
    if (t < 0.0)
        t += 2.0 * M_PI;
    return t;
}

// Unknown codes count as facing the eye, in line with the top plane they fall back to.
bool NormalFacesEye(int code) { return code != WP_FRONT && code != WP_BACK; }

} // namespace velum
