#pragma once
// The mouse commands' step state: the points, radii, angles, picks and typed
// values of the running command. It belongs to the interaction layer; the
// view only keeps it (CommandStateOwner), made on the first Commands(view).
#include "control/geometry/PointRecord.h"
#include "control/scene/CSceneView.h"
#include "control/scene/CommandStateOwner.h"
#include "control/scene/EntityRecord.h"

#include <AIS_Shape.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>

#include <string>

// The values typed into the prompt bar for the next step, each with its flag.
struct TypedStepValues {
    unsigned char m_bTypedDist = 0;
    double m_dTypedDist = 0.0;
    unsigned char m_bTypedAngle = 0;
    double m_dTypedAngle = 0.0;
    unsigned char m_bTypedPoint = 0;
    gp_Pnt m_ptTyped{0.0, 0.0, 0.0};
};

// The pick-first commands' state: which one waits, what it picked.
struct PickStepState {
    std::string m_strImageFile;
    int m_nPickKind = 0;
    int32_t m_nPickedId = 0;
    unsigned char m_bStopPicking = 0;
    CEntityArray m_picked;
    CEntityArray m_pickedOriginals;
};

class MouseCommandState : public CommandStateOwner {
public:
    TypedStepValues m_typed;
    PickStepState m_pick;
    // The first point of the current interactive command (the centre of its rotation and scaling).
    gp_Pnt m_ptFirst{0.0, 0.0, 0.0};
    gp_Pnt m_ptSecond{0.0, 0.0, 0.0};
    double m_dTextHeight = 0.0;
    unsigned char m_bClosePolyline = 0;
    CPOINTARRAY m_clickPoints;
    CPOINTRECORD m_scratchPoint;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 0.0;
    double m_dRadius = 0.0;
    double m_dRadius2 = 0.0;
    unsigned char m_bArcVariant = 0;
    TopoDS_Shape m_previewSolid;
    TopoDS_Face m_baseFace;
    double m_dScaleRef = 1.0;
    // The object the running command builds. m_hCurObject is shared with every
    // creator; a host call in the middle of a command may take it over.
    Handle(AIS_Shape) m_hCommandObject;
    Handle(AIS_Shape) m_hPreviewLine;
    Handle(AIS_Shape) m_hPreviewAux;
};

// The view's command state, made and registered on first use.
inline MouseCommandState& Commands(CSceneView& view)
{
    if (!view.CommandState())
        view.SetCommandState(std::make_unique<MouseCommandState>());
    return static_cast<MouseCommandState&>(*view.CommandState());
}

// A view that has run no command reads as a fresh state.
inline const MouseCommandState& Commands(const CSceneView& view)
{
    static const MouseCommandState fresh;
    const CommandStateOwner* owner = view.CommandState();
    return owner ? static_cast<const MouseCommandState&>(*owner) : fresh;
}
