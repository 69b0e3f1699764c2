#pragma once
// Glyph contours to kernel shapes: which contours are outlines and which are
// holes (by area and containment), faces with their holes cut out, and
// closed polygon wires.
#include "control/geometry/CPolylineList.h"
#include "control/geometry/PointRecord.h"

#include <AIS_Shape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>

#include <cstdint>
#include <vector>

// The nesting record of one contour: the contours cut out of it, and whether
// it makes a face of its own.
struct CContourNest {
    std::vector<int32_t> holes;
    bool outer = true;
};

// |shoelace area| over the contour's points (its closing edge is the repeated
// start point); 0 for fewer than 3 points.
double ContourArea(const CPOINTARRAY& contour);

// True when a point of a lies strictly inside polygon b.
bool ContourInContour(const CPOINTARRAY& a, const CPOINTARRAY& b);

// The nesting records, in contour order. A contour without area (fewer than
// three points, or all on one line: what is left of a glyph whose curves the
// font gives only in records the walk cannot take) takes no part: it is not
// outer, no hole, and contains nothing.
std::vector<CContourNest> ContourNesting(const CPolylineList& contours);

// A compound of one face per outer contour, in contour order, each with its
// holes cut out. A hole lying clear inside its face and apart from the face's
// other holes becomes an inner boundary directly; any other goes through the
// kernel's boolean cut. A failed cut raises Standard_Failure.
TopoDS_Compound FacesWithHoles(const CPolylineList& contours, const std::vector<CContourNest>& nests);

// The faces of the contours as a new presentation; null without a view
// window or for a null compound.
Handle(AIS_Shape) NestContours(const CPolylineList& contours);

// The contour's closed polygon; null when it has fewer than two distinct points.
TopoDS_Wire ContourToWire(const CPOINTARRAY& contour);
// A face on that polygon (any plane the kernel finds); null when none is made.
TopoDS_Face ContourToFace(const CPOINTARRAY& contour);

// One closed wire per contour (contours that make none are left out), each
// contour emptied after use and the list emptied at the end.
TopoDS_Compound ContoursToWires(CPolylineList& contours);
// The same as a new presentation; null without a view window.
Handle(AIS_Shape) ContoursToWireCompound(CPolylineList& contours);
