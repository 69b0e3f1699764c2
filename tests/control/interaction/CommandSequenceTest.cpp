// Commands that meet other calls: a plane changed between commands, a host
// creator in the middle of a command, the right button during every command,
// degenerate and non-finite input, and typed values meant for another step.
#include "MouseFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/scene/EntityLookup.h"
#include "platform/runtime/Random15.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <limits>

using namespace mousetest;

namespace {

// Adds to the mouse fixture a way to create an entity past the running command, as a host call
// would.
struct Sequences : MouseFixture {
    // What a host creator does: its object in m_hCurObject, a new identifier, registration.
    int32_t hostCreates(const gp_Pnt& a, const gp_Pnt& b)
    {
        Handle(AIS_Shape) object = new AIS_Shape(BRepBuilderAPI_MakeEdge(a, b).Edge());
        // Overwrites the current object without regard to a command in progress. This is the
        // disturbance the tests need: a command that relied on this member for its own preview
        // would now change the host's edge.
        view().Drawing().m_hCurObject = object;
        view().Display().m_hContext->Display(object, false);
        return view().Drawing().Register(object, 1, 0);
    }
};

// Takes the point at the middle of the parameter range of the first edge; on a circular arc that
// is the middle of the arc. The shape must contain an edge.
gp_Pnt midOf(const TopoDS_Shape& s)
{
    BRepAdaptor_Curve c(TopoDS::Edge(TopExp_Explorer(s, TopAbs_EDGE).Current()));
    return c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
}

} // namespace

TEST_F(Sequences, AFrontViewCircleLeavesNoPlaneAngleForATopViewArc)
{
    setView(WP_FRONT);
    start(dispid::DrawCircle);
    typedPoint(inPlane(WP_FRONT, 0, 0));
    // The circle preview maps in the front plane.
    moveTo(pixelOf(inPlane(WP_FRONT, 15, 5)));
    // The typed radius finishes the circle, so the change to the top plane falls between two
    // commands, not inside one.
    typedDist(10.0);
    setView(WP_TOP);
    const int32_t arc = start(dispid::DrawArc);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(20, 0, 0));
    typedPoint(gp_Pnt(0, 20, 0));
    const CENTITYRECORD* r = record(arc);
    ASSERT_NE(r, nullptr);
    // The quarter arc of radius 20 from (20, 0) to (0, 20) has its middle at 45 degrees, about
    // (14.14, 14.14). An angle left over from the front plane would turn it, and an arc run the
    // other way round would have its middle at (-14.14, -14.14).
    const gp_Pnt mid = midOf(r->object->Shape());
    EXPECT_NEAR(mid.X(), 20 * M_SQRT1_2, 1e-6);
    EXPECT_NEAR(mid.Y(), 20 * M_SQRT1_2, 1e-6);
    expectSaneState();
}

TEST_F(Sequences, AHostCreatorInTheMiddleOfALineKeepsItsEntityAndTheLineItsIdentifier)
{
    // The starter returns the line's identifier before the line is registered, so the host's
    // object must get a different one although no record holds this one yet.
    const int32_t line = start(dispid::DrawLine);
    typedPoint(gp_Pnt(0, 0, 0));
    moveTo(QPoint(300, 200));
    const int32_t host = hostCreates(gp_Pnt(100, 100, 0), gp_Pnt(200, 100, 0));
    ASSERT_NE(host, line);
    // Keeps the host's shape for the later IsSame check, which would fail if the line command put
    // a new shape into that object. The records are looked up afresh after the line is finished,
    // so no record pointer is carried across a registration.
    const TopoDS_Shape hostShape = record(host)->object->Shape();
    // The preview and the finishing click work on the line, not on the host's object.
    moveTo(QPoint(310, 210));
    clickAt(QPoint(320, 220));
    const CENTITYRECORD* h = record(host);
    const CENTITYRECORD* l = record(line);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(h->object->Shape().IsSame(hostShape));
    EXPECT_NE(h->object.get(), l->object.get());
    EXPECT_EQ(l->type, 1);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 2);
    expectSaneState();
}

