// Copy, move, scale, rotate, mirror and offset: the click steps after the
// pick polling and the previews that move the copies with the cursor.
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/PickCommands.h"
#include "control/interaction/RubberBand.h"

#include "control/modelling/OffsetEntity.h"
#include "control/modelling/ShapeTransforms.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/CommandState.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/SceneGlobals.h"

#include <Bnd_Box.hxx>
#include <Precision.hxx>
#include <gp_Ax1.hxx>

#include <cmath>
#include <set>
#include <vector>

namespace velum {

namespace {

// Distances at or under this count as no movement in the previews here, and rescaleTo refuses a
// scale distance that small.
constexpr double kGuard = 1e-7;

// A point a little off the cursor, so that a rubber line started at the cursor has a length. The
// shift of 0.001 in X and Y makes about 0.0014, far above kGuard, so the length tests in
// scalePreview and rotatePreview pass on the first mouse move.
gp_Pnt offsetCursor(const CSceneView& v)
{
    return gp_Pnt(v.m_ptCursor.X() + 0.001, v.m_ptCursor.Y() + 0.001, v.m_ptCursor.Z());
}

// Copies of the selected records, each with a new displayed presentation of
// its shape; with fresh, identifiers no entity and no other copy has. False,
// nothing shown, when nothing is selected.
bool collectCopies(CSceneView& v, bool fresh)
{
    // This comes first because it gives up what an earlier command left. Callers therefore store
    // their base point and preview line only after collectCopies has returned.
    AbandonRunningCommand(v);
    if (!v.CollectSelectedEntities(Commands(v).m_pick.m_picked))
        return false;
    // The copies enter the entity table only in appendCopies, so a search of the table cannot see
    // identifiers handed out earlier in this loop. The set remembers them.
    std::set<int32_t> taken;
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i) {
        CENTITYRECORD& r = Commands(v).m_pick.m_picked[i];
        // The new presentation starts from the source's shape but is an object of its own. Later
        // SetShape calls move the copy and leave the source's presentation where it is.
        Handle(AIS_Shape) copy = new AIS_Shape(r.object.IsNull() ? TopoDS_Shape() : r.object->Shape());
        // Displayed without a redraw; the one viewer update after the loop shows all the copies
        // together.
        if (!v.Display().m_hContext.IsNull())
            v.Display().m_hContext->Display(copy, false);
        r.object = copy;
        if (fresh) {
            int32_t id = v.Drawing().NewEntityId();
            // If 12 comes back for a second copy while 12 is already in the set, the search goes
            // on from 13, and repeats until the number is free in both the table and the set.
            // Without fresh, the record keeps its source's identifier, which appendCopies needs in
            // order to replace the source.
            while (taken.count(id))
                id = NextFreeEntityId(v.Drawing().m_entities, id + 1);
            taken.insert(id);
            r.identifier = id;
        }
    }
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->UpdateCurrentViewer();
    return true;
}

// The look of its record on a finished copy.
void recordLook(CSceneView& v, CENTITYRECORD& r)
{
    // The record is taken by reference because a textured look replaces r.object itself; the
    // caller must store the record after this call, not before.
    if (r.object.IsNull() || v.Display().m_hContext.IsNull())
        return;
    if (r.textured) {
        Handle(AIS_TexturedShape) textured = MakeTexturedShape(r.object->Shape(), r.textureFile, r.mapping);
        // When no textured shape can be made, the record falls through to the plain look below and
        // keeps its present object.
        if (!textured.IsNull()) {
            v.Display().m_hContext->Remove(r.object, true);
            r.object = textured;
            v.Display().m_hContext->Display(textured, true);
            return;
        }
    }
    if (ApplyLookByShapeKind(r.object, LookOfRecord(r), v.Display().m_hContext, false))
        v.Display().m_hContext->Redisplay(r.object, true);
}

// Every copy's presentation takes the transformed shape; false, nothing
// changed, when the kernel refuses one of them.
template <class Transform> bool transformCopies(CSceneView& v, Transform transform, bool update = true)
{
    // Works in two passes. The first only computes the new shapes, the second assigns them, so
    // with three copies and the third refused, the first two have not moved either. Each transform
    // starts from the shape the copy has now, so callers pass the step since the last successful
    // call, not the whole movement since the base click.
    std::vector<TopoDS_Shape> shapes(static_cast<size_t>(Commands(v).m_pick.m_picked.GetSize()));
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i)
        if (!transform(Commands(v).m_pick.m_picked[i].object, shapes[static_cast<size_t>(i)]))
            return false;
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i) {
        const Handle(AIS_Shape)& o = Commands(v).m_pick.m_picked[i].object;
        o->SetShape(shapes[static_cast<size_t>(i)]);
        if (!v.Display().m_hContext.IsNull())
            v.Display().m_hContext->Redisplay(o, false);
    }
    // A caller that still has to change the view passes update as false and redraws once itself,
    // as copyPreview does when it fits the depth.
    if (update && !v.Display().m_hContext.IsNull())
        v.Display().m_hContext->UpdateCurrentViewer();
    return true;
}

