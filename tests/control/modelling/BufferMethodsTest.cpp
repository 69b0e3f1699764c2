// The vertex buffers, the polylines, splines and spiral made from them, and
// the surface grid, through the control's dispatch table.
#include "CreationFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/geometry/PlanarGeometry.h"

#include <BRepTools_WireExplorer.hxx>
#include <TopoDS_Wire.hxx>

#include <sys/resource.h>

#include <cmath>
#include <fstream>
#include <limits>

using namespace creationtest;
using namespace shapetest;
namespace dispid = velum::dispid;

namespace {

// The helpers check the result of each call. An ASSERT inside one returns from the helper only, so
// a test goes on after a failed add and its later checks may fail as well.
struct Buffers : CreationFixture {
    void add2D(double x, double y, double bulge)
    {
        ASSERT_EQ(call(dispid::AddOne2DVertex, {R(x), R(y), R(bulge)}), vsys::S_OK);
    }
    void add3D(double x, double y, double z)
    {
        ASSERT_EQ(call(dispid::AddOne3DVertex, {R(x), R(y), R(z)}), vsys::S_OK);
    }
    int size3D() { return callByName("Get3DPtBufSize").asI4(); }
    // Get3DPtBuf: the result and the three outputs.
    bool point3D(int32_t index, double& x, double& y, double& z)
    {
        // The index counts from 1. The three doubles are passed by reference, so the call writes
        // into the caller's variables, and the boolean result says whether the index was in range.
        Variant r;
        EXPECT_EQ(call(dispid::Get3DPtBuf,
                      {Variant::i4(index), Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}, &r),
            vsys::S_OK);
        return r.asBool() == vsys::VARIANT_TRUE;
    }
    void place(int16_t row, int16_t col, double x, double y, double z)
    {
        // S_OK also comes back for a cell outside the grid or already filled, so a test has to
        // read SurfaceGridPoints to learn whether the point was stored.
        ASSERT_EQ(call(dispid::SetSurfacePoint, {I(row), I(col), P(x, y, z)}), vsys::S_OK);
    }
};

} // namespace

TEST_F(Buffers, TwoDimensionalPolylinesWithStraightAndBulgedSegments)
{
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
        add2D(x, y, 0);
    // Closed, the four vertices give four sides of 10, hence 40; open, the side back to the start
    // is left out and three edges remain.
    const int32_t closed = create("PolyLine2D", {B(true)});
    ASSERT_NE(closed, 0);
    EXPECT_EQ(entType(closed), ENTITY_POLYLINE_2D);
    EXPECT_EQ(count(shapeOf(closed), TopAbs_EDGE), 4);
    EXPECT_NEAR(length(shapeOf(closed)), 40, 1e-9);
    const int32_t open = create("PolyLine2D", {B(false)});
    EXPECT_EQ(count(shapeOf(open), TopAbs_EDGE), 3);
    EXPECT_EQ(ctrl->Vertex2DBuffer.GetSize(), 4) << "the buffer is the host's to clear";

    ASSERT_EQ(call(dispid::Clear2DPtBuf), vsys::S_OK);
    EXPECT_EQ(ctrl->Vertex2DBuffer.GetSize(), 0);
    // A vertex's bulge bends the segment that leaves it: 0.144 bends (0, 0) to (10, 0), and
    // -0.4756 bends (10, 0) to (10, 10).
    add2D(0, 0, 0.144);
    add2D(10, 0, -0.4756);
    add2D(10, 10, 0);
    const int32_t arcs = create("PolyLine2D", {B(false)});
    ASSERT_NE(arcs, 0);
    std::vector<gp_Pnt> middles;
    // The explorer walks the wire in connection order, so middles[0] belongs to the first segment
    // and middles[1] to the second.
    for (BRepTools_WireExplorer e(TopoDS::Wire(shapeOf(arcs))); e.More(); e.Next())
        middles.push_back(middleOf(e.Current()));
    ASSERT_EQ(middles.size(), 2u);
    // The sign gives the side of the chord. A counter-clockwise arc from (0, 0) to (10, 0) dips
    // below it, on the right, which is negative; the clockwise one from (10, 0) to (10, 10) passes
    // on the left, at x below 10.
    EXPECT_LT(Orientation2D(0, 0, 10, 0, middles[0].X(), middles[0].Y()), 0) << "counter-clockwise arc";
    EXPECT_GT(Orientation2D(10, 0, 10, 10, middles[1].X(), middles[1].Y()), 0) << "clockwise arc";

    ASSERT_EQ(call(dispid::Clear2DPtBuf), vsys::S_OK);
    add2D(3, 3, 0);
    EXPECT_EQ(create("PolyLine2D", {B(true)}), 0);
    ASSERT_EQ(call(dispid::Clear2DPtBuf), vsys::S_OK);
    EXPECT_EQ(create("PolyLine2D", {B(false)}), 0);
    add2D(0, 0, 0);
    // The add answers S_OK even for a NaN, so the host learns of the trouble only from the
    // creation's 0.
    add2D(std::numeric_limits<double>::quiet_NaN(), 1, 0);
    EXPECT_EQ(create("PolyLine2D", {B(false)}), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 3);
}

