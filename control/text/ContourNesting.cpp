/*
 * Turns closed glyph contours into kernel shapes, either faces with holes or plain wires. For
 * faces, NestContours sends the list through ContourNesting, which decides from area and point
 * containment which contours are outlines and which holes belong to them; FacesWithHoles then
 * builds one face per outline and takes its holes out. For wires, ContoursToWires builds the
 * shapes and empties the list it was given, so those contours can be used only once. The area and
 * edge helpers rely on a contour repeating its start point at the end, while the point-in-polygon
 * calls drop that repeat through vertexCount.
 */
#include "control/text/ContourNesting.h"

#include "control/geometry/PlanarGeometry.h"
#include "control/scene/SceneWindows.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace {

// The contour without its repeated closing point: the polygon's vertices.
int vertexCount(const CPOINTARRAY& c)
{
    const int n = c.GetSize();
    if (n > 1 && c[0].x == c[n - 1].x && c[0].y == c[n - 1].y)
        return n - 1;
    return n;
}

// The default box is inverted (x and y from 0 to -1), so contains is false for any point. boxOf
// returns it for an empty contour.
struct Box {
    double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool strictlyInside(const Box& o) const { return x0 > o.x0 && x1 < o.x1 && y0 > o.y0 && y1 < o.y1; }
    // Boxes that merely touch count as overlapping, so holes sharing a border still get the exact
    // tests in holeLiesClear.
    bool overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box boxOf(const CPOINTARRAY& c)
{
    Box b;
    if (c.IsEmpty())
        return b;
    b.x0 = b.x1 = c[0].x;
    b.y0 = b.y1 = c[0].y;
    for (int i = 1; i < c.GetSize(); ++i) {
        b.x0 = std::min(b.x0, c[i].x);
        b.x1 = std::max(b.x1, c[i].x);
        b.y0 = std::min(b.y0, c[i].y);
        b.y1 = std::max(b.y1, c[i].y);
    }
    return b;
}

// Positive for a counter-clockwise contour, negative for a clockwise one. No edge is added from
// the last point to the first, so the repeated start point must be present. Points (0,0), (2,0),
// (2,1), (0,1), (0,0) sum to 4 and give 2.
double signedArea(const CPOINTARRAY& c)
{
    double s = 0.0;
    for (int i = 0; i + 1 < c.GetSize(); ++i)
        s += c[i].x * c[i + 1].y - c[i].y * c[i + 1].x;
    return 0.5 * s;
}

// Every point of a has the given place relative to polygon b (0 inside, 2 outside).
bool allPointsAre(const CPOINTARRAY& a, const CPOINTARRAY& b, int where)
{
    const int nb = vertexCount(b);
    for (int i = 0; i < a.GetSize(); ++i) {
        if (PointInPolygon(nb, b.GetData(), a[i].x, a[i].y) != where)
            return false;
    }
    return true;
}

// Some edge of a touches or crosses some edge of b.
bool edgesMeet(const CPOINTARRAY& a, const CPOINTARRAY& b)
{
    for (int i = 0; i + 1 < a.GetSize(); ++i) {
        const double ax0 = std::min(a[i].x, a[i + 1].x), ax1 = std::max(a[i].x, a[i + 1].x);
        const double ay0 = std::min(a[i].y, a[i + 1].y), ay1 = std::max(a[i].y, a[i + 1].y);
        for (int j = 0; j + 1 < b.GetSize(); ++j) {
            // Edges whose bounding boxes are apart cannot meet, which spares most pairs the exact
            // test.
            if (std::max(b[j].x, b[j + 1].x) < ax0 || std::min(b[j].x, b[j + 1].x) > ax1 ||
                std::max(b[j].y, b[j + 1].y) < ay0 || std::min(b[j].y, b[j + 1].y) > ay1)
                continue;
            if (SegmentsStraddle2D(a[i].x, a[i].y, a[i + 1].x, a[i + 1].y, b[j].x, b[j].y, b[j + 1].x, b[j + 1].y))
                return true;
        }
    }
    return false;
}

// The hole lies clear inside the outline and apart from the holes already
// made: cutting it would give exactly the face with one more inner boundary.
bool holeLiesClear(const CPOINTARRAY& outline, const CPOINTARRAY& hole, const std::vector<const CPOINTARRAY*>& made)
{
    const Box hb = boxOf(hole);
    // The point test alone is not enough: with a concave outline, all points of the hole can be
    // inside while one of its edges crosses a notch. edgesMeet catches that.
    if (!hb.strictlyInside(boxOf(outline)) || !allPointsAre(hole, outline, 0) || edgesMeet(hole, outline))
        return false;
    for (const CPOINTARRAY* other : made) {
        if (!hb.overlaps(boxOf(*other)))
            continue;
        // The points are tested both ways because a hole that surrounds another has all its own
        // points outside it; only the second test notices.
        if (!allPointsAre(hole, *other, 2) || !allPointsAre(*other, hole, 2) || edgesMeet(hole, *other))
            return false;
    }
    return true;
}

// The face with the hole's polygon as an inner boundary, running against the
// face's outer boundary; null when the kernel does not make it.
TopoDS_Face withInnerBoundary(const TopoDS_Face& face, const CPOINTARRAY& hole)
{
    if (face.Orientation() != TopAbs_FORWARD)
        return TopoDS_Face();
    Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
    TopoDS_Wire wire = ContourToWire(hole);
    if (plane.IsNull() || wire.IsNull())
        return TopoDS_Face();
    const double normalZ = plane->Axis().Direction().Z();
    // The contours lie in the XY plane, so the normal should be close to +Z or -Z. A flatter
    // normal would make the sign test below meaningless.
    if (std::fabs(normalZ) < 0.5)
        return TopoDS_Face();
    // An inner boundary must run opposite to the outer one as seen along the normal. With normal
    // +Z, a hole of signed area +4 gives a positive product and is reversed; with normal -Z the
    // product is -4 and the wire stays as it is.
    if (signedArea(hole) * normalZ > 0.0)
        wire.Reverse();
    BRepBuilderAPI_MakeFace maker(face);
    maker.Add(wire);
    if (!maker.IsDone())
        return TopoDS_Face();
    return maker.Face();
}

} // namespace

