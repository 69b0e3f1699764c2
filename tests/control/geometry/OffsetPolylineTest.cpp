// The offset of a point sequence and the polygon wire through one.
#include "control/geometry/OffsetPolyline.h"

#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<gp_Pnt>;

// Checks the offset of a point sequence against a table of worked results, then its handling of
// array bounds and bad input, and last the wire built through a sequence. Point lists are copied
// by toArray into kernel arrays with a chosen lower bound. Result arrays are filled with a marker
// point before the call, so a test can tell which entries were written, also when the call reports
// failure.
TColgp_Array1OfPnt toArray(const Points& points, int lower = 1)
{
    // The upper bound is inclusive: three points from -5 fill -5, -4 and -3.
    TColgp_Array1OfPnt a(lower, lower + static_cast<int>(points.size()) - 1);
    for (size_t i = 0; i < points.size(); ++i)
        a(lower + static_cast<int>(i)) = points[i];
    return a;
}

// The result array starts at a marker, so what was never written shows.
const gp_Pnt kUnwritten(-999, -999, -999);

// The fields p, d, s and nz go into the call as they stand, nz after two zeros. The fields result,
// q and side are what must come back. The list q needs as many points as p, with kUnwritten where
// nothing may be written.
struct Case {
    const char* name;
    Points p;
    double d;
    gp_Pnt s;
    double nz;
    bool result;
    Points q;
    double side; // negative: not checked
};

void expectPoints(const TColgp_Array1OfPnt& q, const Points& expected, const char* name)
{
    // A wrong length ends only this helper; the calling test goes on with its next row.
    ASSERT_EQ(q.Length(), static_cast<int>(expected.size())) << name;
    for (int i = 0; i < q.Length(); ++i) {
        // Counting from Lower makes this work for any array: with a lower bound of -5, i = 2 reads
        // entry -3.
        const gp_Pnt& got = q(q.Lower() + i);
        EXPECT_LT(got.Distance(expected[static_cast<size_t>(i)]), 1e-9)
            << name << " Q(" << i + 1 << ") = " << got.X() << ", " << got.Y() << ", " << got.Z();
    }
}

const gp_Pnt o(0, 0, 0);
const Points kL = {o, {10, 0, 0}, {10, 10, 0}};
// The first point is repeated at the end, which is what makes the sequence closed.
const Points kSquare = {o, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, o};

// With d = 1 and normal +Z the path moves to its right: the leg along X goes to y = -1, the leg
// along Y to x = 11, and they meet at (11, -1). The side is then 6, the distance from (5, 5, 0) to
// the line y = -1. Turning the normal acts like a negative d, while its length has no effect. In
// closed rows the first and last results coincide. The collinear row fails at its middle point,
// after the first result has been written.
const Case kCases[] = {
    {"open L, d = 1", kL, 1, {5, 5, 0}, 1, true, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, 6},
    {"open L, d = -1", kL, -1, {5, 5, 0}, 1, true, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, 4},
    {"a long normal", kL, 1, {5, 5, 0}, 5, true, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, 6},
    {"the normal turned", kL, 1, {5, 5, 0}, -1, true, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, 4},
    {"two points", {o, {10, 0, 0}}, 2, {5, 5, 0}, 1, true, {{0, -2, 0}, {10, -2, 0}}, 7},
    {"closed square", kSquare, 1, {5, 5, 0}, 1, true, {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, -1, 0}},
        6},
    {"closed from mid-side", {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, o, {5, 0, 0}}, 1, {5, 5, 0}, 1, true,
        {{5, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, -1, 0}, {5, -1, 0}}, 6},
    {"collinear", {o, {5, 0, 0}, {10, 0, 0}}, 1, {5, 5, 0}, 1, false, {{0, -1, 0}, kUnwritten, kUnwritten}, -1},
};

} // namespace

