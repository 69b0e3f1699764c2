// The pick-first commands: the polling ticks with the user's selection, the
// editing steps with their preview copies, the finishers with the picks in
// their order, the loft's questions, and the sequences in which one command
// is given up for another.
#include "SolidEditFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/interaction/PickCommands.h"
#include "control/scene/ControlSite.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <cmath>

using namespace mousetest;

namespace {

using Edit = SolidEditFixture;

// Gives the volume of a solid or compound and the area of anything else, so one expected number
// serves both kinds of result. The sign is dropped because a reversed shape integrates to a
// negative value.
double measure(const TopoDS_Shape& s)
{
    const bool solid =
        s.ShapeType() == TopAbs_SOLID || s.ShapeType() == TopAbs_COMPOUND || s.ShapeType() == TopAbs_COMPSOLID;
    return std::fabs(solid ? testsupport::volume(s) : testsupport::area(s));
}

double xMin(const Bnd_Box& b)
{
    // Get fills all six values at once and includes the box's gap, so the result can lie slightly
    // outside the geometry.
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    return x0;
}

// Shows the course shared by the pick-first commands: the starter only prompts, the selection is
// made afterwards, and the polling tick takes it and enters the base point step. Two typed points
// then finish the copy.
TEST_F(Edit, CopyAddsCopiesWithFreshIdentifiersAndTheirSourcesLooks)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    const int32_t b = box(20, 0, 0, 5, 5, 5);
    ASSERT_EQ(call(dispid::SetEntColor, {Variant::i4(a), Variant::i2(10)}), vsys::S_OK);
    // Copy can add several entities, so the starter hands out no identifier; the new ones are read
    // from the drawing below.
    EXPECT_EQ(start(dispid::ToCopy), 0);
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE) << "the starter changes no state";
    EXPECT_EQ(prompt(), "Select objects:");
    select({a, b});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_COPY_BASE);
    EXPECT_EQ(prompt(), "Select base point.");
    typedPoint(gp_Pnt(0, 0, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_COPY_TARGET);
    typedPoint(gp_Pnt(100, 0, 0));
    ASSERT_EQ(count(), 4);
    // The copies are appended behind the two sources, in the order of the selection.
    const CENTITYRECORD& ca = view().Drawing().m_entities[2];
    const CENTITYRECORD& cb = view().Drawing().m_entities[3];
    EXPECT_NE(ca.identifier, cb.identifier);
    for (int32_t id : {ca.identifier, cb.identifier})
        EXPECT_TRUE(id != a && id != b);
    EXPECT_EQ(ca.type, 51);
    EXPECT_EQ(ca.color, 10) << "the copy keeps its source's colour";
    // The shift is target minus base, (100, 0, 0), so the second box goes from x = 20 to x = 120.
    expectBounds(boxOf(ca.object->Shape()), gp_Pnt(100, 0, 0), gp_Pnt(110, 10, 10), 1e-6, "first copy");
    expectBounds(boxOf(cb.object->Shape()), gp_Pnt(120, 0, 0), gp_Pnt(125, 5, 5), 1e-6, "second copy");
    expectBounds(bounds(a), gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 10), 1e-6, "source stays");
    expectSaneState();
}

TEST_F(Edit, TheCopyPreviewFollowsTheCursorAndComesBack)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    start(dispid::ToCopy);
    select({a});
    tick();
    clickTyped(gp_Pnt(0, 0, 0));
    ASSERT_EQ(Commands(view()).m_pick.m_picked.GetSize(), 1);
    // The handle keeps hold of one preview object, whose shape is read again after each cursor
    // move.
    const Handle(AIS_Shape) preview = Commands(view()).m_pick.m_picked[0].object;
    const QPoint p0 = pixelOf(gp_Pnt(0, 0, 0));
    moveTo(p0 + QPoint(40, 0));
    const double moved = xMin(boxOf(preview->Shape()));
    EXPECT_GT(moved, 5.0);
    moveTo(p0);
    // Source and base point both start at x = 0, so the preview's lower x equals the cursor's x.
    // The cursor is used instead of 0 because a pixel seldom hits the point exactly.
    EXPECT_NEAR(xMin(boxOf(preview->Shape())), view().m_ptCursor.X(), 1e-9) << "back under the cursor";
    // The right button gives the copy up, so only the source remains.
    rightClick();
    EXPECT_EQ(count(), 1);
    expectSaneState();
}

