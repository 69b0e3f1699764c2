// The working plane of each view code: SetViewCondition's argument table, the
// kernel orientation, the normal and the extrusion vector.
#include "control/geometry/WorkPlane.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct PlaneCase {
    int code;
    V3d_TypeOfOrientation orientation;
    gp_Dir normal;
    gp_Vec vectorOf10;
};

const PlaneCase kPlanes[] = {
    {WP_TOP, V3d_Zpos, {0, 0, 1}, {0, 0, 10}},
    {WP_BOTTOM, V3d_Zneg, {0, 0, -1}, {0, 0, -10}},
    {WP_LEFT, V3d_Xneg, {-1, 0, 0}, {-10, 0, 0}},
    {WP_RIGHT, V3d_Xpos, {1, 0, 0}, {10, 0, 0}},
    // Front and back: the vector points toward the eye, the normal away from it.
    {WP_FRONT, V3d_Yneg, {0, 1, 0}, {0, -10, 0}},
    {WP_BACK, V3d_Ypos, {0, -1, 0}, {0, 10, 0}},
    // Axonometric views work in the top plane.
    {WP_AXO_XPOS_YNEG, V3d_XposYnegZpos, {0, 0, 1}, {0, 0, 10}},
    {WP_AXO_XNEG_YNEG, V3d_XnegYnegZpos, {0, 0, 1}, {0, 0, 10}},
    {WP_AXO_XPOS_YPOS, V3d_XposYposZpos, {0, 0, 1}, {0, 0, 10}},
    {WP_AXO_XNEG_YPOS, V3d_XnegYposZpos, {0, 0, 1}, {0, 0, 10}},
    // Codes no view gives: the top plane, never a cast of the number.
    {-1, V3d_Zpos, {0, 0, 1}, {0, 0, 10}},
    {10, V3d_Zpos, {0, 0, 1}, {0, 0, 10}},
    {INT_MIN, V3d_Zpos, {0, 0, 1}, {0, 0, 10}},
};

void expectVec(const gp_Vec& got, const gp_Vec& want)
{
    EXPECT_DOUBLE_EQ(got.X(), want.X());
    EXPECT_DOUBLE_EQ(got.Y(), want.Y());
    EXPECT_DOUBLE_EQ(got.Z(), want.Z());
}

} // namespace

TEST(WorkPlane, OrientationNormalAndVectorPerCode)
{
    for (const PlaneCase& c : kPlanes) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WorkPlaneOrientation(c.code), c.orientation);
        expectVec(gp_Vec(WorkPlaneNormal(c.code)), gp_Vec(c.normal));
        expectVec(WorkPlaneVector(c.code, 10.0), c.vectorOf10);
    }
}

TEST(WorkPlane, VectorKeepsTheSignAndLengthOfH)
{
    expectVec(WorkPlaneVector(WP_FRONT, -2.5), gp_Vec(0, 2.5, 0));
    expectVec(WorkPlaneVector(WP_LEFT, -2.5), gp_Vec(2.5, 0, 0));
    expectVec(WorkPlaneVector(WP_AXO_XPOS_YPOS, 0.0), gp_Vec(0, 0, 0));
}

TEST(WorkPlane, ConditionArgumentsOutsideOneToTenGiveTheTopView)
{
    for (int con = 1; con <= 10; ++con)
        EXPECT_EQ(WorkPlaneCodeOfCondition(con), con - 1) << con;
    for (int con : {0, 11, -1, 32767, -32768, INT_MAX, INT_MIN})
        EXPECT_EQ(WorkPlaneCodeOfCondition(con), WP_TOP) << con;
}
