#include "control/geometry/PlanarGeometry.h"

#include <Standard_Failure.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double PI = M_PI;

std::vector<CPOINTRECORD> poly(std::initializer_list<std::pair<double, double>> pts)
{
    std::vector<CPOINTRECORD> v;
    for (const auto& p : pts)
        v.emplace_back(p.first, p.second, 0.0);
    return v;
}

} // namespace

TEST(Orientation2D, SignOfTheTurn)
{
    EXPECT_GT(Orientation2D(0, 0, 1, 0, 0, 1), 0); // P1, P2, P3 counter-clockwise
    EXPECT_LT(Orientation2D(0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(Orientation2D(0, 0, 1, 1, 2, 2), 0);
    EXPECT_DOUBLE_EQ(Orientation2D(1, 2, 3, 5, 0, 0), 1 * 5 - 2 * 3);
}

TEST(PointOnSegment2D, ExactCollinearityAndEnds)
{
    EXPECT_TRUE(PointOnSegment2D(0, 0, 10, 0, 5, 0));
    EXPECT_TRUE(PointOnSegment2D(0, 0, 10, 0, 0, 0));
    EXPECT_TRUE(PointOnSegment2D(0, 0, 10, 0, 10, 0));
    EXPECT_FALSE(PointOnSegment2D(0, 0, 10, 0, 11, 0));
    EXPECT_FALSE(PointOnSegment2D(0, 0, 10, 0, 5, 1e-12));
    EXPECT_TRUE(PointOnSegment2D(0, 0, 3, 3, 1, 1));
    // 0.1 * 3 is not 0.3 in binary: a rounding error off the line is off the segment.
    EXPECT_FALSE(PointOnSegment2D(0, 0, 1, 3, 0.1, 0.1 * 3 + 1e-16));
    EXPECT_TRUE(PointOnSegment2D(2, 2, 2, 2, 2, 2)); // a point segment holds its point
}

TEST(Angle2D, SignedAngleAndZeroVector)
{
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, 1, 0, 0, 1), PI / 2);
    EXPECT_DOUBLE_EQ(Angle2D(0, 0, 1, 0, 0, -1), -PI / 2);
    // Opposite vectors: the kernel gives -PI (its sine test is strict).
    EXPECT_DOUBLE_EQ(Angle2D(1, 1, 2, 1, 0, 1), -PI);
    EXPECT_THROW(Angle2D(0, 0, 0, 0, 1, 1), Standard_Failure);
}

struct SegmentCase {
    const char* name;
    double p[8];
    bool straddle;
    bool intersect;
};

class Segments : public ::testing::TestWithParam<SegmentCase> { };

TEST_P(Segments, StraddleAndProperCrossing)
{
    const double* p = GetParam().p;
    EXPECT_EQ(SegmentsStraddle2D(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), GetParam().straddle)
        << GetParam().name;
    EXPECT_EQ(SegmentsIntersect2D(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), GetParam().intersect)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, Segments,
    ::testing::Values(SegmentCase{"cross", {0, 0, 2, 2, 0, 2, 2, 0}, true, true},
        SegmentCase{"apart", {0, 0, 1, 0, 0, 1, 1, 1}, false, false},
        SegmentCase{"boxes overlap, no touch", {0, 0, 2, 2, 1.5, 0, 3, 1}, false, false},
        SegmentCase{"T touch", {0, 0, 2, 0, 1, 0, 1, 2}, true, false},
        SegmentCase{"shared end", {0, 0, 1, 1, 1, 1, 2, 0}, true, false},
        SegmentCase{"collinear overlap", {0, 0, 2, 0, 1, 0, 3, 0}, true, false},
        SegmentCase{"collinear apart", {0, 0, 1, 0, 2, 0, 3, 0}, false, false}));