// The three edits run on the same box, each starting from the position and size the one before
// left. The identifier a must find it every time.
TEST_F(Edit, MoveScaleAndRotateKeepTheIdentifiers)
{
    const int32_t a = box(10, 0, 0, 10, 10, 10);
    // Move by (0, 50, 0).
    start(dispid::ToMove);
    select({a});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_MOVE_BASE);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(0, 50, 0));
    ASSERT_EQ(count(), 1);
    expectBounds(bounds(a), gp_Pnt(10, 50, 0), gp_Pnt(20, 60, 10), 1e-6, "moved");
    expectSaneState();

    // Scale about (10, 50, 0) by a factor point at distance 2 typed right after the base.
    start(dispid::ToScale);
    select({a});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_SCALE_BASE);
    typedPoint(gp_Pnt(10, 50, 0));
    // The point lies 2 from the base point, so the factor is 2. The volume becomes 1000 * 8 =
    // 8000, and the far corner goes from (20, 60, 10) to (30, 70, 20).
    typedPoint(gp_Pnt(12, 50, 0));
    ASSERT_EQ(count(), 1);
    EXPECT_NEAR(volume(a), 8000.0, 1e-6);
    expectBounds(bounds(a), gp_Pnt(10, 50, 0), gp_Pnt(30, 70, 20), 1e-6, "doubled about the base point");
    expectSaneState();

    // Rotate by a typed 90 degrees about (10, 50, 0); a stale end angle of
    // an earlier command does not enter.
    Commands(view()).m_dEndAngle = 1.234;
    start(dispid::ToRotate);
    select({a});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_ROTATE_BASE);
    typedPoint(gp_Pnt(10, 50, 0));
    moveTo(pixelOf(gp_Pnt(10, 50, 0)));
    typedAngle(90);
    ASSERT_EQ(count(), 1);
    // A counter-clockwise quarter about (10, 50) takes (x, y) to (10 - (y - 50), 50 + (x - 10)),
    // so the corner (30, 70) lands on (-10, 70).
    expectBounds(bounds(a), gp_Pnt(-10, 50, 0), gp_Pnt(10, 70, 20), 1e-4, "turned a quarter");
    EXPECT_EQ(record(a)->type, 51);
    expectSaneState();
}

TEST_F(Edit, TheScaleFactorIsTheCursorsDistanceFromTheBasePoint)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    start(dispid::ToScale);
    select({a});
    tick();
    clickTyped(gp_Pnt(0, 0, 0));
    // Two moves: the copies end at the scale of the last one, not of their product.
    moveTo(pixelOf(gp_Pnt(30, 0, 0)));
    const QPoint last = pixelOf(gp_Pnt(20, 0, 0));
    moveTo(last);
    // The factor is read back from the cursor since the pixel only comes near x = 20. The exact
    // check uses this value, and a loose one confirms it is about 20.
    const double factor = view().m_ptCursor.Distance(gp_Pnt(0, 0, 0));
    // The click is made at the pixel of the last move, so it does not change the factor just read.
    view().onLButtonDown(vsys::MK_LBUTTON, last.x(), last.y());
    view().onLButtonUp(0, last.x(), last.y());
    // Volume grows with the cube of the factor. Scaling the already scaled preview again would
    // give a factor near 30 * 20 = 600 instead of 20.
    EXPECT_NEAR(volume(a), 1000.0 * factor * factor * factor, 1e-3);
    EXPECT_NEAR(factor, 20.0, 2.0);
    // With a reference of 1 the distance itself is the factor.
    EXPECT_EQ(Commands(view()).m_dScaleRef, 1.0);
    expectSaneState();
}

