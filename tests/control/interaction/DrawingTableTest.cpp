// One table over the drawing commands: each row starts a command, feeds it
// typed values (and the right button where the command ends so), and checks
// the entity it registered, for the working planes top, left, front and an
// axonometric view.
#include "MouseFixture.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <cmath>
#include <functional>

using namespace mousetest;

namespace {

// One case of the table. The test calls starter, runs inputs against the fixture with the plane's
// code, then compares the registered entity with type, length and through. A length that is not
// above zero turns the length check off, as in the spline row (-1) and the point row (0). An empty
// through turns the point check off, as in both ellipse rows.
struct Row {
    const char* name;
    int32_t starter;
    // The inputs, with the plane's code.
    std::function<void(MouseFixture&, int)> inputs;
    int type;
    // The expected length of the entity's shape, with the plane's code.
    double length;
    // The points the entity's shape must pass through (plane coordinates).
    std::vector<std::pair<double, double>> through;
};

// The ends of the shape's one edge.
std::pair<gp_Pnt, gp_Pnt> endsOf(const TopoDS_Shape& s)
{
    // The explorer is read without asking More(), so the caller must pass a shape that has an
    // edge.
    TopExp_Explorer e(s, TopAbs_EDGE);
    const TopoDS_Edge edge = TopoDS::Edge(e.Current());
    BRepAdaptor_Curve c(edge);
    gp_Pnt a = c.Value(c.FirstParameter()), b = c.Value(c.LastParameter());
    // The adaptor follows the curve's own parameter and ignores the edge's orientation, so a
    // reversed edge needs its ends exchanged.
    if (edge.Orientation() == TopAbs_REVERSED)
        std::swap(a, b);
    return {a, b};
}

// Measures by sampling, so the result is never below the true distance. A point between two
// samples can miss by half a step: on a side of length 50 the step is 0.025, far over the table's
// 2e-3. The expected points should therefore be vertices or fall on a sample, like (15, 20), the
// middle of the closed polyline's last side, at i = 1000.
double distanceToShape(const TopoDS_Shape& s, const gp_Pnt& p)
{
    // A shape with neither edges nor vertices returns this huge value, and so fails the caller's
    // upper limit.
    double best = 1e300;
    for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(e.Current()));
        const int n = 2000;
        for (int i = 0; i <= n; ++i) {
            const double t = c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * i / n;
            best = std::min(best, c.Value(t).Distance(p));
        }
    }
    // Vertices are measured exactly, and they give a distance for a shape that has no edge at all.
    for (TopExp_Explorer e(s, TopAbs_VERTEX); e.More(); e.Next())
        best = std::min(best, BRep_Tool::Pnt(TopoDS::Vertex(e.Current())).Distance(p));
    return best;
}

// Ramanujan's perimeter of an ellipse.
double ellipsePerimeter(double a, double b)
{
    // For 30 and 10, h is 400 / 1600 = 0.25 and the result is about 133.65. Equal half-axes give h
    // = 0 and the circle's 2 * pi * a.
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return M_PI * (a + b) * (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h)));
}

const std::vector<Row>& rows()
{
    // Built once and shared by all the planes. That works because the inputs receive the plane's
    // code as an argument instead of capturing it.
    static const std::vector<Row> table = {
        {"line", dispid::DrawLine,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 10, 20));
                f.typedPoint(inPlane(c, 40, 60));
            },
            1, 50.0, {{10, 20}, {40, 60}}},
        {"closed polyline", dispid::DrawPolyLine,
            [](MouseFixture& f, int c) {
                // The rows run one after another on the same fixture, so this setting would reach
                // the open polyline below if it were not put back at the end. Closing adds the
                // side of 50 to 30 + 40, hence 120.
                f.call(dispid::SetPolyLineClose, {Variant::boolean(true)});
                f.typedPoint(inPlane(c, 0, 0));
                f.typedPoint(inPlane(c, 30, 0));
                f.typedPoint(inPlane(c, 30, 40));
                f.rightClick();
                f.call(dispid::SetPolyLineClose, {Variant::boolean(false)});
            },
            9, 120.0, {{0, 0}, {30, 0}, {30, 40}, {15, 20}}},
        {"open polyline", dispid::DrawPolyLine,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedPoint(inPlane(c, 30, 0));
                f.typedPoint(inPlane(c, 30, 40));
                f.rightClick();
            },
            9, 70.0, {{0, 0}, {30, 0}, {30, 40}}},
        {"rectangle", dispid::DrawRect,
            [](MouseFixture& f, int c) {
                // Two opposite corners, 30 apart in u and 20 in v, give the perimeter 100.
                f.typedPoint(inPlane(c, -10, -5));
                f.typedPoint(inPlane(c, 20, 15));
            },
            3, 100.0, {{-10, -5}, {20, -5}, {20, 15}, {-10, 15}}},
        {"circle", dispid::DrawCircle,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 5, 5));
                // The distance is the radius, so the circle reaches u = 5 + 12.5 = 17.5.
                f.typedDist(12.5);
            },
            6, 2.0 * M_PI * 12.5, {{17.5, 5}, {5, 17.5}, {-7.5, 5}}},
        {"arc", dispid::DrawArc,
            [](MouseFixture& f, int c) {
                // Centre, start and end: a quarter of radius 20 is 20 * pi / 2 = 10 * pi long.
                f.typedPoint(inPlane(c, 0, 0));
                f.typedPoint(inPlane(c, 20, 0));
                f.typedPoint(inPlane(c, 0, 20));
            },
            2, M_PI * 10.0, {{20, 0}, {20 * M_SQRT1_2, 20 * M_SQRT1_2}, {0, 20}}},
        {"spline", dispid::DrawSPline,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedPoint(inPlane(c, 20, 10));
                f.typedPoint(inPlane(c, 40, 0));
                f.rightClick();
            },
            8, -1.0, {{0, 0}, {20, 10}, {40, 0}}},
        {"ellipse", dispid::DrawEllipse,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedDist(30.0);
                f.typedDist(10.0);
            },
            4, ellipsePerimeter(30.0, 10.0), {}},
        {"elliptic arc", dispid::DrawTrimElips,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedDist(30.0);
                f.typedDist(10.0);
                // From 0 to 90 degrees the arc is one quadrant, by symmetry a quarter of the
                // perimeter, about 33.41.
                f.typedAngle(0.0);
                f.typedAngle(90.0);
            },
            5, ellipsePerimeter(30.0, 10.0) / 4.0, {}},
        {"point", dispid::DrawPoint,
            [](MouseFixture& f, int c) {
                f.typedPoint(inPlane(c, 7, 8));
                f.rightClick();
            },
            0, 0.0, {{7, 8}}},
    };
    return table;
}

