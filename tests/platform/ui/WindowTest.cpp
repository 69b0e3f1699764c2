/*
 * Tests Window on top of real Qt widgets, from placement and lifetime to input, focus, timers and
 * command routing. The usual pattern is to show a host, create one or more recording windows in
 * it, cause an event and compare the logged calls. The host is declared before the windows, so it
 * is destroyed after them. Size and input calls are expected to have run when the triggering call
 * returns, while timers need the event loop, which qWait or qWaitFor runs.
 */
#include "UiTestSupport.h"

#include "platform/ui/UiConstants.h"
#include "platform/ui/Window.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace vsys;
using uitest::HostWindow;
using uitest::RecordingWindow;

// ---------------------------------------------------------------- placement

class PlaceSize : public ::testing::TestWithParam<bool> { };

// Runs once hidden and once shown. Qt holds back the resize event of a hidden widget until it is
// shown, so simply forwarding that event would report sizes late.
TEST_P(PlaceSize, OnSizeOncePerChangeAndNeverForAMove)
{
    const bool visible = GetParam();
    HostWindow host;
    RecordingWindow w;
    WindowOptions o;
    o.visible = visible;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 50), o));
    // Creation itself reports the initial size, so the later counts start from 1.
    ASSERT_EQ(w.count("size"), 1);
    EXPECT_EQ(w.only("size")[0].a, 100);
    EXPECT_EQ(w.only("size")[0].b, 50);

    // Same size, or only a move: no size message.
    EXPECT_TRUE(w.place(0, 0, 100, 50, PLACE_NOZORDER));
    EXPECT_TRUE(w.place(10, 20, 100, 50, PLACE_NOZORDER));
    EXPECT_EQ(w.count("size"), 1);
    // The move did take effect, although no handler call reported it.
    EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 50));

    // A new size arrives inside the call, once.
    EXPECT_TRUE(w.place(0, 0, 200, 80, PLACE_NOZORDER));
    // No event loop has run since place was called, so the size call cannot have come from a
    // queued event.
    ASSERT_EQ(w.count("size"), 2);
    EXPECT_EQ(w.only("size")[1].a, 200);
    EXPECT_EQ(w.only("size")[1].b, 80);

    // NOSIZE keeps the size whatever the arguments say; NOMOVE the position.
    EXPECT_TRUE(w.place(5, 6, 1, 1, PLACE_NOSIZE | PLACE_NOZORDER));
    // The 1 x 1 in the arguments is ignored: the position becomes (5, 6) and the size stays 200 x
    // 80.
    EXPECT_EQ(w.geometry(), QRect(5, 6, 200, 80));
    EXPECT_TRUE(w.place(0, 0, 300, 1, PLACE_NOMOVE | PLACE_NOZORDER));
    EXPECT_EQ(w.geometry(), QRect(5, 6, 300, 1));
    // Of the last two calls only the second changed the size, from 200 x 80 to 300 x 1, so the
    // count goes from 2 to 3.
    ASSERT_EQ(w.count("size"), 3);

    // Showing a hidden window, and letting queued events run, repeats nothing.
    EXPECT_TRUE(w.place(0, 0, 300, 1, PLACE_NOZORDER | PLACE_SHOW));
    EXPECT_TRUE(w.isVisible());
    // Gives any held-back resize or show event time to arrive, as a duplicate would only turn up
    // here.
    QTest::qWait(50);
    EXPECT_EQ(w.count("size"), 3);

    // Negative sizes are taken as empty, not passed on.
    EXPECT_TRUE(w.place(0, 0, -5, -5, PLACE_NOZORDER));
    EXPECT_EQ(w.only("size").back().a, 0);
    EXPECT_EQ(w.only("size").back().b, 0);
}

INSTANTIATE_TEST_SUITE_P(HiddenAndShown, PlaceSize, ::testing::Bool());