double ContourArea(const CPOINTARRAY& contour)
{
    if (contour.GetSize() < 3)
        return 0.0;
    return std::fabs(signedArea(contour));
}

bool ContourInContour(const CPOINTARRAY& a, const CPOINTARRAY& b)
{
    const Box bb = boxOf(b);
    const int nb = vertexCount(b);
    for (int i = 0; i < a.GetSize(); ++i) {
        // The box test also covers an empty b: no point is in its inverted box, so PointInPolygon
        // is not called with zero vertices. One point inside is enough for true, so contours that
        // partly overlap count as nested.
        if (!bb.contains(a[i].x, a[i].y))
            continue;
        if (PointInPolygon(nb, b.GetData(), a[i].x, a[i].y) == 0)
            return true;
    }
    return false;
}

std::vector<CContourNest> ContourNesting(const CPolylineList& contours)
{
    const int n = contours.GetSize();
    std::vector<CContourNest> nests(static_cast<size_t>(n));
    std::vector<double> area(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        area[size_t(i)] = ContourArea(contours[i]);
        if (area[size_t(i)] <= 0.0)
            nests[size_t(i)].outer = false;
    }
    // Each contour is compared with all others. An odd number of containers makes it a hole of the
    // smallest one, its direct parent; an even number leaves it an outline, such as an island in a
    // hole. For concentric squares of areas 100, 36 and 4, the second has one container and
    // becomes a hole of the first, while the third has two and keeps its own face.
    for (int i = 0; i < n; ++i) {
        const double ai = area[size_t(i)];
        if (ai <= 0.0)
            continue;
        int inside = 0, containers = 0;
        int largest = -1, smallest = -1;
        for (int j = 0; j < n; ++j) {
            const double aj = area[size_t(j)];
            if (j == i || aj <= 0.0)
                continue;
            // The strict area comparison lets only the larger of two contours contain the other.
            // Contours of equal area, such as exact duplicates, meet neither branch and do not
            // nest.
            if (ai > aj && ContourInContour(contours[j], contours[i])) {
                ++inside;
                if (largest < 0 || aj > area[size_t(largest)])
                    largest = j;
            } else if (ai < aj && ContourInContour(contours[i], contours[j])) {
                ++containers;
                if (smallest < 0 || aj < area[size_t(smallest)])
                    smallest = j;
            }
        }
        CContourNest& me = nests[size_t(i)];
        if (containers % 2 == 1 && smallest >= 0) {
            CContourNest& s = nests[size_t(smallest)];
            if (s.outer)
                me.outer = false;
            // The search prevents a double entry, since the pass of the container may have added
            // this contour already.
            if (std::find(s.holes.begin(), s.holes.end(), i) == s.holes.end())
                s.holes.push_back(i);
        }
        if (inside % 2 == 1 && largest >= 0) {
            if (me.outer)
                nests[size_t(largest)].outer = false;
            // With an empty hole list nothing is added here. For an outer square at index 0 and an
            // inner one at index 1, pass 0 only clears the inner one's outer flag, and pass 1
            // enters it as a hole of the outer one.
            if (!me.holes.empty() && std::find(me.holes.begin(), me.holes.end(), largest) == me.holes.end())
                me.holes.push_back(largest);
        }
    }
    return nests;
}