TEST_F(Buffers, ThreeDimensionalPolylinesAndSplines)
{
    add3D(1, 2, 3);
    EXPECT_EQ(create("PolyLine3D", {B(false)}), 0);
    EXPECT_EQ(create("BSPline", {B(false)}), 0);
    add3D(10, 0, 5);
    // A refused closing must not leave its copy of the first point behind, hence the size of 2
    // below.
    EXPECT_EQ(create("BSPline", {B(true)}), 0) << "two points";
    EXPECT_EQ(size3D(), 2);
    add3D(20, 10, 0);
    add3D(30, 0, 5);
    const int32_t poly = create("PolyLine3D", {B(true)});
    ASSERT_NE(poly, 0);
    EXPECT_EQ(entType(poly), ENTITY_POLYLINE_3D);
    EXPECT_EQ(count(shapeOf(poly), TopAbs_EDGE), 4);

    const int32_t spline = create("BSPline", {B(true)});
    ASSERT_NE(spline, 0);
    EXPECT_EQ(entType(spline), ENTITY_SPLINE);
    ASSERT_EQ(size3D(), 5) << "the closing copy stays in the buffer";
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(point3D(5, x, y, z));
    EXPECT_EQ(gp_Pnt(x, y, z).Distance(gp_Pnt(1, 2, 3)), 0.0);
    EXPECT_LT(endOf(shapeOf(spline)).Distance(gp_Pnt(1, 2, 3)), 1e-3);
    // The buffer already ends where it starts, so closing again adds no sixth point; otherwise it
    // would grow with each closed spline.
    EXPECT_NE(create("BSPline", {B(true)}), 0);
    EXPECT_EQ(size3D(), 5);

    // Outside 1 to the count: FALSE and the outputs as the host passed them.
    x = y = z = -7;
    // With five points, 0 and 6 are the nearest indexes out of range. No stored coordinate is -7,
    // so an overwritten output would show.
    EXPECT_FALSE(point3D(0, x, y, z));
    EXPECT_FALSE(point3D(6, x, y, z));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(z, -7);
    ASSERT_EQ(call(dispid::Clear3DPtBuf), vsys::S_OK);
    EXPECT_EQ(size3D(), 0);
}