TEST(WindowPlace, ChildLayoutOfTheControl)
{
    // The control's layout with the toolbar: toolbar on top, view, prompt bar.
    HostWindow host(900, 700);
    RecordingWindow control;
    ASSERT_TRUE(control.create(host.widget(), QRect(0, 0, 800, 600), uitest::shown()));
    RecordingWindow view, prompt, toolbar;
    ASSERT_TRUE(view.create(&control, QRect(0, 0, 10, 10)));
    ASSERT_TRUE(prompt.create(&control, QRect(0, 0, 10, 10)));
    ASSERT_TRUE(toolbar.create(&control, QRect(0, 0, 10, 10)));
    // The layout is computed from the client size, 800 x 600 here, as the children are positioned
    // inside the client area.
    const int w = control.clientSize().width(), h = control.clientSize().height();
    EXPECT_TRUE(toolbar.place(0, 0, w, 96, PLACE_NOZORDER | PLACE_SHOW));
    // 115 is the toolbar's 96 plus the prompt's 19, leaving 600 - 115 = 485. The view ends at 96 +
    // 485 = 581, just where the prompt begins.
    EXPECT_TRUE(view.place(0, 96, w, h - 115, PLACE_NOZORDER | PLACE_SHOW));
    EXPECT_TRUE(prompt.place(0, h - 19, w, 19, PLACE_NOZORDER | PLACE_SHOW));

    EXPECT_EQ(view.parent(), &control);
    EXPECT_EQ(view.geometry(), QRect(0, 96, 800, 485));
    EXPECT_EQ(prompt.geometry(), QRect(0, 581, 800, 19));
    // The last entry is the one wanted, since creation already logged a size of 10 x 10.
    EXPECT_EQ(view.only("size").back().a, 800);
    EXPECT_EQ(view.only("size").back().b, 485);
    EXPECT_EQ(view.clientRect(), QRect(0, 0, 800, 485));
    // Screen rectangle: the control's screen origin plus the child's offset.
    const QRect cs = control.screenRect();
    EXPECT_EQ(view.screenRect(), QRect(cs.x(), cs.y() + 96, 800, 485));
    // The control sits at (0, 0) in the host and has no edge, so both have the same screen origin.
    EXPECT_EQ(cs.topLeft(), host.widget()->mapToGlobal(QPoint(0, 0)));
}

TEST(WindowPlace, NoWindowNoPlacement)
{
    // Never created, so there is no widget behind it. Each call must report failure or an empty
    // value and not reach for the missing widget.
    RecordingWindow w;
    EXPECT_FALSE(w.place(0, 0, 10, 10, 0));
    EXPECT_FALSE(w.setTimer(1, 100));
    EXPECT_EQ(w.winId(), WId(0));
    EXPECT_EQ(w.clientSize(), QSize(0, 0));
    EXPECT_FALSE(w.hasFocus());
}

// ---------------------------------------------------------------- lifetime

TEST(WindowLifetime, FailedCreateLeavesNothing)
{
    HostWindow host;
    RecordingWindow w;
    w.failCreate = true;
    EXPECT_FALSE(w.create(host.widget(), QRect(0, 0, 50, 50)));
    EXPECT_FALSE(w.exists());
    // No size was reported, so onCreate has to be asked before the first size call goes out.
    EXPECT_EQ(w.count("size"), 0);
    // The widget made for the attempt must be gone already, as no event loop runs here to carry
    // out a deferred delete.
    EXPECT_TRUE(host.widget()->findChildren<QWidget*>().isEmpty());
    // A second attempt may succeed.
    w.failCreate = false;
    EXPECT_TRUE(w.create(host.widget(), QRect(0, 0, 50, 50)));
    // A second create on a live window is refused, or the first widget would lose its owner.
    EXPECT_FALSE(w.create(host.widget(), QRect(0, 0, 50, 50))); // exists already
}

TEST(WindowLifetime, DestroyRunsParentThenChildren)
{
    HostWindow host;
    std::vector<std::string> order;
    RecordingWindow parent, a, b;
    parent.name = "parent";
    a.name = "a";
    b.name = "b";
    // All three append to the same list, which turns three separate logs into one order.
    for (RecordingWindow* w : {&parent, &a, &b})
        w->destroyOrder = &order;
    ASSERT_TRUE(parent.create(host.widget(), QRect(0, 0, 100, 100)));
    ASSERT_TRUE(a.create(&parent, QRect(0, 0, 10, 10)));
    ASSERT_TRUE(b.create(&parent, QRect(0, 0, 10, 10)));
    // A running timer on a child shows that destroying the parent stops the children's timers as
    // well.
    ASSERT_TRUE(a.setTimer(1, 10));
    parent.destroy();
    // The parent's handler runs first, while its children still exist, and then the children
    // follow in the order they were created.
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "a", "b"}));
    EXPECT_FALSE(parent.exists());
    EXPECT_FALSE(a.exists());
    EXPECT_FALSE(a.hasTimer(1));
    // The link to the parent is cleared, so a child object that outlives its window does not point
    // at a destroyed one.
    EXPECT_EQ(a.parent(), nullptr);
    parent.destroy(); // twice is harmless
    EXPECT_EQ(order.size(), 3u);
}