TEST_F(Edit, RotationFollowsTheCursorInTheTopAndFrontViews)
{
    for (int code : {0, 4}) {
        SCOPED_TRACE(code);
        setView(code);
        // The box is centred at (15, 0, 0), so its distance of 15 from the base point must turn up
        // along +v after the quarter turn.
        const int32_t a = box(10, -1, -1, 10, 2, 2);
        start(dispid::ToRotate);
        select({a});
        tick();
        clickTyped(gp_Pnt(0, 0, 0));
        // The cursor a quarter turn on in the plane: +v of the plane.
        const gp_Pnt target = inPlane(code, 0, 15);
        // The cursor passes a direction about 4 degrees off +u before it reaches +v.
        moveTo(pixelOf(inPlane(code, 15, 1)));
        moveTo(pixelOf(target));
        const QPoint px = pixelOf(target);
        view().onLButtonDown(vsys::MK_LBUTTON, px.x(), px.y());
        view().onLButtonUp(0, px.x(), px.y());
        // The box now lies along +v from the base point.
        gp_Pnt centre;
        {
            GProp_GProps p;
            BRepGProp::VolumeProperties(record(a)->object->Shape(), p);
            centre = p.CentreOfMass();
        }
        // The centre of mass is projected on both plane axes, so the same two checks serve either
        // view. The tolerance of 1 leaves room for the pixel's rounding.
        const gp_Vec toCentre(gp_Pnt(0, 0, 0), centre);
        EXPECT_NEAR(toCentre.Dot(planeV(code)), 15.0, 1.0);
        EXPECT_NEAR(toCentre.Dot(planeU(code)), 0.0, 1.0);
        expectSaneState();
        // The drawing is emptied so that the next view does not start with this box in it.
        call(dispid::DeleteAll, {});
        call(dispid::DisplayTrihedron, {Variant::boolean(true)});
    }
}

TEST_F(Edit, MirrorMapsTheSourcesAboutTheAxisToTheCursor)
{
    const int32_t a = box(10, 0, 0, 10, 10, 10);
    start(dispid::ToMirror);
    select({a});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_MIRROR_FIRST);
    clickTyped(gp_Pnt(0, 0, 0));
    ASSERT_EQ(view().m_nCommandState, CMD_MIRROR_SECOND);
    // Two moves to the same axis end give the same preview.
    const QPoint end = pixelOf(gp_Pnt(0, 100, 0));
    // The preview is first brought to the axis end from one side, then again after a detour of one
    // pixel. A preview built on the former preview instead of the source would not come back to
    // the same box.
    moveTo(end - QPoint(30, 0));
    moveTo(end);
    const Bnd_Box first = boxOf(Commands(view()).m_pick.m_picked[0].object->Shape());
    moveTo(end + QPoint(0, 1));
    moveTo(end);
    const Bnd_Box again = boxOf(Commands(view()).m_pick.m_picked[0].object->Shape());
    EXPECT_NEAR(xMin(first), xMin(again), 1e-9);
    view().onLButtonDown(vsys::MK_LBUTTON, end.x(), end.y());
    view().onLButtonUp(0, end.x(), end.y());
    ASSERT_EQ(count(), 2);
    // Mirroring keeps its source at index 0 and appends the image.
    const CENTITYRECORD& copy = view().Drawing().m_entities[1];
    EXPECT_NE(copy.identifier, a);
    // A half turn about the y axis sends (x, y, z) to (-x, y, -z), so z from 0 to 10 becomes -10
    // to 0. A reflection in a plane through the axis and the normal would have left z as it was.
    expectBounds(boxOf(copy.object->Shape()), gp_Pnt(-20, 0, -10), gp_Pnt(-10, 10, 0), 0.5, "half turn about the axis");
    expectSaneState();
}

