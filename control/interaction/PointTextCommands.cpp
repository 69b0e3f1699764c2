// Points (one entity per click until the right button) and 2D text
// (insertion point, height, angle, then the Create Text dialog).
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"
#include "control/interaction/RubberBand.h"

#include "control/geometry/WorkPlaneMapping.h"
#include "control/modelling/PointEntity.h"
#include "control/scene/CommandState.h"
#include "control/scene/SceneGlobals.h"
#include "control/text/CCreateTextDlg.h"

#include <Precision.hxx>

// The dialog's font list holds a combo box by guarded pointer.
#include <QtWidgets/QComboBox>

#include <cmath>

namespace velum {

namespace {

void pointStep(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    // The first point takes the starter's identifier, each later one the
    // identifier the point before it drew; none is handed out meanwhile.
    const int32_t id = v.Drawing().CommandEntityId();
    v.Drawing().SetNextId(id != 0 ? id : v.Drawing().NewEntityId());
    v.Drawing().m_bCarryTexture = 0;
    if (CreatePointEntity(v, p.X(), p.Y(), p.Z()) == 0)
        throw StepRefused("point");
    v.Drawing().Reserve(v.Drawing().NextId());
    ConsumeTypedPoint(v);
    g_bFinishedByClick = 1;
}

void textPoint(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const gp_Pnt second(p.X() + 0.001, p.Y() + 0.001, v.m_ptCursor.Z());
    const TopoDS_Wire wire = SegmentWire(p, second);
    if (wire.IsNull())
        throw StepRefused("text point");
    Commands(v).m_ptFirst = p;
    Commands(v).m_ptSecond = second;
    Commands(v).m_hPreviewLine = NewObject(v, wire);
    v.m_nCommandState = CMD_TEXT_HEIGHT;
    Request("Specify height:");
    ConsumeTypedPoint(v);
}

void textHeight(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    const double h =
        Commands(v).m_typed.m_bTypedDist ? Commands(v).m_typed.m_dTypedDist : Commands(v).m_ptFirst.Distance(p);
    if (!std::isfinite(h) || h <= Precision::Confusion())
        throw StepRefused("text height");
    Commands(v).m_ptSecond = p;
    Commands(v).m_dTextHeight = TakeDistance(v, h);
    ConsumeTypedPoint(v);
    v.m_nCommandState = CMD_TEXT_ANGLE;
    Request("Specify angle:");
}

void textAngle(CSceneView& v, unsigned, int, int)
{
    const gp_Pnt p = ClickPoint(v);
    double angle = 0.0;
    if (!TakeTypedAngle(v, angle)) {
        if (Commands(v).m_ptFirst.Distance(p) <= Precision::Confusion())
            throw StepRefused("text angle on the insertion point");
        angle = AngleInWorkPlane(Commands(v).m_ptFirst, p, v.Display().m_nViewCode);
    }
    ResetWorkPlaneState();
    Commands(v).m_ptSecond = p;
    Commands(v).m_dStartAngle = angle;
    ConsumeTypedPoint(v);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    v.m_nCommandState = CMD_IDLE;
    const int32_t reserved = v.Drawing().ReservedId() != 0 ? v.Drawing().CommandEntityId() : 0;
    const int before = v.Drawing().m_entities.GetSize();
    ::RunCreateTextDialog(Commands(v).m_dTextHeight, Commands(v).m_dStartAngle, Commands(v).m_ptFirst.X(),
        Commands(v).m_ptFirst.Y(), Commands(v).m_ptFirst.Z());
    // The text is the command's entity: it takes the identifier the starter
    // returned (held free until now), not the one the text maker drew.
    if (reserved != 0 && v.Drawing().m_entities.GetSize() == before + 1 &&
        v.Drawing().m_entities[before].type == ENTITY_TEXT_2D) {
        v.Drawing().m_entities[before].identifier = reserved;
        v.Drawing().SetNextId(reserved);
    }
    v.Drawing().ReleaseReservation();
    // The text maker's own message (a font it cannot follow) stays.
    EndRequest();
    g_bFinishedByClick = 1;
}

void textRubber(CSceneView& v, unsigned, int, int)
{
    Commands(v).m_ptSecond = v.m_ptCursor;
    UpdateRubberLine(v, Commands(v).m_ptFirst, Commands(v).m_ptSecond, Commands(v).m_hPreviewLine);
}

} // namespace

void RegisterPointTextSteps()
{
    RegisterSteps(CMD_POINT, pointStep, nullptr);
    RegisterSteps(CMD_TEXT_POINT, textPoint, nullptr);
    RegisterSteps(CMD_TEXT_HEIGHT, textHeight, textRubber);
    RegisterSteps(CMD_TEXT_ANGLE, textAngle, textRubber);
}

} // namespace velum