// The depth fit of the copies taken together: one fit of the view's depth
// per move, however many copies follow the cursor.
void fitDepthToCopies(CSceneView& v)
{
    if (v.Display().m_hView.IsNull() || Commands(v).m_pick.m_picked.IsEmpty())
        return;
    // One box around all the copies. Records without an object add nothing to it, and a box that
    // stays void must not reach Get, which raises an exception for it.
    Bnd_Box all;
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i)
        if (!Commands(v).m_pick.m_picked[i].object.IsNull())
            all.Add(Commands(v).m_pick.m_picked[i].object->BoundingBox());
    if (all.IsVoid())
        return;
    // The depth is read before ZFitAll, which may change it; the comparison below needs the value
    // from before the fit.
    const double z = v.Display().m_hView->ZSize();
    double xmin, ymin, zmin, xmax, ymax, zmax;
    all.Get(xmin, ymin, zmin, xmax, ymax, zmax);
    v.Display().m_hView->ZFitAll(1.0);
    const double size = 2.0 * std::fabs(zmax - zmin);
    // The depth is widened only when the top of the box lies above the earlier depth value. With a
    // depth of 100 and a box from -20 to 150, 150 exceeds 100 and the depth becomes 2 * 170 = 340.
    // With a top at 80 the result of ZFitAll stays. A flat box gives size 0 and is left to ZFitAll
    // too.
    if (zmax > z && std::isfinite(size) && size > 0.0) {
        v.Display().m_hView->SetZSize(size);
        v.Display().m_hView->Update();
    }
}

// Moves the copies by d from where they are now. A false result means that none of them moved, so
// the caller must not advance its reference point.
bool translateCopies(CSceneView& v, const gp_Vec& d, bool update = true)
{
    return transformCopies(
        v, [&](const Handle(AIS_Shape) & o, TopoDS_Shape & out) { return TranslateShape(o, d.X(), d.Y(), d.Z(), out); },
        update);
}

// The copies take their records' looks and go into the table; with replace,
// the source entities (the same identifiers) leave it first. Nothing here
// calls the kernel between removing the sources and appending the copies.
void appendCopies(CSceneView& v, bool replace)
{
    // The looks come first because recordLook may exchange a record's object for a textured one,
    // and the record added to the table below has to hold the final object.
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i)
        recordLook(v, Commands(v).m_pick.m_picked[i]);
    // The sources are found by the identifiers the copies share with them. Deleting has to come
    // before adding, since afterwards the same identifier would stand for both the source and its
    // copy.
    if (replace)
        for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i)
            v.DeleteEntityById(Commands(v).m_pick.m_picked[i].identifier, false);
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i)
        v.Drawing().m_entities.Add(Commands(v).m_pick.m_picked[i]);
    // From here on the table holds the copies. Emptying both lists keeps the next command from
    // treating them as its own unfinished copies.
    Commands(v).m_pick.m_picked.RemoveAll();
    Commands(v).m_pick.m_pickedOriginals.RemoveAll();
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->UpdateCurrentViewer();
}