TEST_F(Sequences, TheReservedIdentifierIsNeverDrawnByAHostCall)
{
    const int32_t reserved = start(dispid::DrawLine);
    // Make the generator's next value the reserved one.
    for (uint32_t seed = 1; seed < 200000; ++seed) {
        // Tries seeds until one yields the reserved identifier as its first number. That trial
        // consumes the number, so the generator is seeded again before NewEntityId draws.
        vsys::seedRandom(seed);
        if (vsys::nextRandom() == reserved) {
            vsys::seedRandom(seed);
            EXPECT_NE(view().Drawing().NewEntityId(), reserved);
            break;
        }
    }
    // The line can still finish under its own identifier after the collision.
    typedPoint(gp_Pnt(1, 2, 0));
    typedPoint(gp_Pnt(5, 2, 0));
    ASSERT_NE(record(reserved), nullptr);
}

TEST_F(Sequences, TheRightButtonEndsEveryCommandCleanly)
{
    struct Case {
        int32_t starter;
        int points; // typed points before the right button
        int registered;
    };
    // What is registered depends on the points so far: a polyline needs two, the spline here has
    // three, and each point of the point command is an entity by itself, so two clicks leave two.
    // The other commands are unfinished and leave nothing.
    const Case cases[] = {{dispid::DrawLine, 1, 0}, {dispid::DrawPolyLine, 1, 0}, {dispid::DrawPolyLine, 2, 1},
        {dispid::DrawRect, 1, 0}, {dispid::DrawCircle, 1, 0}, {dispid::DrawArc, 2, 0}, {dispid::DrawSPline, 1, 0},
        {dispid::DrawSPline, 3, 1}, {dispid::DrawEllipse, 1, 0}, {dispid::DrawTrimElips, 1, 0},
        {dispid::DrawPoint, 2, 2}, {dispid::Draw2DText, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starter);
        // The entities of earlier cases stay in the drawing, so each case compares with the count
        // at its own start.
        const int before = view().Drawing().m_entities.GetSize();
        start(c.starter);
        // Gives (3, 1), (13, 8) and (23, 29): distinct points that are not on one line, so no
        // command stops because of degenerate input.
        for (int i = 0; i < c.points; ++i)
            typedPoint(gp_Pnt(10.0 * i + 3.0, 7.0 * i * i + 1.0, 0.0));
        events.lines.clear();
        rightClick();
        EXPECT_EQ(view().Drawing().m_entities.GetSize(), before + c.registered);
        // The right-click shows no menu during a command and fires its events.
        ASSERT_EQ(events.lines.size(), 3u);
        EXPECT_EQ(events.lines[0], std::to_string(velum::DISPID_MOUSEDOWN) + ":2:0:320:240");
        EXPECT_EQ(events.lines[1], std::to_string(velum::DISPID_CLICK));
        EXPECT_EQ(events.lines[2], std::to_string(velum::DISPID_MOUSEUP) + ":2:0:320:240");
        expectSaneState();
    }
}

