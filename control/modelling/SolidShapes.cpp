/*
 * Builds the solid primitives and a B-spline surface face. Each solid builder first refuses sizes
 * and angles out of range, then sets up a kernel maker and passes it to one shared routine that
 * builds, bounds and checks the result. The surface builder sorts its points into a grid by their
 * row and column numbers, fits a surface and makes a face of it. All of this runs in the kernel
 * guard, and a refusal is a null shape.
 */
#include "control/modelling/SolidShapes.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/SurfaceGridChecks.h"
#include "control/modelling/WorkBounds.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <initializer_list>
#include <vector>

namespace velum {
namespace {

// The maker's solid, when the kernel's own checker finds it sound: the
// builders make degenerate solids (a zero radius or height, a sweep past a
// full turn) without complaint, and those are refused like the rest.
template <class Maker> TopoDS_Shape shapeOf(Maker& maker)
{
    // The primitive makers do their work on demand, so without this call IsDone would still be
    // false. The bounds test must then stay ahead of the checker.
    maker.Build();
    if (!maker.IsDone())
        return {};
    const TopoDS_Shape shape = maker.Shape();
    // The checker runs for ever on solids far past the drawing's bounds.
    if (!WithinModelBounds(shape))
        return {};
    // The returned shape shares its geometry by reference count and so outlives the maker, which
    // is a local of the caller.
    return BRepCheck_Analyzer(shape).IsValid() ? shape : TopoDS_Shape();
}

// True as soon as one size fails, so a builder can test all its lengths and radii in one call.
bool anyTooSmall(std::initializer_list<double> sizes)
{
    for (double size : sizes)
        if (TooSmallSize(size))
            return true;
    return false;
}

} // namespace

// The angle builders convert through this one factor, and only after their range checks, which
// take the angles in degrees. 90 gives about 1.5708.
double SolidDegreesToRadians(double degrees) { return degrees * 0.017453292519444445; }

TopoDS_Shape BuildBoxShape(const gp_Pnt& corner, double dx, double dy, double dz)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        if (anyTooSmall({dx, dy, dz}))
            return TopoDS_Shape();
        BRepPrimAPI_MakeBox box(corner, dx, dy, dz);
        return shapeOf(box);
    });
}

TopoDS_Shape BuildBox2PShape(const gp_Pnt& p1, const gp_Pnt& p2)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // This catches corners that coincide. Corners that share just one or two coordinates, such
        // as (0,0,0) and (10,0,0), are 10 apart and pass, which leaves the flat box to the maker
        // and the checks in shapeOf.
        if (p1.Distance(p2) <= 1e-7)
            return {};
        BRepPrimAPI_MakeBox box(p1, p2);
        return shapeOf(box);
    });
}

TopoDS_Shape BuildBoxDirectShape(const gp_Ax2& frame, double dx, double dy, double dz)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        if (anyTooSmall({dx, dy, dz}))
            return TopoDS_Shape();
        // The sizes run along the frame's own axes, so the box is turned with the frame rather
        // than lined up with the world axes.
        BRepPrimAPI_MakeBox box(frame, dx, dy, dz);
        return shapeOf(box);
    });
}

TopoDS_Shape BuildSphereShape(const gp_Pnt& centre, double radius)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        if (TooSmallSize(radius))
            return TopoDS_Shape();
        BRepPrimAPI_MakeSphere sphere(centre, radius);
        return shapeOf(sphere);
    });
}

TopoDS_Shape BuildSphereAngleShape(const gp_Pnt& centre, double radius, double angle1, double angle2, double angle3)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // angle1 and angle2 are latitudes that bound the sphere from below and above, angle3 is
        // the sweep about its axis. Latitudes 0 and 45 with a sweep of 180 ask for half a turn of
        // the part between the equator and 45 degrees.
        if (TooSmallSize(radius) || LatitudeOutOfRange(angle1) || LatitudeOutOfRange(angle2) || SweepTooLarge(angle3))
            return TopoDS_Shape();
        BRepPrimAPI_MakeSphere sphere(centre, radius, SolidDegreesToRadians(angle1), SolidDegreesToRadians(angle2),
            SolidDegreesToRadians(angle3));
        return shapeOf(sphere);
    });
}

TopoDS_Shape BuildCylinderShape(const gp_Ax2& frame, double radius, double height)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        if (anyTooSmall({radius, height}))
            return TopoDS_Shape();
        BRepPrimAPI_MakeCylinder cylinder(frame, radius, height);
        return shapeOf(cylinder);
    });
}

TopoDS_Shape BuildCylinderAngleShape(const gp_Ax2& frame, double radius, double height, double angle)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // The sweep is tested before the maker sees it, because a sweep past a full turn would be
        // built without complaint.
        if (anyTooSmall({radius, height}) || SweepTooLarge(angle))
            return TopoDS_Shape();
        BRepPrimAPI_MakeCylinder cylinder(frame, radius, height, SolidDegreesToRadians(angle));
        return shapeOf(cylinder);
    });
}