TEST_F(Edit, AMirrorAbandonedByPanLeavesNothingForTheNextMirror)
{
    const int32_t a = box(10, 0, 0, 10, 10, 10);
    const int32_t b = box(10, 50, 0, 4, 4, 4);
    start(dispid::ToMirror);
    select({a, b});
    tick();
    clickTyped(gp_Pnt(0, 0, 0));
    // Each picked entity has its original remembered beside the preview copy.
    ASSERT_EQ(Commands(view()).m_pick.m_pickedOriginals.GetSize(), 2);
    call(dispid::Pan, {});
    EXPECT_EQ(view().m_nCommandState, CMD_PAN);
    rightClick();
    expectSaneState();
    // Originals left here would stand in front of those of the next mirror, which would then work
    // from the wrong source.
    EXPECT_EQ(Commands(view()).m_pick.m_pickedOriginals.GetSize(), 0);

    // The next mirror of b alone mirrors b.
    start(dispid::ToMirror);
    select({b});
    tick();
    clickTyped(gp_Pnt(0, 0, 0));
    ASSERT_EQ(Commands(view()).m_pick.m_pickedOriginals.GetSize(), 1);
    const QPoint end = pixelOf(gp_Pnt(0, 100, 0));
    moveTo(end);
    view().onLButtonDown(vsys::MK_LBUTTON, end.x(), end.y());
    view().onLButtonUp(0, end.x(), end.y());
    ASSERT_EQ(count(), 3);
    // The edge of 4 gives 64; an image of a would have 1000.
    EXPECT_NEAR(volume(view().Drawing().m_entities[2].identifier), 64.0, 1e-6) << "b's image, not a's";
    expectSaneState();
}

TEST_F(Edit, ARightClickDuringMoveRemovesTheCopiesAndKeepsTheEntities)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    start(dispid::ToMove);
    select({a});
    tick();
    typedPoint(gp_Pnt(0, 0, 0));
    moveTo(pixelOf(gp_Pnt(40, 0, 0)));
    // The preview has been dragged away by now, so the unchanged bounds below show that the move
    // had touched only copies.
    rightClick();
    ASSERT_EQ(count(), 1);
    expectBounds(bounds(a), gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 10), 1e-6, "where it was");
    expectSaneState();
}

TEST_F(Edit, NothingSelectedAtABaseStepEndsTheCommandAndLeavesNoLine)
{
    for (int32_t starter : {dispid::ToCopy, dispid::ToScale, dispid::ToRotate, dispid::ToMirror}) {
        SCOPED_TRACE(starter);
        const int32_t a = box(0, 0, 0, 10, 10, 10);
        start(starter);
        select({a});
        tick();
        // The selection is emptied after the tick has entered the base step, so the click finds
        // nothing to work on.
        select({});
        clickTyped(gp_Pnt(1, 1, 0));
        EXPECT_EQ(prompt(), "Select a entity.");
        expectSaneState();
        // Ends whatever is still open before the next starter. The boxes of earlier rounds stay,
        // and each round selects only its own.
        rightClick();
    }
}

TEST_F(Edit, ScaleRotateAndMirrorDrawARubberLineFromTheBasePointToTheCursor)
{
    const int32_t a = box(40, 40, 0, 10, 10, 10);
    for (int32_t starter : {dispid::ToScale, dispid::ToRotate, dispid::ToMirror}) {
        SCOPED_TRACE(starter);
        start(starter);
        select({a});
        tick();
        clickTyped(gp_Pnt(0, 0, 0));
        const QPoint px = pixelOf(gp_Pnt(0, -40, 0));
        moveTo(px);
        const Handle(AIS_Shape) line = Commands(view()).m_hPreviewLine;
        ASSERT_FALSE(line.IsNull());
        EXPECT_TRUE(view().Display().m_hContext->IsDisplayed(line));
        TopoDS_Vertex v1, v2;
        // Vertices returns the first and the last vertex of the edge, so the checks below also fix
        // the line's direction. The temporary explorer lives to the end of the statement, which
        // keeps the reference from Current() valid.
        TopExp::Vertices(TopoDS::Edge(TopExp_Explorer(line->Shape(), TopAbs_EDGE).Current()), v1, v2);
        EXPECT_LT(BRep_Tool::Pnt(v1).Distance(gp_Pnt(0, 0, 0)), 1e-9) << "from the base point";
        // Compared with the cursor's own point, since the pixel of (0, -40, 0) may lie slightly
        // beside it.
        EXPECT_LT(BRep_Tool::Pnt(v2).Distance(view().m_ptCursor), 1e-9) << "to the cursor";
        rightClick();
        expectSaneState();
    }
}

