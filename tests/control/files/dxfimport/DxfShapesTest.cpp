// The DXF import's palette, object coordinate systems and wires, without a view.
#include "control/files/dxfimport/AciPalette.h"
#include "control/files/dxfimport/DxfEntityShapes.h"
#include "control/files/dxfimport/DxfOcs.h"
#include "control/legacy/LegacyColors.h"
#include "tests/support/ShapeMeasures.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testsupport::Box;

double lengthOf(const TopoDS_Wire& w)
{
    // The adaptor joins the wire's edges into one curve, so the length covers lines and arcs
    // together.
    BRepAdaptor_CompCurve c(w);
    return GCPnts_AbscissaPoint::Length(c);
}

int edgesOf(const TopoDS_Wire& w)
{
    int n = 0;
    // The explorer goes from edge to edge through shared vertices and stops where the chain
    // breaks. A wire with a gap therefore counts fewer edges than it holds, and this count also
    // checks that the edges join.
    for (BRepTools_WireExplorer e(w); e.More(); e.Next())
        ++n;
    return n;
}

void expectPoint(const gp_Pnt& p, double x, double y, double z)
{
    EXPECT_NEAR(p.X(), x, 1e-9);
    EXPECT_NEAR(p.Y(), y, 1e-9);
    EXPECT_NEAR(p.Z(), z, 1e-9);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Checks fixed entries by value first, then the rule that builds entries 10 to 249.
TEST(AciPalette, AnchorsAndTheHueShadeStructure)
{
    struct Anchor {
        int index, r, g, b;
    };
    const Anchor anchors[] = {{0, 0, 0, 0}, {1, 255, 0, 0}, {2, 255, 255, 0}, {3, 0, 255, 0}, {4, 0, 255, 255},
        {5, 0, 0, 255}, {6, 255, 0, 255}, {7, 255, 255, 255}, {8, 128, 128, 128}, {9, 192, 192, 192}, {10, 255, 0, 0},
        {11, 255, 127, 127}, {12, 204, 0, 0}, {18, 76, 0, 0}, {19, 76, 38, 38}, {20, 255, 63, 0}, {21, 255, 159, 127},
        {250, 51, 51, 51}, {251, 91, 91, 91}, {252, 132, 132, 132}, {253, 173, 173, 173}, {254, 214, 214, 214},
        {255, 255, 255, 255}};
    for (const Anchor& a : anchors) {
        const AciRgb& c = AciPaletteEntry(a.index);
        EXPECT_EQ(c.red, a.r) << a.index;
        EXPECT_EQ(c.green, a.g) << a.index;
        EXPECT_EQ(c.blue, a.b) << a.index;
    }
    // 10 to 249: 24 hues, each five levels, full then pale (the table's source
    // writes the 153 level of some hues as 152).
    const int levels[5] = {255, 204, 153, 127, 76};
    for (int hue = 0; hue < 24; ++hue)
        for (int level = 0; level < 5; ++level)
            for (int pale = 0; pale < 2; ++pale) {
                // Hue 1, level 0, pale 1 gives 10 + 10 + 0 + 1 = 21, the anchor (255, 159, 127)
                // above. The largest index is 10 + 230 + 8 + 1 = 249.
                const int index = 10 + hue * 10 + level * 2 + pale;
                const AciRgb& c = AciPaletteEntry(index);
                // The largest component carries the level and the smallest tells full from pale,
                // so the check needs no knowledge of which channel leads in a hue.
                const int hi = std::max({c.red, c.green, c.blue});
                const int lo = std::min({c.red, c.green, c.blue});
                EXPECT_NEAR(hi, levels[level], 1) << index;
                // A pale entry's smallest component is half its level, give or take one: entry 19
                // has level 76 and smallest component 38. A full entry has one component at
                // exactly zero.
                if (pale)
                    EXPECT_NEAR(lo, levels[level] / 2, 1) << index;
                else
                    EXPECT_EQ(lo, 0) << index;
            }
}

TEST(AciPalette, NamedColoursAreTheNearestLegacyNumbers)
{
    // The expected number comes from the legacy table's own search, so the two sides agree even if
    // that table is renumbered.
    EXPECT_EQ(AciToNamedColor(1), velum::legacyColorIndexFromRgb255(255, 0, 0));
    EXPECT_EQ(AciToNamedColor(3), velum::legacyColorIndexFromRgb255(0, 255, 0));
    EXPECT_EQ(AciToNamedColor(7), velum::kLegacyWhite);
    EXPECT_EQ(AciToNamedColor(0), velum::kLegacyBlack);
    // -1 and 256 lie just outside the palette's 0 to 255. Such an index must give white and not
    // reach the table.
    for (int outside : {-1, -300, 256, 1000})
        EXPECT_EQ(AciToNamedColor(outside), velum::kLegacyWhite) << outside;
}

// Near the Z axis the X direction is world Y x N, elsewhere world Z x N. For N = (0, 0, -1) the
// first form gives X = (-1, 0, 0) and Y = (0, 1, 0), so (1, 2, 3) lands at (-1, 2, -3).
TEST(DxfOcs, ArbitraryAxisRule)
{
    // +Z and a zero normal: the world itself.
    for (double nz : {1.0, 0.0})
        expectPoint(DxfOcsPoint(1, 2, 3, 0, 0, nz), 1, 2, 3);
    // The mirror's normal: X turns round, Y stays.
    expectPoint(DxfOcsPoint(1, 2, 3, 0, 0, -1), -1, 2, -3);
    // Away from Z: X is world Z x N.
    const gp_Ax2 f = DxfOcsFrame(1, 0, 0);
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0), and Y is then N x X = (0, 0, 1).
    EXPECT_TRUE(f.XDirection().IsEqual(gp_Dir(0, 1, 0), 1e-12));
    EXPECT_TRUE(f.YDirection().IsEqual(gp_Dir(0, 0, 1), 1e-12));
    const gp_Ax2 g = DxfOcsFrame(1, 1, 1);
    // (0, 0, 1) x (1, 1, 1) = (-1, 1, 0). gp_Dir scales both sides to unit length before they are
    // compared.
    EXPECT_TRUE(g.XDirection().IsEqual(gp_Dir(-1, 1, 0), 1e-12));
}

