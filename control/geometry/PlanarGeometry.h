#pragma once
#include "control/geometry/PointRecord.h"

#include <cstdint>

// Small 2D helpers shared by the drawing commands, the offset code, the
// polyline and DXF readers and the glyph outliner. The tolerances and tie
// rules are part of their contract.

// Cross product of (P1 - P3) and (P2 - P3): positive when P1, P2, P3 turn counter-clockwise.
double Orientation2D(double x1, double y1, double x2, double y2, double x3, double y3);

// Exact collinearity plus the bounding box of the segment; end points count.
bool PointOnSegment2D(double x1, double y1, double x2, double y2, double x, double y);

// Signed angle in (-PI, PI] from (P1 - C) to (P2 - C). A zero vector raises
// the kernel's gp_VectorWithNullMagnitude.
double Angle2D(double cx, double cy, double x1, double y1, double x2, double y2);

// Segments P1P2 and P3P4 touch or cross.
bool SegmentsStraddle2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// Segments P1P2 and P3P4 cross properly (no end point on the other segment).
bool SegmentsIntersect2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// 0 inside, 1 on the boundary, 2 outside; the polygon closes from the last
// vertex back to the first. Only x and y of the records are used. No vertices
// (or a null array) is outside.
int PointInPolygon(int n, const CPOINTRECORD* vertices, double px, double py);
int PointInPolygon(const CPOINTARRAY& vertices, double px, double py);

// Direction of the segment in [0, 2 PI), or -1.0 when the points coincide.
double SegmentAngle(double x1, double y1, double x2, double y2);

void PolarPoint(double x, double y, double angle, double r, double& outX, double& outY);

// Angle folded into [0, 2 PI), values within 1e-6 of 0 or 2 PI giving 0.
// NaN for a non-finite angle.
double NormalizeAngle(double angle);

// The arc a polyline bulge gives the segment P1P2: 1 with the centre and the
// counter-clockwise start and end angles, or 0 for a straight segment (centre
// := P1, angles untouched). A bulge on a zero-length chord is straight too.
int ArcFromBulge(double x1, double y1, double x2, double y2, double bulge, double& cx, double& cy, double& startAngle,
    double& endAngle);

struct CVECTOR3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

CVECTOR3D& SetXYZ(CVECTOR3D& v, double x, double y, double z);
CVECTOR3D CrossXYZ(const CVECTOR3D& a, const CVECTOR3D& b);
// Divides by the length; a zero or non-finite length leaves the vector as it is.
void NormalizeXYZ(CVECTOR3D& v);

// Integer part, truncated toward zero, of a 16.16 fixed-point value.
int32_t FixedToInt(int32_t fixed);
