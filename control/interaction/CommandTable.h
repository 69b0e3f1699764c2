#pragma once
// The steps of the mouse commands, registered against their command states:
// what a left button-down does in a state and what a mouse move shows. One
// file per command family registers its states.
#include "control/scene/CSceneView.h"

#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

namespace velum {

using StepFunction = void (*)(CSceneView& view, unsigned flags, int x, int y);

struct CommandSteps {
    StepFunction click = nullptr;
    StepFunction preview = nullptr;
};

void RegisterSteps(int state, StepFunction click, StepFunction preview);
// The steps of a state; null for a state no command uses.
const CommandSteps* StepsOf(int state);

void RegisterCurveSteps();     // line, polyline, rectangle, image rectangle, circle, arc, spline
void RegisterEllipseSteps();   // ellipse and elliptic arc
void RegisterPointTextSteps(); // points and 2D text
void RegisterSolidSteps();     // box, cylinder, sphere, cone, torus, wedge, prism
void RegisterEditSteps();      // copy, move, scale, rotate, mirror, offset

// The image rectangle's textured face (ImageRectangle.cpp): registers the
// textured entity of the face; false, nothing registered, when the image
// cannot be made.
bool RegisterImageRectangle(CSceneView& view, const TopoDS_Wire& outline);

} // namespace velum