TopoDS_Wire ContourToWire(const CPOINTARRAY& contour)
{
    BRepBuilderAPI_MakePolygon polygon;
    for (int i = 0; i < contour.GetSize(); ++i)
        polygon.Add(gp_Pnt(contour[i].x, contour[i].y, contour[i].z));
    // Closing a polygon with no edge raises; it has fewer than two points.
    if (!polygon.IsDone())
        return TopoDS_Wire();
    polygon.Close();
    if (!polygon.IsDone())
        return TopoDS_Wire();
    return polygon.Wire();
}

TopoDS_Face ContourToFace(const CPOINTARRAY& contour)
{
    TopoDS_Wire wire = ContourToWire(contour);
    if (wire.IsNull())
        return TopoDS_Face();
    BRepBuilderAPI_MakeFace maker(wire, Standard_False);
    if (!maker.IsDone())
        return TopoDS_Face();
    return maker.Face();
}

TopoDS_Compound FacesWithHoles(const CPolylineList& contours, const std::vector<CContourNest>& nests)
{
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    const int n = std::min(contours.GetSize(), static_cast<int>(nests.size()));
    for (int k = 0; k < n; ++k) {
        const CContourNest& nest = nests[size_t(k)];
        if (!nest.outer)
            continue;
        TopoDS_Face face = ContourToFace(contours[k]);
        if (face.IsNull())
            continue;
        TopoDS_Shape result = face;
        // While this holds, result is a single face and TopoDS::Face may be applied to it. A cut
        // can return a compound, so after the first one all further holes are cut too, even those
        // lying clear.
        bool plain = true; // still one face, every hole an inner boundary
        // Points into contours, which does not change during the loop. Only holes added as inner
        // boundaries are listed; that suffices because the list is not consulted after a cut.
        std::vector<const CPOINTARRAY*> made;
        for (int32_t h : nest.holes) {
            if (h < 0 || h >= contours.GetSize() || ContourArea(contours[h]) <= 0.0)
                continue;
            const CPOINTARRAY& hole = contours[h];
            if (plain && holeLiesClear(contours[k], hole, made)) {
                TopoDS_Face bounded = withInnerBoundary(TopoDS::Face(result), hole);
                if (!bounded.IsNull()) {
                    result = bounded;
                    made.push_back(&hole);
                    continue;
                }
            }
            // Reached when the hole is not clear, when an earlier hole was cut, or when the inner
            // boundary could not be made. A hole that yields no face is skipped, leaving the
            // material in place.
            TopoDS_Face tool = ContourToFace(hole);
            if (tool.IsNull())
                continue;
            BRepAlgoAPI_Cut cut(result, tool);
            if (!cut.IsDone() || cut.HasErrors())
                throw Standard_Failure("the kernel could not cut a hole out of a glyph face");
            result = cut.Shape();
            plain = false;
        }
        builder.Add(compound, result);
    }
    return compound;
}

Handle(AIS_Shape) NestContours(const CPolylineList& contours)
{
    // The faces are built before the view is checked, so a failed cut raises even without a view
    // window. The contour list is left unchanged, unlike in ContoursToWireCompound.
    TopoDS_Compound compound = FacesWithHoles(contours, ContourNesting(contours));
    if (!g_pSceneView || compound.IsNull())
        return Handle(AIS_Shape)();
    return new AIS_Shape(compound);
}

TopoDS_Compound ContoursToWires(CPolylineList& contours)
{
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (int i = 0; i < contours.GetSize(); ++i) {
        TopoDS_Wire wire = ContourToWire(contours[i]);
        if (!wire.IsNull())
            builder.Add(compound, wire);
        contours[i].RemoveAll();
    }
    contours.RemoveAll();
    return compound;
}

Handle(AIS_Shape) ContoursToWireCompound(CPolylineList& contours)
{
    // Building the wires first means the caller's list is emptied even when no view window exists
    // and the result is null.
    TopoDS_Compound compound = ContoursToWires(contours);
    if (!g_pSceneView)
        return Handle(AIS_Shape)();
    return new AIS_Shape(compound);
}
