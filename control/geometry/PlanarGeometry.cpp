/*
 * Answers orientation, containment, angle and arc questions on plain doubles, holding no state.
 * Orientation2D is the base: PointOnSegment2D needs it to be exactly zero, and the segment and
 * polygon tests build on that exact answer without a tolerance. The angle helpers work the other
 * way, snapping near-axis directions and near-zero angles, and ArcFromBulge chains them to place a
 * centre and measure both ends from it. The vector functions at the end stand apart from the rest.
 */
#include "control/geometry/PlanarGeometry.h"

#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = M_PI;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

bool onRay(double px, double py, double rx, double ry, const CPOINTRECORD& v)
{
    return PointOnSegment2D(px, py, rx, ry, v.x, v.y);
}

} // namespace

double Orientation2D(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return (x1 - x3) * (y2 - y3) - (y1 - y3) * (x2 - x3);
}

bool PointOnSegment2D(double x1, double y1, double x2, double y2, double x, double y)
{
    return Orientation2D(x2, y2, x, y, x1, y1) == 0.0 && (x - x2) * (x - x1) <= 0.0 && (y - y2) * (y - y1) <= 0.0;
}

double Angle2D(double cx, double cy, double x1, double y1, double x2, double y2)
{
    return gp_Vec2d(x1 - cx, y1 - cy).Angle(gp_Vec2d(x2 - cx, y2 - cy));
}

bool SegmentsStraddle2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    // The boxes must overlap first: for collinear segments such as (0,0)-(1,0) and (2,0)-(3,0) all
    // four cross products are 0, so the sign test below would accept them although they are apart.
    if (!(std::max(x1, x2) >= std::min(x3, x4) && std::max(x3, x4) >= std::min(x1, x2) &&
            std::max(y1, y2) >= std::min(y3, y4) && std::max(y3, y4) >= std::min(y1, y2)))
        return false;
    // The second factor has its operands swapped, so the product is positive when P3 and P4 lie on
    // opposite sides of P1P2, and 0 when one of them is on its line.
    const double a = cross(x3 - x1, y3 - y1, x2 - x1, y2 - y1) * cross(x2 - x1, y2 - y1, x4 - x1, y4 - y1);
    const double b = cross(x1 - x3, y1 - y3, x4 - x3, y4 - y3) * cross(x4 - x3, y4 - y3, x2 - x3, y2 - y3);
    return a >= 0.0 && b >= 0.0;
}

bool SegmentsIntersect2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    return SegmentsStraddle2D(x1, y1, x2, y2, x3, y3, x4, y4) && !PointOnSegment2D(x1, y1, x2, y2, x3, y3) &&
        !PointOnSegment2D(x1, y1, x2, y2, x4, y4) && !PointOnSegment2D(x3, y3, x4, y4, x1, y1) &&
        !PointOnSegment2D(x3, y3, x4, y4, x2, y2);
}

// Counts crossings of a horizontal ray from the point towards +x; an odd count is inside. In the
// square (0,0), (4,0), (4,4), (0,4) the ray from (2,2) crosses only the edge at x = 4, so the
// count is 1 and the result 0.
int PointInPolygon(int n, const CPOINTRECORD* v, double px, double py)
{
    if (n <= 0 || !v)
        return 2;
    // Far enough to act as infinity. Products of two such terms may overflow, but the infinity
    // keeps its sign, which is all the straddle test looks at.
    const double rx = 1e200;
    const double ry = py;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        // Every neighbour index wraps, not only the edge's own end.
        const CPOINTRECORD& a = v[i];
        const CPOINTRECORD& b = v[(i + 1) % n];
        const CPOINTRECORD& c = v[(i + 2) % n];
        const CPOINTRECORD& d = v[(i + 3) % n];
        if (PointOnSegment2D(a.x, a.y, b.x, b.y, px, py))
            return 1;
        if (SegmentsIntersect2D(px, py, rx, ry, a.x, a.y, b.x, b.y)) {
            ++count;
            continue;
        }
        // A vertex on the ray is no proper crossing, so it is settled here, on the edge that ends
        // in it. It counts only if the outline passes from one side of the ray to the other: for a
        // = (2,-1), b = (2,0), c = (2,1) seen from the origin both orientations are 2, while a
        // peak with c = (3,-1) gives 2 and -2 and is left out.
        if (onRay(px, py, rx, ry, b)) {
            if (!onRay(px, py, rx, ry, c)) {
                if (Orientation2D(a.x, a.y, b.x, b.y, px, py) * Orientation2D(b.x, b.y, c.x, c.y, px, py) > 0.0)
                    ++count;
            } else if (Orientation2D(a.x, a.y, c.x, c.y, px, py) * Orientation2D(c.x, c.y, d.x, d.y, px, py) > 0.0) {
                // Edge b-c lies along the ray, so the sides compared are those of a and d, the
                // vertices before and after it.
                ++count;
            }
        }
    }
    return (count % 2 == 1) ? 0 : 2;
}

