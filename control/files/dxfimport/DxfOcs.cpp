#include "control/files/dxfimport/DxfOcs.h"

#include <gp_Ax3.hxx>
#include <gp_Vec.hxx>

#include <cmath>

gp_Ax2 DxfOcsFrame(double nx, double ny, double nz)
{
    if (std::abs(nx) < 1e-7 && std::abs(ny) < 1e-7 && std::abs(nz) < 1e-7)
        nz = 1.0;
    const gp_Dir n(nx, ny, nz);
    // The arbitrary-axis rule: near the Z axis, X is world Y x N; elsewhere world Z x N.
    const double limit = 1.0 / 64.0;
    const gp_Vec ax = (std::abs(n.X()) < limit && std::abs(n.Y()) < limit) ? gp_Vec(0, 1, 0).Crossed(gp_Vec(n))
                                                                           : gp_Vec(0, 0, 1).Crossed(gp_Vec(n));
    return gp_Ax2(gp_Pnt(0, 0, 0), n, gp_Dir(ax));
}

gp_Trsf DxfOcsToWcs(double nx, double ny, double nz)
{
    gp_Trsf t;
    t.SetTransformation(gp_Ax3(DxfOcsFrame(nx, ny, nz)), gp_Ax3()); // OCS coordinates -> world
    return t;
}

gp_Pnt DxfOcsPoint(double x, double y, double z, double nx, double ny, double nz)
{
    return gp_Pnt(x, y, z).Transformed(DxfOcsToWcs(nx, ny, nz));
}
