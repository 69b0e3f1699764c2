// The stock events the view's handlers fire: order and arguments, the Ctrl
// click that is ignored, the modifier masks, double-clicks, keys and the
// Delete key, and Shift and single selection.
#include "MouseFixture.h"

#include "platform/ui/InputState.h"

#include <BRepPrimAPI_MakeBox.hxx>

using namespace mousetest;
using vsys::MK_CONTROL;
using vsys::MK_LBUTTON;
using vsys::MK_RBUTTON;
using vsys::MK_SHIFT;

namespace {

// Builds a line in the form EventLog::invoke writes, the identifier followed by ":" and each
// argument, so an expected event can be compared as plain text. For example {1, 0, 5, 6} adds
// ":1:0:5:6" after the identifier.
std::string ev(int32_t id, std::vector<int> args = {})
{
    std::string s = std::to_string(id);
    for (int a : args)
        s += ":" + std::to_string(a);
    return s;
}

struct InputEvents : MouseFixture {
    // Displays a cube with its lowest corner at the given point and registers it, so it is both
    // pickable and known to the drawing. The identifier returned is the one record() and
    // SelectedEntityIds() work with.
    int32_t addBox(const gp_Pnt& corner, double size)
    {
        Handle(AIS_Shape) box = new AIS_Shape(BRepPrimAPI_MakeBox(corner, size, size, size).Shape());
        // The false leaves the viewer without a redraw, so a test that goes on to pick by pixel
        // refreshes the view itself first.
        view().Display().m_hContext->Display(box, false);
        return view().Drawing().Register(box, 51, 0);
    }
};

} // namespace