TEST(WindowLifetime, WidgetDeletedByQtParentTellsTheWindow)
{
    // A plain widget on the heap, since the test has to delete it while w is still in scope.
    auto* host = new QWidget;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host, QRect(0, 0, 10, 10)));
    // Qt deletes the child widget together with its parent, without any call to w.destroy(). The
    // window object has to notice this and drop its pointer.
    delete host;
    EXPECT_FALSE(w.exists());
    // onDestroy runs once on this path too, so cleanup placed there is not skipped.
    EXPECT_EQ(w.count("destroy"), 1);
}

namespace {
// Two handlers that put the dispatching code under stress: one destroys the window it runs in, the
// other throws.
class SelfDestroying : public RecordingWindow {
public:
    bool onCommand(int id) override
    {
        RecordingWindow::onCommand(id);
        // The widget may be gone after this line. Returning true stops the command here, so
        // routing need not look up the parent of a destroyed window.
        destroy(); // from inside its own handler
        return true;
    }
    // Skips the base call, so a press leaves no "ldown" in the log.
    void onLButtonDown(unsigned, int, int) override { throw std::runtime_error("handler failure"); }
};
} // namespace

TEST(WindowLifetime, DestroyInsideOwnHandlerIsSafe)
{
    HostWindow host;
    SelfDestroying w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 50, 50), uitest::shown()));
    // A QPointer becomes null by itself when the widget is deleted, which lets the test watch a
    // widget that the window has already let go.
    QPointer<QWidget> widget = w.widget();
    EXPECT_TRUE(w.sendCommand(7));
    EXPECT_FALSE(w.exists());
    EXPECT_EQ(w.count("destroy"), 1);
    // Deferred deletes wait for an event loop and none runs here, so they are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

TEST(WindowLifetime, ThrowingHandlerDoesNotEscape)
{
    HostWindow host;
    SelfDestroying w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 50, 50), uitest::shown()));
    // An exception must not travel through Qt's event dispatch, so it has to be caught on the
    // window's side of the handler call.
    QTest::mousePress(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(w.count("lup"), 1); // later messages still arrive
}

// ---------------------------------------------------------------- native windows

TEST(WindowNative, EveryWindowIsNativeAndTheKernelViewHasNoPaintEngine)
{
    HostWindow host;
    RecordingWindow plain, view;
    WindowOptions kv;
    kv.kernelView = true;
    kv.visible = true;
    ASSERT_TRUE(plain.create(host.widget(), QRect(0, 0, 50, 50), uitest::shown()));
    ASSERT_TRUE(view.create(host.widget(), QRect(60, 0, 50, 50), kv));
    EXPECT_TRUE(plain.widget()->testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(plain.widget()->testAttribute(Qt::WA_PaintOnScreen));
    EXPECT_TRUE(view.widget()->testAttribute(Qt::WA_PaintOnScreen));
    // A null paint engine together with WA_PaintOnScreen is Qt's arrangement for a widget that
    // something else draws into. Qt's own painting would otherwise cover the picture.
    EXPECT_EQ(view.widget()->paintEngine(), nullptr);
    EXPECT_NE(view.winId(), WId(0));
    EXPECT_NE(view.winId(), plain.winId());
    EXPECT_EQ(Window::fromWidget(view.widget()), &view);
    // The host is an ordinary QWidget with no Window behind it, so the lookup gives null and not a
    // wrong cast.
    EXPECT_EQ(Window::fromWidget(host.widget()), nullptr);
}

// ---------------------------------------------------------------- mouse

struct ClickCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    const char* down;
    const char* up;
    unsigned downFlags;
    unsigned upFlags;
    // Expected modifier mask: 1 for Shift, 2 for Ctrl, 4 for Alt. It is the only column where Alt
    // shows up, as the MK flags have no bit for it.
    int shift;
};

class MouseClicks : public ::testing::TestWithParam<ClickCase> { };

