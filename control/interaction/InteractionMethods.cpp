// Drawing starters, SetPolyLineClose and the typed input with its replay of
// the last mouse position.
#include "control/interaction/InteractionMethods.h"
#include "control/interaction/CommandKit.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/PickCommands.h"

#include "control/geometry/WorkPlaneMapping.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CommandState.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/SceneWindows.h"
#include "control/scene/ViewMethodBinding.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include "control/geometry/PointArgument.h"
#include "control/modelling/ModelBounds.h"

#include <cmath>
#include <optional>

namespace velum {

namespace {

// SetDrawAngle's factor: 3.1415926535 / 180.
constexpr double kTypedDegrees = 0.017453292519444445;

// Labels and patterns alternate between single bars, and the double bar ends the list.
const char* const kImageFilter = "bitmap image(*.bmp)|*.bmp|graphics interchange format(*.gif)|*.GIF|X Window "
                                 "system window dump(color)(*.xwd)|*.xwd |All Files (*.*)|*.*||";

// Clears the flags and leaves the numbers where they are. The next SetDrawPoint, SetDrawDist or
// SetDrawAngle overwrites its number when it raises its flag again.
void dropTypedValues(CSceneView& v)
{
    Commands(v).m_typed.m_bTypedPoint = 0;
    Commands(v).m_typed.m_bTypedDist = 0;
    Commands(v).m_typed.m_bTypedAngle = 0;
}

// Holds one pixel fixed, so a down followed by a move acts on the same spot even if the first
// handler changes the view's state. Both pass flags of 0, meaning no button or key is reported as
// held.
struct Replay {
    CSceneView& v;
    int x;
    int y;
    void down() { v.onLButtonDown(0, x, y); }
    void move() { v.onMouseMove(0, x, y); }
};

Replay replayOf(CSceneView& v)
{
    // The pixel of the last mouse move, cut toward zero.
    auto cut = [](double d) { return std::isfinite(d) ? static_cast<int>(std::trunc(d)) : 0; };
    // 103.7 becomes 103 and -2.5 becomes -2. NaN and infinity become 0, because casting them to
    // int is undefined.
    return Replay{v, cut(g_dLastMouseX), cut(g_dLastMouseY)};
}

// The states in which a typed point stands for a click: SetDrawPoint sends a button-down to run
// the step, then a move for the preview of the state that follows. CMD_LINE_SECOND and
// CMD_ELLIPSE_SIDE are handled by SetDrawPoint before it asks here.
bool downThenMoveForPoint(int s)
{
    switch (s) {
    case CMD_LINE_FIRST:
    case CMD_POLYLINE_FIRST:
    case CMD_POLYLINE_NEXT:
    case CMD_RECT_FIRST:
    case CMD_CIRCLE_CENTER:
    case CMD_CIRCLE_RADIUS:
    case CMD_ARC_END:
    case CMD_SPLINE_FIRST:
    case CMD_SPLINE_NEXT:
    case CMD_ELLIPSE_CENTER:
    case CMD_ELLIPSE_AXIS:
    case CMD_ELLIPSE_ARC_START:
    case CMD_ELLIPSE_ARC_END:
    case CMD_COPY_BASE:
    case CMD_COPY_TARGET:
    case CMD_MOVE_BASE:
    case CMD_MOVE_TARGET:
    case CMD_SCALE_BASE:
    case CMD_SCALE_FACTOR:
    case CMD_ROTATE_BASE:
    case CMD_ROTATE_ANGLE:
    case CMD_OFFSET_SIDE: return true;
    // This range relies on the numbering of the states: a new state numbered between these two
    // would also be clicked by a typed point.
    default: return s >= CMD_BOX_CORNER && s <= CMD_POINT;
    }
}

// The states in which a typed distance completes the step. In the others, the two offset states
// apart, SetDrawDist stores the value and replays just a move.
bool downThenMoveForDistance(int s)
{
    switch (s) {
    case CMD_CIRCLE_RADIUS:
    case CMD_ELLIPSE_AXIS:
    case CMD_ELLIPSE_SIDE:
    case CMD_BOX_HEIGHT:
    case CMD_CYLINDER_RADIUS:
    case CMD_CYLINDER_HEIGHT:
    case CMD_SPHERE_RADIUS:
    case CMD_CONE_RADIUS:
    case CMD_CONE_HEIGHT:
    case CMD_TORUS_MAJOR:
    case CMD_TORUS_MINOR: return true;
    default: return false;
    }
}

// The states in which a typed angle completes the step. CMD_CIRCLE_RADIUS gets here for arcs
// alone, since SetDrawAngle returns early for a plain circle.
bool downThenMoveForAngle(int s)
{
    switch (s) {
    case CMD_CIRCLE_RADIUS:
    case CMD_ARC_END:
    case CMD_ELLIPSE_ARC_START:
    case CMD_ELLIPSE_ARC_END:
    case CMD_ROTATE_ANGLE: return true;
    default: return false;
    }
}

// The handler keeps the prompt as a bare pointer, so the text must live as long as the binding.
// The string literals in DrawStarters do.
void drawStarter(MethodBinder& m, const char* name, int state, int arcVariant, const char* prompt)
{
    bindViewMethod(m, name, [state, arcVariant, prompt](const vsys::CallArgs&, vsys::CallResult& r, CSceneView& v) {
        r.setI4(StartDrawCommand(v, state, arcVariant, prompt));
    });
}

} // namespace

// Some commands share their first state and differ in the arc flag alone: DrawCircle and DrawArc
// both begin at CMD_CIRCLE_CENTER with 0 and 1, and DrawEllipse and DrawTrimElips do the same at
// CMD_ELLIPSE_CENTER.
const std::vector<DrawStarter>& DrawStarters()
{
    static const std::vector<DrawStarter> starters = {
        {"DrawLine", CMD_LINE_FIRST, -1, nullptr},
        {"DrawArc", CMD_CIRCLE_CENTER, 1, nullptr},
        {"DrawRect", CMD_RECT_FIRST, -1, nullptr},
        {"DrawEllipse", CMD_ELLIPSE_CENTER, 0, nullptr},
        {"DrawTrimElips", CMD_ELLIPSE_CENTER, 1, nullptr},
        {"DrawCircle", CMD_CIRCLE_CENTER, 0, "Specify center point of circle"},
        {"DrawPolyLine", CMD_POLYLINE_FIRST, -1, nullptr},
        {"DrawSPline", CMD_SPLINE_FIRST, -1, nullptr},
        {"DrawPoint", CMD_POINT, -1, nullptr},
        {"Draw2DText", CMD_TEXT_POINT, -1, "Specify insertion point of text:"},
        {"DrawBox", CMD_BOX_CORNER, -1, nullptr},
        {"DrawCylinder", CMD_CYLINDER_CENTER, -1, nullptr},
        {"DrawSphere", CMD_SPHERE_CENTER, -1, nullptr},
        {"DrawCone", CMD_CONE_CENTER, -1, nullptr},
        {"DrawTorus", CMD_TORUS_CENTER, -1, nullptr},
        {"DrawWedge", CMD_WEDGE_POINT, -1, nullptr},
    };
    return starters;
}

// Each kind needs a row in the kKinds table of PickCommands.cpp; without one StartPickCommand
// returns 0 and starts nothing.
const std::vector<PickStarter>& PickStarters()
{
    static const std::vector<PickStarter> starters = {
        {"ToCopy", PICK_COPY},
        {"ToMove", PICK_MOVE},
        {"ToRotate", PICK_ROTATE},
        {"ToScale", PICK_SCALE},
        {"ToMirror", PICK_MIRROR},
        {"ToOffset", PICK_OFFSET},
        {"ToFace", PICK_FACE},
        {"ToPipe", PICK_PIPE},
        {"ToRevol", PICK_REVOL},
        {"ToPrism", PICK_PRISM},
        {"ToThruSections", PICK_THRU_SECTIONS},
        {"ToUnion", PICK_UNION},
        {"ToIntersect", PICK_INTERSECT},
        {"ToSubtract", PICK_SUBTRACT},
    };
    return starters;
}

int32_t StartDrawCommand(CSceneView& v, int state, int arcVariant, const char* prompt)
{
    // This must come first: it releases the held identifier and ends the current request, so
    // calling it later would undo the reservation and the prompt made below.
    EndRunningCommand(v);
    v.setFocus();
    const int32_t id = v.Drawing().NewEntityId();
    v.Drawing().SetNextId(id);
    // Held free until the command registers under it, whatever the host calls meanwhile.
    v.Drawing().Reserve(id);
    v.Drawing().m_bCarryTexture = 0;
    if (arcVariant >= 0)
        Commands(v).m_bArcVariant = static_cast<unsigned char>(arcVariant);
    dropTypedValues(v);
    // Each command starts in the top plane's angle and sign; its steps map anew.
    ResetWorkPlaneState();
    v.m_nCommandState = state;
    if (prompt)
        Request(prompt);
    v.PublishCommandState();
    return id;
}

int32_t DrawImage()
{
    // The view is looked at before anything is shown or written.
    CSceneView* v = g_pSceneView;
    if (!v)
        return 0;
    std::optional<std::string> path = vsys::ModalService::openFile(
        nullptr, kImageFilter, "*", "", vsys::OFN_HIDEREADONLY | vsys::OFN_OVERWRITEPROMPT);
    if (!path)
        return 0;
    // The view may have gone or been replaced while the dialog was open, so the saved pointer is
    // compared with the global before it is used.
    if (g_pSceneView != v)
        return 0;
    // An empty path forgets the stored image but leaves the running command alone. A cancelled
    // dialog, which gives no path at all, changes nothing.
    if (path->empty()) {
        Commands(*v).m_pick.m_strImageFile.clear();
        return 0;
    }
    // The running command ends first, and its image file with it.
    const int32_t id = StartDrawCommand(*v, CMD_RECT_FIRST, -1, nullptr);
    Commands(*v).m_pick.m_strImageFile = *path;
    return id;
}

void SetDrawPoint(CSceneView& v, double x, double y, double z)
{
    if (!WithinModelBounds(x, y, z))
        return;
    Commands(v).m_typed.m_ptTyped = gp_Pnt(x, y, z);
    Commands(v).m_typed.m_bTypedPoint = 1;
    Replay r = replayOf(v);
    // The state is read before the replay, because the button-down can move the command on and the
    // branch must fit the step the point was typed for.
    const int s = v.m_nCommandState;
    if (s == CMD_LINE_SECOND) {
        r.move();
        r.move();
    } else if (s == CMD_ELLIPSE_SIDE) {
        r.down();
        // The second step only takes a start angle typed for it beforehand;
        // the cursor is no start point the host gave.
        if (v.m_nCommandState == CMD_ELLIPSE_ARC_START && Commands(v).m_typed.m_bTypedAngle)
            r.down();
        r.move();
    } else if (downThenMoveForPoint(s)) {
        r.down();
        r.move();
    } else {
        r.move();
    }
    v.PublishCommandState();
}

void SetDrawDist(CSceneView& v, double distance)
{
    // Written as a negated comparison so that NaN is refused along with infinity and values beyond
    // the limit. Negative distances within the limit pass.
    if (!(std::fabs(distance) <= kMaxModelCoordinate))
        return;
    Commands(v).m_typed.m_bTypedDist = 1;
    Commands(v).m_typed.m_dTypedDist = distance;
    Replay r = replayOf(v);
    const int s = v.m_nCommandState;
    // From either offset state the second one is set before the click, so the button-down runs
    // that state's step with the typed distance already stored.
    if (s == CMD_OFFSET_DIST_FIRST || s == CMD_OFFSET_DIST_SECOND) {
        v.m_nCommandState = CMD_OFFSET_DIST_SECOND;
        r.down();
        r.move();
    } else if (downThenMoveForDistance(s)) {
        r.down();
        r.move();
    } else {
        r.move();
    }
    v.PublishCommandState();
}

void SetDrawAngle(CSceneView& v, double degrees)
{
    // 90 degrees becomes about 1.5708. The angle is not wrapped into one turn: 450 degrees is
    // stored as about 7.854.
    const double radians = degrees * kTypedDegrees;
    if (!std::isfinite(radians))
        return;
    // A circle has no angle to take: the value would wait for a later arc.
    if (v.m_nCommandState == CMD_CIRCLE_RADIUS && !Commands(v).m_bArcVariant)
        return;
    Commands(v).m_typed.m_dTypedAngle = radians;
    Commands(v).m_typed.m_bTypedAngle = 1;
    Replay r = replayOf(v);
    if (downThenMoveForAngle(v.m_nCommandState)) {
        r.down();
        r.move();
    } else {
        r.move();
    }
    // Published after the replay, so that the state reported is the one the replayed steps ended
    // in.
    v.PublishCommandState();
}

void bindInteractionMethods(MethodBinder& m)
{
    for (const DrawStarter& d : DrawStarters())
        drawStarter(m, d.name, d.state, d.arcVariant, d.prompt);
    // The kind is copied into the handler, which therefore holds no reference to the loop
    // variable.
    for (const PickStarter& p : PickStarters())
        bindViewMethod(m, p.name, [kind = p.kind](const vsys::CallArgs&, vsys::CallResult& r, CSceneView& v) {
            r.setI4(StartPickCommand(v, kind));
        });
    m.bind("DrawImage", [](const vsys::CallArgs&, vsys::CallResult& r) {
        // Set first so that 0 stands if DrawImage leaves by an exception. This method is bound
        // without bindViewMethod because DrawImage looks up the view itself.
        r.setI4(0);
        guarded("DrawImage", [&] { r.setI4(DrawImage()); });
    });
    bindViewMethod(m, "SetPolyLineClose", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) {
        // finishPolyline reads this flag when the right button ends the curve, for splines as well
        // as polylines, so the host can still change it while points are being clicked.
        Commands(v).m_bClosePolyline = a.boolean(0) ? 1 : 0;
    });
    m.bind("SetDrawPoint", [](const vsys::CallArgs& a, vsys::CallResult&) {
        CSceneView* v = g_pSceneView;
        if (!v)
            return;
        guarded("SetDrawPoint", [&] {
            // Focus moves to the view before the argument is read, so it moves even when the
            // argument turns out not to be a point.
            v->setFocus();
            double x = 0.0, y = 0.0, z = 0.0;
            if (ReadPointArgument(a.variant(0), x, y, z))
                SetDrawPoint(*v, x, y, z);
        });
    });
    bindViewMethod(
        m, "SetDrawDist", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { SetDrawDist(v, a.r8(0)); });
    bindViewMethod(
        m, "SetDrawAngle", [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { SetDrawAngle(v, a.r8(0)); });
}

} // namespace velum
