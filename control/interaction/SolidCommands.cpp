// Box, cylinder, sphere, cone and torus with their previews, the wedge's
// insertion point and the prism's height after a pick.
#include "control/interaction/CCreateWedgeDlg.h"
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/PickCommands.h"
#include "control/interaction/RubberBand.h"

#include "control/geometry/WorkPlane.h"
#include "control/modelling/CommandFinishers.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/WorkBounds.h"
#include "control/scene/CommandState.h"
#include "control/scene/EntityLookup.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

#include <cmath>

namespace velum {

namespace {

// Points no further apart than this count as the same point when a preview decides whether the
// mouse has moved.
constexpr double kGuard = 1e-7;
// The size a solid starts with before the mouse gives it one: just above the
// kernel's resolution, at which it refuses to build.
constexpr double kSeed = 1e-6;

// A point slightly off the cursor, so that a segment drawn to it from a click at the cursor has a
// length the kernel accepts.
gp_Pnt offsetCursor(const CSceneView& v, double dz = 0.0)
{
    return gp_Pnt(v.m_ptCursor.X() + 0.001, v.m_ptCursor.Y() + 0.001, v.m_ptCursor.Z() + dz);
}

bool moved(const CSceneView& v)
{
    // True when the cursor has left the last point used and that point is off the first one. It
    // stays false while m_ptFirst and m_ptSecond coincide, as they do right after the base of a
    // box or cylinder is fixed; heightPreview therefore makes its own test.
    return v.m_ptCursor.Distance(Commands(v).m_ptSecond) > kGuard &&
        Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > kGuard;
}

// A size the kernel builds from: finite and above its resolution.
double checkedSize(double size)
{
    // The finite test is needed as well: a comparison with NaN is false, so NaN would pass the
    // second test alone.
    if (!std::isfinite(size) || size <= Precision::Confusion())
        throw StepRefused("size of nothing");
    return size;
}

// A height the kernel builds a solid of: finite and above its resolution in
// magnitude. A typed height below zero stands the solid on the other side of
// the working plane.
double checkedHeight(double height)
{
    if (!std::isfinite(height) || std::fabs(height) <= Precision::Confusion())
        throw StepRefused("height of nothing");
    return height;
}

// A finished solid past the drawing's reach is refused, as the creators refuse it.
void checkReach(const TopoDS_Shape& solid)
{
    // The height steps of the box, cylinder and cone call this on the finished solid before they
    // change the command's points, so a refused height leaves the step as it was and another can
    // be given.
    if (!WithinModelBounds(solid))
        throw StepRefused("solid past the drawing's reach");
}

void solidLook(CSceneView& v, const Handle(AIS_Shape) & object)
{
    if (!object.IsNull() && !v.Display().m_hContext.IsNull())
        ApplySolidLook(object, v.Drawing().m_curLayer.color, v.Display().m_hContext);
}

// The command's solid made or reshaped, with the solid look.
void showSolid(CSceneView& v, const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        throw StepRefused("no solid");
    // A held object that already belongs to an entity must not be reshaped, or the drawing's
    // earlier solid would change with the new command. A fresh object is made then, and
    // m_hCurObject is kept on the same one.
    if (Commands(v).m_hCommandObject.IsNull() ||
        HasEntityObject(Commands(v).m_hCommandObject, v.Drawing().m_entities)) {
        Commands(v).m_hCommandObject = new AIS_Shape(shape);
        v.Drawing().m_hCurObject = Commands(v).m_hCommandObject;
    } else {
        Commands(v).m_hCommandObject->SetShape(shape);
        if (!v.Display().m_hContext.IsNull() && v.Display().m_hContext->IsDisplayed(Commands(v).m_hCommandObject))
            v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
    }
    solidLook(v, Commands(v).m_hCommandObject);
}

// Sweeps the face along a vector that carries both direction and height. It throws on failure, so
// the click steps call it before they store anything.
TopoDS_Shape prismOf(const TopoDS_Face& face, const gp_Vec& along)
{
    if (face.IsNull())
        throw StepRefused("no base face");
    BRepPrimAPI_MakePrism prism(face, along);
    if (!prism.IsDone())
        throw StepRefused("prism refused");
    return prism.Shape();
}

TopoDS_Face faceOf(const TopoDS_Wire& wire)
{
    // Lets a null wire through as a null face, so callers can chain it after a wire builder and
    // test the result once.
    if (wire.IsNull())
        return TopoDS_Face();
    BRepBuilderAPI_MakeFace face(wire, false);
    return face.IsDone() ? face.Face() : TopoDS_Face();
}

TopoDS_Wire circleWire(const CSceneView& v, double radius)
{
    // The circle is centred on m_ptFirst, so this must run before a step moves that point. It
    // returns a null wire for an unusable radius instead of throwing, which lets a preview simply
    // skip that mouse move.
    if (!std::isfinite(radius) || radius <= Precision::Confusion())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeEdge edge(gp_Circ(WorkPlaneFrame(v, Commands(v).m_ptFirst), radius));
    if (!edge.IsDone())
        return TopoDS_Wire();
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    return wire.IsDone() ? wire.Wire() : TopoDS_Wire();
}

// Two segment objects from the centre to just off the cursor.
void centreWithLines(CSceneView& v, bool aux)
{
    // The segment is built and tested before any field changes, so a refused centre leaves the
    // points and previews as they were. On success the first point is the centre, which later
    // steps measure from.
    const gp_Pnt p = ClickPoint(v);
    const gp_Pnt second = offsetCursor(v);
    const TopoDS_Wire wire = SegmentWire(p, second);
    if (wire.IsNull())
        throw StepRefused("centre on the cursor");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    // Both objects start as the same segment. In the cylinder, cone and torus the line object
    // turns into the circle during the radius preview, while the auxiliary one stays the radius
    // line from the centre to the cursor.
    if (aux) {
        RemovePreview(v, Commands(v).m_hPreviewAux);
        Commands(v).m_hPreviewAux = NewObject(v, wire);
    }
    RemovePreview(v, Commands(v).m_hPreviewLine);
    Commands(v).m_hPreviewLine = NewObject(v, wire);
    ConsumeTypedPoint(v);
}

// The last act of a solid's final step. It expects showSolid to have put the finished shape into
// the command object already, since only the entity type is passed on.
void registerSolid(CSceneView& v, int type)
{
    RegisterCommandObject(v, type);
    FinishTail(v);
}

// --- box ---

void boxCorner(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // The offset is on all three axes, so the first rectangle has sides of some length whichever
    // working plane the view code selects.
    const gp_Pnt second(p.X() + 0.001, p.Y() + 0.001, p.Z() + 0.001);
    const TopoDS_Wire wire = RectangleWire(p, second, v.Display().m_nViewCode);
    if (wire.IsNull())
        throw StepRefused("box corner");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    RemovePreview(v, Commands(v).m_hPreviewLine);
    Commands(v).m_hPreviewLine = NewObject(v, wire);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_BOX_OPPOSITE;
}

void boxOpposite(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const TopoDS_Wire wire = RectangleWire(Commands(v).m_ptFirst, p, v.Display().m_nViewCode);
    // A wire that could not be built gives a null face here, so the one test below covers both a
    // missing outline and a base without area.
    const TopoDS_Face face = faceOf(wire);
    if (face.IsNull())
        throw StepRefused("box base without area");
    // The solid is first made only kSeed thick. That gives heightPreview an object to reshape
    // before the mouse has set any height.
    const TopoDS_Shape solid = prismOf(face, WorkPlaneVector(v.Display().m_nViewCode, kSeed));
    Commands(v).m_ptSecond = p;
    Commands(v).m_baseFace = face;
    Reshape(v, Commands(v).m_hPreviewLine, wire);
    Commands(v).m_previewSolid = solid;
    showSolid(v, solid);
    // The first point moves from the starting corner to the opposite one, so the height is
    // measured from there. With corners (0,0,0) and (10,5,0), a click at (10,5,8) gives a height
    // of 8, not the distance from the origin.
    Commands(v).m_ptFirst = p;
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_BOX_HEIGHT;
}

// The height step of the box and the cylinder.
void prismHeight(CSceneView& v, int type)
{
    // Relies on the step before it for two things: m_baseFace holds the finished base, and
    // m_ptFirst the point the height is measured from. The solid is built and checked before the
    // points change, so a refusal leaves both usable for another click.
    const gp_Pnt p = ClickPoint(v);
    const double h = checkedHeight(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    const TopoDS_Shape solid = prismOf(Commands(v).m_baseFace, WorkPlaneVector(v.Display().m_nViewCode, h));
    checkReach(solid);
    Commands(v).m_ptSecond = p;
    ConsumeTypedPoint(v);
    Commands(v).m_previewSolid = solid;
    showSolid(v, solid);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    registerSolid(v, type);
}

void boxHeight(CSceneView& v, unsigned, int, int) { prismHeight(v, ENTITY_BOX); }

void boxOppositePreview(CSceneView& v, unsigned, int, int)
{
    if (!moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    const TopoDS_Wire wire = RectangleWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond, v.Display().m_nViewCode);
    // Without a rectangle, for instance with the corners in line, the last outline stays on
    // screen. The face stored below is provisional, as boxOpposite builds its own from the clicked
    // point.
    if (wire.IsNull())
        return;
    Reshape(v, Commands(v).m_hPreviewLine, wire);
    Commands(v).m_baseFace = faceOf(wire);
}

void heightPreview(CSceneView& v, unsigned, int, int)
{
    Commands(v).m_ptSecond = v.m_ptCursor;
    // A distance has no sign, so the preview rises on one side of the base only; a negative height
    // can take effect only in the height step. The test also skips moves that leave the cursor on
    // the base point.
    const double h = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    if (h <= Precision::Confusion() || Commands(v).m_baseFace.IsNull() || Commands(v).m_hCommandObject.IsNull())
        return;
    Commands(v).m_previewSolid = prismOf(Commands(v).m_baseFace, WorkPlaneVector(v.Display().m_nViewCode, h));
    Reshape(v, Commands(v).m_hCommandObject, Commands(v).m_previewSolid);
}

// --- cylinder ---

void cylinderCenter(CSceneView& v, unsigned, int, int)
{
    centreWithLines(v, true);
    v.m_nCommandState = CMD_CYLINDER_RADIUS;
}

void cylinderRadius(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double r = checkedSize(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    // The disc is centred on m_ptFirst, so it has to be built before that point moves to the click
    // below. With centre (0,0,0) and a click at (5,0,0), the radius is 5; a later click at
    // (5,0,12) then gives a height of 12 from the rim point.
    const TopoDS_Face face = faceOf(circleWire(v, r));
    if (face.IsNull())
        throw StepRefused("disc refused");
    const TopoDS_Shape solid = prismOf(face, WorkPlaneVector(v.Display().m_nViewCode, kSeed));
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = r;
    Commands(v).m_baseFace = face;
    Commands(v).m_previewSolid = solid;
    showSolid(v, solid);
    Commands(v).m_ptFirst = p;
    RemovePreview(v, Commands(v).m_hPreviewLine);
    RemovePreview(v, Commands(v).m_hPreviewAux);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_CYLINDER_HEIGHT;
}

void cylinderHeight(CSceneView& v, unsigned, int, int) { prismHeight(v, ENTITY_CYLINDER); }

void cylinderRadiusPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hPreviewLine.IsNull() || !moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    // Only a running value for the preview: cylinderRadius stores the clicked or typed radius over
    // it, and a face to match.
    Commands(v).m_dRadius = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    const TopoDS_Wire circle = circleWire(v, Commands(v).m_dRadius);
    if (circle.IsNull())
        return;
    Commands(v).m_hPreviewLine->SetShape(circle);
    FitDepthToObject(v, Commands(v).m_hPreviewLine);
    v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
    if (!Commands(v).m_hPreviewAux.IsNull())
        UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewAux);
    Commands(v).m_baseFace = faceOf(circle);
}

// --- sphere ---

TopoDS_Shape sphereOf(const gp_Pnt& c, double r)
{
    BRepPrimAPI_MakeSphere sphere(c, r);
    // The kernel's primitive makers build on demand, and IsDone stays false until then, so the
    // explicit Build must come before the test. The cone and torus do the same.
    sphere.Build();
    if (!sphere.IsDone())
        throw StepRefused("sphere refused");
    return sphere.Shape();
}

void sphereCenter(CSceneView& v, unsigned, int, int)
{
    centreWithLines(v, false);
    // A sphere of kSeed radius is shown at once, because spherePreview returns early without a
    // command object to reshape.
    Commands(v).m_previewSolid = sphereOf(Commands(v).m_ptFirst, kSeed);
    showSolid(v, Commands(v).m_previewSolid);
    v.m_nCommandState = CMD_SPHERE_RADIUS;
}

void sphereRadius(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double r = checkedSize(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    // The centre is still m_ptFirst, as the sphere has no further step that would need another
    // base point. A refusal here leaves the rubber line in place for the next click.
    const TopoDS_Shape solid = sphereOf(Commands(v).m_ptFirst, r);
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = r;
    ConsumeTypedPoint(v);
    Commands(v).m_previewSolid = solid;
    showSolid(v, solid);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    registerSolid(v, ENTITY_SPHERE);
}

void spherePreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull() || !moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    Commands(v).m_dRadius = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    Commands(v).m_previewSolid = sphereOf(Commands(v).m_ptFirst, Commands(v).m_dRadius);
    // The same object is reshaped on each accepted move, so one sphere grows and shrinks with the
    // cursor and is the one registered at the end.
    Reshape(v, Commands(v).m_hCommandObject, Commands(v).m_previewSolid);
    if (!Commands(v).m_hPreviewLine.IsNull())
        UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
}

// --- cone ---

TopoDS_Shape coneOf(const CSceneView& v, double r, double h)
{
    if (ConeTooSlender(r, 0.0, h))
        throw StepRefused("cone too slender to show");
    gp_Ax2 frame = WorkPlaneFrame(v, Commands(v).m_ptFirst);
    // A negative height puts the apex on the other side of the base.
    if (h < 0.0) {
        // Direction and height are flipped together: -5 becomes a height of 5 along the reversed
        // normal. The base keeps its centre and radius.
        frame = gp_Ax2(Commands(v).m_ptFirst, frame.Direction().Reversed());
        h = -h;
    }
    BRepPrimAPI_MakeCone cone(frame, r, 0.0, h);
    cone.Build();
    if (!cone.IsDone())
        throw StepRefused("cone refused");
    return cone.Shape();
}

void coneCenter(CSceneView& v, unsigned, int, int)
{
    centreWithLines(v, true);
    v.m_nCommandState = CMD_CONE_RADIUS;
}

void coneRadius(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double r = checkedSize(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    // Unlike the box and cylinder, the cone keeps m_ptFirst at its centre, because coneOf places
    // the base there. The height is thus measured from the centre: with it at (0,0,0), a click at
    // (0,0,8) gives 8.
    const TopoDS_Shape solid = coneOf(v, r, kSeed);
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = r;
    ConsumeTypedPoint(v);
    showSolid(v, solid);
    RemovePreview(v, Commands(v).m_hPreviewAux);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    v.m_nCommandState = CMD_CONE_HEIGHT;
}

void coneHeight(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double h = checkedHeight(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    // Uses the radius coneRadius stored, so nothing between the two steps may overwrite m_dRadius;
    // coneHeightPreview only reads it.
    const TopoDS_Shape solid = coneOf(v, Commands(v).m_dRadius, h);
    checkReach(solid);
    Commands(v).m_ptSecond = p;
    ConsumeTypedPoint(v);
    showSolid(v, solid);
    registerSolid(v, ENTITY_CONE);
}

void coneRadiusPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hPreviewLine.IsNull() || !moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    Commands(v).m_dRadius = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    const TopoDS_Wire circle = circleWire(v, Commands(v).m_dRadius);
    if (circle.IsNull())
        return;
    Commands(v).m_hPreviewLine->SetShape(circle);
    FitDepthToObject(v, Commands(v).m_hPreviewLine);
    v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
    // The auxiliary object follows the cursor as the radius line while the circle above shows the
    // base. Both are removed once coneRadius has a solid to show.
    if (!Commands(v).m_hPreviewAux.IsNull()) {
        UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewAux);
        FitDepthToObject(v, Commands(v).m_hPreviewAux);
    }
}

void coneHeightPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hCommandObject.IsNull() || !moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    const double h = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    // If coneOf refuses the proportions it throws before SetShape is reached, so the object keeps
    // the last cone that could be built.
    Commands(v).m_hCommandObject->SetShape(coneOf(v, Commands(v).m_dRadius, h));
    FitDepthToObject(v, Commands(v).m_hCommandObject);
    v.Display().m_hContext->Redisplay(Commands(v).m_hCommandObject, true);
}

// --- torus ---

TopoDS_Shape torusOf(const CSceneView& v, double major, double minor)
{
    // Only the tube radius is checked here; the major radius has passed checkedSize in torusMajor.
    // This lets torusMinor hand over its distance without a check of its own.
    if (!std::isfinite(minor) || minor <= Precision::Confusion())
        throw StepRefused("tube of no size");
    if (TorusTooLarge(major, minor))
        throw StepRefused("torus too large to show");
    BRepPrimAPI_MakeTorus torus(WorkPlaneFrame(v, Commands(v).m_ptFirst), major, minor);
    torus.Build();
    if (!torus.IsDone())
        throw StepRefused("torus refused");
    return torus.Shape();
}

void torusCenter(CSceneView& v, unsigned, int, int)
{
    centreWithLines(v, true);
    v.m_nCommandState = CMD_TORUS_MAJOR;
}

void torusMajor(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double r = checkedSize(TakeDistance(v, Commands(v).m_ptFirst.Distance(p)));
    // The torus starts with a thin tube of 0.001 so there is a solid to reshape. The circle and
    // radius line are kept, as the tube step still shows them.
    const TopoDS_Shape solid = torusOf(v, r, 0.001);
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius = r;
    ConsumeTypedPoint(v);
    showSolid(v, solid);
    v.m_nCommandState = CMD_TORUS_MINOR;
}

void torusMinor(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // The tube radius is how far the click lies from the major circle, inside or outside. With a
    // major radius of 10, clicks 13 and 7 from the centre both give 3.
    const double r2 = TakeDistance(v, std::fabs(Commands(v).m_ptFirst.Distance(p) - Commands(v).m_dRadius));
    const TopoDS_Shape solid = torusOf(v, Commands(v).m_dRadius, r2);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    RemovePreview(v, Commands(v).m_hPreviewAux);
    Commands(v).m_ptSecond = p;
    Commands(v).m_dRadius2 = r2;
    ConsumeTypedPoint(v);
    showSolid(v, solid);
    registerSolid(v, ENTITY_TORUS);
}

void torusMajorPreview(CSceneView& v, unsigned, int, int)
{
    if (!moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    Commands(v).m_dRadius = Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond);
    const TopoDS_Wire circle = circleWire(v, Commands(v).m_dRadius);
    if (!circle.IsNull() && !Commands(v).m_hPreviewLine.IsNull()) {
        Commands(v).m_hPreviewLine->SetShape(circle);
        FitDepthToObject(v, Commands(v).m_hPreviewLine);
        v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, true);
    }
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewAux);
}