TEST_P(MouseClicks, FlagsAndClientPixels)
{
    const ClickCase& c = GetParam();
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(30, 40, 200, 100), uitest::shown()));
    QTest::mousePress(w.widget(), c.button, c.mods, QPoint(12, 34));
    // Released one pixel away from the press, so a handler given the other event's position would
    // be found out.
    QTest::mouseRelease(w.widget(), c.button, c.mods, QPoint(13, 35));
    ASSERT_EQ(w.count(c.down), 1);
    ASSERT_EQ(w.count(c.up), 1);
    const auto d = w.only(c.down)[0];
    const auto u = w.only(c.up)[0];
    EXPECT_EQ(d.flags, c.downFlags);
    EXPECT_EQ(u.flags, c.upFlags);
    EXPECT_EQ(d.a, 12);
    EXPECT_EQ(d.b, 34);
    EXPECT_EQ(u.a, 13);
    EXPECT_EQ(u.b, 35);
    // The mask was read while the handler ran, which is the only time it describes this click.
    EXPECT_EQ(d.shift, c.shift);
}

// Several rows share the same handler name, so the index keeps the test names apart, as in ldown_0
// and ldown_1.
INSTANTIATE_TEST_SUITE_P(Table, MouseClicks,
    ::testing::Values(
        // A press carries its own button; the release no longer does.
        ClickCase{Qt::LeftButton, Qt::NoModifier, "ldown", "lup", MK_LBUTTON, 0, 0},
        ClickCase{Qt::LeftButton, Qt::ShiftModifier, "ldown", "lup", MK_LBUTTON | MK_SHIFT, MK_SHIFT, 1},
        ClickCase{Qt::LeftButton, Qt::ControlModifier, "ldown", "lup", MK_LBUTTON | MK_CONTROL, MK_CONTROL, 2},
        ClickCase{Qt::LeftButton, Qt::AltModifier, "ldown", "lup", MK_LBUTTON, 0, 4},
        ClickCase{
            Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, "ldown", "lup", MK_LBUTTON | MK_SHIFT, MK_SHIFT, 5},
        ClickCase{Qt::RightButton, Qt::NoModifier, "rdown", "rup", MK_RBUTTON, 0, 0},
        ClickCase{Qt::MiddleButton, Qt::ShiftModifier, "mdown", "mup", MK_MBUTTON | MK_SHIFT, MK_SHIFT, 1}),
    [](const auto& info) { return std::string(info.param.down) + "_" + std::to_string(info.index); });

TEST(WindowMouse, DoubleClickReplacesTheSecondPress)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 100), uitest::shown()));
    QTest::mousePress(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    // Sent to a widget, mouseDClick delivers the double-click event alone, so the first click and
    // the last release are sent separately.
    QTest::mouseDClick(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    QTest::mouseRelease(w.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
    std::vector<std::string> seq;
    // Creation and size calls are left out so that only the mouse sequence is compared.
    for (const auto& c : w.calls) {
        if (c.what != "create" && c.what != "size")
            seq.push_back(c.what);
    }
    EXPECT_EQ(seq, (std::vector<std::string>{"ldown", "lup", "ldbl", "lup"}));
    EXPECT_EQ(w.only("ldbl")[0].flags, MK_LBUTTON);

    QTest::mouseDClick(w.widget(), Qt::RightButton, Qt::NoModifier, QPoint(1, 2));
    QTest::mouseRelease(w.widget(), Qt::RightButton, Qt::NoModifier, QPoint(1, 2));
    EXPECT_EQ(w.count("rdbl"), 1);
    EXPECT_EQ(w.count("rup"), 1);
}

TEST(WindowMouse, MovesCarryHeldButtonsAndEdgeOffset)
{
    HostWindow host;
    RecordingWindow w;
    WindowOptions edged;
    edged.visible = true;
    edged.staticEdge = true;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 100), edged));
    // The client area starts inside the one-pixel edge.
    EXPECT_EQ(w.clientSize(), QSize(98, 98));
    EXPECT_EQ(w.only("size")[0].a, 98);
    uitest::sendMove(w.widget(), QPoint(11, 21), Qt::LeftButton | Qt::RightButton, Qt::ControlModifier);
    uitest::sendMove(w.widget(), QPoint(1, 1));
    ASSERT_EQ(w.count("move"), 2);
    EXPECT_EQ(w.only("move")[0].flags, MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
    // Widget position (11, 21) less the one-pixel edge gives client position (10, 20). Likewise
    // (1, 1) becomes the client origin.
    EXPECT_EQ(w.only("move")[0].a, 10);
    EXPECT_EQ(w.only("move")[0].b, 20);
    EXPECT_EQ(w.only("move")[1].flags, 0u);
    EXPECT_EQ(w.only("move")[1].a, 0);
}