TEST_F(Edit, OffsetAndPrismAfterAPick)
{
    const int32_t c = circle(gp_Pnt(0, 0, 0), 10);
    // Offset: nothing picked yet, then the distance and the side.
    const int32_t off = start(dispid::ToOffset);
    ASSERT_NE(off, 0);
    // A tick with an empty selection only shows the prompt and goes on waiting.
    tick();
    EXPECT_EQ(prompt(), "Select object to offset:");
    select({c});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_OFFSET_DIST_FIRST);
    EXPECT_EQ(prompt(), "Set dist of offset");
    typedDist(2);
    EXPECT_EQ(view().m_nCommandState, CMD_OFFSET_SIDE);
    EXPECT_EQ(prompt(), "Side point of offset");
    // The side point at x = 30 lies outside the circle of radius 10, so the offset of 2 is added:
    // radius 12, length about 75.4.
    typedPoint(gp_Pnt(30, 0, 0));
    const CENTITYRECORD* r = record(off);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 6);
    EXPECT_NEAR(lengthOf(r->object->Shape()), 2 * M_PI * 12, 1e-6);
    EXPECT_FALSE(view().m_bSingleSelect);
    expectSaneState();

    // Prism of the circle, 5 high.
    const int32_t prism = start(dispid::ToPrism);
    EXPECT_EQ(prompt(), "Select object:");
    EXPECT_TRUE(view().m_bSingleSelect);
    select({c});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_PRISM_FIRST);
    EXPECT_EQ(prompt(), "Set height of prism");
    clickTyped(gp_Pnt(0, 0, 0));
    typedDist(5);
    EXPECT_EQ(view().m_nCommandState, CMD_PRISM_HEIGHT) << "the typed distance waits for the click";
    // Both clicks are at the same point, so the cursor adds no height and the 5 can only come from
    // the typed distance.
    clickTyped(gp_Pnt(0, 0, 0));
    r = record(prism);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 57);
    double x0, y0, z0, x1, y1, z1;
    boxOf(r->object->Shape()).Get(x0, y0, z0, x1, y1, z1);
    // Only the extent in z is compared, so the prism may rise to either side of the circle.
    EXPECT_NEAR(z1 - z0, 5.0, 1e-6);
    EXPECT_FALSE(view().m_bSingleSelect) << "single selection ends with the prism";
    expectSaneState();
}

// One command that needs two picks. The order of the pair matters: make creates the operands and
// returns them as they are to be picked.
struct Finisher {
    const char* name;
    int32_t starter;
    const char* secondPrompt;
    int type;
    // The two picks; the result's volume (its area when it is no solid).
    std::function<std::pair<int32_t, int32_t>(Edit&)> make;
    double volume;
    // When the operands go, two entities leave and one comes, so the count falls by one; otherwise
    // it rises by one.
    bool operandsGo;
};

