/*
 * Checks how a view code turns a point in space into plane coordinates u, v, w, and which angle
 * and sign the mapping leaves in two globals. Those globals are a second result next to the output
 * arguments, so the table tests load them with marker values first and then look whether the call
 * replaced them. The later tests cover the tolerances, turn angles, rectangle corners and in-plane
 * angles that depend on the same codes. Since the globals outlive a test, a test that reads them
 * has to set or reset them first.
 */
#include "control/geometry/WorkPlaneMapping.h"

#include <Standard_Failure.hxx>
#include <Standard_OutOfRange.hxx>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double PI = M_PI;
// The markers must differ from every expected table value. The tables use multiples of PI / 2 for
// angles and 1, -1 or 0 for signs, so a surviving marker proves that nothing was written.
const double kMarkAngle = 12.5;
const double kMarkSign = -7.0;

void markPlaneState()
{
    g_dPlaneAngle = kMarkAngle;
    g_dPlaneSign = kMarkSign;
}

} // namespace

// The angle and sign of a row count only when changes is true; otherwise the markers are expected
// and the zeros are filler.
struct MapCase {
    int code;
    double u, v, w;
    bool changes;
    double angle, sign;
};

class MapTable : public ::testing::TestWithParam<MapCase> { };

TEST_P(MapTable, CoordinatesAngleAndSign)
{
    const MapCase& c = GetParam();
    markPlaneState();
    double u = 0, v = 0, w = 0;
    // Three different inputs show which axis each output came from: code 2 gives u = -2 and v = 3,
    // that is -y and z.
    MapToWorkPlane(1, 2, 3, u, v, w, c.code);
    EXPECT_EQ(u, c.u) << c.code;
    EXPECT_EQ(v, c.v) << c.code;
    EXPECT_EQ(w, c.w) << c.code;
    EXPECT_EQ(g_dPlaneAngle, c.changes ? c.angle : kMarkAngle) << c.code;
    EXPECT_EQ(g_dPlaneSign, c.changes ? c.sign : kMarkSign) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Table, MapTable,
    ::testing::Values(MapCase{0, 1, 2, 3, false, 0, 0}, MapCase{1, 1, -2, 0, true, M_PI, 1.0},
        MapCase{2, -2, 3, 0, true, M_PI / 2, 1.0}, MapCase{3, 2, 3, 0, true, -M_PI / 2, 1.0},
        MapCase{4, 1, 3, 0, true, -M_PI / 2, -1.0}, MapCase{5, -1, 3, 0, true, M_PI / 2, -1.0},
        MapCase{6, 1, 2, 0, false, 0, 0}, MapCase{7, 1, 2, 0, false, 0, 0}, MapCase{9, 1, 2, 0, false, 0, 0},
        MapCase{-1, 1, 2, 0, false, 0, 0}, MapCase{42, 1, 2, 0, false, 0, 0}));

struct MapExCase {
    int code;
    double angle, alternateAngle, sign;
};

class MapExTable : public ::testing::TestWithParam<MapExCase> { };

