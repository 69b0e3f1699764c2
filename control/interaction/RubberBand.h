#pragma once
// The helpers the previews and steps of the curve commands share: the rubber
// line, the depth fit of a preview, and the ellipse and elliptic arc built from
// the clicked centre and the two radii.
#include "control/scene/CSceneView.h"

#include <AIS_Shape.hxx>
#include <gp_Elips.hxx>
#include <gp_Pnt.hxx>

namespace velum {

// The preview becomes the segment from p1 to p2 (an empty wire when the kernel
// cannot build it), redisplayed; points within 1e-7 change nothing.
void UpdateRubberLine(CSceneView& v, const gp_Pnt& p1, const gp_Pnt& p2, const Handle(AIS_Shape) & preview);

// Keeps the object inside the view's depth range.
void FitDepthToObject(CSceneView& v, const Handle(AIS_Shape) & object);

// The ellipse of a centre and radii r1 (first, axis) and r2 (second, side) in
// the working plane of the code: the larger radius is the major one, and the
// ellipse is turned about the normal by the code's rule. Raises the kernel's
// construction error for a negative radius.
gp_Elips EllipseRule(const gp_Pnt& centre, double r1, double r2, int code);

// The ellipse preview: the radius line to the cursor (or typed point) and the
// ellipse of m_dRadius and the new second radius into m_hCommandObject; with
// create, the object is made first. lastPoint is the point used last and
// becomes the point used now.
void BuildEllipseFromPoints(CSceneView& v, const gp_Pnt& centre, gp_Pnt& lastPoint, gp_Elips& ellipse, bool create);

// The elliptic-arc preview from m_dStartAngle to m_dEndAngle (parameters of
// the ellipse), or the other part when forward is false, and its radius line.
void BuildEllipseArcFromPoints(CSceneView& v, bool forward);

} // namespace velum
