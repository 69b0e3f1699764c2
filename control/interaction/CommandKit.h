#pragma once
// What the steps and previews of the mouse commands share: the click point
// with the typed values that replace measured ones, the command's own objects,
// registration under the reserved identifier, and the finish tail.
//
// A command builds into Commands(view).m_hCommandObject (mirrored into m_hCurObject as
// it is made): a host call in the middle of a command may take m_hCurObject
// over, and the command must never reshape or register that object.
// Every step either completes or refuses: a refused step changes nothing the
// user can see, consumes the typed values it was given and leaves the state.
#include "control/interaction/MouseCommandState.h"
#include "control/scene/CSceneView.h"

#include <AIS_Shape.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <stdexcept>
#include <string>

namespace velum {

// A degenerate value the step cannot use; the step changes nothing.
struct StepRefused : std::runtime_error {
    explicit StepRefused(const char* what) : std::runtime_error(what) { }
};

// P of a step: the typed point when one is pending, else the cursor point;
// refuses the step for a point past the drawing's reach.
gp_Pnt ClickPoint(const CSceneView& v);
void ConsumeTypedPoint(CSceneView& v);
// A typed distance replaces the measured one and is consumed.
double TakeDistance(CSceneView& v, double measured);
// True with the typed angle (radians), consumed, when one is pending.
bool TakeTypedAngle(CSceneView& v, double& angle);

// The one-edge wire between two points; null when the kernel refuses it.
TopoDS_Wire SegmentWire(const gp_Pnt& a, const gp_Pnt& b);
// A polygon through the points, closed on request; null when not done.
TopoDS_Wire PolygonWire(const CPOINTARRAY& points, int count, bool close);
// The closed rectangle of two opposite corners in the working plane; null for
// a rectangle without area.
TopoDS_Wire RectangleWire(const gp_Pnt& p1, const gp_Pnt& p2, int code);
// The B-spline through the points (degree 3 to 8, C2, tolerance 0.001) as a
// wire; null when the fit fails, is asked of too many points or of two
// consecutive points on one spot.
TopoDS_Wire SplineWire(const CPOINTARRAY& points, int count);

// A new displayed shape presentation (viewer updated).
Handle(AIS_Shape) NewObject(CSceneView& v, const TopoDS_Shape& shape);
// The shape of an existing presentation replaced and redisplayed; without
// update the viewer waits for the next redisplay of the same move.
void Reshape(CSceneView& v, const Handle(AIS_Shape) & object, const TopoDS_Shape& shape, bool update = true);
// The command's object: made, or reshaped when it exists.
void SetCommandObject(CSceneView& v, const TopoDS_Shape& shape);
// Current layer's line look on the object.
void LayerLook(CSceneView& v, const Handle(AIS_Shape) & object);
// Removes a preview object (not a registered one) from the context and clears it.
void RemovePreview(CSceneView& v, Handle(AIS_Shape) & object);

// Registers the command's object with the type under the identifier the
// starter reserved, with no texture carried, and releases the reservation.
void RegisterCommandObject(CSceneView& v, int type);
// The step's command is done: the button-up of this click selects nothing.
void FinishTail(CSceneView& v);
// Ends the command without registering: its unregistered objects go.
void CancelCommand(CSceneView& v);

void Prompt(const std::string& text);
// A request the running command waits on the user to answer. When the command
// ends, finished or failed, EndRequest takes it away if it is still shown: a
// message some finisher put there since stays, and nothing is left asking for
// what no step will take.
void Request(const std::string& text);
void EndRequest();

// The frame of the working plane through a centre.
gp_Ax2 WorkPlaneFrame(const CSceneView& v, const gp_Pnt& centre);
// The model direction of an angle measured in the working plane from its +u
// axis towards +v.
gp_Vec PlaneDirection(int code, double angle);
// The plane angle of p about c (from +u, in [0, 2 pi)); refuses p on the normal through c.
double PlaneAngleOf(int code, const gp_Pnt& c, const gp_Pnt& p);
// The parameter of a direction on a curve frame: the angle from its X to the
// direction, about its normal, in [0, 2 pi); refuses a direction along the normal.
double FrameParameter(const gp_Ax2& frame, const gp_Vec& direction);
// True when counter-clockwise about the working-plane normal is counter-clockwise
// on the screen (the normal points toward the eye); false for front and back.
bool NormalFacesEye(int code);

} // namespace velum