TEST_F(Edit, TwoPickFinishersTakeThePicksInTheirOrder)
{
    // The equal boxes overlap in 5 * 10 * 10 = 500, so the union is 1000 + 1000 - 500 = 1500. For
    // the subtraction the second box is 20 long: A minus B leaves 500, while B minus A would leave
    // 1500, so exchanged picks are noticed.
    const std::vector<Finisher> rows = {
        {"union", dispid::ToUnion, "Select object(face or shape):", 71,
            [](Edit& f) { return std::make_pair(f.box(0, 0, 0, 10, 10, 10), f.box(5, 0, 0, 10, 10, 10)); }, 1500.0,
            true},
        {"intersection", dispid::ToIntersect, "Select object(face or shape):", 72,
            [](Edit& f) { return std::make_pair(f.box(0, 0, 0, 10, 10, 10), f.box(5, 0, 0, 10, 10, 10)); }, 500.0,
            true},
        // A minus B, not B minus A.
        {"subtraction", dispid::ToSubtract, "Select object(face or shape):", 73,
            [](Edit& f) { return std::make_pair(f.box(0, 0, 0, 10, 10, 10), f.box(5, 0, 0, 20, 10, 10)); }, 500.0,
            true},
        {"pipe", dispid::ToPipe, "Select path:", 59,
            [](Edit& f) {
                // A circle of radius 1 swept along 10 has a side area of 2 * pi * 10, about 62.8.
                return std::make_pair(f.circle(gp_Pnt(0, 0, 0), 1), f.line(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 10)));
            },
            2 * M_PI * 10, false},
        {"revolution", dispid::ToRevol, "Select axis:", 58,
            [](Edit& f) {
                // The circle's normal is y, so its plane contains the z axis it turns about. The
                // torus has the area 4 * pi * pi * 10 * 2, about 790.
                return std::make_pair(
                    f.circle(gp_Pnt(10, 0, 0), 2, gp_Dir(0, 1, 0)), f.line(gp_Pnt(0, 0, -5), gp_Pnt(0, 0, 5)));
            },
            4 * M_PI * M_PI * 10 * 2, false},
    };
    for (const Finisher& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [first, second] = row.make(*this);
        // Counted after make has run, so the operands are already included.
        const int before = count();
        const int32_t id = start(row.starter);
        ASSERT_NE(id, 0);
        EXPECT_TRUE(view().m_bSingleSelect);
        select({first});
        tick();
        EXPECT_EQ(prompt(), row.secondPrompt);
        EXPECT_EQ(g_nPickCount, 1);
        // If the first pick stayed selected, the next tick would take it as the second operand.
        EXPECT_EQ(view().SelectedEntityIds().size(), 0u) << "the first pick is not taken twice";
        tick();
        EXPECT_EQ(g_nPickCount, 1) << "nothing picked: the tick waits";
        select({second});
        tick();
        const CENTITYRECORD* r = record(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, row.type);
        // The relative tolerance is 0.2 percent, for example 3 on the union's 1500.
        EXPECT_NEAR(measure(r->object->Shape()), row.volume, row.volume * 2e-3);
        EXPECT_EQ(count(), row.operandsGo ? before - 1 : before + 1);
        EXPECT_EQ(prompt(), "");
        // The pick count is back at zero, so the next row's first selection counts as a first
        // pick.
        EXPECT_EQ(g_nPickCount, 0);
        expectSaneState();
        call(dispid::DeleteAll, {});
        call(dispid::DisplayTrihedron, {Variant::boolean(true)});
    }
}

TEST_F(Edit, AUnionThatFailsKeepsItsMessageAndTheOperands)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    // The second operand is a bare circle, which has no volume to unite with the box.
    const int32_t c = circle(gp_Pnt(0, 0, 0), 3);
    const int32_t id = start(dispid::ToUnion);
    select({a});
    tick();
    select({c});
    tick();
    // The starter had handed out an identifier, but a failed union registers nothing under it.
    EXPECT_EQ(record(id), nullptr);
    EXPECT_EQ(prompt(), "Can't union") << "the refusal stays visible";
    EXPECT_NE(record(a), nullptr);
    EXPECT_NE(record(c), nullptr);
    expectSaneState();
    // A new union takes its next pick as its first again.
    start(dispid::ToUnion);
    // A count left over from the failed union would make the next selection count as the second
    // pick.
    EXPECT_EQ(g_nPickCount, 0);
}