TEST_F(Sequences, DegenerateClicksAreRefusedAndTheCommandWaits)
{
    // A circle of radius 0, a negative typed radius, a rectangle without area.
    start(dispid::DrawCircle);
    // Centre and radius point coincide, which gives radius 0; the step must stay open for another
    // value.
    typedPoint(gp_Pnt(5, 5, 0));
    typedPoint(gp_Pnt(5, 5, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
    typedDist(-3.0);
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
    // The refused value must also be taken back. If its flag stayed set, a later step could use
    // the -3.
    EXPECT_FALSE(Commands(view()).m_typed.m_bTypedDist);
    typedDist(4.0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);

    start(dispid::DrawRect);
    typedPoint(gp_Pnt(0, 0, 0));
    // Both corners have x = 0, so the rectangle has no width. The first corner is kept, and (10,
    // 10) then completes a 10 by 10 rectangle.
    typedPoint(gp_Pnt(0, 10, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_RECT_SECOND);
    typedPoint(gp_Pnt(10, 10, 0));
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 2);

    // A polyline whose clicks coincide registers nothing.
    start(dispid::DrawPolyLine);
    typedPoint(gp_Pnt(1, 1, 0));
    typedPoint(gp_Pnt(1, 1, 0));
    rightClick();
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 2);

    // Text angle on the insertion point. The text steps take typed values at
    // the next click.
    start(dispid::Draw2DText);
    typedPoint(gp_Pnt(0, 0, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_TEXT_POINT);
    // Uses up the typed insertion point, so the step moves on although the mouse position is not
    // what was meant. The next click takes the typed 5 as the text height in the same way.
    view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
    typedDist(5.0);
    view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
    EXPECT_DOUBLE_EQ(Commands(view()).m_dTextHeight, 5.0);
    EXPECT_EQ(view().m_nCommandState, CMD_TEXT_ANGLE);
    // Sets the typed point directly, on the insertion point itself. Two equal points define no
    // direction, so the angle step must refuse it and wait.
    Commands(view()).m_typed.m_ptTyped = gp_Pnt(0, 0, 0);
    Commands(view()).m_typed.m_bTypedPoint = 1;
    view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
    EXPECT_EQ(view().m_nCommandState, CMD_TEXT_ANGLE);
    rightClick();
    expectSaneState();
}

TEST_F(Sequences, NonFiniteTypedValuesAreRefused)
{
    start(dispid::DrawCircle);
    typedPoint(gp_Pnt(0, 0, 0));
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double b : bad) {
        typedDist(b);
        EXPECT_FALSE(Commands(view()).m_typed.m_bTypedDist);
        EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
        // The host call still returns S_OK; the refusal shows in the cleared flag and the
        // unchanged step.
        ASSERT_EQ(call(dispid::SetDrawPoint, {point(b, 0, 0)}), vsys::S_OK);
        EXPECT_FALSE(Commands(view()).m_typed.m_bTypedPoint);
        EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
    }
    // This point is finite but lies on the centre, so it is refused for its radius of 0 and not
    // for its value. The text below overflows to infinity.
    ASSERT_EQ(call(dispid::SetDrawPoint, {point(0, 0, 0)}), vsys::S_OK);
    auto text = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 2);
    text->variantAt(0) = Variant::str("1e999");
    text->variantAt(1) = Variant::r8(0.0);
    ASSERT_EQ(call(dispid::SetDrawPoint, {Variant::array(std::move(text))}), vsys::S_OK);
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
    typedAngle(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(Commands(view()).m_typed.m_bTypedAngle);
    rightClick();
    expectSaneState();
}

TEST_F(Sequences, TypedValuesServeTheStepTheyWereMeantFor)
{
    // An angle typed while a circle waits for its radius is not left for a later arc.
    start(dispid::DrawCircle);
    typedPoint(gp_Pnt(0, 0, 0));
    // The radius step has no use for an angle, so the value is dropped at once instead of waiting
    // for a step that takes one.
    typedAngle(45.0);
    EXPECT_FALSE(Commands(view()).m_typed.m_bTypedAngle);
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS);
    typedDist(3.0);
    expectSaneState();

    // The side point of an elliptic arc does not take the cursor as its start.
    const int32_t id = start(dispid::DrawTrimElips);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(30, 0, 0));
    typedPoint(gp_Pnt(0, 10, 0));
    EXPECT_EQ(view().m_nCommandState, CMD_ELLIPSE_ARC_START);
    // Moves the point to (0, 15), apart from the side point, so the step to the arc's end comes
    // from a start point given on its own.
    typedPoint(gp_Pnt(0, 10, 0).Translated(gp_Vec(0, 5, 0)));
    EXPECT_EQ(view().m_nCommandState, CMD_ELLIPSE_ARC_END);
    typedPoint(gp_Pnt(-40, 0, 0));
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 5);
    expectSaneState();
}