void torusMinorPreview(CSceneView& v, unsigned, int, int)
{
    if (Commands(v).m_hPreviewLine.IsNull() || !moved(v))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    const TopoDS_Wire circle = circleWire(v, Commands(v).m_dRadius);
    // The circle is redrawn at the radius torusMajor fixed, which may have been typed and so
    // differ from the last one the mouse drew.
    if (!circle.IsNull())
        Reshape(v, Commands(v).m_hPreviewLine, circle);
    Commands(v).m_dRadius2 = std::fabs(Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond) - Commands(v).m_dRadius);
    if (!Commands(v).m_hCommandObject.IsNull())
        Reshape(v, Commands(v).m_hCommandObject, torusOf(v, Commands(v).m_dRadius, Commands(v).m_dRadius2));
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewAux);
}

// --- wedge ---

void wedgePoint(CSceneView& v, unsigned, int, int)
{
    Commands(v).m_ptFirst = ClickPoint(v);
    ConsumeTypedPoint(v);
    // The state goes idle and is published before the dialog opens, so no wedge step is still
    // armed while it is up. The point was stored first, and the dialog receives it as its three
    // coordinates.
    v.m_nCommandState = CMD_IDLE;
    v.PublishCommandState();
    RunCreateWedgeDialog(Commands(v).m_ptFirst.X(), Commands(v).m_ptFirst.Y(), Commands(v).m_ptFirst.Z());
    // Cancelled or refused: the identifier the starter returned names nothing.
    v.Drawing().ReleaseReservation();
}

