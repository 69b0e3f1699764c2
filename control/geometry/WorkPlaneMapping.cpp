/*
 * Maps model points to in-plane coordinates and builds small pieces of geometry in the chosen
 * plane. Both mapping functions share one coordinate table but also store an angle and a sign in
 * two globals, each by its own rules, so those globals reflect whichever mapping last set them.
 * AngleInWorkPlane maps its points the same way and thus changes them too. Code that needs the
 * pair must read it before another mapping runs.
 */
#include "control/geometry/WorkPlaneMapping.h"

#include "control/geometry/PlanarGeometry.h"

#include <Standard_Real.hxx>

double g_dPlaneAngle = 0.0;
double g_dPlaneSign = 1.0;

void ResetWorkPlaneState()
{
    g_dPlaneAngle = 0.0;
    g_dPlaneSign = 1.0;
}

namespace {

// Shared coordinate table of both mappings.
void planeCoordinates(double x, double y, double z, double& u, double& v, double& w, int code)
{
    switch (code) {
    case 0:
        u = x;
        v = y;
        w = z;
        break;
    case 1:
        u = x;
        v = -y;
        w = 0.0;
        break;
    case 2:
        u = -y;
        v = z;
        w = 0.0;
        break;
    case 3:
        u = y;
        v = z;
        w = 0.0;
        break;
    case 4:
        u = x;
        v = z;
        w = 0.0;
        break;
    case 5:
        u = -x;
        v = z;
        w = 0.0;
        break;
    default:
        u = x;
        v = y;
        w = 0.0;
        break;
    }
}

} // namespace

// Codes 1 to 5 set both globals; for the others they stay as an earlier call or
// ResetWorkPlaneState left them.
void MapToWorkPlane(double x, double y, double z, double& u, double& v, double& w, int code)
{
    planeCoordinates(x, y, z, u, v, w, code);
    const double pi = M_PI;
    switch (code) {
    case 1:
        g_dPlaneAngle = pi;
        g_dPlaneSign = 1.0;
        break;
    case 2:
        g_dPlaneAngle = pi / 2;
        g_dPlaneSign = 1.0;
        break;
    case 3:
        g_dPlaneAngle = -pi / 2;
        g_dPlaneSign = 1.0;
        break;
    case 4:
        g_dPlaneAngle = -pi / 2;
        g_dPlaneSign = -1.0;
        break;
    case 5:
        g_dPlaneAngle = pi / 2;
        g_dPlaneSign = -1.0;
        break;
    default: break; // top and the axonometric codes keep the last values
    }
}

void MapToWorkPlaneEx(double x, double y, double z, double& u, double& v, double& w, int code, bool alternate)
{
    planeCoordinates(x, y, z, u, v, w, code);
    const double pi = M_PI;
    struct Entry {
        double angle;
        double alternateAngle;
        double sign;
    };
    // Indexed by the working-plane code, so the rows must stay in code order. The values differ
    // from those of MapToWorkPlane: for code 2 that one stores PI/2 and 1, this one 0 and -1.
    static const Entry table[6] = {
        {0.0, -pi / 2, 1.0},    // top
        {pi, -1.5 * pi, 1.0},   // bottom
        {0.0, -1.5 * pi, -1.0}, // left
        {pi, -pi / 2, -1.0},    // right
        {0.0, -1.5 * pi, -1.0}, // front
        {pi, -pi / 2, -1.0},    // back
    };
    // The table has no rows for the axonometric codes. The coordinates are already written by now;
    // only the globals keep their values.
    if (code < 0 || code > 5)
        return;
    g_dPlaneAngle = alternate ? table[code].alternateAngle : table[code].angle;
    g_dPlaneSign = table[code].sign;
}

// The component across the plane is 0, so a point shifted by the offset stays in its plane: codes
// 2 and 3 leave x alone, 4 and 5 leave y, the others z.
void WorkPlaneEpsilon(double& dx, double& dy, double& dz, int code)
{
    if (code == 2 || code == 3) {
        dx = 0.0;
        dy = 1e-7;
        dz = 1e-7;
    } else if (code == 4 || code == 5) {
        dx = 1e-7;
        dy = 0.0;
        dz = 1e-7;
    } else {
        dx = 1e-7;
        dy = 1e-7;
        dz = 0.0;
    }
}

void WorkPlaneTurnDegrees(int& degrees, int code) { degrees = (code >= 2 && code <= 5) ? 180 : 90; }

// The corners run round the outline, p1 first and p2 third, so joining them in index order gives
// no crossing edges. Codes 0 to 5 put the coordinate across the plane at 0: with code 4, (1, 9, 2)
// and (5, 7, 6) give (1,0,2), (5,0,2), (5,0,6), (1,0,6). Other codes lie flat at the height of p1.
void RectangleCorners(const gp_Pnt& p1, const gp_Pnt& p2, TColgp_Array1OfPnt& corners, int code)
{
    switch (code) {
    case 0:
    case 1:
        corners.SetValue(1, gp_Pnt(p1.X(), p1.Y(), 0.0));
        corners.SetValue(2, gp_Pnt(p2.X(), p1.Y(), 0.0));
        corners.SetValue(3, gp_Pnt(p2.X(), p2.Y(), 0.0));
        corners.SetValue(4, gp_Pnt(p1.X(), p2.Y(), 0.0));
        break;
    case 2:
    case 3:
        corners.SetValue(1, gp_Pnt(0.0, p1.Y(), p1.Z()));
        corners.SetValue(2, gp_Pnt(0.0, p2.Y(), p1.Z()));
        corners.SetValue(3, gp_Pnt(0.0, p2.Y(), p2.Z()));
        corners.SetValue(4, gp_Pnt(0.0, p1.Y(), p2.Z()));
        break;
    case 4:
    case 5:
        corners.SetValue(1, gp_Pnt(p1.X(), 0.0, p1.Z()));
        corners.SetValue(2, gp_Pnt(p2.X(), 0.0, p1.Z()));
        corners.SetValue(3, gp_Pnt(p2.X(), 0.0, p2.Z()));
        corners.SetValue(4, gp_Pnt(p1.X(), 0.0, p2.Z()));
        break;
    default:
        corners.SetValue(1, gp_Pnt(p1.X(), p1.Y(), p1.Z()));
        corners.SetValue(2, gp_Pnt(p2.X(), p1.Y(), p1.Z()));
        corners.SetValue(3, gp_Pnt(p2.X(), p2.Y(), p1.Z()));
        corners.SetValue(4, gp_Pnt(p1.X(), p2.Y(), p1.Z()));
        break;
    }
}

double AngleInWorkPlane(const gp_Pnt& c, const gp_Pnt& p, int viewCode)
{
    const double d = c.Distance(p);
    double cu, cv, cw, pu, pv, pw;
    MapToWorkPlane(c.X(), c.Y(), c.Z(), cu, cv, cw, viewCode);
    MapToWorkPlane(p.X(), p.Y(), p.Z(), pu, pv, pw, viewCode);
    // The reference point lies d along +u from the centre, which gives it a usable length whenever
    // the points differ. With code 4, the origin and (0, 0, -2) map to a direction of -PI/2,
    // returned as 3 PI/2. Points that differ only across the plane map to the same (u, v) and
    // raise the zero-vector error as well.
    double a = Angle2D(cu, cv, cu + d, cv, pu, pv);
    if (a < 0.0)
        a += 2.0 * M_PI;
    return a;
}
