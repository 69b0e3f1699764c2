#pragma once
// How much work one value may ask of the kernel. Past these the kernel's
// fits, checker or display mesher run for minutes or never return; no drawing
// of this control's kind comes near them.
namespace velum {

// The most points a B-spline curve is fitted through (the fit's time grows
// with about the square of the count: 2,000 points take half a second).
constexpr int kMaxFitPoints = 2000;
// The most points of a fitted surface grid, in all and on one side.
constexpr int kMaxSurfaceFitPoints = 10000;
constexpr int kMaxSurfaceFitSide = 1000;
// How many times its larger radius a cone may be high: the display mesh of a
// needle grows with the ratio (a cone 10,000 times as high as wide takes
// seconds, one 100,000 times never finishes).
constexpr double kMaxConeSlenderness = 1000.0;
// The largest torus the display mesher finishes in a few seconds: its time
// grows with the tube radius and, past 1e8, with the ring's (a ring and tube
// of 1e9 each never finish).
constexpr double kMaxTorusRing = 1e8;
constexpr double kMaxTorusTube = 1e5;

// A size the kernel cannot tell from nothing yet is not zero (a height of
// 1e-320): the builders take it and the checker then never returns.
bool TooSmallSize(double size);
// A cone of the radii and height too slender to display.
bool ConeTooSlender(double r1, double r2, double height);
// A torus of the ring and tube radii too large to display.
bool TorusTooLarge(double ring, double tube);
// A sweep in degrees past a whole turn either way (the kernel's checker
// refuses those solids, and never returns on angles of 1e8 degrees and more).
bool SweepTooLarge(double degrees);
// The sphere's latitudes beyond the poles.
bool LatitudeOutOfRange(double degrees);
// A torus's tube angles (degrees) that cover more than a whole turn.
bool TubeSweepTooLarge(double angle1, double angle2);

} // namespace velum
