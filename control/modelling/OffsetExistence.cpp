#include "control/modelling/OffsetExistence.h"

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velum {
namespace {

constexpr double kSame = 1e-7;
constexpr size_t kCandidates = 256;

// The distance a point must keep from the whole source to count as a true offset point.
struct OffsetCheck {
    double d;
    double full() const { return std::abs(d) - (1e-6 * std::abs(d) + kSame); }
};

double segmentDistance(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b)
{
    const gp_Vec ab(a, b), ap(a, p);
    const double l2 = ab.SquareMagnitude();
    const double t = l2 > 0.0 ? std::clamp(ap.Dot(ab) / l2, 0.0, 1.0) : 0.0;
    return p.Distance(a.Translated(ab * t));
}

// Twice the area a closed point sequence encloses about the normal, signed by its turn; taken
// about its first point, so that a far position loses no digits.
double turnArea(const std::vector<gp_Pnt>& p, const gp_Dir& normal)
{
    gp_Vec sum(0, 0, 0);
    for (size_t i = 1; i + 1 < p.size(); ++i)
        sum += gp_Vec(p[0], p[i]).Crossed(gp_Vec(p[0], p[i + 1]));
    return sum.Dot(gp_Vec(normal));
}

double pathLength(const std::vector<gp_Pnt>& p)
{
    double l = 0.0;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        l += p[i].Distance(p[i + 1]);
    return l;
}

// The collapse test shared by both paths, on the source's and the offset's point sequences.
bool keepsItsShape(
    const std::vector<gp_Pnt>& source, const std::vector<gp_Pnt>& offset, bool closed, const gp_Dir& normal)
{
    if (!closed)
        return pathLength(offset) > kSame;
    const double a = turnArea(source, normal), b = turnArea(offset, normal);
    return a * b > 0.0 && std::abs(b) > 1e-9 * std::abs(a);
}

// Parameters at which an offset curve is tried: a uniform grid over the range, and the quarter
// points of a conic (the ends of an ellipse's axes, where its offset survives longest).
std::vector<double> curveSamples(const Handle(Geom_Curve) & curve, double first, double last)
{
    constexpr int kSteps = 128;
    std::vector<double> u;
    for (int k = 0; k <= kSteps; ++k)
        u.push_back(first + (last - first) * k / kSteps);
    Handle(Geom_Curve) basis = curve;
    if (const Handle(Geom_TrimmedCurve) t = Handle(Geom_TrimmedCurve)::DownCast(curve); !t.IsNull())
        basis = t->BasisCurve();
    if (!Handle(Geom_Conic)::DownCast(basis).IsNull())
        for (int k = static_cast<int>(std::ceil(first / (M_PI / 2))); k * (M_PI / 2) <= last; ++k)
            u.push_back(k * (M_PI / 2));
    return u;
}

} // namespace

bool VertexOffsetExists(const TColgp_Array1OfPnt& p, const TColgp_Array1OfPnt& q, double d, const gp_Dir& normal)
{
    const OffsetCheck check{d};
    std::vector<gp_Pnt> source(p.begin(), p.end()), offset(q.begin(), q.end());
    auto fromSource = [&](const gp_Pnt& x) {
        double nearest = RealLast();
        for (size_t i = 0; i + 1 < source.size() && nearest >= check.full(); ++i)
            nearest = std::min(nearest, segmentDistance(x, source[i], source[i + 1]));
        return nearest;
    };
    // The offset's corners and the middles of its segments, at most kCandidates of them spread
    // along it: a refused offset costs each of them a walk over the source.
    const size_t points = 2 * offset.size() - 1;
    const size_t tried = std::min(points, kCandidates);
    bool reaches = false;
    for (size_t k = 0; k < tried && !reaches; ++k) {
        const size_t j = tried == points ? k : k * (points - 1) / (tried - 1);
        const gp_Pnt& a = offset[j / 2];
        const gp_Pnt x = j % 2 == 0 ? a : a.Translated(gp_Vec(a, offset[j / 2 + 1]) * 0.5);
        reaches = fromSource(x) >= check.full();
    }
    const bool closed = source.front().Distance(source.back()) <= kSame;
    return reaches && keepsItsShape(source, offset, closed, normal);
}

bool CurveOffsetExists(const Handle(Geom_Curve) & source, const Handle(Geom_Curve) & offset, double first, double last,
    double d, const gp_Dir& normal)
{
    const OffsetCheck check{d};
    const gp_Pnt start = source->Value(first), end = source->Value(last);
    const std::vector<double> u = curveSamples(source, first, last);
    bool reaches = false;
    for (size_t i = 0; i < u.size() && !reaches; ++i) {
        const gp_Pnt x = offset->Value(u[i]);
        double nearest = std::min(x.Distance(start), x.Distance(end));
        GeomAPI_ProjectPointOnCurve projection(x, source, first, last);
        if (projection.NbPoints() > 0)
            nearest = std::min(nearest, projection.LowerDistance());
        reaches = nearest >= check.full();
    }
    if (!reaches)
        return false;
    std::vector<gp_Pnt> s, o;
    for (int k = 0; k <= 128; ++k) {
        const double t = first + (last - first) * k / 128;
        s.push_back(source->Value(t));
        o.push_back(offset->Value(t));
    }
    return keepsItsShape(s, o, start.Distance(end) <= kSame, normal);
}

} // namespace velum
