// The five programs' frames against the recording stand-in: form and control
// geometry in pixels at 96 DPI, the view-button row, and what each view
// button sends.
#include "FormsFixture.h"
#include "RecorderModule.h"

#include "demos/frame/DemoFrame.h"
#include "demos/frame/Programs.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

using namespace vsys;

namespace {

// One row per program. The factory is stored, not a form, so each test builds a fresh form after
// the fixture has registered the recorder.
struct Expected {
    demos::Program program;
    std::function<std::unique_ptr<Form>()> make;
    const char* caption;
    QSize client;     // pixels
    QRect control;    // pixels
    QPoint firstView; // pixels
    int step;         // pixels
};

// View differs from the rest: its control starts at the top edge and its buttons sit below it at y
// 360, spaced 56 apart. Elsewhere the row starts at 0, 0 above the control, and its 48-pixel step
// makes the 49-pixel buttons overlap by one pixel.
const Expected kPrograms[] = {
    {demos::Program::Plovik, demos::makePlovikForm, "Plovik", {705, 453}, {0, 24, 705, 353}, {0, 0}, 48},
    {demos::Program::Gravon, demos::makeGravonForm, "Gravon", {705, 449}, {0, 24, 705, 353}, {0, 0}, 48},
    {demos::Program::Stemra, demos::makeStemraForm, "Stemra", {705, 449}, {0, 24, 705, 353}, {0, 0}, 48},
    {demos::Program::View, demos::makeViewForm, "View", {745, 422}, {0, 0, 745, 353}, {56, 360}, 56},
    {demos::Program::Layer, demos::makeLayerForm, "Layer", {705, 416}, {0, 24, 705, 353}, {0, 0}, 48},
};

const char* const kCaptions[] = {"Top", "Bottom", "Left", "Right", "front", "Back", "SW", "SE", "NE", "NW"};
// The last two captions are swapped. A button's place in the row decides its code, so here NW
// sends 9 and NE sends 10.
const char* const kStemraCaptions[] = {"Top", "Bottom", "Left", "Right", "front", "Back", "SW", "SE", "NW", "NE"};

using Frames = formstest::RegisteredControl;

TEST_F(Frames, FormAndControlGeometryInPixels)
{
    for (const Expected& e : kPrograms) {
        SCOPED_TRACE(e.caption);
        std::unique_ptr<Form> form = e.make();
        EXPECT_EQ(form->caption(), e.caption);
        EXPECT_EQ(form->widget()->windowTitle().toStdString(), e.caption);
        EXPECT_EQ(form->widget()->minimumSize(), e.client);
        EXPECT_EQ(form->widget()->maximumSize(), e.client);
        ASSERT_NE(form->control(), nullptr);
        ASSERT_TRUE(form->control()->ready()) << form->control()->failure();
        EXPECT_EQ(form->control()->window()->geometry(), e.control);
        // The stored extent is the control's size.
        EXPECT_EQ(form->control()->extent().pixels(), e.control.size());
        EXPECT_EQ(boxes->count(), 0u);
    }
}

TEST_F(Frames, TenViewButtonsInOrderWithTheirPlaces)
{
    for (const Expected& e : kPrograms) {
        SCOPED_TRACE(e.caption);
        std::unique_ptr<Form> form = e.make();
        std::vector<QPushButton*> buttons = form->buttons();
        // A program may add buttons of its own after these ten, so only the minimum is required;
        // the assertion also guards the indexing below.
        ASSERT_GE(buttons.size(), 10u);
        const char* const* captions = e.program == demos::Program::Stemra ? kStemraCaptions : kCaptions;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(buttons[i]->text().toStdString(), captions[i]);
            // For View the third button, i = 2, must sit at x = 56 + 2 * 56 = 168.
            EXPECT_EQ(buttons[i]->geometry(), QRect(e.firstView.x() + i * e.step, e.firstView.y(), 49, 25))
                << captions[i];
            EXPECT_EQ(buttons[i]->parentWidget(), form->widget());
        }
    }
}

TEST_F(Frames, EachViewButtonSendsItsCodeAlone)
{
    for (const Expected& e : kPrograms) {
        SCOPED_TRACE(e.caption);
        std::unique_ptr<Form> form = e.make();
        // Empties the log, so only the clicks below are compared.
        form->call(recorder::kTakeLog);
        const char* const* captions = e.program == demos::Program::Stemra ? kStemraCaptions : kCaptions;
        std::string expected;
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(form->click(captions[i])) << captions[i];
            // Codes count from 1 in row order. The whole log is compared at once, so a missing,
            // extra or reordered call from any button fails the test.
            expected += "115/1(I2 " + std::to_string(i + 1) + ")\n";
        }
        EXPECT_EQ(form->call(recorder::kTakeLog).asBstr().toUtf8(), expected);
        EXPECT_EQ(form->errorCount(), 0);
    }
}

TEST_F(Frames, StemraSendsNineForNWAndTenForNE)
{
    std::unique_ptr<Form> form = demos::makeStemraForm();
    form->call(recorder::kTakeLog);
    ASSERT_TRUE(form->click("NW"));
    ASSERT_TRUE(form->click("NE"));
    EXPECT_EQ(form->call(recorder::kTakeLog).asBstr().toUtf8(), "115/1(I2 9)\n115/1(I2 10)\n");

    std::unique_ptr<Form> plovik = demos::makePlovikForm();
    ASSERT_TRUE(plovik->click("NW"));
    ASSERT_TRUE(plovik->click("NE"));
    // This log was not emptied after the form was made, so the exact match also requires that
    // making it logged nothing.
    EXPECT_EQ(plovik->call(recorder::kTakeLog).asBstr().toUtf8(), "115/1(I2 10)\n115/1(I2 9)\n");
}

} // namespace