TEST_F(Buffers, SpiralRefillsTheBufferOrLeavesItAsItWas)
{
    // This point marks the old content: a refused spiral has to leave the size at 1.
    add3D(1, 1, 1);
    const struct {
        int16_t loops;
        double hg, vg;
        int16_t div;
    } refused[] = {{5, 0, 0, 36}, {0, 5, 2, 36}, {5, 5, 2, 0}, {5, 5, 2, -3}, {32767, 5, 2, 32767}};
    // In turn: no growth either way, no loops, no divisions, negative divisions, and 32767 x 32767
    // = 1,073,676,289 points, which still fits 32 bits, so an overflow check alone would let it
    // through.
    for (const auto& r : refused) {
        EXPECT_EQ(create("Spiral3D", {P(0, 0, 0), I(r.loops), R(50), R(r.hg), R(r.vg), I(r.div)}), 0) << r.loops;
        EXPECT_EQ(size3D(), 1);
    }
    EXPECT_EQ(create("Spiral3D", {P(0, 0, 0), I(2), R(HUGE_VAL), R(5), R(2), I(10)}), 0);

    const int32_t id = create("Spiral3D", {P(300, 0, 0), I(5), R(50), R(5), R(2), I(36)});
    ASSERT_NE(id, 0);
    EXPECT_EQ(entType(id), ENTITY_SPIRAL);
    // 5 loops of 36 points make 180, not 181: the spiral replaces the point added at the start
    // instead of following it.
    ASSERT_EQ(size3D(), 180);
    double x = 0, y = 0, z = 0;
    ASSERT_TRUE(point3D(1, x, y, z));
    EXPECT_NEAR(gp_Pnt(x, y, z).Distance(gp_Pnt(350, 0, 0)), 0, 1e-12);
    double x36 = 0, y36 = 0, z36 = 0;
    ASSERT_TRUE(point3D(36, x36, y36, z36));
    EXPECT_NEAR(z36 - z, 35, 1e-9) << "a loop rises vg (div - 1) / 2";
    ASSERT_TRUE(point3D(180, x, y, z));
    // The radius grows by hg / div a step, and point 180 is 179 steps from the first: 50 + 5 * 179
    // / 36 is about 74.86. The same count gives the 179 edges.
    EXPECT_NEAR(std::hypot(x - 300, y), 50 + 5.0 * 179 / 36, 1e-9);
    EXPECT_EQ(count(shapeOf(id), TopAbs_EDGE), 179);
    // A negative hg with vg above the threshold goes on; the radius shrinks.
    EXPECT_NE(create("Spiral3D", {P(0, 0, 0), I(2), R(50), R(-5), R(2), I(36)}), 0);
}

TEST_F(Buffers, SurfaceFromAFullGridThenTheNextNeedsNewPoints)
{
    ASSERT_EQ(call(dispid::SetSurfaceGrid, {I(3), I(4)}), vsys::S_OK);
    // Eleven of twelve cells, in no particular order.
    for (int16_t c = 4; c >= 1; --c)
        for (int16_t r = 1; r <= 3; ++r)
            if (!(r == 2 && c == 3))
                place(r, c, r * 10.0, c * 10.0, std::cos(r * c));
    // A grid with an empty cell keeps its points, so the host can add the missing one and try
    // again. A full grid is emptied by the attempt, whether the kernel accepts it or not.
    EXPECT_EQ(create("BSPlineSurface"), 0);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 11);
    // Outside the grid or a filled cell: ignored, the first point of the cell stays.
    place(0, 1, 0, 0, 0);
    place(4, 1, 0, 0, 0);
    place(1, 5, 0, 0, 0);
    place(1, 1, 99, 99, 99);
    ASSERT_EQ(ctrl->SurfaceGridPoints.GetSize(), 11);
    // Filling began at column 4, so cell (1, 1) is searched for by its row and column instead of
    // by position. Its x must still be 10, not 99.
    for (int i = 0; i < 11; ++i)
        if (ctrl->SurfaceGridPoints[i].row == 1 && ctrl->SurfaceGridPoints[i].column == 1) {
            EXPECT_EQ(ctrl->SurfaceGridPoints[i].x, 10.0);
        }
    place(2, 3, 20, 30, std::cos(6.0));
    const int32_t id = create("BSPlineSurface");
    ASSERT_NE(id, 0);
    EXPECT_EQ(entType(id), ENTITY_BSPLINE_SURFACE);
    EXPECT_EQ(shapeOf(id).ShapeType(), TopAbs_FACE);
    const CENTITYRECORD* r = recordOf(id);
    EXPECT_EQ(r->object->DisplayMode(), AIS_Shaded);
    EXPECT_EQ(r->object->Material(), Graphic3d_NameOfMaterial_DEFAULT);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 0);
    EXPECT_EQ(create("BSPlineSurface"), 0);
    EXPECT_EQ(ctrl->SurfaceGridRows, 3);
    EXPECT_EQ(ctrl->SurfaceGridCols, 4);

    // A grid the kernel refuses empties the points; a negative grid takes none.
    ASSERT_EQ(call(dispid::SetSurfaceGrid, {I(1), I(4)}), vsys::S_OK);
    // Four points fill the 1 x 4 grid, so the refusal comes from the kernel and not from the check
    // for empty cells.
    for (int16_t c = 1; c <= 4; ++c)
        place(1, c, c, 0, 0);
    EXPECT_EQ(create("BSPlineSurface"), 0);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 0);
    ASSERT_EQ(call(dispid::SetSurfaceGrid, {I(-2), I(-3)}), vsys::S_OK);
    place(1, 1, 0, 0, 0);
    place(-1, -1, 0, 0, 0);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 0);
    EXPECT_EQ(create("BSPlineSurface"), 0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);
    // An unreadable point stores nothing.
    ASSERT_EQ(call(dispid::SetSurfaceGrid, {I(2), I(2)}), vsys::S_OK);
    ASSERT_EQ(call(dispid::SetSurfacePoint, {I(1), I(1), Pv({Variant::date(3)})}), vsys::S_OK);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 0);
}