// The base click of scale, rotate and mirror: the copies of the selection,
// then the base point and its rubber line from it toward the cursor (after
// the copies, whose gathering gives up what an earlier command left). False,
// nothing shown, when nothing is selected.
bool baseWithLine(CSceneView& v, bool fresh)
{
    // The click is read and the typed point used up before the copies are gathered, because
    // gathering abandons the earlier command; the point waits in a local until then.
    const gp_Pnt p = ClickPoint(v);
    ConsumeTypedPoint(v);
    if (!collectCopies(v, fresh))
        return false;
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = offsetCursor(v);
    // A line still held from before is taken off the display before the handle is overwritten. If
    // no wire can be made, the command goes on without a line, which is why the previews test the
    // handle for null.
    RemovePreview(v, Commands(v).m_hPreviewLine);
    const TopoDS_Wire wire = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    if (!wire.IsNull())
        Commands(v).m_hPreviewLine = NewObject(v, wire);
    return true;
}

// --- copy and move ---

void copyBase(CSceneView& v, bool fresh, int next)
{
    // Shared first click of copy and move. The point is kept in a local while collectCopies clears
    // the earlier command, and is stored only when there is something to move. With an empty
    // selection the command ends here.
    const gp_Pnt p = ClickPoint(v);
    ConsumeTypedPoint(v);
    if (!collectCopies(v, fresh)) {
        v.m_nCommandState = CMD_IDLE;
        return;
    }
    Commands(v).m_ptFirst = p;
    v.m_nCommandState = next;
}

// New identifiers, because the sources stay in the table beside the copies.
void copyBaseStep(CSceneView& v, unsigned, int, int) { copyBase(v, true, CMD_COPY_TARGET); }
// The copies keep the identifiers of their sources, by which moveTarget later removes those
// sources.
void moveBaseStep(CSceneView& v, unsigned, int, int) { copyBase(v, false, CMD_MOVE_TARGET); }

// The vector runs from m_ptFirst, which copyPreview advances with every successful move, so this
// covers only what remains between the last preview position and the click. A refusal is thrown
// before the typed point is consumed and before anything reaches the table.
void copyTarget(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    Commands(v).m_ptSecond = p;
    if (!translateCopies(v, gp_Vec(Commands(v).m_ptFirst, Commands(v).m_ptSecond)))
        throw StepRefused("copies not moved");
    ConsumeTypedPoint(v);
    appendCopies(v, false);
    FinishTail(v);
}

void moveTarget(CSceneView& v, unsigned, int, int)
{
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->ClearSelected(true);
    const gp_Pnt p = ClickPoint(v);
    ConsumeTypedPoint(v);
    g_bFinishedByClick = 1;
    Commands(v).m_ptSecond = p;
    // Every copy is moved before any source leaves the table.
    if (!translateCopies(v, gp_Vec(Commands(v).m_ptFirst, Commands(v).m_ptSecond))) {
        Prompt("Can't processor.");
        return;
    }
    // The moved copies take the places of their sources, under the same identifiers.
    appendCopies(v, true);
    v.m_nCommandState = CMD_IDLE;
}

// Moves the copies by the step since the last preview and then makes the cursor the new reference.
// From a base at X 0, a cursor at 3 moves them by 3 and one at 5 by another 2, which totals 5. If
// the move is refused, m_ptFirst stays, so the next step includes the missed distance.
void copyPreview(CSceneView& v, bool depthFit)
{
    Commands(v).m_ptSecond = v.m_ptCursor;
    if (!translateCopies(v, gp_Vec(Commands(v).m_ptFirst, Commands(v).m_ptSecond), !depthFit))
        return;
    // With the depth fit, translateCopies was told not to redraw, so that the fitted view and the
    // moved copies appear in one update.
    if (depthFit) {
        fitDepthToCopies(v);
        v.Display().m_hContext->UpdateCurrentViewer();
    }
    Commands(v).m_ptFirst = Commands(v).m_ptSecond;
}

// Copy fits the view's depth to the moving copies; move does not.
void copyTargetPreview(CSceneView& v, unsigned, int, int) { copyPreview(v, true); }
void moveTargetPreview(CSceneView& v, unsigned, int, int) { copyPreview(v, false); }

// --- scale ---

void scaleBase(CSceneView& v, unsigned, int, int)
{
    Commands(v).m_dScaleRef = 1.0;
    if (!baseWithLine(v, false)) {
        v.m_nCommandState = CMD_IDLE;
        return;
    }
    // Set again after the gathering, so that the first rescale divides by 1 whatever the abandoned
    // command left there.
    Commands(v).m_dScaleRef = 1.0;
    Commands(v).m_dStartAngle = 0.0;
    v.m_nCommandState = CMD_SCALE_FACTOR;
}