int PointInPolygon(const CPOINTARRAY& vertices, double px, double py)
{
    return PointInPolygon(vertices.GetSize(), vertices.GetData(), px, py);
}

double SegmentAngle(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Near-axis directions return exact multiples of a quarter turn and keep dy / dx away from a
    // vanishing dx.
    const double tol = 1e-10;
    if (std::fabs(dy) < tol && x2 > x1)
        return 0.0;
    if (std::fabs(dx) < tol && y2 > y1)
        return kPi / 2;
    if (std::fabs(dy) < tol && x2 < x1)
        return kPi;
    if (std::fabs(dx) < tol && y2 < y1)
        return 1.5 * kPi;
    if (y2 > y1) {
        if (x2 > x1)
            return std::atan(dy / dx);
        // atan only covers -PI/2 to PI/2, so the left half plane needs PI added: direction (-1, 1)
        // gives -PI/4 + PI = 3 PI/4.
        if (x2 < x1)
            return std::atan(dy / dx) + kPi;
    }
    if (y2 < y1) {
        if (x2 < x1)
            return std::atan(dy / dx) + kPi;
        if (x2 > x1)
            return std::atan(dy / dx) + 2 * kPi;
    }
    // Reached when the points are equal, or when a NaN makes the comparisons fail.
    return -1.0;
}

void PolarPoint(double x, double y, double angle, double r, double& outX, double& outY)
{
    outX = x + r * std::cos(angle);
    outY = y + r * std::sin(angle);
}

double NormalizeAngle(double a)
{
    if (!std::isfinite(a))
        return std::numeric_limits<double>::quiet_NaN();
    // Far-out values would take the loops below practically forever; fold them
    // first. Ordinary angles take exactly the loop path.
    if (std::fabs(a) > 1e4)
        a = std::fmod(a, 2 * kPi);
    // A tiny negative value is left alone here and becomes 0 below.
    while (a < 0.0 && std::fabs(a) >= 1e-6)
        a += 2 * kPi;
    while (a > 2 * kPi)
        a -= 2 * kPi;
    if (std::fabs(a) < 1e-6 || std::fabs(a - 2 * kPi) < 1e-6)
        return 0.0;
    return a;
}

int ArcFromBulge(
    double x1, double y1, double x2, double y2, double b, double& cx, double& cy, double& startAngle, double& endAngle)
{
    if (b == 0.0) {
        cx = x1;
        cy = y1;
        return 0;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    // A negative bulge is the same arc walked backwards, so swapping the ends lets the rest assume
    // a counter-clockwise arc.
    if (b < 0.0) {
        ax = x2;
        ay = y2;
        bx = x1;
        by = y1;
        b = -b;
    }
    const double h = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay)) / 2.0;
    // The bulge is the arc's height over half the chord. With half chord h and height s, the
    // radius follows from r * r = h * h + (r - s) * (r - s).
    const double s = h * b;
    const double r = (h * h + s * s) / (2.0 * s);
    // A zero-length chord (or a non-finite input) has no arc: 0/0 would follow.
    if (!(s > 0.0) || !std::isfinite(r)) {
        cx = x1;
        cy = y1;
        return 0;
    }
    const double t = SegmentAngle(ax, ay, bx, by);
    double mx, my;
    PolarPoint(ax, ay, t, h, mx, my);
    // The centre sits on the chord's perpendicular bisector, to the left for a bulge below 1;
    // above 1, r - s is negative and moves it to the right.
    PolarPoint(mx, my, t + kPi / 2, r - s, cx, cy);
    double start = NormalizeAngle(SegmentAngle(cx, cy, ax, ay));
    const double end = NormalizeAngle(SegmentAngle(cx, cy, bx, by));
    // Keeps start <= end, so start may be negative. For (0,0) to (2,0) with bulge 1 the centre is
    // (1,0), start PI becomes -PI and end is 0: a half turn below the chord.
    if (end < start)
        start -= 2 * kPi;
    startAngle = start;
    endAngle = end;
    return 1;
}

CVECTOR3D& SetXYZ(CVECTOR3D& v, double x, double y, double z)
{
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

CVECTOR3D CrossXYZ(const CVECTOR3D& a, const CVECTOR3D& b)
{
    CVECTOR3D r;
    r.x = a.y * b.z - a.z * b.y;
    r.y = a.z * b.x - a.x * b.z;
    r.z = a.x * b.y - a.y * b.x;
    return r;
}

void NormalizeXYZ(CVECTOR3D& v)
{
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(len > 0.0) || !std::isfinite(len))
        return;
    v.x /= len;
    v.y /= len;
    v.z /= len;
}

// Division, unlike a right shift, drops the fraction of negative values towards zero: -98304
// (-1.5) gives -1.
int32_t FixedToInt(int32_t fixed) { return fixed / 65536; }
