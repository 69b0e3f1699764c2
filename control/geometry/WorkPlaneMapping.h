#pragma once
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>

// Rotation angle and direction sign of the working plane mapped last; the
// drawing commands and previews read them after a mapping.
extern double g_dPlaneAngle;
extern double g_dPlaneSign;

// Puts both values back to their start (angle 0, sign 1), as a new view does.
void ResetWorkPlaneState();

// Model point -> working-plane coordinates (u, v) and w for a WorkPlaneCode.
void MapToWorkPlane(double x, double y, double z, double& u, double& v, double& w, int code);
// The same coordinates; stores the alternate table's angle when alternate is set.
void MapToWorkPlaneEx(double x, double y, double z, double& u, double& v, double& w, int code, bool alternate);

// The small in-plane offset that keeps a degenerate preview edge from having zero length.
void WorkPlaneEpsilon(double& dx, double& dy, double& dz, int code);
void WorkPlaneTurnDegrees(int& degrees, int code);

// Fills points 1..4 of the array: the rectangle with opposite corners p1, p2 in
// the working plane. An array without those indices raises Standard_OutOfRange.
void RectangleCorners(const gp_Pnt& p1, const gp_Pnt& p2, TColgp_Array1OfPnt& corners, int code);

// Angle in [0, 2 PI) from the plane's +u direction to the direction from c to p,
// with the view's working-plane code. Coincident points raise the kernel's
// zero-vector error (gp_VectorWithNullMagnitude).
double AngleInWorkPlane(const gp_Pnt& c, const gp_Pnt& p, int viewCode);