// The copies end at the scale of the distance from the base point: each step
// rescales them by the new distance over the scale already applied.
bool rescaleTo(CSceneView& v, double distance)
{
    // A distance of zero, or one that is not finite, is refused before the division. It would
    // collapse the copies, and the next step would then have to divide by it.
    if (!std::isfinite(distance) || distance <= kGuard)
        return false;
    // From a reference of 1, a distance of 2 scales by 2; a following distance of 3 scales by 3 /
    // 2 = 1.5, which makes 3 in total. The reference is updated only after success, so it stays
    // equal to the scale the copies really have.
    const double factor = distance / Commands(v).m_dScaleRef;
    if (!transformCopies(v, [&](const Handle(AIS_Shape) & o, TopoDS_Shape & out) {
            return ScaleShape(Commands(v).m_ptFirst, o, factor, out);
        }))
        return false;
    Commands(v).m_dScaleRef = distance;
    return true;
}

void scaleFactor(CSceneView& v, unsigned, int, int)
{
    // An ordinary click accepts the scale the preview last applied. Only a typed point rescales
    // here, since the cursor need not have been at that point. A refusal is thrown before the
    // typed point is consumed or the state changes.
    const gp_Pnt p = ClickPoint(v);
    if (Commands(v).m_typed.m_bTypedPoint) {
        if (!rescaleTo(v, p.Distance(Commands(v).m_ptFirst)))
            throw StepRefused("scale factor on the base point");
        Commands(v).m_dRadius = Commands(v).m_dScaleRef;
    }
    ConsumeTypedPoint(v);
    g_bFinishedByClick = 1;
    v.m_nCommandState = CMD_IDLE;
    Commands(v).m_ptSecond = p;
    appendCopies(v, true);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    Commands(v).m_dScaleRef = 1.0;
}

void scalePreview(CSceneView& v, unsigned, int, int)
{
    // Skips a cursor that has not moved since the last preview, and a line end lying on the base
    // point.
    if (!(v.m_ptCursor.Distance(Commands(v).m_ptSecond) > kGuard &&
            Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > kGuard))
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    const TopoDS_Wire wire = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    if (wire.IsNull())
        return;
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        Commands(v).m_hPreviewLine->SetShape(wire);
        FitDepthToObject(v, Commands(v).m_hPreviewLine);
        v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, false);
    }
    // The copies follow the length of the rubber line. When the rescale is refused they keep their
    // last size and the reference is unchanged.
    rescaleTo(v, Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond));
    v.Display().m_hContext->UpdateCurrentViewer();
}

// --- rotate ---

void rotateBase(CSceneView& v, unsigned, int, int)
{
    if (!baseWithLine(v, false)) {
        FinishTail(v);
        return;
    }
    // No angle of an earlier command is taken for one this command applied.
    Commands(v).m_dStartAngle = 0.0;
    Commands(v).m_dEndAngle = 0.0;
    v.m_nCommandState = CMD_ROTATE_ANGLE;
}

// The angle of a point about the base point in the working plane, as the
// copies follow the cursor.
double rotationAngle(const CSceneView& v, const gp_Pnt& p)
{
    // The sign is turned for view codes 4 and 5, and a negative angle is raised by a full turn:
    // -pi/2 becomes 3pi/2. rotateAngle treats typed angles in the same way, so that both can be
    // subtracted from one another.
    double a = PlaneAngleOf(v.Display().m_nViewCode, Commands(v).m_ptFirst, p);
    if (v.Display().m_nViewCode == 4 || v.Display().m_nViewCode == 5)
        a = -a;
    if (a < 0.0)
        a += 2.0 * M_PI;
    return a;
}

// Turns the copies by angle beyond their present position; callers pass the difference between the
// wanted angle and the one already applied.
bool rotateCopies(CSceneView& v, double angle)
{
    return transformCopies(v, [&](const Handle(AIS_Shape) & o, TopoDS_Shape & out) {
        return RotateShape(v, Commands(v).m_ptFirst, o, angle, out);
    });
}

