// Length, area, volume and bounding box of entities against closed forms.
#include "ModellingFixture.h"

#include "control/modelling/TransformMethods.h"
#include "platform/runtime/CNumbers.h"
#include "platform/ui/ModalRecorder.h"
#include "platform/ui/UiConstants.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <cmath>

using modtest::Fixture;

namespace {

using Measures = Fixture;

Handle(AIS_Shape) circle(double r) { return new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Circ(gp::XOY(), r)).Edge()); }

// The arc length of the ellipse x = a cos t, y = b sin t from t0 to t1 by the midpoint rule on a
// million steps: far finer than any error the measure may have.
double ellipseArc(double a, double b, double t0, double t1)
{
    const int n = 1000000;
    const double h = (t1 - t0) / n;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = t0 + (i + 0.5) * h;
        sum += std::hypot(a * std::sin(t), b * std::cos(t));
    }
    return sum * h;
}

// Ramanujan's second approximation of the perimeter.
double ramanujan(double a, double b)
{
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return M_PI * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
}

} // namespace

TEST_F(Measures, ClosedFormsOfCurvesFacesAndSolids)
{
    const int32_t sphere = addSphere(gp_Pnt(5, 5, 5), 20);
    const int32_t box = addBox(0, 0, 0, 10, 20, 30);
    const int32_t c = add(circle(50), ENTITY_CIRCLE);
    Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfCircle(gp_Circ(gp::XOY(), 10), 0.0, M_PI / 2, true).Value();
    const int32_t a = add(new AIS_Shape(BRepBuilderAPI_MakeEdge(arc).Edge()), ENTITY_ARC);
    BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0), gp_Pnt(4, 4, 0), gp_Pnt(0, 4, 0), true);
    const int32_t w = add(new AIS_Shape(square.Wire()), ENTITY_POLYLINE_3D);

    EXPECT_NEAR(r8("GetEntVolume", {I4(sphere)}), 4.0 / 3.0 * M_PI * 8000.0, 0.05);
    EXPECT_NEAR(r8("GetEntVolume", {I4(sphere)}), 33510.3, 0.05);
    EXPECT_NEAR(r8("GetEntArea", {I4(sphere)}), 5026.5, 0.05);
    EXPECT_NEAR(r8("GetEntArea", {I4(box)}), 2200.0, 1e-6);
    EXPECT_NEAR(r8("GetEntVolume", {I4(box)}), 6000.0, 1e-6);
    // Each of the twelve edges once, though two faces hold each of them.
    EXPECT_NEAR(r8("GetEntLength", {I4(box)}), 4 * (10 + 20 + 30), 1e-6);
    EXPECT_NEAR(r8("GetEntLength", {I4(c)}), 314.159, 1e-3);
    EXPECT_NEAR(r8("GetEntLength", {I4(a)}), 5 * M_PI, 1e-9);
    EXPECT_NEAR(r8("GetEntLength", {I4(w)}), 16.0, 1e-9);
    // A wire has no area and no volume.
    EXPECT_EQ(r8("GetEntArea", {I4(w)}), 0.0);
    EXPECT_EQ(r8("GetEntVolume", {I4(w)}), 0.0);
    EXPECT_EQ(r8("GetEntArea", {I4(c)}), 0.0);
}

TEST_F(Measures, EllipsesToTheirArcLengthHoweverThin)
{
    struct Case {
        double a, b;
    };
    for (const Case& c : {Case{10, 2.5}, Case{10, 1}, Case{10, 0.1}, Case{2.5, 10}, Case{1000, 3}}) {
        const double major = std::max(c.a, c.b), minor = std::min(c.a, c.b);
        const int32_t e =
            add(new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Elips(gp::XOY(), major, minor)).Edge()), ENTITY_ELLIPSE);
        const double exact = ellipseArc(c.a, c.b, 0.0, 2 * M_PI);
        EXPECT_NEAR(r8("GetEntLength", {I4(e)}), exact, exact * 1e-8) << c.a << " x " << c.b;
    }
    // The two thin ellipses that came out long, against the closed form.
    const int32_t e1 = add(new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Elips(gp::XOY(), 10, 2.5)).Edge()), ENTITY_ELLIPSE);
    EXPECT_NEAR(r8("GetEntLength", {I4(e1)}), ramanujan(10, 2.5), 1e-4);
    EXPECT_NEAR(r8("GetEntLength", {I4(e1)}), 42.8921, 1e-4);
    const int32_t e2 = add(new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Elips(gp::XOY(), 10, 1)).Edge()), ENTITY_ELLIPSE);
    EXPECT_NEAR(r8("GetEntLength", {I4(e2)}), 40.6397, 1e-4);

    // An elliptic arc over a quarter and a half of its parameter range.
    for (double t1 : {M_PI / 2, M_PI, 1.3}) {
        Handle(Geom_TrimmedCurve) arc = GC_MakeArcOfEllipse(gp_Elips(gp::XOY(), 10, 1), 0.0, t1, true).Value();
        const int32_t a = add(new AIS_Shape(BRepBuilderAPI_MakeEdge(arc).Edge()), ENTITY_ELLIPTIC_ARC);
        const double exact = ellipseArc(10, 1, 0.0, t1);
        EXPECT_NEAR(r8("GetEntLength", {I4(a)}), exact, exact * 1e-8) << t1;
    }
}

