/*
 * Tests message boxes, file, colour and print dialogs, popup menus and template dialogs along two
 * paths. On the scripted path a ModalRecorder takes the user's place: it answers from a queue or a
 * callback and keeps the request, which the test then inspects. On the real path the window opens
 * and blocks in a nested event loop, so poll must be started before the blocking call, and its
 * step drives the widget from inside that loop.
 */
#include "UiTestSupport.h"

#include "platform/runtime/CNumbers.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalRecorder.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UiConstants.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace vsys;
using uitest::HostWindow;
using uitest::RecordingWindow;

namespace {

// Labels and patterns alternate between the bars, which makes four filters here. The third pattern
// has a trailing space that the parser must strip, as the file dialog test expects plain "*.xwd".
const char* kImageFilter = "bitmap image(*.bmp)|*.bmp|graphics interchange format(*.gif)|*.GIF|"
                           "X Window system window dump(color)(*.xwd)|*.xwd |All Files (*.*)|*.*||";

// Runs step every 20 ms from the event loop until it returns true. On a
// timeout it closes whatever modal window or popup is open, so a failing test
// fails instead of hanging.
void poll(std::function<bool()> step, int timeoutMs = 5000)
{
    // The timer lives on the heap because poll returns before the modal loop starts. It deletes
    // itself once the step is done.
    auto* t = new QTimer;
    const QDeadlineTimer deadline(timeoutMs);
    // The step is copied into the lambda, but what it captured by reference is not: the test's
    // locals must live until the step has returned true or the deadline has passed.
    QObject::connect(t, &QTimer::timeout, t, [t, step, deadline] {
        // The step runs before the deadline is looked at, so one that succeeds on a late tick
        // still passes.
        bool done = step();
        if (!done && deadline.hasExpired()) {
            ADD_FAILURE() << "the modal window did not appear in time";
            // A popup and a modal window can be open together, so both are tried. Closing them
            // lets the blocked call return to the test.
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            done = true;
        }
        if (done) {
            // Stopping comes first, since deleteLater only acts once control is back in an event
            // loop and the timer could tick again before that. A direct delete would destroy the
            // timer inside its own signal.
            t->stop();
            t->deleteLater();
        }
    });
    t->start(20);
}

PopupMenu contextMenu()
{
    // Separators take up positions too: there are ten entries, with separators at 5 and 8. Ids do
    // not follow the order, as Orbit (0x8047) stands after ZoomWindow (0x8049), so tests must not
    // derive one from the other.
    PopupMenu m;
    m.add("Pan", 0x8045);
    m.add("Zoom", 0x8046);
    m.add("ZoomAll", 0x8048);
    m.add("ZoomWindow", 0x8049);
    m.add("Orbit", 0x8047);
    m.addSeparator();
    m.add("Delete", 0x804b);
    m.add("DeleteAll", 0x804c);
    m.addSeparator();
    m.add("About", 0x804d);
    return m;
}

DialogTemplate wedgeLikeTemplate()
{
    // Ids 213 and 214 tie this layout to WedgeLike, which fills and reads those two edits. Only OK
    // carries CTL_DEFAULT, and the test that presses Return in an edit depends on it.
    DialogTemplate t;
    t.id = 228;
    t.size = QSize(369, 120);
    t.fontFace = "Arial";
    t.pointSize = 8;
    t.caption = "Create wedge";
    t.controls = {
        {ControlKind::GroupBox, -1, QRect(176, 34, 191, 63), "Setting", 0},
        {ControlKind::Static, -1, QRect(180, 45, 10, 8), "dx", 0},
        {ControlKind::Edit, 213, QRect(190, 45, 48, 12), "", CTL_BORDER | CTL_TABSTOP},
        {ControlKind::Edit, 214, QRect(255, 45, 48, 12), "", CTL_BORDER | CTL_TABSTOP},
        {ControlKind::Button, IDOK, QRect(207, 102, 50, 12), "OK", CTL_DEFAULT | CTL_TABSTOP},
        {ControlKind::Button, IDCANCEL, QRect(282, 102, 50, 12), "Cancel", CTL_TABSTOP},
    };
    return t;
}

class WedgeLike : public Dialog {
public:
    using Dialog::Dialog;
    // Runs before the responder is asked or the user can type, so these texts are the starting
    // values that the tests read or overwrite.
    bool onInitDialog() override
    {
        setItemText(213, "60.0");
        setItemText(214, "50.0");
        return true;
    }
    void onOK() override
    {
        okCalls++;
        // The texts are read before the base call, because that call ends the dialog and the items
        // go away with its window.
        dx = cAtof(itemText(213));
        dy = cAtof(itemText(214));
        Dialog::onOK();
    }
    // These stay at zero unless OK is pressed, which is how the cancel tests see that onOK did not
    // run.
    int okCalls = 0;
    double dx = 0, dy = 0;
};

} // namespace