void rotateAngle(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    double a = 0.0;
    if (TakeTypedAngle(v, a)) {
        if (v.Display().m_nViewCode == 4 || v.Display().m_nViewCode == 5)
            a = -a;
        if (a < 0.0)
            a += 2.0 * M_PI;
    } else {
        a = rotationAngle(v, p);
    }
    // m_dStartAngle holds the angle the preview has already applied. With the copies shown at 30
    // degrees and 90 typed, they turn by the remaining 60.
    if (!rotateCopies(v, a - Commands(v).m_dStartAngle))
        throw StepRefused("copies not turned");
    ConsumeTypedPoint(v);
    g_bFinishedByClick = 1;
    v.m_nCommandState = CMD_IDLE;
    Commands(v).m_ptSecond = p;
    Commands(v).m_dEndAngle = a;
    appendCopies(v, true);
    RemovePreview(v, Commands(v).m_hPreviewLine);
}

void rotatePreview(CSceneView& v, unsigned, int, int)
{
    const bool guard = v.m_ptCursor.Distance(Commands(v).m_ptSecond) > kGuard &&
        Commands(v).m_ptSecond.Distance(Commands(v).m_ptFirst) > kGuard;
    const TopoDS_Wire wire = guard ? SegmentWire(Commands(v).m_ptFirst, v.m_ptCursor) : TopoDS_Wire();
    if (wire.IsNull()) {
        Commands(v).m_dStartAngle = Commands(v).m_dEndAngle;
        return;
    }
    Commands(v).m_ptSecond = v.m_ptCursor;
    if (!Commands(v).m_hPreviewLine.IsNull()) {
        Commands(v).m_hPreviewLine->SetShape(wire);
        FitDepthToObject(v, Commands(v).m_hPreviewLine);
        v.Display().m_hContext->Redisplay(Commands(v).m_hPreviewLine, false);
    }
    // m_dEndAngle is the angle wanted now and m_dStartAngle the one applied so far. The second
    // catches up only after a successful turn, so a refused turn is made up by the next
    // difference.
    Commands(v).m_dEndAngle = rotationAngle(v, Commands(v).m_ptSecond);
    if (rotateCopies(v, Commands(v).m_dEndAngle - Commands(v).m_dStartAngle)) {
        fitDepthToCopies(v);
        Commands(v).m_dStartAngle = Commands(v).m_dEndAngle;
    }
    v.Display().m_hContext->UpdateCurrentViewer();
}

// --- mirror ---

void mirrorFirst(CSceneView& v, unsigned, int, int)
{
    if (!baseWithLine(v, true)) {
        v.m_nCommandState = CMD_IDLE;
        return;
    }
    // The sources of this mirror only: records of the selected entities, with
    // their own presentations.
    Commands(v).m_pick.m_pickedOriginals.RemoveAll();
    CEntityArray sources;
    v.CollectSelectedEntities(sources);
    for (int i = 0; i < sources.GetSize(); ++i)
        Commands(v).m_pick.m_pickedOriginals.Add(sources[i]);
    v.m_nCommandState = CMD_MIRROR_SECOND;
}

void mirrorSecond(CSceneView& v, unsigned, int, int)
{
    // The copies go in with the shape mirrorPreview last gave them; the sources stay, as the
    // copies have identifiers of their own.
    appendCopies(v, false);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    v.m_nCommandState = CMD_IDLE;
    g_bFinishedByClick = 1;
}

void mirrorPreview(CSceneView& v, unsigned, int, int)
{
    // The second test also protects the axis below, because gp_Dir raises an exception for a
    // vector without length.
    if (v.m_ptCursor.Distance(Commands(v).m_ptSecond) <= kGuard ||
        v.m_ptCursor.Distance(Commands(v).m_ptFirst) <= kGuard)
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
    const gp_Ax1 axis(Commands(v).m_ptFirst, gp_Dir(gp_Vec(Commands(v).m_ptFirst, Commands(v).m_ptSecond)));
    // Copy i belongs to source i, as both lists were gathered from the same selection; the smaller
    // size keeps the index valid in both. Each mirror starts from the source and not from the
    // copy, so successive axis positions do not add up as the steps of the other previews do.
    const int n = std::min(Commands(v).m_pick.m_picked.GetSize(), Commands(v).m_pick.m_pickedOriginals.GetSize());
    for (int i = 0; i < n; ++i) {
        TopoDS_Shape out;
        if (MirrorShape(Commands(v).m_pick.m_pickedOriginals[i].object, axis, out)) {
            Commands(v).m_pick.m_picked[i].object->SetShape(out);
            v.Display().m_hContext->Redisplay(Commands(v).m_pick.m_picked[i].object, false);
        }
    }
    v.Display().m_hContext->UpdateCurrentViewer();
}