TEST_F(Edit, TheFaceFinisherAndItsFailure)
{
    const int32_t c = circle(gp_Pnt(0, 0, 0), 4);
    const int32_t face = start(dispid::ToFace);
    tick();
    EXPECT_EQ(prompt(), "Select object to make a face:");
    select({c});
    tick();
    const CENTITYRECORD* r = record(face);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 50);
    // The face takes the circle's place in the drawing, so the old identifier finds nothing.
    EXPECT_EQ(record(c), nullptr) << "the wire goes";
    EXPECT_EQ(prompt(), "");
    expectSaneState();

    // A solid cannot be made into a face, so it serves as the refused input. It must survive the
    // refusal.
    const int32_t a = box(0, 0, 0, 1, 1, 1);
    const int32_t refused = start(dispid::ToFace);
    select({a});
    tick();
    EXPECT_EQ(record(refused), nullptr);
    EXPECT_EQ(prompt(), "Can't make a face");
    EXPECT_NE(record(a), nullptr);
    expectSaneState();
}

TEST_F(Edit, ToFaceWhileACopyPreviewsEndsTheCopyAtOnce)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    const int32_t c = circle(gp_Pnt(50, 0, 0), 4);
    start(dispid::ToCopy);
    select({a});
    tick();
    clickTyped(gp_Pnt(0, 0, 0));
    moveTo(pixelOf(gp_Pnt(20, 0, 0)));
    ASSERT_EQ(view().m_nCommandState, CMD_COPY_TARGET);
    // The copy is still waiting for its target here. The new starter must return the state to idle
    // and drop the preview without a right click.
    const int32_t face = start(dispid::ToFace);
    // The new command ends the copy: its copies go at once.
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    EXPECT_EQ(Commands(view()).m_pick.m_picked.GetSize(), 0);
    // A tick with nothing of the table selected finds no pick.
    select({});
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    select({c});
    tick();
    ASSERT_NE(record(face), nullptr);
    // The circle was replaced by the face and the abandoned copy added nothing, so two entities
    // remain as before.
    EXPECT_EQ(count(), 2) << "the box and the face";
    expectSaneState();
}

TEST_F(Edit, AHostsSingleSelectionOutlivesAPickFirstCommand)
{
    const int32_t c = circle(gp_Pnt(0, 0, 0), 4);
    // The host turns single selection on before the command does. The command must therefore
    // restore the earlier value when it ends and not simply switch it off.
    ASSERT_EQ(call(dispid::SetSingleSelect, {Variant::boolean(true)}), vsys::S_OK);
    start(dispid::ToFace);
    select({c});
    tick();
    EXPECT_TRUE(view().m_bSingleSelect);
    // The same holds when the command is given up by the right button instead of finished.
    start(dispid::ToPrism);
    rightClick();
    EXPECT_TRUE(view().m_bSingleSelect);
    ASSERT_EQ(call(dispid::SetSingleSelect, {Variant::boolean(false)}), vsys::S_OK);
    // With the host's setting off, the command's own single selection must end with it.
    start(dispid::ToPrism);
    rightClick();
    EXPECT_FALSE(view().m_bSingleSelect);
}

TEST_F(Edit, ShiftHeldKeepsTheCopyGathering)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    start(dispid::ToCopy);
    select({a});
    // The held key reaches the view through the flags of a mouse move; the tick then keeps
    // gathering although something is selected.
    view().onMouseMove(vsys::MK_SHIFT, 320, 240);
    tick();
    EXPECT_EQ(prompt(), "Select objects");
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    // A move without the flag tells the view that the key is up, and the next tick takes the
    // selection.
    view().onMouseMove(0, 320, 240);
    tick();
    EXPECT_EQ(view().m_nCommandState, CMD_COPY_BASE);
    rightClick();
    expectSaneState();
}

// The parameter holds the answers to the two questions: first whether to build a solid, second
// whether the faces are ruled.
struct Loft : SolidEditFixture, ::testing::WithParamInterface<std::pair<bool, bool>> { };