TEST(WindowMouse, ClassCursorComesBackUnlessTheMoveSetsOne)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 100), uitest::shown()));
    w.crossOnMove = true;
    uitest::sendMove(w.widget(), QPoint(5, 5));
    // The cross was set by the handler itself, and it must still be there after the move has been
    // dealt with.
    EXPECT_EQ(w.widget()->cursor().shape(), Qt::CrossCursor);
    w.crossOnMove = false;
    uitest::sendMove(w.widget(), QPoint(6, 6));
    // This handler sets nothing, so the class cursor, an arrow by default, takes over again from
    // the cross.
    EXPECT_EQ(w.widget()->cursor().shape(), Qt::ArrowCursor);
    w.setClassCursor(CursorShape::Wait);
    // Changing the class cursor shows at once, without waiting for a mouse move.
    EXPECT_EQ(w.widget()->cursor().shape(), Qt::WaitCursor);
}

// ---------------------------------------------------------------- wheel

TEST(WindowWheel, OneCallPerNotchWithScreenPosition)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(10, 10, 100, 100), uitest::shown()));
    uitest::sendWheel(w.widget(), QPoint(20, 30), 120, Qt::ShiftModifier);
    ASSERT_EQ(w.count("wheel"), 1);
    EXPECT_EQ(w.only("wheel")[0].a, 120);
    EXPECT_EQ(w.only("wheel")[0].flags, MK_SHIFT);
    // The handler receives screen coordinates for the wheel, unlike the button and move handlers,
    // which get client positions.
    EXPECT_EQ(w.lastWheelScreen, w.widget()->mapToGlobal(QPoint(20, 30)));

    uitest::sendWheel(w.widget(), QPoint(20, 30), -240);
    // -240 is split into two calls of -120, so with the first call the log holds three.
    ASSERT_EQ(w.count("wheel"), 3);
    EXPECT_EQ(w.only("wheel")[1].a, -120);
    EXPECT_EQ(w.only("wheel")[2].a, -120);

    // Fine-grained deltas add up to one notch.
    uitest::sendWheel(w.widget(), QPoint(20, 30), 60);
    // Half a notch is kept back without a call. The next 60 completes 120 and produces the fourth.
    EXPECT_EQ(w.count("wheel"), 3);
    uitest::sendWheel(w.widget(), QPoint(20, 30), 60);
    ASSERT_EQ(w.count("wheel"), 4);
    EXPECT_EQ(w.only("wheel")[3].a, 120);
}

TEST(WindowWheel, UnhandledWheelGoesToTheParent)
{
    HostWindow host;
    RecordingWindow parent, child;
    ASSERT_TRUE(parent.create(host.widget(), QRect(0, 0, 200, 200), uitest::shown()));
    ASSERT_TRUE(child.create(&parent, QRect(0, 0, 100, 100), uitest::shown()));
    // A handler that returns false lets Qt offer the event to the parent widget. This works only
    // because sendWheel marks the event as coming from the window system.
    child.handleWheel = false;
    uitest::sendWheel(child.widget(), QPoint(5, 5), 120);
    EXPECT_EQ(child.count("wheel"), 1);
    EXPECT_EQ(parent.count("wheel"), 1);
    child.handleWheel = true;
    uitest::sendWheel(child.widget(), QPoint(5, 5), 120);
    // Still 1: the child handled this turn, so the parent was not asked.
    EXPECT_EQ(parent.count("wheel"), 1);
}

// ---------------------------------------------------------------- keys

struct KeyClickCase {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int vk;
};

class KeyClicks : public ::testing::TestWithParam<KeyClickCase> { };