TopoDS_Shape BuildConeShape(const gp_Ax2& frame, double r1, double r2, double height)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // The tests stop at the first that holds, so the slenderness test only sees radii and a
        // height that passed the size test.
        if (anyTooSmall({r1, r2, height}) || ConeTooSlender(r1, r2, height))
            return TopoDS_Shape();
        BRepPrimAPI_MakeCone cone(frame, r1, r2, height);
        return shapeOf(cone);
    });
}

TopoDS_Shape BuildConeAngleShape(const gp_Ax2& frame, double r1, double r2, double height, double angle)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        if (anyTooSmall({r1, r2, height}) || ConeTooSlender(r1, r2, height) || SweepTooLarge(angle))
            return TopoDS_Shape();
        BRepPrimAPI_MakeCone cone(frame, r1, r2, height, SolidDegreesToRadians(angle));
        return shapeOf(cone);
    });
}

TopoDS_Shape BuildTorusShape(const gp_Ax2& frame, double r1, double r2)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // r1 is the distance from the axis to the centre of the tube and r2 the tube's own radius;
        // their order matters to the maker as well.
        if (anyTooSmall({r1, r2}) || TorusTooLarge(r1, r2))
            return TopoDS_Shape();
        BRepPrimAPI_MakeTorus torus(frame, r1, r2);
        return shapeOf(torus);
    });
}

TopoDS_Shape BuildTorusAngleShape(const gp_Ax2& frame, double r1, double r2, double angle1, double angle2, double angle)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // angle1 and angle2 bound the tube's circular section and are judged as a pair, while
        // angle is the sweep about the main axis and is judged alone.
        if (anyTooSmall({r1, r2}) || TorusTooLarge(r1, r2) || TubeSweepTooLarge(angle1, angle2) || SweepTooLarge(angle))
            return TopoDS_Shape();
        BRepPrimAPI_MakeTorus torus(
            frame, r1, r2, SolidDegreesToRadians(angle1), SolidDegreesToRadians(angle2), SolidDegreesToRadians(angle));
        return shapeOf(torus);
    });
}

TopoDS_Shape BuildWedgeShape(
    const gp_Ax2& frame, double dx, double dy, double dz, double xmin, double zmin, double xmax, double zmax)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&] {
        // Only the three overall sizes are tested. The other four numbers are positions that bound
        // the face at height dy, where 0 is an ordinary value: with dx 10, xmin 2 and xmax 8 the
        // width goes from 10 at the base to 6.
        if (anyTooSmall({dx, dy, dz}))
            return TopoDS_Shape();
        BRepPrimAPI_MakeWedge wedge(frame, dx, dy, dz, xmin, zmin, xmax, zmax);
        return shapeOf(wedge);
    });
}

TopoDS_Shape BuildBSplineSurfaceShape(const CPOINTARRAY& points, int rows, int columns)
{
    return KernelGuardValue(KernelCatch::AndMemory, [&]() -> TopoDS_Shape {
        // The 64-bit product keeps large counts from overflowing into a false match. A grid of 4
        // by 5 needs exactly 20 points, and since both counts are at least 1, an empty buffer is
        // refused here.
        if (rows < 1 || columns < 1 || static_cast<long long>(rows) * columns != points.GetSize())
            return {};
        // The limits come before the grid and the flags are allocated, so their memory is bounded
        // too.
        if (rows > kMaxSurfaceFitSide || columns > kMaxSurfaceFitSide || points.GetSize() > kMaxSurfaceFitPoints)
            return {};
        TColgp_Array2OfPnt grid(1, rows, 1, columns);
        // Every cell once: a point outside the grid or a second point in a cell
        // would leave another cell unset.
        std::vector<bool> filled(static_cast<size_t>(rows) * columns, false);
        for (int i = 0; i < points.GetSize(); ++i) {
            const CPOINTRECORD& p = points[i];
            // Rows and columns count from 1, and the range test must come first: the cell index
            // below is used without any further check.
            if (p.row < 1 || p.row > rows || p.column < 1 || p.column > columns)
                return {};
            // Cells are numbered row by row from 0: with 4 columns, row 2 and column 3 give 1 * 4
            // + 2 = 6.
            const size_t cell = static_cast<size_t>(p.row - 1) * columns + (p.column - 1);
            // The number of points equals the number of cells, so once no point lies outside and
            // no cell is taken twice, every cell has been set. The points may therefore come in
            // any order.
            if (filled[cell])
                return {};
            filled[cell] = true;
            grid.SetValue(p.row, p.column, gp_Pnt(p.x, p.y, p.z));
        }
        // This runs on the complete grid, since a cell not yet set would take part in the
        // comparison with a meaningless point.
        if (!GridPointsApart(grid))
            return {};
        // Degree 3 to 8 with C2 continuity, as in the curve fit for polylines, but with a much
        // tighter tolerance of 1e-6.
        GeomAPI_PointsToBSplineSurface fit(grid, 3, 8, GeomAbs_C2, 1e-6);
        if (!fit.IsDone() || fit.Surface().IsNull())
            return {};
        BRepBuilderAPI_MakeFace face(fit.Surface(), Precision::Confusion());
        // The face does not go through shapeOf like the solids; this test is what it must pass
        // instead.
        if (!face.IsDone() || !FaceMeshable(face.Face()))
            return {};
        return face.Face();
    });
}

} // namespace velum