// --- offset ---

void offsetFirst(CSceneView& v, unsigned, int, int)
{
    Request("Set dist of offset");
    Commands(v).m_ptFirst = v.m_ptCursor;
    Commands(v).m_ptSecond = offsetCursor(v);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    const TopoDS_Wire wire = SegmentWire(Commands(v).m_ptFirst, Commands(v).m_ptSecond);
    if (!wire.IsNull())
        Commands(v).m_hPreviewLine = NewObject(v, wire);
    v.m_nCommandState = CMD_OFFSET_DIST_SECOND;
}

// The length of the rubber line is the distance offered to TakeDistance. The result is kept in
// m_dTextHeight, which carries the offset distance, not a text size, until offsetSide reads it.
void offsetSecond(CSceneView& v, unsigned, int, int)
{
    Commands(v).m_dTextHeight = TakeDistance(v, Commands(v).m_ptFirst.Distance(Commands(v).m_ptSecond));
    RemovePreview(v, Commands(v).m_hPreviewLine);
    v.m_nCommandState = CMD_OFFSET_SIDE;
    Request("Side point of offset");
}

// The clicked point is passed on with the distance and the picked identifier to choose the side.
// The distance must already be in m_dTextHeight, so this step has to follow offsetSecond.
void offsetSide(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    ConsumeTypedPoint(v);
    OffsetPickedEntity(Commands(v).m_dTextHeight, Commands(v).m_pick.m_nPickedId, p);
    v.Drawing().ReleaseReservation();
    Commands(v).m_pick.m_picked.RemoveAll();
    v.m_nCommandState = CMD_IDLE;
    g_bFinishedByClick = 1;
    RestoreHostSelectMode(v);
    Prompt("");
}

// Only the line follows the cursor. Its end in m_ptSecond is what offsetSecond measures, so it has
// to be stored on each accepted move.
void offsetPreview(CSceneView& v, unsigned, int, int)
{
    if (v.m_ptCursor.Distance(Commands(v).m_ptSecond) <= kGuard ||
        v.m_ptCursor.Distance(Commands(v).m_ptFirst) <= kGuard)
        return;
    Commands(v).m_ptSecond = v.m_ptCursor;
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
}

} // namespace

// Ties each command state to its click step and, where something follows the cursor, its preview.
// The base states have no preview because the copies or the line exist only after their click. A
// new state set by a step above needs an entry here.
void RegisterEditSteps()
{
    RegisterSteps(CMD_COPY_BASE, copyBaseStep, nullptr);
    RegisterSteps(CMD_COPY_TARGET, copyTarget, copyTargetPreview);
    RegisterSteps(CMD_MOVE_BASE, moveBaseStep, nullptr);
    RegisterSteps(CMD_MOVE_TARGET, moveTarget, moveTargetPreview);
    RegisterSteps(CMD_SCALE_BASE, scaleBase, nullptr);
    RegisterSteps(CMD_SCALE_FACTOR, scaleFactor, scalePreview);
    RegisterSteps(CMD_ROTATE_BASE, rotateBase, nullptr);
    RegisterSteps(CMD_ROTATE_ANGLE, rotateAngle, rotatePreview);
    RegisterSteps(CMD_MIRROR_FIRST, mirrorFirst, nullptr);
    RegisterSteps(CMD_MIRROR_SECOND, mirrorSecond, mirrorPreview);
    RegisterSteps(CMD_OFFSET_DIST_FIRST, offsetFirst, nullptr);
    RegisterSteps(CMD_OFFSET_DIST_SECOND, offsetSecond, offsetPreview);
    RegisterSteps(CMD_OFFSET_SIDE, offsetSide, nullptr);
}

} // namespace velum
