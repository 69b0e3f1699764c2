/*
 * Tests sizes and angles against the limits on kernel work; each function returns true when the
 * value should be refused.
 */
#include "control/modelling/WorkBounds.h"

#include <Precision.hxx>

#include <algorithm>
#include <cmath>

namespace velum {

bool TooSmallSize(double size) { return size != 0.0 && std::fabs(size) < Precision::Confusion(); }

bool ConeTooSlender(double r1, double r2, double height)
{
    const double radius = std::max(std::fabs(r1), std::fabs(r2));
    // With radii 0 and 2 the limit is 2000, so a height of 2000 passes and 2001 does not.
    return std::fabs(height) > kMaxConeSlenderness * radius;
}

bool TorusTooLarge(double ring, double tube)
{
    // The negated comparisons make NaN count as too large.
    return !(std::fabs(ring) <= kMaxTorusRing) || !(std::fabs(tube) <= kMaxTorusTube);
}

bool SweepTooLarge(double degrees) { return !(std::fabs(degrees) <= 360.0); }

bool LatitudeOutOfRange(double degrees) { return !(std::fabs(degrees) <= 90.0); }

bool TubeSweepTooLarge(double angle1, double angle2) { return !(std::fabs(angle2 - angle1) <= 360.0); }

} // namespace velum