// ---------------------------------------------------------------- message boxes

TEST(ModalMessageBox, ResponderSeesTheRequestAndAnswers)
{
    HostWindow host;
    RecordingWindow view;
    ASSERT_TRUE(view.create(host.widget(), QRect(0, 0, 10, 10)));
    ModalRecorder rec;
    // Answers are queued before the call that uses them, because messageBox asks the recorder and
    // returns without coming back to the test.
    rec.push(ModalAnswer::code(IDNO));
    EXPECT_EQ(messageBox(&view, "The construction algorithm is required to build a solid?", "Note", MB_YESNO), IDNO);
    ASSERT_EQ(rec.count(), 1u);
    const ModalRequest& r = rec.last();
    EXPECT_EQ(r.kind, ModalKind::MessageBox);
    EXPECT_EQ(r.owner, &view);
    EXPECT_EQ(r.text, "The construction algorithm is required to build a solid?");
    EXPECT_EQ(r.caption, "Note");
    EXPECT_EQ(r.flags, MB_YESNO);
    // With the script used up, the default button answers.
    EXPECT_EQ(ModalService::messageBox(nullptr, "Can't open file!", "Error", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(rec.last().flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(rec.last().owner, nullptr);
}

// One button set with its default button. MB_DEFBUTTON2 picks the second button, so MB_YESNO gives
// IDNO with it and IDYES without.
struct DefaultCase {
    unsigned flags;
    int result;
};

class ModalDefaults : public ::testing::TestWithParam<DefaultCase> { };

TEST_P(ModalDefaults, DefaultButtonAnswers)
{
    // Nothing is queued, so the recorder has to fall back on the default button of the box.
    ModalRecorder rec;
    EXPECT_EQ(messageBox(nullptr, "t", "c", GetParam().flags), GetParam().result);
}

// Names are built from the flags alone, so no two rows may have the same flags.
INSTANTIATE_TEST_SUITE_P(Table, ModalDefaults,
    ::testing::Values(DefaultCase{MB_OK, IDOK}, DefaultCase{MB_YESNO, IDYES},
        DefaultCase{MB_YESNO | MB_DEFBUTTON2, IDNO}, DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, DefaultCase{MB_ABORTRETRYIGNORE, IDABORT},
        DefaultCase{MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL}),
    [](const auto& info) { return "flags" + std::to_string(info.param.flags); });

TEST(ModalMessageBox, BadButtonsOrAnswersGiveZero)
{
    ModalRecorder rec;
    // An unknown button set is refused before anything is shown.
    EXPECT_EQ(messageBox(nullptr, "t", "c", 0x7), 0);
    EXPECT_EQ(rec.count(), 0u);
    // An answer the box has no button for is not passed on as a choice.
    rec.push(ModalAnswer::code(IDOK));
    // IDOK is a valid code elsewhere, but a Yes/No box has no such button. The caller gets 0 and
    // cannot mistake it for a choice.
    EXPECT_EQ(messageBox(nullptr, "t", "c", MB_YESNO), 0);
}

TEST(ModalMessageBox, RecordersNestAndRestore)
{
    // Checked at both ends: a recorder left installed by another test would answer in place of the
    // real windows.
    EXPECT_FALSE(ModalService::hasResponder());
    {
        ModalRecorder outer;
        outer.push(ModalAnswer::code(IDNO));
        {
            ModalRecorder inner;
            // The inner recorder has an empty queue and gives the default, IDYES. The IDNO queued
            // in the outer one must not be used up here.
            EXPECT_EQ(messageBox(nullptr, "a", "c", MB_YESNO), IDYES);
            EXPECT_EQ(inner.count(), 1u);
        }
        EXPECT_EQ(messageBox(nullptr, "b", "c", MB_YESNO), IDNO);
        // One request, not two: what the inner recorder answered is not recorded by the outer one
        // as well.
        EXPECT_EQ(outer.count(), 1u);
        EXPECT_EQ(outer.last().text, "b");
    }
    EXPECT_FALSE(ModalService::hasResponder());
}

TEST(ModalMessageBox, RealBoxRunsANestedLoopWhereTimersFire)
{
    HostWindow host;
    RecordingWindow ticker;
    ASSERT_TRUE(ticker.create(host.widget(), QRect(0, 0, 10, 10)));
    ASSERT_TRUE(ticker.setTimer(2, 20));
    ModalRecorder rec;
    // A responder that only records lets the real box run.
    rec.onRequest([](const ModalRequest&) { return std::optional<ModalAnswer>(ModalAnswer::real()); });
    // Copies are kept because the box is gone by the time messageBox returns.
    QString seenText, seenTitle;
    poll([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No event loop runs between setTimer and messageBox, so five ticks can only have come
        // from the box's own loop. Before that the step returns false and is tried again 20 ms
        // later.
        if (!box || ticker.count("timer") < 5)
            return false;
        seenText = box->text();
        seenTitle = box->windowTitle();
        box->button(QMessageBox::No)->click();
        return true;
    });
    EXPECT_EQ(messageBox(&ticker, "The faces generated between the edges of two consecutive wires are ruled surfaces ?",
                  "Note", MB_YESNO),
        IDNO);
    // A request passed on to the real box is still recorded, and only once.
    EXPECT_EQ(rec.count(), 1u);
    EXPECT_GE(ticker.count("timer"), 5);
    EXPECT_EQ(seenTitle, "Note");
    EXPECT_TRUE(seenText.startsWith("The faces generated"));
}

// ---------------------------------------------------------------- file, colour, print

TEST(ModalFileDialog, FilterRecordedAndDefaultExtensionApplied)
{
    ModalRecorder rec;
    rec.push(ModalAnswer::file("/data/picture"));
    auto path = ModalService::openFile(nullptr, kImageFilter, "bmp", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, "/data/picture.bmp");
    // The request is examined before the next call, after which last() stands for a newer one.
    const ModalRequest& r = rec.last();
    EXPECT_EQ(r.kind, ModalKind::OpenFile);
    EXPECT_EQ(r.filter, kImageFilter);
    ASSERT_EQ(r.filters.size(), 4u);
    // The entry at index 2 is the one with the trailing space in kImageFilter.
    EXPECT_EQ(r.filters[2].patterns, std::vector<std::string>{"*.xwd"});
    EXPECT_EQ(r.defaultExt, "bmp");
    EXPECT_EQ(r.flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    // The call passes no caption, so this is the default title for opening.
    EXPECT_EQ(r.caption, "Open");

    // "*" as default extension leaves a typed name alone.
    rec.push(ModalAnswer::file("/data/picture"));
    EXPECT_EQ(*ModalService::openFile(nullptr, kImageFilter, "*"), "/data/picture");
    // Cancel gives nothing; OK with an empty name gives an empty path.
    EXPECT_FALSE(ModalService::openFile(nullptr, kImageFilter, "*").has_value());
    rec.push(ModalAnswer::file(""));
    auto empty = ModalService::saveFile(nullptr, "Archive (*.vlx)|*.vlx||", "vlx");
    // A present but empty path is OK with no name, and an absent one is Cancel, so callers must
    // test both. The extension is not added to an empty name, which would give ".vlx".
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    EXPECT_EQ(rec.last().kind, ModalKind::SaveFile);
}

TEST(ModalColorDialog, ColorRefInAndOut)
{
    ModalRecorder rec;
    rec.push(ModalAnswer::colour(0x00123456));
    // Bits above the 24 colour bits are not part of a colour.
    auto c = ModalService::chooseColor(nullptr, 0xFF0000FFu);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, 0x00123456u);
    EXPECT_EQ(rec.last().kind, ModalKind::Color);
    // 0xFF0000FF loses its top byte and is recorded as 0x000000FF, pure red.
    EXPECT_EQ(rec.last().color, 0x000000FFu);
    // The queue is empty again. For this dialog that means Cancel, where a message box would take
    // its default button.
    EXPECT_FALSE(ModalService::chooseColor(nullptr, 0).has_value()); // cancelled

    // Red is the lowest byte.
    EXPECT_EQ(colorFromRef(0x00FF8001), QColor(1, 128, 255));
    // The way back: 1 for red, 128 shifted by 8 for green and 255 shifted by 16 for blue give
    // 0x00FF8001.
    EXPECT_EQ(colorRefOf(QColor(1, 128, 255)), 0x00FF8001u);
}

TEST(ModalPrintDialog, AnswerGivesAPdfTarget)
{
    // Declared before the print target, so the directory and the file in it are removed after the
    // target has been destroyed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string pdf = QDir(dir.path()).filePath("view.pdf").toStdString();
    ModalRecorder rec;
    rec.push(ModalAnswer::file(pdf));
    PrintOptions o; // no selection, no page numbers, no print to file
    auto target = ModalService::printDialog(nullptr, o);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(rec.last().kind, ModalKind::Print);
    EXPECT_FALSE(rec.last().print.printToFile);
    EXPECT_EQ(target->pdfPath(), pdf);
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::black);
    EXPECT_TRUE(target->printImage(img));
    QFile f(QString::fromStdString(pdf));
    // The file is opened while the target still exists, so printImage must have written it by the
    // time it returned.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));

    EXPECT_FALSE(target->printImage(QImage()));                // nothing to print
    EXPECT_EQ(ModalService::printDialog(nullptr, o), nullptr); // cancelled
    // An answer without a file cannot print, and says so.
    rec.push(ModalAnswer::file(""));
    auto none = ModalService::printDialog(nullptr, o);
    // Cancel gives a null pointer, but OK without a file gives a target whose printImage fails.
    // Code that prints has to check both the pointer and the result.
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->printImage(img));
}

// ---------------------------------------------------------------- popup menus

TEST(ModalPopupMenu, ChoiceRoutedToTheOwnersParent)
{
    HostWindow host;
    RecordingWindow control, view;
    ASSERT_TRUE(control.create(host.widget(), QRect(0, 0, 200, 200), uitest::shown()));
    ASSERT_TRUE(view.create(&control, QRect(0, 0, 100, 100), uitest::shown()));
    // The view leaves its own handleCommands false, so it logs the command, declines it and the
    // command climbs to this window.
    control.handleCommands = true;
    const PopupMenu menu = contextMenu();

    ModalRecorder rec;
    rec.push(ModalAnswer::menuChoice(0x8049));
    // The choice comes out twice: as the return value, and as a command sent to the owner before
    // track returns.
    EXPECT_EQ(menu.track(QPoint(120, 130), &view), 0x8049);
    ASSERT_EQ(control.count("command"), 1);
    EXPECT_EQ(control.only("command")[0].a, 0x8049);
    EXPECT_EQ(view.only("command")[0].a, 0x8049);
    const ModalRequest& r = rec.last();
    EXPECT_EQ(r.kind, ModalKind::Menu);
    EXPECT_EQ(r.owner, &view);
    EXPECT_EQ(r.screenPos, QPoint(120, 130));
    ASSERT_EQ(r.menu.size(), 10u);
    EXPECT_EQ(r.menu[0].text, "Pan");
    EXPECT_TRUE(r.menu[5].separator);
    EXPECT_EQ(r.menu[9].id, 0x804d);

    // Dismissed, or an id the menu does not hold: 0 and no command.
    EXPECT_EQ(menu.track(QPoint(0, 0), &view), 0);
    rec.push(ModalAnswer::menuChoice(1234));
    // An id that is not in the menu is treated like a dismissal, so a wrong answer cannot reach a
    // command handler.
    EXPECT_EQ(menu.track(QPoint(0, 0), &view), 0);
    EXPECT_EQ(control.count("command"), 1);
}

TEST(ModalPopupMenu, RealMenuChoiceByKeyboard)
{
    HostWindow host;
    RecordingWindow view;
    ASSERT_TRUE(view.create(host.widget(), QRect(0, 0, 100, 100), uitest::shown()));
    view.handleCommands = true;
    QStringList texts;
    poll([&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return false;
        // The texts are collected before any key is sent, since Return closes the menu.
        for (QAction* a : m->actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        // The first Down selects Pan and the second moves on to Zoom, which Return then chooses.
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Return);
        return true;
    });
    // With no recorder in place the real menu opens, and track blocks until the step has sent its
    // keys. The temporary menu object lives until the whole statement ends.
    const int id = contextMenu().track(view.screenRect().center(), &view);
    EXPECT_EQ(id, 0x8046); // the second item, "Zoom"
    EXPECT_EQ(view.count("command"), 1);
    EXPECT_EQ(texts.size(), 10);
    EXPECT_EQ(texts.value(5), "-");
    EXPECT_EQ(texts.value(3), "ZoomWindow");
}

// ---------------------------------------------------------------- custom dialogs

TEST(ModalDialog, ResponderFillsItemsAndPressesOk)
{
    ModalRecorder rec;
    rec.onRequest([](const ModalRequest& r) -> std::optional<ModalAnswer> {
        if (r.kind != ModalKind::Dialog || !r.dialog)
            return std::nullopt;
        // The dialog is made and initialised when the responder is asked.
        EXPECT_EQ(r.dialog->itemText(213), "60.0");
        // Only the first edit is changed. The second keeps the 50.0 from onInitDialog, so dy shows
        // that untouched items are read as well.
        r.dialog->setItemText(213, "12.5");
        return ModalAnswer::code(IDOK);
    });
    WedgeLike d(wedgeLikeTemplate());
    EXPECT_EQ(d.doModal(), IDOK);
    // Answering with IDOK must go through onOK as a real button press does, or dx and dy would
    // never be read.
    EXPECT_EQ(d.okCalls, 1);
    EXPECT_DOUBLE_EQ(d.dx, 12.5);
    EXPECT_DOUBLE_EQ(d.dy, 50.0);
    EXPECT_FALSE(d.exists()); // the window goes when the dialog ends
    const ModalRequest& r = rec.last();
    EXPECT_EQ(r.caption, "Create wedge");
    EXPECT_EQ(r.templateId, 228);

    // Cancel (the default answer) runs no OK handling.
    rec.onRequest(nullptr);
    WedgeLike c(wedgeLikeTemplate());
    EXPECT_EQ(c.doModal(), IDCANCEL);
    EXPECT_EQ(c.okCalls, 0);
}

TEST(ModalDialog, RealLoopKeepsTimersRunningAndReturnEndsWithOk)
{
    HostWindow host;
    RecordingWindow ticker;
    ASSERT_TRUE(ticker.create(host.widget(), QRect(0, 0, 10, 10)));
    ASSERT_TRUE(ticker.setTimer(1, 20));
    WedgeLike d(wedgeLikeTemplate());
    // Starts at 0 so that the -1 checked below can only come from the refused second call.
    int nested = 0;
    poll([&] {
        // Waits for the window to be visible as well as running, because keys are sent to it next,
        // and for five ticks as proof that timers fire during the dialog.
        if (!d.isRunning() || !d.widget() || !d.widget()->isVisible() || ticker.count("timer") < 5)
            return false;
        nested = d.doModal(); // already running: refused
        auto* edit = qobject_cast<QLineEdit*>(d.item(214));
        edit->setText("7.25");
        QTest::keyClick(edit, Qt::Key_Return); // the default button answers
        return true;
    });
    EXPECT_EQ(d.doModal(), IDOK);
    EXPECT_EQ(nested, -1);
    EXPECT_EQ(d.okCalls, 1);
    EXPECT_DOUBLE_EQ(d.dy, 7.25);
    EXPECT_GE(ticker.count("timer"), 5);
    EXPECT_EQ(d.widget(), nullptr);
}

TEST(ModalDialog, RealLoopEscapeAndCloseCancel)
{
    // One object is run three times, so doModal has to build a new window on every run and leave
    // no result behind from the run before.
    WedgeLike d(wedgeLikeTemplate());
    poll([&] {
        if (!d.isRunning() || !d.widget() || !d.widget()->isVisible())
            return false;
        QTest::keyClick(d.item(213), Qt::Key_Escape);
        return true;
    });
    EXPECT_EQ(d.doModal(), IDCANCEL);
    EXPECT_EQ(d.okCalls, 0);

    poll([&] {
        if (!d.isRunning() || !d.widget() || !d.widget()->isVisible())
            return false;
        d.widget()->close(); // the close box
        return true;
    });
    EXPECT_EQ(d.doModal(), IDCANCEL);

    // endDialog with a code of its own.
    poll([&] {
        if (!d.isRunning())
            return false;
        // The code is handed back unchanged by doModal, even though it belongs to no button of the
        // template.
        d.endDialog(42);
        return true;
    });
    EXPECT_EQ(d.doModal(), 42);
}

namespace {
// Opens the context menu from its right button-down, as the view does.
class MenuOnRightDown : public RecordingWindow {
public:
    void onRButtonDown(unsigned f, int x, int y) override
    {
        // Logged first, because the next line blocks until the menu has closed.
        RecordingWindow::onRButtonDown(f, x, y);
        // track wants a screen position, while x and y count from the client corner, so the
        // window's screen origin is added.
        chosen = contextMenu().track(screenRect().topLeft() + QPoint(x, y), this);
        // Set only after the nested loop has ended. The test waits for this flag to know that the
        // whole handler has run.
        afterMenu = true;
    }
    // Differs from 0, which track returns for a dismissed menu, so a handler that never ran can be
    // told apart.
    int chosen = -1;
    bool afterMenu = false;
};
} // namespace

TEST(ModalPopupMenu, RealMenuTakesTheReleaseOfItsClick)
{
    HostWindow host;
    MenuOnRightDown view;
    ASSERT_TRUE(view.create(host.widget(), QRect(20, 20, 200, 150), uitest::shown()));
    view.handleCommands = true;
    QWindow* top = host.widget()->windowHandle();
    ASSERT_NE(top, nullptr);
    // The view sits at (20, 20) in the host, so its point (30, 40) becomes (50, 60) in the
    // top-level window that receives the events.
    const QPoint at = view.widget()->mapTo(host.widget(), QPoint(30, 40));
    poll([&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m)
            return false;
        // The release of the opening click arrives while the menu is up.
        QTest::mouseRelease(top, Qt::RightButton, Qt::NoModifier, at);
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Return);
        return true;
    });
    // Through the window system path, so popup routing applies as for real input.
    QTest::mousePress(top, Qt::RightButton, Qt::NoModifier, at);
    // The limit is longer than poll's 5000 ms, so if the menu misbehaves poll reports it and
    // closes it before this wait gives up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.afterMenu; }, 6000));
    EXPECT_EQ(view.chosen, 0x8045);
    EXPECT_EQ(view.count("rdown"), 1);
    EXPECT_EQ(view.only("rdown")[0].a, 30);
    EXPECT_EQ(view.count("rup"), 0); // the menu's loop consumed it
    EXPECT_EQ(view.only("command")[0].a, 0x8045);
}