TEST_F(Sequences, AClickFinishingALineSelectsNothingButTheNextClickSelects)
{
    const int32_t id = start(dispid::DrawLine);
    const QPoint a = pixelOf(gp_Pnt(-50, 0, 0)), b = pixelOf(gp_Pnt(50, 0, 0));
    clickAt(a);
    moveTo(b);
    clickAt(b);
    ASSERT_NE(record(id), nullptr);
    // The new line ends right under the cursor, yet the click that finished it must not select it
    // as well.
    EXPECT_EQ(view().SelectedEntityIds().size(), 0u);
    const QPoint on = pixelOf(gp_Pnt(0, 0, 0));
    clickAt(on);
    ASSERT_EQ(view().SelectedEntityIds().size(), 1u);
    EXPECT_EQ(view().SelectedEntityIds()[0], id);

    // A line finished by typed input leaves no flag to swallow a click.
    view().ClearSelected();
    // This line lies at y = 30, away from the first one, and the selection was cleared before, so
    // the single selected identifier can come from the last click alone.
    const int32_t typed = start(dispid::DrawLine);
    typedPoint(gp_Pnt(-50, 30, 0));
    typedPoint(gp_Pnt(50, 30, 0));
    ASSERT_NE(record(typed), nullptr);
    clickAt(pixelOf(gp_Pnt(0, 30, 0)));
    ASSERT_EQ(view().SelectedEntityIds().size(), 1u);
    EXPECT_EQ(view().SelectedEntityIds()[0], typed);
}

TEST_F(Sequences, PointsChainTheirIdentifiersFromTheStarters)
{
    const int32_t first = start(dispid::DrawPoint);
    typedPoint(gp_Pnt(1, 1, 0));
    // Once the first point is registered, the identifier for the second is already set aside; it
    // is read here to be compared with the record that point gets.
    const int32_t second = view().Drawing().NextId();
    typedPoint(gp_Pnt(2, 2, 0));
    typedPoint(gp_Pnt(3, 3, 0));
    rightClick();
    // Three typed points make three entities; the right button ends the command without adding a
    // fourth.
    ASSERT_EQ(view().Drawing().m_entities.GetSize(), 3);
    EXPECT_EQ(view().Drawing().m_entities[0].identifier, first);
    EXPECT_EQ(view().Drawing().m_entities[1].identifier, second);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view().Drawing().m_entities[i].type, 0);
    expectSaneState();
}

TEST_F(Sequences, DrawImageAsksForTheFileAndACancelChangesNothing)
{
    std::vector<vsys::ModalRequest> asked;
    // The responder refers to the local list, so it must not be called after this test ends.
    // Setting the second responder, which captures nothing, removes that reference.
    vsys::ModalService::setResponder([&](const vsys::ModalRequest& r) {
        asked.push_back(r);
        return vsys::ModalAnswer::code(vsys::IDCANCEL);
    });
    // A cancelled dialog makes the starter return 0, with no step begun and no file name kept.
    EXPECT_EQ(start(dispid::DrawImage), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, vsys::ModalKind::OpenFile);
    EXPECT_EQ(asked[0].filter,
        "bitmap image(*.bmp)|*.bmp|graphics interchange format(*.gif)|*.GIF|X Window system window "
        "dump(color)(*.xwd)|*.xwd |All Files (*.*)|*.*||");
    EXPECT_EQ(asked[0].flags, vsys::OFN_HIDEREADONLY | vsys::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    EXPECT_TRUE(Commands(view()).m_pick.m_strImageFile.empty());

    vsys::ModalService::setResponder([](const vsys::ModalRequest&) { return vsys::ModalAnswer::file("/tmp/a.bmp"); });
    const int32_t id = start(dispid::DrawImage);
    EXPECT_NE(id, 0);
    EXPECT_EQ(view().m_nCommandState, CMD_RECT_FIRST);
    EXPECT_EQ(Commands(view()).m_pick.m_strImageFile, "/tmp/a.bmp");
    // Ending the command must also forget the chosen file, or its name would outlive the command
    // it was picked for.
    rightClick();
    EXPECT_TRUE(Commands(view()).m_pick.m_strImageFile.empty());
    expectSaneState();
}