TEST(OffsetPolylinePoints, Table)
{
    for (const Case& c : kCases) {
        const TColgp_Array1OfPnt p = toArray(c.p);
        TColgp_Array1OfPnt q = toArray(Points(c.p.size(), kUnwritten));
        double side = -1;
        // Starts as the opposite of what is expected, so a call that throws cannot pass the check
        // below.
        bool result = !c.result;
        // An exception is reported under the row's name and the remaining rows still run.
        try {
            result = OffsetPolylinePoints(p, q, c.d, c.s, side, 0, 0, c.nz);
        } catch (const Standard_Failure& e) {
            ADD_FAILURE() << c.name << ": " << e.GetMessageString();
        }
        EXPECT_EQ(result, c.result) << c.name;
        expectPoints(q, c.q, c.name);
        if (c.side >= 0) {
            EXPECT_NEAR(side, c.side, 1e-9) << c.name;
        }
    }
}

TEST(OffsetPolylinePoints, AnyLowerBound)
{
    const TColgp_Array1OfPnt p = toArray(kL, -5);
    TColgp_Array1OfPnt q = toArray(Points(3, kUnwritten), -5);
    double side = 0;
    ASSERT_TRUE(OffsetPolylinePoints(p, q, 1, gp_Pnt(5, 5, 0), side, 0, 0, 1));
    expectPoints(q, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, "lower bound -5");
}

TEST(OffsetPolylinePoints, TooFewPointsOrAWrongResultArrayFailAndWriteNothing)
{
    double side = 123;
    const TColgp_Array1OfPnt one = toArray({o});
    TColgp_Array1OfPnt q1 = toArray({kUnwritten});
    EXPECT_FALSE(OffsetPolylinePoints(one, q1, 1, gp_Pnt(5, 5, 0), side, 0, 0, 1));
    EXPECT_TRUE(q1(1).IsEqual(kUnwritten, 0));

    const TColgp_Array1OfPnt p = toArray(kL);
    TColgp_Array1OfPnt shorter = toArray({kUnwritten, kUnwritten});
    // The length is right but the bounds are 0..2 instead of 1..3, and that alone must be refused.
    TColgp_Array1OfPnt shifted = toArray(Points(3, kUnwritten), 0);
    EXPECT_FALSE(OffsetPolylinePoints(p, shorter, 1, gp_Pnt(5, 5, 0), side, 0, 0, 1));
    EXPECT_FALSE(OffsetPolylinePoints(p, shifted, 1, gp_Pnt(5, 5, 0), side, 0, 0, 1));
    EXPECT_TRUE(shifted(0).IsEqual(kUnwritten, 0));
    // The starting value has survived all three calls, so a refused call leaves the side alone
    // too.
    EXPECT_EQ(side, 123);
}

TEST(OffsetPolylinePoints, KernelFailuresReachTheCaller)
{
    double side = 0;
    const TColgp_Array1OfPnt p = toArray(kL);
    TColgp_Array1OfPnt q = toArray(Points(3, kUnwritten));
    // Unlike a wrong array, which gives false, a vector without length has no direction and the
    // kernel's exception passes through. The repeated point below does the same with a first leg
    // of length zero.
    EXPECT_THROW(OffsetPolylinePoints(p, q, 1, gp_Pnt(5, 5, 0), side, 0, 0, 0), Standard_Failure); // zero normal
    const TColgp_Array1OfPnt repeated = toArray({o, o, {10, 0, 0}});
    EXPECT_THROW(OffsetPolylinePoints(repeated, q, 1, gp_Pnt(5, 5, 0), side, 0, 0, 1), Standard_Failure);
}

TEST(PointsToPolygonWire, OpenAndClosed)
{
    struct {
        bool close;
        // Three points give two edges; closing adds a third from (10, 10, 0) back to the origin.
        int edges;
    } cases[] = {{false, 2}, {true, 3}};
    for (const auto& c : cases) {
        TopoDS_Wire wire;
        PointsToPolygonWire(toArray(kL), wire, c.close);
        int edges = 0;
        // This explorer moves from edge to edge through shared vertices, so the count also shows
        // that the edges are connected.
        for (BRepTools_WireExplorer e(wire); e.More(); e.Next())
            ++edges;
        EXPECT_EQ(edges, c.edges);
        EXPECT_EQ(wire.Closed(), c.close);
    }
    TopoDS_Wire none;
    // Two equal points leave no edge to build, so there is no wire to return.
    EXPECT_THROW(PointsToPolygonWire(toArray({o, o}), none, false), Standard_Failure);
}