// With no command running, a press logs a click and then the mouse-down, and the release logs
// another click and then the mouse-up. The second argument is the modifier mask: 1 for Shift, 4
// for Alt, and their sum 5 for both.
TEST_F(InputEvents, ALeftClickFiresClickMouseDownClickMouseUpWithItsMasks)
{
    using velum::DISPID_CLICK;
    using velum::DISPID_MOUSEDOWN;
    using velum::DISPID_MOUSEUP;
    struct Case {
        unsigned flags;
        Qt::KeyboardModifiers modifiers;
        int shift;
    };
    const Case cases[] = {{0, Qt::NoModifier, 0}, {MK_SHIFT, Qt::ShiftModifier, 1}, {0, Qt::AltModifier, 4},
        {MK_SHIFT, Qt::ShiftModifier | Qt::AltModifier, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        events.lines.clear();
        // Alt has no bit in the flags passed to the handlers: its row passes 0 and still expects
        // 4, so the mask depends on this scope, which has to outlive both handler calls.
        vsys::ModifierScope scope(c.modifiers);
        view().onLButtonDown(MK_LBUTTON | c.flags, 11, 22);
        view().onLButtonUp(c.flags, 11, 22);
        const std::vector<std::string> expected = {ev(DISPID_CLICK), ev(DISPID_MOUSEDOWN, {1, c.shift, 11, 22}),
            ev(DISPID_CLICK), ev(DISPID_MOUSEUP, {1, c.shift, 11, 22})};
        EXPECT_EQ(events.lines, expected);
    }
}

TEST_F(InputEvents, ACtrlClickIsIgnoredWhateverTheCommand)
{
    const int32_t id = start(dispid::DrawLine);
    (void)id;
    // Drops whatever starting the command logged, so the empty log below speaks for the Ctrl click
    // alone.
    events.lines.clear();
    view().onLButtonDown(MK_LBUTTON | MK_CONTROL, 30, 30);
    view().onLButtonUp(MK_CONTROL, 30, 30);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(view().m_nCommandState, CMD_LINE_FIRST);
    rightClick();
}

TEST_F(InputEvents, DoubleClickAndMoveEvents)
{
    view().onLButtonDown(MK_LBUTTON, 5, 6);
    view().onLButtonUp(0, 5, 6);
    // The second press of a double-click arrives as this call in place of onLButtonDown. It logs a
    // double-click without arguments and no mouse-down, while the release after it still logs a
    // click and a mouse-up.
    view().onLButtonDblClk(MK_LBUTTON, 5, 6);
    view().onLButtonUp(0, 5, 6);
    view().onRButtonDblClk(MK_RBUTTON, 5, 6);
    using namespace velum;
    const std::vector<std::string> expected = {ev(DISPID_CLICK), ev(DISPID_MOUSEDOWN, {1, 0, 5, 6}), ev(DISPID_CLICK),
        ev(DISPID_MOUSEUP, {1, 0, 5, 6}), ev(DISPID_DBLCLICK), ev(DISPID_CLICK), ev(DISPID_MOUSEUP, {1, 0, 5, 6}),
        ev(DISPID_DBLCLICK)};
    EXPECT_EQ(events.lines, expected);

    events.lines.clear();
    // A move reports the held buttons as a sum, left 1 plus right 2 giving 3, and the middle
    // button as 4. Shift is taken from the flags here, as no modifier scope is set.
    view().onMouseMove(MK_LBUTTON | MK_RBUTTON | MK_SHIFT, 40, 50);
    view().onMouseMove(vsys::MK_MBUTTON, 41, 51);
    EXPECT_EQ(events.lines,
        (std::vector<std::string>{ev(DISPID_MOUSEMOVE, {3, 1, 40, 50}), ev(DISPID_MOUSEMOVE, {4, 0, 41, 51})}));
}

TEST_F(InputEvents, KeysAndTheDeleteKey)
{
    const int32_t id = addBox(gp_Pnt(0, 0, 0), 10);
    // Selects through the context, not by a click, so the test depends on no pixel. The record
    // exists because addBox has just registered it.
    view().Display().m_hContext->AddOrRemoveSelected(record(id)->object, true);
    events.lines.clear();
    // The press leaves the entity in place; the deletion belongs to the release, which is why the
    // record is looked up after each of the two.
    view().onKeyDown(46, 1, 0);
    EXPECT_NE(record(id), nullptr);
    view().onKeyUp(46, 1, 0);
    EXPECT_EQ(record(id), nullptr);
    {
        vsys::ModifierScope scope(Qt::ShiftModifier);
        view().onKeyDown('A', 2, 0);
    }
    using namespace velum;
    // A key release is preceded by a click event, a key press is not. The last entry ends in
    // ":65:2:1": the code of 'A', the count of 2, and Shift from the scope.
    EXPECT_EQ(events.lines,
        (std::vector<std::string>{ev(DISPID_KEYDOWN, {46, 1, 0}), ev(DISPID_CLICK), ev(DISPID_KEYUP, {46, 1, 0}),
            ev(DISPID_KEYDOWN, {'A', 2, 1})}));
    // With nothing selected the key deletes nothing and still fires.
    events.lines.clear();
    view().onKeyUp(46, 1, 0);
    EXPECT_EQ(events.lines.size(), 2u);
}

TEST_F(InputEvents, ClickShiftAndSingleSelection)
{
    const int32_t a = addBox(gp_Pnt(-60, -10, 0), 20);
    const int32_t b = addBox(gp_Pnt(40, -10, 0), 20);
    view().RefreshView(true);
    // Box a spans -60 to -40 in x and -10 to 10 in y, with its top at z 20, so (-50, 0, 20) is the
    // middle of its top face; b mirrors it at x 50. The pixels hold for the present camera.
    const QPoint pa = pixelOf(gp_Pnt(-50, 0, 20)), pb = pixelOf(gp_Pnt(50, 0, 20));
    clickAt(pa);
    EXPECT_EQ(view().SelectedEntityIds(), std::vector<int32_t>{a});
    clickAt(pb, MK_SHIFT);
    EXPECT_EQ(view().SelectedEntityIds().size(), 2u);
    // Shift on an entity already selected takes it out again, leaving a.
    clickAt(pb, MK_SHIFT);
    EXPECT_EQ(view().SelectedEntityIds(), std::vector<int32_t>{a});
    // Single selection: Shift adds nothing.
    view().m_bSingleSelect = 1;
    clickAt(pb, MK_SHIFT);
    EXPECT_EQ(view().SelectedEntityIds(), std::vector<int32_t>{a});
    view().m_bSingleSelect = 0;
    // A click on an empty place clears the selection.
    clickAt(pixelOf(gp_Pnt(0, 200, 0)));
    EXPECT_TRUE(view().SelectedEntityIds().empty());
    // An area drag selects what it covers.
    const QPoint from = pixelOf(gp_Pnt(-100, 50, 0)), to = pixelOf(gp_Pnt(100, -50, 0));
    // The corners lie at y 50 and -50 and x -100 and 100, well outside both boxes, so the drag
    // covers the two of them.
    view().onMouseMove(0, from.x(), from.y());
    view().onLButtonDown(MK_LBUTTON, from.x(), from.y());
    view().onMouseMove(MK_LBUTTON, to.x(), to.y());
    EXPECT_TRUE(g_trackRect.onScreen);
    // A selection drag shows its rectangle with no track pen set, unlike the window zoom.
    EXPECT_FALSE(view().m_pTrackPen);
    view().onLButtonUp(0, to.x(), to.y());
    EXPECT_FALSE(g_trackRect.onScreen);
    EXPECT_EQ(view().SelectedEntityIds().size(), 2u);
    (void)b;
}