TEST(DxfShapes, LinesCirclesAndArcs)
{
    EXPECT_NEAR(lengthOf(DxfLineWire({0, 0, 0, 3, 4, 0})), 5.0, 1e-9);
    EXPECT_TRUE(DxfLineWire({1, 1, 1, 1, 1, 1}).IsNull());
    EXPECT_TRUE(DxfLineWire({0, 0, 0, kInf, 0, 0}).IsNull());

    EXPECT_NEAR(lengthOf(DxfCircleWire({0, 0, 0, 2, 0, 0, 0})), 4 * M_PI, 1e-9);
    EXPECT_TRUE(DxfCircleWire({0, 0, 0, kNaN, 0, 0, 1}).IsNull());

    // A quarter from +X to +Y about +Z.
    const TopoDS_Wire quarter = DxfArcWire({1, 1, 0, 2, 0, 90, 0, 0, 0});
    EXPECT_NEAR(lengthOf(quarter), M_PI, 1e-9);
    TopoDS_Vertex first, last;
    TopExp::Vertices(quarter, first, last);
    const gp_Pnt a = BRep_Tool::Pnt(first), b = BRep_Tool::Pnt(last);
    const bool forward = a.Distance(gp_Pnt(3, 1, 0)) < 1e-9;
    expectPoint(forward ? a : b, 3, 1, 0);
    expectPoint(forward ? b : a, 1, 3, 0);

    // A mirrored arc: normal -Z, centre (5, 0) in its own system lands at (-5, 0).
    const Box m = testsupport::box(DxfArcWire({5, 0, 0, 1, 0, 90, 0, 0, -1}));
    EXPECT_NEAR(m.x0, -6, 1e-6);
    EXPECT_NEAR(m.x1, -5, 1e-6);
    EXPECT_NEAR(m.y0, 0, 1e-6);
    EXPECT_NEAR(m.y1, 1, 1e-6);
}