TEST_P(Loft, ThreePicksAndTheRightButtonAskTheTwoQuestions)
{
    const auto [solid, ruled] = GetParam();
    // The answer is chosen by the question's text and not by its turn, so the order of the
    // questions is checked separately below. A request that is no message box is cancelled.
    answer = [&](const vsys::ModalRequest& r) {
        if (r.kind != vsys::ModalKind::MessageBox)
            return vsys::ModalAnswer::code(vsys::IDCANCEL);
        const bool first = r.text == "The construction algorithm is required to build a solid?";
        return vsys::ModalAnswer::code((first ? solid : ruled) ? vsys::IDYES : vsys::IDNO);
    };
    // Stale sections are planted so that the next check proves the starter empties the list.
    g_pControlSite->SectionIdList = {1, 2, 3};
    const int32_t id = start(dispid::ToThruSections);
    EXPECT_TRUE(g_pControlSite->SectionIdList.empty());
    std::vector<int32_t> sections;
    for (double z : {0.0, 10.0, 20.0}) {
        sections.push_back(circle(gp_Pnt(0, 0, z), z == 10.0 ? 3 : 5));
        // Only the newest circle is selected, so the list has to grow by one with each tick.
        select({sections.back()});
        tick();
        EXPECT_EQ(prompt(), "Select next object:");
    }
    EXPECT_EQ(g_pControlSite->SectionIdList, sections) << "in pick order";
    rightClick();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "The construction algorithm is required to build a solid?");
    EXPECT_EQ(asked[1].text, "The faces generated between the edges of two consecutive wires are ruled surfaces ?");
    for (const vsys::ModalRequest& r : asked) {
        EXPECT_EQ(r.caption, "Note");
        // The mask leaves only the button bits, so an icon flag would not disturb the comparison.
        EXPECT_EQ(r.flags & vsys::MB_TYPEMASK, vsys::MB_YESNO);
    }
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 60);
    // Comparing the two truth values covers both answers: a solid when asked for, and something
    // else when not.
    EXPECT_EQ(r->object->Shape().ShapeType() == TopAbs_SOLID, solid);
    EXPECT_TRUE(g_pControlSite->SectionIdList.empty());
    expectSaneState();
}

// All four pairs of answers are run, so neither question can be mistaken for the other unnoticed.
INSTANTIATE_TEST_SUITE_P(Answers, Loft,
    ::testing::Values(std::make_pair(true, true), std::make_pair(true, false), std::make_pair(false, true),
        std::make_pair(false, false)));

TEST_F(Edit, ALoftWithNoSectionAsksNothing)
{
    start(dispid::ToThruSections);
    // With no section gathered, the right button ends the command before a question is asked.
    rightClick();
    EXPECT_TRUE(asked.empty());
    expectSaneState();
}

} // namespace

namespace {

// In both halves the second point gives no usable value. The step must stay open, and the right
// button must then leave the box as it was.
TEST_F(Edit, AScaleByNothingAndARotationAboutItsOwnCentreAreRefused)
{
    const int32_t a = box(0, 0, 0, 10, 10, 10);
    start(dispid::ToScale);
    select({a});
    tick();
    typedPoint(gp_Pnt(5, 5, 0));
    // The same point again is at distance 0, and a factor of 0 would shrink the box to nothing.
    typedPoint(gp_Pnt(5, 5, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_SCALE_FACTOR) << "the step waits for a factor";
    // The refused point is used up, so it cannot be taken again as the next input.
    EXPECT_FALSE(Commands(view()).m_typed.m_bTypedPoint);
    rightClick();
    EXPECT_NEAR(volume(a), 1000.0, 1e-9);
    expectSaneState();

    start(dispid::ToRotate);
    select({a});
    tick();
    typedPoint(gp_Pnt(5, 5, 0));
    typedPoint(gp_Pnt(5, 5, 30)); // on the normal through the centre: no angle
    EXPECT_EQ(view().m_nCommandState, CMD_ROTATE_ANGLE);
    rightClick();
    expectBounds(bounds(a), gp_Pnt(0, 0, 0), gp_Pnt(10, 10, 10), 1e-9, "unturned");
    expectSaneState();
}

} // namespace