// --- prism after a pick ---

void prismFirst(CSceneView& v, unsigned, int, int)
{
    centreWithLines(v, false);
    v.m_nCommandState = CMD_PRISM_HEIGHT;
}

void prismHeightStep(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    Commands(v).m_ptSecond = p;
    // The height goes to the finisher as it is, without checkedHeight, together with the
    // identifier of the entity picked earlier. m_dRadius merely holds the height here; no circle
    // is involved.
    const double h = TakeDistance(v, Commands(v).m_ptFirst.Distance(p));
    ConsumeTypedPoint(v);
    Commands(v).m_dRadius = h;
    FinishPrismCommand(Commands(v).m_pick.m_nPickedId, h);
    v.Drawing().ReleaseReservation();
    RemovePreview(v, Commands(v).m_hPreviewLine);
    Prompt("");
    RestoreHostSelectMode(v);
    FinishTail(v);
}

void prismPreview(CSceneView& v, unsigned, int, int)
{
    // Only the rubber line follows the cursor; the prism itself is not previewed. No moved test is
    // needed, since UpdateRubberLine ignores points that nearly coincide.
    Commands(v).m_ptSecond = v.m_ptCursor;
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
}

} // namespace

void RegisterSolidSteps()
{
    // Each state is paired with its click step and its preview, nullptr where there is nothing to
    // preview yet. The box and cylinder can share heightPreview because both leave a base face and
    // a measuring point behind; the cone needs its own, having no base face.
    RegisterSteps(CMD_BOX_CORNER, boxCorner, nullptr);
    RegisterSteps(CMD_BOX_OPPOSITE, boxOpposite, boxOppositePreview);
    RegisterSteps(CMD_BOX_HEIGHT, boxHeight, heightPreview);
    RegisterSteps(CMD_CYLINDER_CENTER, cylinderCenter, nullptr);
    RegisterSteps(CMD_CYLINDER_RADIUS, cylinderRadius, cylinderRadiusPreview);
    RegisterSteps(CMD_CYLINDER_HEIGHT, cylinderHeight, heightPreview);
    RegisterSteps(CMD_SPHERE_CENTER, sphereCenter, nullptr);
    RegisterSteps(CMD_SPHERE_RADIUS, sphereRadius, spherePreview);
    RegisterSteps(CMD_CONE_CENTER, coneCenter, nullptr);
    RegisterSteps(CMD_CONE_RADIUS, coneRadius, coneRadiusPreview);
    RegisterSteps(CMD_CONE_HEIGHT, coneHeight, coneHeightPreview);
    RegisterSteps(CMD_TORUS_CENTER, torusCenter, nullptr);
    RegisterSteps(CMD_TORUS_MAJOR, torusMajor, torusMajorPreview);
    RegisterSteps(CMD_TORUS_MINOR, torusMinor, torusMinorPreview);
    RegisterSteps(CMD_WEDGE_POINT, wedgePoint, nullptr);
    RegisterSteps(CMD_PRISM_FIRST, prismFirst, nullptr);
    RegisterSteps(CMD_PRISM_HEIGHT, prismHeightStep, prismPreview);
}

} // namespace velum