TEST_P(KeyClicks, DownAndUpWithTheVirtualKey)
{
    const KeyClickCase& c = GetParam();
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 100), uitest::shown()));
    // The window takes the keyboard focus before the click, as it would have when a user types
    // into it.
    w.setFocus();
    // QTest presses and releases Shift itself around a shifted key.
    QTest::keyClick(w.widget(), c.key, c.mods);
    std::vector<RecordingWindow::Call> downs, ups;
    for (const auto& k : w.calls) {
        // Shift's own presses and releases are filtered out here, so one down and one up remain
        // even in the shifted rows.
        if (k.what == "kdown" && k.a != VK_SHIFT)
            downs.push_back(k);
        if (k.what == "kup" && k.a != VK_SHIFT)
            ups.push_back(k);
    }
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(downs[0].a, c.vk);
    EXPECT_EQ(downs[0].b, 1); // repeat count
    EXPECT_EQ(ups[0].a, c.vk);
    EXPECT_EQ(downs[0].flags & (KF_UP | KF_REPEAT), 0u);
    // A release has both bits set: KF_UP because it is one, and KF_REPEAT because the key was down
    // before.
    EXPECT_EQ(ups[0].flags & (KF_UP | KF_REPEAT), KF_UP | KF_REPEAT);
    // The modifier shows in the mask and not in the key code, which is 'Q' with or without Shift.
    EXPECT_EQ(downs[0].shift, (c.mods & Qt::ShiftModifier) ? SHIFT_MASK : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyClicks,
    ::testing::Values(KeyClickCase{Qt::Key_A, Qt::NoModifier, 'A'}, KeyClickCase{Qt::Key_Q, Qt::ShiftModifier, 'Q'},
        KeyClickCase{Qt::Key_7, Qt::NoModifier, '7'}, KeyClickCase{Qt::Key_Delete, Qt::NoModifier, 46},
        KeyClickCase{Qt::Key_Escape, Qt::NoModifier, 0x1B}, KeyClickCase{Qt::Key_Return, Qt::NoModifier, 0x0D},
        KeyClickCase{Qt::Key_Left, Qt::NoModifier, 0x25}, KeyClickCase{Qt::Key_Down, Qt::NoModifier, 0x28},
        KeyClickCase{Qt::Key_F1, Qt::NoModifier, 0x70}, KeyClickCase{Qt::Key_F10, Qt::NoModifier, 0x79},
        // Tab is a key here, not focus navigation.
        KeyClickCase{Qt::Key_Tab, Qt::NoModifier, 0x09}),
    [](const auto& info) { return "vk" + std::to_string(info.param.vk) + "_" + std::to_string(info.index); });

TEST(WindowKeys, ModifierKeyReportsItselfHeldAndRepeatsAreFolded)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 100, 100), uitest::shown()));
    QTest::keyPress(w.widget(), Qt::Key_Shift, Qt::NoModifier);
    QTest::keyRelease(w.widget(), Qt::Key_Shift, Qt::NoModifier);
    ASSERT_EQ(w.count("kdown"), 1);
    EXPECT_EQ(w.only("kdown")[0].a, VK_SHIFT);
    // The event is sent with NoModifier, as Qt may give the state from before the key changed. The
    // window has to count Shift as held during its own press and as gone during its release.
    EXPECT_EQ(w.only("kdown")[0].shift, SHIFT_MASK);
    EXPECT_EQ(w.only("kup")[0].shift, 0);

    // X11 auto-repeat: release/press pairs marked as repeats; only presses count.
    QKeyEvent rel(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", true);
    QKeyEvent rep(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b", true);
    QApplication::sendEvent(w.widget(), &rel);
    QApplication::sendEvent(w.widget(), &rep);
    // Still the one release of Shift: the auto-repeat release of B is swallowed, so a held key
    // does not look as if it were let go again and again.
    EXPECT_EQ(w.count("kup"), 1);
    ASSERT_EQ(w.count("kdown"), 2);
    EXPECT_EQ(w.only("kdown")[1].a, 'B');
    // The second press is marked as a repeat, which lets a handler ignore held keys if it wants
    // to.
    EXPECT_EQ(w.only("kdown")[1].flags & KF_REPEAT, KF_REPEAT);

    // Keys without a code reach no handler.
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(w.widget(), &unknown);
    EXPECT_EQ(w.count("kdown"), 2);
}

TEST(WindowFocus, SetFocusMovesKeyboardFocus)
{
    HostWindow host;
    RecordingWindow a, b;
    ASSERT_TRUE(a.create(host.widget(), QRect(0, 0, 50, 50), uitest::shown()));
    ASSERT_TRUE(b.create(host.widget(), QRect(60, 0, 50, 50), uitest::shown()));
    a.setFocus();
    EXPECT_TRUE(a.hasFocus());
    EXPECT_FALSE(b.hasFocus());
    b.setFocus();
    EXPECT_TRUE(b.hasFocus());
    EXPECT_FALSE(a.hasFocus());
    // A click does not take the focus by itself; handlers decide.
    QTest::mouseClick(a.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(b.hasFocus());
}

// ---------------------------------------------------------------- timers

TEST(WindowTimers, FireByIdUntilKilled)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 10, 10)));
    ASSERT_TRUE(w.setTimer(2, 20));
    // Runs alongside the fast timer. Three ticks of 20 ms are normally over long before its first
    // second is up, so the log should hold id 2 alone.
    ASSERT_TRUE(w.setTimer(1, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.count("timer") >= 3; }, 3000));
    for (const auto& c : w.only("timer"))
        EXPECT_EQ(c.a, 2);
    EXPECT_TRUE(w.killTimer(2));
    // The result tells whether a timer was running under that id, so a second kill gives false and
    // does nothing else.
    EXPECT_FALSE(w.killTimer(2)); // stopped already: harmless
    EXPECT_FALSE(w.killTimer(99));
    const int before = w.count("timer");
    // Six periods of the stopped timer, enough for a tick to show if it were still running.
    QTest::qWait(120);
    EXPECT_EQ(w.count("timer"), before);
    EXPECT_TRUE(w.hasTimer(1));
    EXPECT_FALSE(w.hasTimer(2));
}

