#pragma once
// The glyph walk both text outliners share: each character's native outline
// from the platform's glyph service, turned into closed contours of whole
// font units placed along the pen, collected in the process-wide contour
// list. One outline is in progress at a time (single UI thread).
#include "control/geometry/CPolylineList.h"
#include "control/geometry/PointRecord.h"
#include "platform/gdi/NativeOutline.h"

#include <cstdint>
#include <string>

// The contour being collected and the finished contours of the text being
// outlined; both empty between calls.
extern CPOINTARRAY g_CurrentContour;
extern CPolylineList g_Contours;

// value x 65536, truncated: 16.16 fixed point.
int32_t DoubleToFixed(double value);

// Appends (x, y, 0) to the current contour unless its last point lies within
// 1e-7 of it in both x and y.
void AppendContourPoint(double x, double y);

// Appends the points of one curve record (kind, n points in 16.16) to the
// current contour, each point reduced to its integer part and moved by the
// pen. Lines are taken as they are; quadratic splines are sampled at the
// curve step (-1.0: their points as they are); any other kind shows "Can't
// support the font" and adds nothing. A record of any size is taken whole.
void GlyphCurveToPoints(int kind, int count, const vsys::PointFx* points, int penX, int penY, double curveStep);

// The curve step for one character of a face; multiByte for a character
// outside ASCII.
using CurveStepRule = double (*)(const std::string& face, char32_t code, bool multiByte);

// Outlines the text (UTF-8; an ill-formed sequence is skipped, a character
// never takes the next one with it) into g_Contours: the font of that face at
// the cell height, the pen from (0, 0), advanced per character by its cell
// increment plus extraAdvance in x. False, with no contours, when no font can
// be had. The caller empties g_Contours when done (ContourListGuard).
bool WalkGlyphs(const std::string& text, const std::string& face, int cellHeight, int extraAdvance, CurveStepRule rule);

// Empties both contour lists when it goes, however the outline ends.
struct ContourListGuard {
    ContourListGuard() = default;
    ~ContourListGuard();
    ContourListGuard(const ContourListGuard&) = delete;
    ContourListGuard& operator=(const ContourListGuard&) = delete;
};