TEST_P(MapExTable, BothAngleTables)
{
    const MapExCase& c = GetParam();
    for (bool alternate : {false, true}) {
        markPlaneState();
        double u, v, w, u0, v0, w0;
        MapToWorkPlaneEx(1, 2, 3, u, v, w, c.code, alternate);
        // Both globals must be copied before the next call, because MapToWorkPlane writes them
        // too. That call is here only to supply the coordinates to compare with.
        const double storedAngle = g_dPlaneAngle, storedSign = g_dPlaneSign;
        MapToWorkPlane(1, 2, 3, u0, v0, w0, c.code);
        EXPECT_EQ(u, u0);
        EXPECT_EQ(v, v0);
        EXPECT_EQ(w, w0);
        // Code 0 belongs to the writing range here, although MapToWorkPlane leaves the globals
        // alone for it.
        if (c.code < 0 || c.code > 5) {
            EXPECT_EQ(storedAngle, kMarkAngle);
            EXPECT_EQ(storedSign, kMarkSign);
        } else {
            EXPECT_EQ(storedAngle, alternate ? c.alternateAngle : c.angle) << c.code << " " << alternate;
            EXPECT_EQ(storedSign, c.sign) << c.code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MapExTable,
    ::testing::Values(MapExCase{0, 0, -M_PI / 2, 1.0}, MapExCase{1, M_PI, -1.5 * M_PI, 1.0},
        MapExCase{2, 0, -1.5 * M_PI, -1.0}, MapExCase{3, M_PI, -M_PI / 2, -1.0}, MapExCase{4, 0, -1.5 * M_PI, -1.0},
        MapExCase{5, M_PI, -M_PI / 2, -1.0}, MapExCase{8, 0, 0, 0}));

TEST(WorkPlane, EpsilonAndTurnDegrees)
{
    struct Row {
        int code;
        double dx, dy, dz;
        int degrees;
    };
    const Row rows[] = {{0, 1e-7, 1e-7, 0, 90}, {1, 1e-7, 1e-7, 0, 90}, {2, 0, 1e-7, 1e-7, 180},
        {3, 0, 1e-7, 1e-7, 180}, {4, 1e-7, 0, 1e-7, 180}, {5, 1e-7, 0, 1e-7, 180}, {6, 1e-7, 1e-7, 0, 90},
        {9, 1e-7, 1e-7, 0, 90}, {-3, 1e-7, 1e-7, 0, 90}};
    for (const Row& r : rows) {
        // Starting from -1 exposes an output that was not written, as 0 is a valid result.
        double dx = -1, dy = -1, dz = -1;
        WorkPlaneEpsilon(dx, dy, dz, r.code);
        EXPECT_EQ(dx, r.dx) << r.code;
        EXPECT_EQ(dy, r.dy) << r.code;
        EXPECT_EQ(dz, r.dz) << r.code;
        int degrees = -1;
        WorkPlaneTurnDegrees(degrees, r.code);
        EXPECT_EQ(degrees, r.degrees) << r.code;
    }
}

TEST(WorkPlane, RectangleCornersPerPlane)
{
    const gp_Pnt p1(1, 2, 3), p2(4, 5, 6);
    struct Row {
        int code;
        double c[4][3];
    };
    // The corners start at p1, move along the first plane axis, reach p2's position and return
    // along that axis. Codes 0, 1, 3 and 4 put 0 in the coordinate off the plane, while code 7
    // keeps the 3 of p1.
    const Row rows[] = {
        {0, {{1, 2, 0}, {4, 2, 0}, {4, 5, 0}, {1, 5, 0}}},
        {1, {{1, 2, 0}, {4, 2, 0}, {4, 5, 0}, {1, 5, 0}}},
        {3, {{0, 2, 3}, {0, 5, 3}, {0, 5, 6}, {0, 2, 6}}},
        {4, {{1, 0, 3}, {4, 0, 3}, {4, 0, 6}, {1, 0, 6}}},
        {7, {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3}}},
    };
    for (const Row& r : rows) {
        TColgp_Array1OfPnt corners(1, 4);
        RectangleCorners(p1, p2, corners, r.code);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(corners(i + 1).X(), r.c[i][0]) << r.code << " " << i;
            EXPECT_EQ(corners(i + 1).Y(), r.c[i][1]) << r.code << " " << i;
            EXPECT_EQ(corners(i + 1).Z(), r.c[i][2]) << r.code << " " << i;
        }
    }
    TColgp_Array1OfPnt tooSmall(1, 3);
    EXPECT_THROW(RectangleCorners(p1, p2, tooSmall, 0), Standard_OutOfRange);
}

TEST(WorkPlane, AngleInWorkPlane)
{
    // Other tests in this process may have left their markers in the globals.
    ResetWorkPlaneState();
    EXPECT_EQ(g_dPlaneAngle, 0.0);
    EXPECT_EQ(g_dPlaneSign, 1.0);
    // Top: plain angle of the direction, in [0, 2 PI).
    EXPECT_NEAR(AngleInWorkPlane(gp_Pnt(1, 1, 0), gp_Pnt(1, 3, 0), 0), PI / 2, 1e-12);
    EXPECT_NEAR(AngleInWorkPlane(gp_Pnt(0, 0, 0), gp_Pnt(0, -2, 5), 0), 1.5 * PI, 1e-12);
    // Front (code 4): u = x, v = z; the mapping also loads the plane's angle and sign.
    EXPECT_NEAR(AngleInWorkPlane(gp_Pnt(0, 0, 0), gp_Pnt(-1, 7, 0), 4), PI, 1e-12);
    EXPECT_EQ(g_dPlaneAngle, -PI / 2);
    EXPECT_EQ(g_dPlaneSign, -1.0);
    // Right (code 3): u = y, v = z.
    EXPECT_NEAR(AngleInWorkPlane(gp_Pnt(0, 0, 0), gp_Pnt(0, 1, 1), 3), PI / 4, 1e-12);
    // Equal points give no direction, so there is no angle to return.
    EXPECT_THROW(AngleInWorkPlane(gp_Pnt(1, 2, 3), gp_Pnt(1, 2, 3), 0), Standard_Failure);
}