TEST(WindowTimers, SettingARunningIdRestartsIt)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 10, 10)));
    ASSERT_TRUE(w.setTimer(1, 20));
    ASSERT_TRUE(w.setTimer(1, 5000)); // replaces the 20 ms timer
    QTest::qWait(150);
    // At 20 ms the old timer would have fired several times in the 150 ms wait, and the new one is
    // not due for 5 seconds.
    EXPECT_EQ(w.count("timer"), 0);
    // Zero is raised to the minimum period rather than spinning.
    ASSERT_TRUE(w.setTimer(3, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.count("timer") >= 1; }, 2000));
    // Timer 1 is still waiting for its 5 seconds, so the tick must belong to id 3.
    EXPECT_EQ(w.only("timer")[0].a, 3);
}

TEST(WindowTimers, HandlerMayKillItsOwnTimer)
{
    HostWindow host;
    RecordingWindow w;
    ASSERT_TRUE(w.create(host.widget(), QRect(0, 0, 10, 10)));
    // The timer is killed while its own tick is being delivered, so the dispatching code must not
    // use it after the handler returns.
    w.timerHook = [&w](int id) { w.killTimer(id); };
    ASSERT_TRUE(w.setTimer(1, 10));
    QTest::qWait(120);
    // At 10 ms about a dozen ticks would fit into the wait. The single one is the tick whose
    // handler killed the timer.
    EXPECT_EQ(w.count("timer"), 1);
}

// ---------------------------------------------------------------- commands

TEST(WindowCommands, UnhandledCommandsGoUpTheParents)
{
    HostWindow host;
    RecordingWindow control, view;
    ASSERT_TRUE(control.create(host.widget(), QRect(0, 0, 100, 100)));
    ASSERT_TRUE(view.create(&control, QRect(0, 0, 10, 10)));
    control.handleCommands = true;
    // The view logs the command and declines it, then its parent accepts it. The sender sees true
    // without learning who handled it.
    EXPECT_TRUE(view.sendCommand(0x8045));
    EXPECT_EQ(view.only("command")[0].a, 0x8045);
    EXPECT_EQ(control.only("command")[0].a, 0x8045);
    control.handleCommands = false;
    // Now both decline. The host above them is a plain widget, so the chain ends there and the
    // result is false.
    EXPECT_FALSE(view.sendCommand(0x8046));
    view.handleCommands = true;
    EXPECT_TRUE(view.sendCommand(0x8047));
    // The two are 0x8045 and 0x8046. The view kept 0x8047 for itself.
    EXPECT_EQ(control.count("command"), 2); // not asked this time
}