TEST(PointInPolygon, SquareAndConcaveShape)
{
    const auto square = poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const int n = 4;
    EXPECT_EQ(PointInPolygon(n, square.data(), 2, 2), 0);
    EXPECT_EQ(PointInPolygon(n, square.data(), 4, 4), 1); // a vertex
    EXPECT_EQ(PointInPolygon(n, square.data(), 2, 0), 1); // on an edge
    EXPECT_EQ(PointInPolygon(n, square.data(), 0, 3), 1); // on the closing edge
    EXPECT_EQ(PointInPolygon(n, square.data(), 5, 2), 2);
    EXPECT_EQ(PointInPolygon(n, square.data(), -1, 2), 2);
    // Rays along the top and bottom edges.
    EXPECT_EQ(PointInPolygon(n, square.data(), -1, 4), 2);
    EXPECT_EQ(PointInPolygon(n, square.data(), -1, 0), 2);

    // An L: the ray from (1, 2) runs through the inner corner (2, 2) along the edge to (4, 2).
    const auto ell = poly({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    EXPECT_EQ(PointInPolygon(6, ell.data(), 1, 2), 0);
    EXPECT_EQ(PointInPolygon(6, ell.data(), 3, 3), 2);
    EXPECT_EQ(PointInPolygon(6, ell.data(), 3, 1), 0);
    EXPECT_EQ(PointInPolygon(6, ell.data(), 1, 3), 0);
    EXPECT_EQ(PointInPolygon(6, ell.data(), 3, 2), 1);
}

TEST(PointInPolygon, RayThroughVertices)
{
    // A diamond: the ray from (1, 0) passes the vertex (4, 0) where the boundary crosses.
    const auto diamond = poly({{0, 0}, {2, -2}, {4, 0}, {2, 2}});
    EXPECT_EQ(PointInPolygon(4, diamond.data(), 1, 0), 0);
    EXPECT_EQ(PointInPolygon(4, diamond.data(), -1, 0), 2); // through both side vertices

    // A spike that only touches the ray at its tip (both neighbours above).
    const auto spike = poly({{0, -2}, {6, -2}, {6, 4}, {4, 4}, {3, 1}, {2, 4}, {0, 4}});
    EXPECT_EQ(PointInPolygon(7, spike.data(), 1, 1), 0); // the tip (3, 1) counts no crossing

    // A horizontal edge on the ray whose neighbours leave to the same side: no crossing.
    const auto notch = poly({{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {3, 2}, {3, 4}, {0, 4}});
    EXPECT_EQ(PointInPolygon(8, notch.data(), 1, 2), 0);
    EXPECT_EQ(PointInPolygon(8, notch.data(), -1, 2), 2);
}

TEST(PointInPolygon, WrapsEveryNeighbourIndex)
{
    // The vertex on the ray is last (V[i+2] wraps) or first (V[i+1] and V[i+2] wrap).
    const auto last = poly({{0, 2}, {2, -2}, {4, 0}});
    EXPECT_EQ(PointInPolygon(3, last.data(), 2, 0), 0);
    EXPECT_EQ(PointInPolygon(3, last.data(), 5, 0), 2);
    const auto first = poly({{4, 0}, {0, 2}, {2, -2}});
    EXPECT_EQ(PointInPolygon(3, first.data(), 2, 0), 0);
    CPOINTARRAY arr;
    for (const auto& v : first)
        arr.Add(v);
    EXPECT_EQ(PointInPolygon(arr, 2, 0), 0);
    EXPECT_EQ(PointInPolygon(arr, -3, 0), 2);
}

TEST(PointInPolygon, DegenerateInput)
{
    EXPECT_EQ(PointInPolygon(0, nullptr, 0, 0), 2);
    EXPECT_EQ(PointInPolygon(3, nullptr, 0, 0), 2);
    const auto one = poly({{1, 1}});
    EXPECT_EQ(PointInPolygon(1, one.data(), 1, 1), 1);
    EXPECT_EQ(PointInPolygon(1, one.data(), 0, 1), 2);
}

struct AngleCase {
    double x1, y1, x2, y2, expected;
};

class SegmentAngleTable : public ::testing::TestWithParam<AngleCase> { };

TEST_P(SegmentAngleTable, Direction)
{
    const AngleCase& c = GetParam();
    EXPECT_DOUBLE_EQ(SegmentAngle(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x2 << "," << c.y2;
}

INSTANTIATE_TEST_SUITE_P(Table, SegmentAngleTable,
    ::testing::Values(AngleCase{0, 0, 1, 1e-11, 0.0}, AngleCase{0, 0, 0, 0, -1.0}, AngleCase{0, 0, 1, -1, 1.75 * M_PI},
        AngleCase{0, 0, -1, 0, M_PI}, AngleCase{0, 0, 0, -1, 1.5 * M_PI}, AngleCase{0, 0, 0, 2, M_PI / 2},
        AngleCase{0, 0, 1, 1, M_PI / 4}, AngleCase{0, 0, -1, 1, 0.75 * M_PI}, AngleCase{0, 0, -1, -1, 1.25 * M_PI},
        AngleCase{1, 1, 1 + 1e-11, 1 - 1e-11, 0.0}, AngleCase{0, 0, 1e-11, 5, M_PI / 2}));

TEST(PolarPoint, OffsetsByRadiusAndAngle)
{
    double x, y;
    PolarPoint(1, 2, PI / 2, 3, x, y);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_DOUBLE_EQ(y, 5);
}

TEST(NormalizeAngle, FoldsIntoOneTurn)
{
    EXPECT_EQ(NormalizeAngle(-1e-7), 0.0);
    EXPECT_EQ(NormalizeAngle(2 * PI - 1e-7), 0.0);
    EXPECT_EQ(NormalizeAngle(2 * PI), 0.0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-PI / 2), 1.5 * PI);
    EXPECT_NEAR(NormalizeAngle(5 * PI), PI, 1e-12);
    EXPECT_DOUBLE_EQ(NormalizeAngle(1.0), 1.0);
    EXPECT_NEAR(NormalizeAngle(-7 * PI / 2), PI / 2, 1e-12);
    // Guards: far-out values end, non-finite ones give NaN.
    const double far = NormalizeAngle(1e300);
    EXPECT_GE(far, 0.0);
    EXPECT_LT(far, 2 * PI);
    EXPECT_TRUE(std::isnan(NormalizeAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(-INFINITY)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(NAN)));
}

TEST(ArcFromBulge, HalfCircleBothWaysAndStraight)
{
    double cx = 99, cy = 99, a1 = 99, a2 = 99;
    ASSERT_EQ(ArcFromBulge(0, 0, 10, 0, 1.0, cx, cy, a1, a2), 1);
    EXPECT_NEAR(cx, 5, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(a1, -PI, 1e-12); // from P1 at angle PI, taken below the end
    EXPECT_NEAR(a2, 0, 1e-12);

    ASSERT_EQ(ArcFromBulge(0, 0, 10, 0, -1.0, cx, cy, a1, a2), 1);
    EXPECT_NEAR(cx, 5, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(a1, 0, 1e-12); // from P2 counter-clockwise to P1
    EXPECT_NEAR(a2, PI, 1e-12);

    a1 = a2 = 42;
    EXPECT_EQ(ArcFromBulge(3, 4, 10, 0, 0.0, cx, cy, a1, a2), 0);
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 4);
    EXPECT_EQ(a1, 42); // angles not written
    EXPECT_EQ(a2, 42);
}

TEST(ArcFromBulge, QuarterArcsAndEquidistantCentre)
{
    // Bulge tan(90 deg / 4) gives a quarter circle.
    const double b = std::tan(PI / 8);
    double cx, cy, a1, a2;
    ASSERT_EQ(ArcFromBulge(1, 0, 0, 1, b, cx, cy, a1, a2), 1);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(a1, 0, 1e-12);
    EXPECT_NEAR(a2, PI / 2, 1e-12);

    ASSERT_EQ(ArcFromBulge(2, 1, 7, 3, 0.5, cx, cy, a1, a2), 1);
    EXPECT_NEAR(std::hypot(cx - 2, cy - 1), std::hypot(cx - 7, cy - 3), 1e-12);
    EXPECT_LT(a1, a2);
    // Over half a turn (bulge > 1): the centre lies to the right of P1 -> P2.
    ASSERT_EQ(ArcFromBulge(0, 0, 10, 0, 2.0, cx, cy, a1, a2), 1);
    EXPECT_LT(cy, 0);
    EXPECT_GT(a2 - a1, PI);
}

TEST(ArcFromBulge, ZeroLengthChordIsStraightNotNaN)
{
    double cx = 99, cy = 99, a1 = 7, a2 = 8;
    EXPECT_EQ(ArcFromBulge(1, 2, 1, 2, 0.5, cx, cy, a1, a2), 0);
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(a1, 7);
    EXPECT_EQ(a2, 8);
    EXPECT_EQ(ArcFromBulge(1, 2, 3, 4, NAN, cx, cy, a1, a2), 0);
    EXPECT_EQ(ArcFromBulge(1, 2, 3, 4, INFINITY, cx, cy, a1, a2), 0);
}

TEST(VectorHelpers, SetCrossNormalize)
{
    CVECTOR3D a, b;
    CVECTOR3D& ra = SetXYZ(a, 1, 0, 0);
    EXPECT_EQ(&ra, &a);
    SetXYZ(b, 0, 1, 0);
    CVECTOR3D c = CrossXYZ(a, b);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.z, 1);
    c = CrossXYZ(SetXYZ(a, 1, 2, 3), SetXYZ(b, 4, 5, 6));
    EXPECT_EQ(c.x, -3);
    EXPECT_EQ(c.y, 6);
    EXPECT_EQ(c.z, -3);
    SetXYZ(a, 3, 0, 4);
    NormalizeXYZ(a);
    EXPECT_DOUBLE_EQ(a.x, 0.6);
    EXPECT_DOUBLE_EQ(a.z, 0.8);
    CVECTOR3D zero;
    NormalizeXYZ(zero); // left as it is, no NaN
    EXPECT_EQ(zero.x, 0);
    EXPECT_FALSE(std::isnan(zero.y));
}

TEST(FixedToInt, TruncatesTowardZero)
{
    EXPECT_EQ(FixedToInt(98304), 1);
    EXPECT_EQ(FixedToInt(-98304), -1);
    EXPECT_EQ(FixedToInt(65535), 0);
    EXPECT_EQ(FixedToInt(-65535), 0);
    EXPECT_EQ(FixedToInt(65536 * 300), 300);
    EXPECT_EQ(FixedToInt(INT32_MIN), -32768);
}