namespace {

// Bytes of address space the process holds now.
size_t addressSpace()
{
    // The first number in statm is the program's total size in pages; 1,000 pages of 4,096 bytes
    // would give 4,096,000.
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    statm >> pages;
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Fills the buffer through the dispatch table under a small address-space
// limit until it stops growing; exits 0 when it kept every point it had.
[[noreturn]] void fillUntilFull(bool surface)
{
    testsupport::qtApp();
    CVelumCtrl* ctrl = new CVelumCtrl;
    auto invoke = [&](int32_t id, std::vector<Variant> args) {
        return testsupport::invokeMethod(*ctrl, id, std::move(args));
    };
    if (surface && invoke(dispid::SetSurfaceGrid, {I(32767), I(32767)}) != vsys::S_OK)
        std::_Exit(2);
    CPOINTARRAY& points = surface ? ctrl->SurfaceGridPoints : ctrl->Vertex3DBuffer;
    // Leaves 2 MiB (2 << 20 = 2,097,152 bytes) above the present use. Qt and the control are made
    // before this, so their start-up does not run under the limit.
    const rlimit limit{addressSpace() + (2u << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    int last = 0;
    for (int i = 0; i < 2000000; ++i) {
        // Gives each i its own cell: 0 is (1, 1), 32766 is (1, 32767) and 32767 is (2, 1). A
        // repeated cell would store nothing and be taken for a full buffer.
        const int16_t row = static_cast<int16_t>(1 + i / 32767), col = static_cast<int16_t>(1 + i % 32767);
        const vsys::HRESULT hr = surface ? invoke(dispid::SetSurfacePoint, {I(row), I(col), P(i, 0, 0)})
                                         : invoke(dispid::AddOne3DVertex, {R(i), R(0), R(0)});
        if (hr != vsys::S_OK) {
            std::fprintf(stderr, "call %d failed %x\n", i, static_cast<unsigned>(hr));
            std::_Exit(3);
        }
        if (points.GetSize() == last)
            break; // full: the call stored nothing
        last = points.GetSize();
    }
    // Exit codes tell the failures apart: 2 the grid was not set, 3 a call returned an error, 4
    // nothing was stored or the limit was not reached, 5 a point changed.
    if (last == 0 || last >= 2000000)
        std::_Exit(4);
    for (int i = 0; i < last; ++i)
        if (points[i].x != i)
            std::_Exit(5);
    std::_Exit(0);
}

} // namespace

TEST(BufferMemory, ABufferThatCannotGrowKeepsWhatItHad)
{
    // The threadsafe style runs the test binary anew for the child, and the address-space limit
    // ends with that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fillUntilFull(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(fillUntilFull(true), ::testing::ExitedWithCode(0), "");
}