struct DrawingTable : MouseFixture, ::testing::WithParamInterface<int> { };

} // namespace

TEST_P(DrawingTable, EveryCommandRegistersItsEntityUnderTheStartersIdentifier)
{
    const int code = GetParam();
    setView(code);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        // Entities of earlier rows stay in the drawing, so the count is compared with its value
        // just before this command.
        const int before = view().Drawing().m_entities.GetSize();
        const int32_t id = start(row.starter);
        // A failed ASSERT leaves the whole test, so the rows after it are not run for this plane.
        ASSERT_NE(id, 0);
        row.inputs(*this, code);
        ASSERT_EQ(view().Drawing().m_entities.GetSize(), before + 1);
        const CENTITYRECORD* r = record(id);
        ASSERT_NE(r, nullptr) << "not registered under the starter's identifier";
        EXPECT_EQ(r->type, row.type);
        const TopoDS_Shape s = r->object->Shape();
        if (row.length > 0.0) {
            // The tolerance grows with the length: 0.005 for the line of 50.
            EXPECT_NEAR(lengthOf(s), row.length, row.length * 1e-4);
        }

        for (const auto& uv : row.through)
            EXPECT_LT(distanceToShape(s, inPlane(code, uv.first, uv.second)), 2e-3)
                << "(" << uv.first << ", " << uv.second << ")";
        expectSaneState();
    }
}

TEST_P(DrawingTable, ArcsRunCounterClockwiseOnTheScreenFromTheStartClick)
{
    const int code = GetParam();
    setView(code);
    const int32_t id = start(dispid::DrawArc);
    typedPoint(inPlane(code, 0, 0));
    typedPoint(inPlane(code, 20, 0));
    typedPoint(inPlane(code, 0, 20));
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    // A quarter, not three quarters; it passes through 45 degrees, not 225.
    EXPECT_NEAR(lengthOf(r->object->Shape()), M_PI * 10.0, 1e-3);
    // Length alone could not tell this quarter from another of the same radius; the middle point
    // fixes which one was drawn.
    EXPECT_LT(distanceToShape(r->object->Shape(), inPlane(code, 20 * M_SQRT1_2, 20 * M_SQRT1_2)), 1e-3);
}

TEST_P(DrawingTable, EllipticArcEndsLieOnTheTypedAngles)
{
    const int code = GetParam();
    setView(code);
    const int32_t id = start(dispid::DrawTrimElips);
    typedPoint(inPlane(code, 0, 0));
    typedDist(30.0);
    typedDist(10.0);
    typedAngle(0.0);
    typedAngle(90.0);
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 5);
    auto [a, b] = endsOf(r->object->Shape());
    // Whichever way the ellipse lies, one end is on the plane's +u ray and the
    // other on its +v ray, and the arc is the quarter between them.
    const gp_Vec ua(gp_Pnt(0, 0, 0), a), ub(gp_Pnt(0, 0, 0), b);
    // The magnitude is tested first because normalizing a zero vector throws. The cosine limit
    // allows about 0.08 degrees off the ray.
    auto onRay = [](const gp_Vec& p, const gp_Vec& dir) {
        return p.Magnitude() > 1.0 && p.Normalized().Dot(dir) > 1.0 - 1e-6;
    };
    EXPECT_TRUE(
        (onRay(ua, planeU(code)) && onRay(ub, planeV(code))) || (onRay(ub, planeU(code)) && onRay(ua, planeV(code))))
        << a.X() << " " << a.Y() << " " << a.Z() << " / " << b.X() << " " << b.Y() << " " << b.Z();
    EXPECT_NEAR(lengthOf(r->object->Shape()), ellipsePerimeter(30.0, 10.0) / 4.0, 0.05);
}

// The suffix gives names such as code0 and code8, made of letters and digits only, as the test
// framework requires.
INSTANTIATE_TEST_SUITE_P(WorkingPlanes, DrawingTable, ::testing::Values(0, 2, 4, 8),
    [](const ::testing::TestParamInfo<int>& i) { return "code" + std::to_string(i.param); });
