#include "control/modelling/CommandFinishers.h"

#include "control/geometry/PointArgument.h"
#include "control/modelling/Booleans.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/SolidShapes.h"
#include "control/modelling/SweepEntities.h"
#include "control/modelling/SweepShapes.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/ControlSite.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/SceneWindows.h"

#include <gp.hxx>

namespace velum {
namespace {

constexpr const char* kCantMakeFace = "Can't make a face.";
constexpr const char* kCantCreate = "Can't create the object.";
constexpr const char* kCantUnion = "Can't union";

void prompt(const char* text)
{
    if (g_pPromptBar)
        g_pPromptBar->SetPrompt(text);
}

// Runs build(view, options) with the command's identifier, under the guard;
// the reservation ends when it registered. A failure (0 or a kernel failure)
// shows `failure` when given.
template <class Build> int32_t finish(const char* name, Build build, const char* failure = nullptr)
{
    CSceneView* view = g_pSceneView;
    if (!view || view->Display().m_hContext.IsNull())
        return 0;
    const int32_t id = view->Drawing().CommandEntityId();
    if (id == 0)
        return 0;
    CreationOptions options;
    options.reservedId = id;
    int32_t made = 0;
    // A kernel failure and a refusal end alike.
    guarded(name, [&] { made = build(*view, options); });
    if (made != 0) {
        view->Drawing().ReleaseReservation();
        return made;
    }
    if (failure)
        prompt(failure);
    return 0;
}

TopoDS_Shape shapeOf(CSceneView& v, int32_t id)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, v.Drawing().m_entities, object) || object.IsNull())
        return {};
    return object->Shape();
}

} // namespace

int32_t FinishFaceCommand(int32_t wire, bool del)
{
    CSceneView* view = g_pSceneView;
    if (!view || !view->Drawing().m_entities.Contains(wire))
        return 0;
    const TopoDS_Shape shape = shapeOf(*view, wire);
    if (!IsWireShape(shape) || !IsClosedWire(shape)) {
        prompt(kCantMakeFace);
        return 0;
    }
    return finish(
        "FinishFaceCommand",
        [&](CSceneView& v, const CreationOptions& o) { return MakeFaceEntity(v, wire, del, true, o); }, kCantMakeFace);
}

int32_t FinishWedgeCommand(double x, double y, double z, double dirX, double dirY, double dirZ, double dx, double dy,
    double dz, double xmin, double zmin, double xmax, double zmax)
{
    // Must precede the length test: with a NaN component the magnitude is NaN, its comparison is
    // false, and the direction would pass.
    if (!AllFinite(x, y, z, dirX, dirY, dirZ, dx, dy, dz, xmin, zmin, xmax, zmax))
        return 0;
    const gp_Vec direction(dirX, dirY, dirZ);
    // gp_Dir raises on a vector this short, so the direction is refused before finish asks for the
    // identifier.
    if (direction.Magnitude() <= gp::Resolution())
        return 0;
    return finish("FinishWedgeCommand", [&](CSceneView& v, const CreationOptions& o) {
        const TopoDS_Shape wedge =
            BuildWedgeShape(FrameOf(gp_Pnt(x, y, z), gp_Dir(direction)), dx, dy, dz, xmin, zmin, xmax, zmax);
        return CreateEntity(v, wedge, EntityLook::Solid, ENTITY_WEDGE, o);
    });
}

int32_t FinishPipeCommand(int32_t path, int32_t profile)
{
    CSceneView* view = g_pSceneView;
    if (!view || !view->Drawing().m_entities.Contains(profile) || !IsWireShape(shapeOf(*view, path)))
        return 0;
    return finish(
        "FinishPipeCommand",
        [&](CSceneView& v, const CreationOptions& o) { return MakePipeEntity(v, path, profile, o); }, kCantCreate);
}

int32_t FinishRevolCommand(int32_t profile, int32_t axis)
{
    return finish("FinishRevolCommand",
        [&](CSceneView& v, const CreationOptions& o) { return MakeRevolEntity(v, profile, axis, o); });
}

int32_t FinishPrismCommand(int32_t entity, double height)
{
    if (!AllFinite(height))
        return 0;
    return finish("FinishPrismCommand", [&](CSceneView& v, const CreationOptions& o) {
        // The sign of height picks the side: with normal (0, 0, 1), a height of -5 sweeps along
        // (0, 0, -5).
        return MakePrismEntity(v, entity, gp_Vec(v.WorkPlaneNormal()) * height, o);
    });
}

int32_t FinishUnionCommand(int32_t first, int32_t second)
{
    // Tells a raised failure from a returned 0, which finish reports alike. The lambda sets Threw
    // before the call and Returned after it, so Threw survives only if RunBoolean raised.
    enum { NotRun, Threw, Returned } step = NotRun;
    BooleanRefusal why = BooleanRefusal::None;
    const int32_t made = finish("FinishUnionCommand", [&](CSceneView& v, const CreationOptions& o) {
        step = Threw;
        const int32_t id = RunBoolean(v, BooleanOp::Fuse, first, second, o.reservedId, &why);
        step = Returned;
        return id;
    });
    // The other refusals stay silent: uniting entity 4 with itself gives SameOperand and no
    // prompt.
    if (made == 0 && (step == Threw || why == BooleanRefusal::OperandKind || why == BooleanRefusal::NotDone))
        prompt(kCantUnion);
    return made;
}

int32_t FinishIntersectCommand(int32_t first, int32_t second)
{
    // No reason is requested from RunBoolean, so an empty common part and a kernel failure look
    // the same to the caller: 0 and no prompt.
    return finish("FinishIntersectCommand", [&](CSceneView& v, const CreationOptions& o) {
        return RunBoolean(v, BooleanOp::Common, first, second, o.reservedId);
    });
}

int32_t FinishSubtractCommand(int32_t first, int32_t second)
{
    // Operand order matters here, unlike in the other two booleans: second is removed from first.
    return finish("FinishSubtractCommand", [&](CSceneView& v, const CreationOptions& o) {
        return RunBoolean(v, BooleanOp::Cut, first, second, o.reservedId);
    });
}

int32_t FinishThruSectionsCommand(bool solid, bool ruled)
{
    if (!g_pControlSite)
        return 0;
    // A copy, so a change to the control's list during the build cannot alter the sections in use.
    // The lambda may refer to this local because finish runs it before returning.
    const std::vector<int32_t> sections = g_pControlSite->SectionIdList;
    return finish("FinishThruSectionsCommand",
        [&](CSceneView& v, const CreationOptions& o) { return MakeLoftEntity(v, sections, solid, ruled, o); });
}

} // namespace velum
