// The control as a host sees it: made by class identifier, placed in a window,
// driven by dispatch identifier; its child windows found by name.
#include "tests/support/HostedControl.h"

#include "control/contract/DispatchIds.h"
#include "platform/ui/UiConstants.h"

#include <QPointer>
#include <QWidget>

#include <memory>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

// Checks a control from outside through dispatch calls, the geometry and text of its child
// widgets, and the modal requests it raises. The fixture creates and activates the control, finds
// children by object name and turns their geometry into comparable rectangles. A test changes
// something by a call or a resize and then compares exact pixels, so the order of steps matters:
// later layouts depend on whether the toolbar was shown before.
struct Rect {
    int x, y, w, h;
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};
// GoogleTest finds this operator through the type's namespace and prints both rectangles when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
// Stands for a child that does not exist. A widget's width and height are not negative, so no real
// geometry equals it.
const Rect kNone{-1, -1, -1, -1};

struct HostedControl : testsupport::HostedControl {
    void create(int w, int h)
    {
        makeControl();
        activate(w, h);
    }
    // Looks at direct children only, so a widget nested inside a bar is not found here.
    QWidget* child(const char* name) const
    {
        return ole->window()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    Rect rect(const char* name) const
    {
        QWidget* w = child(name);
        return w ? Rect{w->x(), w->y(), w->width(), w->height()} : kNone;
    }
    // Searches at every depth, because Prompt lies inside PromptBar. A missing widget gives
    // "(none)", which keeps it apart from a widget whose text is empty.
    std::string text(const char* name) const
    {
        QWidget* w = ole->window()->findChild<QWidget*>(name);
        return w ? w->property("text").toString().toStdString() : "(none)";
    }
    // Sizes the frame and then the control's own window, and settles before returning so that
    // callers read the finished layout.
    void resize(int w, int h)
    {
        frame->resize(w, h);
        ole->window()->resize(w, h);
        testsupport::settle();
    }
};

} // namespace

TEST_F(HostedControl, LayoutTablesHoldThroughToolbarChangesAndResizes)
{
    // After creation: the view above a one-pixel prompt strip.
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 640, 479}));
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 479, 640, 1}));
    EXPECT_EQ(rect("ToolBar"), kNone);

    // A resize without the toolbar leaves the prompt bar where it was.
    resize(500, 400);
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 500, 399}));
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 479, 640, 1}));

    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(true)}), S_OK);
    // The three strips fill the 400-pixel height: 96 + 285 + 19.
    EXPECT_EQ(rect("ToolBar"), (Rect{0, 0, 500, 96}));
    EXPECT_EQ(rect("SceneView"), (Rect{0, 96, 500, 285}));
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 381, 500, 19}));

    resize(800, 600);
    EXPECT_EQ(rect("ToolBar"), (Rect{0, 0, 800, 96}));
    EXPECT_EQ(rect("SceneView"), (Rect{0, 96, 800, 485}));
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 581, 800, 19}));

    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(false)}), S_OK);
    EXPECT_EQ(rect("ToolBar"), kNone);
    // Hiding the toolbar takes the prompt bar away as well, yet the view still stops one row short
    // of the bottom: 599 of 600.
    EXPECT_EQ(rect("PromptBar"), kNone);
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 800, 599}));

    resize(700, 500);
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 700, 499}));
    EXPECT_EQ(rect("PromptBar"), kNone);
}

TEST_F(HostedControl, ShowingTheToolbarTwiceMakesAFreshPromptBar)
{
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(true)}), S_OK);
    // QPointer becomes null when its widget is destroyed, so the later check works even if the
    // second bar is allocated at the same address.
    QPointer<QWidget> first = child("PromptBar");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text("Prompt"), "");
    EXPECT_EQ(text("Readout"), "");
    // Something on the first bar that a reused bar would still show.
    QWidget* prompt = first->findChild<QWidget*>("Prompt");
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->setProperty("text", QString("left over")));
    ASSERT_EQ(text("Prompt"), "left over");
    // An I2 value of 1 is accepted where the method takes a BOOL.
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::i2(1)}), S_OK);
    testsupport::settle();
    EXPECT_TRUE(first.isNull()) << "the first prompt bar is still there";
    QWidget* second = child("PromptBar");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text("Prompt"), "");
    EXPECT_EQ(ole->window()->findChildren<QWidget*>("PromptBar", Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(ole->window()->findChildren<QWidget*>("ToolBar", Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 461, 640, 19}));
}

TEST_F(HostedControl, ASecondControlLaysItselfOutFromScratch)
{
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(true)}), S_OK);
    // The toolbar was on in the destroyed control; the new one must start without it, so the
    // setting may not outlive its control.
    destroy();
    create(320, 240);
    EXPECT_EQ(rect("ToolBar"), kNone);
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 320, 239}));
    EXPECT_EQ(rect("PromptBar"), (Rect{0, 239, 320, 1}));
    resize(400, 300);
    EXPECT_EQ(rect("SceneView"), (Rect{0, 0, 400, 299}));
    EXPECT_EQ(rect("ToolBar"), kNone);
}

TEST_F(HostedControl, AboutBoxAndPropertiesGoThroughTheModalService)
{
    std::vector<ModalRequest> seen;
    // The responder answers each request with IDOK and records it by reference in the local
    // vector.
    ModalService::setResponder([&](const ModalRequest& r) {
        seen.push_back(r);
        return ModalAnswer::code(IDOK);
    });
    EXPECT_EQ(call(dispid::AboutBox), S_OK);
    EXPECT_EQ(ole->showProperties(), S_OK);
    // Cleared before the first ASSERT, which may leave the function while the responder still
    // refers to seen.
    ModalService::clearResponder();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, ModalKind::Dialog);
    EXPECT_EQ(seen[0].templateId, 1);
    EXPECT_EQ(seen[1].templateId, 200);
    EXPECT_EQ(seen[1].caption, "Tessel Control Properties");
}

TEST_F(HostedControl, MethodsNotBuiltAnswerNotImplementedAndNamesResolve)
{
    int32_t id = 0;
    // Names resolve whatever their case: here all capitals, below all lower case.
    ASSERT_EQ(control->idOfName("SCALE", id), S_OK);
    EXPECT_EQ(id, 25);
    ASSERT_EQ(control->idOfName("setdisplaytoolbar", id), S_OK);
    EXPECT_EQ(id, 50);
    EXPECT_TRUE(control->isImplemented(dispid::SetDisplayToolBar));
    EXPECT_TRUE(control->isImplemented(dispid::AboutBox));
    EXPECT_EQ(call(87), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(call(dispid::SetDisplayToolBar), DISP_E_BADPARAMCOUNT);
}