TEST_F(Measures, BoundingBoxOfAMovedBoxWithItsMessage)
{
    vsys::ModalRecorder modal;
    const int32_t box = addBox(0, 0, 0, 10, 20, 30);
    ASSERT_EQ(velum::MoveTo(view(), box, gp_Pnt(0, 0, 0), gp_Pnt(5, -3, 2)), box);

    double v[6] = {0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(yes("GetEntBoundingBox",
        {I4(box), vsys::Variant::refR8(&v[0]), vsys::Variant::refR8(&v[1]), vsys::Variant::refR8(&v[2]),
            vsys::Variant::refR8(&v[3]), vsys::Variant::refR8(&v[4]), vsys::Variant::refR8(&v[5])}));
    // The kernel enlarges the box by the shape's tolerance.
    const double tol = 1e-6;
    EXPECT_NEAR(v[0], 5, tol);
    EXPECT_NEAR(v[1], -3, tol);
    EXPECT_NEAR(v[2], 2, tol);
    EXPECT_NEAR(v[3], 15, tol);
    EXPECT_NEAR(v[4], 17, tol);
    EXPECT_NEAR(v[5], 32, tol);
    ASSERT_EQ(modal.count(), 1u);
    const vsys::ModalRequest& box1 = modal.last();
    EXPECT_EQ(box1.kind, vsys::ModalKind::MessageBox);
    EXPECT_EQ(box1.caption, "Velum");
    EXPECT_EQ(box1.flags, vsys::MB_OK);
    EXPECT_EQ(box1.text, vsys::cfmt("(%f,%f,%f)---(%f,%f,%f)", v[0], v[1], v[2], v[3], v[4], v[5]));
}

TEST_F(Measures, BoundingBoxWritesTinyValuesAsZeroAndShowsThemAsGiven)
{
    vsys::ModalRecorder modal;
    // A box whose faces lie a little off the axes: the kernel's values are below 1e-7 in size.
    const int32_t id = addBox(-5e-8, 3e-8, -2e-8, 10, 10, 10);
    // The box as the method asks the kernel for it.
    Bnd_Box raw;
    BRepBndLib::Add(shapeOf(id), raw);
    double x0, y0, z0, x1, y1, z1;
    raw.Get(x0, y0, z0, x1, y1, z1);
    ASSERT_LT(std::fabs(y0), 1e-7);

    double v[6] = {9, 9, 9, 9, 9, 9};
    ASSERT_TRUE(yes("GetEntBoundingBox",
        {I4(id), vsys::Variant::refR8(&v[0]), vsys::Variant::refR8(&v[1]), vsys::Variant::refR8(&v[2]),
            vsys::Variant::refR8(&v[3]), vsys::Variant::refR8(&v[4]), vsys::Variant::refR8(&v[5])}));
    const double kernel[6] = {x0, y0, z0, x1, y1, z1};
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(kernel[i]) < 1e-7)
            EXPECT_EQ(v[i], 0.0) << i;
        else
            EXPECT_EQ(v[i], kernel[i]) << i;
    }
    EXPECT_EQ(modal.last().text, vsys::cfmt("(%f,%f,%f)---(%f,%f,%f)", x0, y0, z0, x1, y1, z1));
}

TEST_F(Measures, BoundingBoxOfAMissingEntityShowsNothingAndWritesNothing)
{
    vsys::ModalRecorder modal;
    addBox(0, 0, 0, 1, 1, 1);
    double v[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(yes("GetEntBoundingBox",
        {I4(32000), vsys::Variant::refR8(&v[0]), vsys::Variant::refR8(&v[1]), vsys::Variant::refR8(&v[2]),
            vsys::Variant::refR8(&v[3]), vsys::Variant::refR8(&v[4]), vsys::Variant::refR8(&v[5])}));
    for (double x : v)
        EXPECT_EQ(x, 7.0);
    EXPECT_EQ(modal.count(), 0u);

    // A shape without geometry has no box: FALSE as well, and no message.
    TopoDS_Compound nothing;
    BRep_Builder().MakeCompound(nothing);
    const int32_t empty = add(new AIS_Shape(nothing), ENTITY_IMPORT_BREP);
    EXPECT_FALSE(yes("GetEntBoundingBox",
        {I4(empty), vsys::Variant::refR8(&v[0]), vsys::Variant::refR8(&v[1]), vsys::Variant::refR8(&v[2]),
            vsys::Variant::refR8(&v[3]), vsys::Variant::refR8(&v[4]), vsys::Variant::refR8(&v[5])}));
    EXPECT_EQ(v[0], 7.0);
    EXPECT_EQ(modal.count(), 0u);
}