// An edge from two points closer than the kernel's confusion tolerance is no
// edge, as for equal points: lines and polyline segments alike.
TEST(DxfShapes, EdgesShorterThanTheConfusionToleranceAreNotMade)
{
    const struct {
        double dx, dy, dz;
        bool made;
    } lines[] = {{1e-12, 0, 0, false}, {0, 0, -1e-12, false}, {6e-8, 6e-8, 0, false}, {5e-8, 5e-8, 5e-8, false},
        {2e-7, 0, 0, true}, {0, 1e-6, 0, true}};
    for (const auto& c : lines) {
        SCOPED_TRACE(c.dx + c.dy + c.dz);
        const TopoDS_Wire w = DxfLineWire({5, 5, 5, 5 + c.dx, 5 + c.dy, 5 + c.dz});
        EXPECT_EQ(!w.IsNull(), c.made);
        if (c.made && !w.IsNull()) { // the kernel's length of a shorter edge can crash
            EXPECT_GT(lengthOf(w), 1e-7);
        }
    }
    // A polyline's near-coincident vertices (straight and with a bulge) give
    // no segment; the segments on either side still join.
    DxfImportPolyline p;
    p.vertices = {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 1e-12, 0, 0, 0.5}, {10, 2e-12, 0, 0, 0}, {10, 10, 0, 0, 0}};
    const TopoDS_Wire w = DxfPolylineWire(p);
    ASSERT_FALSE(w.IsNull());
    ASSERT_EQ(edgesOf(w), 2);
    EXPECT_NEAR(lengthOf(w), 20.0, 1e-9);
    const Box b = testsupport::box(w);
    EXPECT_NEAR(b.x1 - b.x0, 10.0, 1e-6);
}

TEST(DxfShapes, EllipsesWholeAndArcs)
{
    CDXFELLIPSE e{0, 0, 0, 0, 5, 0, 0.5, 0, 0, 0, 0, 0};
    const Box b = testsupport::box(DxfEllipseWire(e));
    EXPECT_NEAR(b.x1 - b.x0, 5, 1e-6);
    EXPECT_NEAR(b.y1 - b.y0, 10, 1e-6);
    EXPECT_TRUE(DxfEllipseIsWhole(e));
    e.endParam = 2 * M_PI;
    EXPECT_TRUE(DxfEllipseIsWhole(e));

    // Parameters 0 to pi: the half on the side of +minor axis (the major axis here is +Y, so -X).
    e.endParam = M_PI;
    EXPECT_FALSE(DxfEllipseIsWhole(e));
    const Box h = testsupport::box(DxfEllipseWire(e));
    EXPECT_NEAR(h.x0, -2.5, 1e-6);
    EXPECT_NEAR(h.x1, 0, 1e-6);

    CDXFELLIPSE zeroAxis{0, 0, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 1};
    EXPECT_TRUE(DxfEllipseWire(zeroAxis).IsNull());
}

TEST(DxfShapes, PolylinesWithBulgesElevationAndNormal)
{
    DxfImportPolyline square;
    square.vertices = {{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}, {0, 10, 0, 0, 0}};
    square.closed = true;
    EXPECT_EQ(edgesOf(DxfPolylineWire(square)), 4);
    EXPECT_NEAR(lengthOf(DxfPolylineWire(square)), 40, 1e-9);
    square.closed = false;
    EXPECT_EQ(edgesOf(DxfPolylineWire(square)), 3);

    DxfImportPolyline half; // bulge 1: a half circle on the chord
    half.vertices = {{0, 0, 0, 0, 1}, {10, 0, 0, 0, 0}};
    EXPECT_NEAR(lengthOf(DxfPolylineWire(half)), 5 * M_PI, 1e-9);

    // A bulge rounded as files write it (tan 22.5 degrees to six places) still joins its vertices.
    DxfImportPolyline rounded;
    rounded.vertices = {{0, 0, 0, 0, 0}, {6, 0, 0, 0, -0.414214}, {7, -1, 0, 0, 0}, {7, -2, 0, 0, 0}};
    EXPECT_EQ(edgesOf(DxfPolylineWire(rounded)), 3);

    DxfImportPolyline one;
    one.vertices = {{1, 2, 0, 0, 0}};
    EXPECT_TRUE(DxfPolylineWire(one).IsNull());

    DxfImportPolyline mirrored = square;
    mirrored.elevation = 3;
    mirrored.nz = -1;
    const Box m = testsupport::box(DxfPolylineWire(mirrored));
    EXPECT_NEAR(m.x0, -10, 1e-6);
    EXPECT_NEAR(m.x1, 0, 1e-6);
    EXPECT_NEAR(m.z0, -3, 1e-6);
    EXPECT_NEAR(m.z1, -3, 1e-6);

    DxfImportPolyline bad = square;
    bad.vertices[2].bulge = kNaN;
    EXPECT_TRUE(DxfPolylineWire(bad).IsNull());
}
