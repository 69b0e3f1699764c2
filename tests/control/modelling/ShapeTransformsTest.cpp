// The shape transforms of the editing commands: about the view's first point and working plane,
// without touching the object, the table or the display.
#include "ModellingFixture.h"

#include "control/modelling/ShapeTransforms.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <cmath>

using modtest::Fixture;

namespace {

using ShapeTransforms = Fixture;

Handle(AIS_Shape) vertexAt(double x, double y, double z)
{
    return new AIS_Shape(BRepBuilderAPI_MakeVertex(gp_Pnt(x, y, z)).Vertex());
}

gp_Pnt pointOf(const TopoDS_Shape& s) { return BRep_Tool::Pnt(TopoDS::Vertex(s)); }

void expectPoint(const TopoDS_Shape& s, double x, double y, double z)
{
    ASSERT_FALSE(s.IsNull());
    EXPECT_LT(pointOf(s).Distance(gp_Pnt(x, y, z)), 1e-9)
        << pointOf(s).X() << " " << pointOf(s).Y() << " " << pointOf(s).Z();
}

} // namespace

TEST_F(ShapeTransforms, RotationAboutTheFirstPointAlongTheWorkingPlaneNormal)
{
    const Handle(AIS_Shape) p = vertexAt(11, 2, 3);
    const gp_Pnt first(1, 2, 3);
    // Working-plane code, and where a quarter turn takes the point 10 units along X from the first point.
    const struct {
        int code;
        double x, y, z;
    } cases[] = {
        {0, 1, 12, 3}, // top: about +Z
        {1, 1, -8, 3}, // bottom: about -Z
        {2, 11, 2, 3}, // left: about -X, the point lies on the axis
        {4, 1, 2, -7}, // front: about +Y
        {5, 1, 2, 13}, // back: about -Y
        {7, 1, 12, 3}, // axonometric: as the top view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        view().Display().m_nViewCode = c.code;
        TopoDS_Shape out;
        ASSERT_TRUE(velum::RotateShape(view(), first, p, M_PI / 2, out));
        expectPoint(out, c.x, c.y, c.z);
    }
    // Right view: about +X, so a point off the axis turns in the YZ plane.
    view().Display().m_nViewCode = 3;
    TopoDS_Shape out;
    ASSERT_TRUE(velum::RotateShape(view(), first, vertexAt(1, 12, 3), M_PI / 2, out));
    expectPoint(out, 1, 2, 13);
    // The object keeps its own shape.
    expectPoint(p->Shape(), 11, 2, 3);
}

TEST_F(ShapeTransforms, TranslationScalingAndAxialMirror)
{
    const Handle(AIS_Shape) p = vertexAt(3, 4, 5);
    TopoDS_Shape out;
    ASSERT_TRUE(velum::TranslateShape(p, 1, -2, 0.5, out));
    expectPoint(out, 4, 2, 5.5);

    const gp_Pnt first(1, 1, 1);
    ASSERT_TRUE(velum::ScaleShape(first, p, 2.0, out));
    expectPoint(out, 5, 7, 9);
    ASSERT_TRUE(velum::ScaleShape(first, p, -1.0, out));
    expectPoint(out, -1, -2, -3);

    ASSERT_TRUE(velum::MirrorShape(p, gp_Ax1(gp_Pnt(0, 0, 0), gp::DY()), out));
    expectPoint(out, -3, 4, -5);
    expectPoint(p->Shape(), 3, 4, 5);
}

TEST_F(ShapeTransforms, RefusedTransformsLeaveTheOutputAlone)
{
    const Handle(AIS_Shape) p = vertexAt(3, 4, 5);
    const TopoDS_Shape kept = vertexAt(9, 9, 9)->Shape();
    TopoDS_Shape out = kept;
    EXPECT_FALSE(velum::ScaleShape(gp_Pnt(0, 0, 0), p, 0.0, out));
    EXPECT_FALSE(velum::ScaleShape(gp_Pnt(0, 0, 0), p, NAN, out));
    EXPECT_FALSE(velum::RotateShape(view(), gp_Pnt(0, 0, 0), p, INFINITY, out));
    EXPECT_FALSE(velum::TranslateShape(p, NAN, 0, 0, out));
    EXPECT_FALSE(velum::TranslateShape(Handle(AIS_Shape)(), 1, 0, 0, out));
    EXPECT_FALSE(velum::MirrorShape(new AIS_Shape(TopoDS_Shape()), gp_Ax1(), out));
    EXPECT_TRUE(out.IsSame(kept));
}
