// The five programs' frames with the built control: each view button turns
// the view to the direction of its code, as a host can see it through the
// control (the model points of window pixels), on an empty drawing; a call
// the control refuses ends that click only; the programs run from the
// command line.
#include "FormsFixture.h"
#include "tests/support/FileText.h"

#include "control/contract/DispatchIds.h"
#include "demos/frame/DemoFrame.h"
#include "demos/frame/MemberIds.h"
#include "demos/frame/Programs.h"
#include "platform/forms/ScriptArgs.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>

using namespace vsys;

namespace {

struct Vec {
    double x, y, z;
};
Vec operator-(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec unit(const Vec& v)
{
    double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? Vec{v.x / n, v.y / n, v.z / n} : Vec{0, 0, 0};
}
std::ostream& operator<<(std::ostream& os, const Vec& v)
{
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

// Not one of the programs' members: the tests' window into the view.
Vec modelPoint(Form& form, double x, double y)
{
    Vec p{0, 0, 0};
    form.call(velum::dispid::CovertWinXYToPt, {x, y, ref(p.x), ref(p.y), ref(p.z)});
    return p;
}

// From the target to the eye: the model points of three pixels span the view
// plane; right x down points away from the viewer's screen, towards the eye.
Vec eyeDirection(Form& form)
{
    Vec o = modelPoint(form, 100.0, 100.0);
    Vec right = modelPoint(form, 200.0, 100.0) - o;
    Vec down = modelPoint(form, 100.0, 200.0) - o;
    return unit(cross(down, right));
}

const double r3 = 1.0 / std::sqrt(3.0);
const Vec kDirections[] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {r3, -r3, r3},
    {-r3, -r3, r3}, {r3, r3, r3}, {-r3, r3, r3}};

struct Maker {
    demos::Program program;
    std::function<std::unique_ptr<Form>()> make;
};
const Maker kMakers[] = {{demos::Program::Plovik, demos::makePlovikForm},
    {demos::Program::Gravon, demos::makeGravonForm}, {demos::Program::Stemra, demos::makeStemraForm},
    {demos::Program::View, demos::makeViewForm}, {demos::Program::Layer, demos::makeLayerForm}};

struct LiveFrames : formstest::RegisteredControl {
    std::unique_ptr<Form> show(const std::function<std::unique_ptr<Form>()>& make)
    {
        std::unique_ptr<Form> form = make();
        form->widget()->show();
        testsupport::settle(50);
        return form;
    }
};

TEST_F(LiveFrames, EveryViewButtonTurnsTheViewToItsCodesDirection)
{
    for (const Maker& m : kMakers) {
        std::unique_ptr<Form> form = show(m.make);
        const std::vector<demos::ViewButton> row = demos::viewButtons(m.program);
        SCOPED_TRACE(form->caption());
        ASSERT_TRUE(form->control()->ready()) << form->control()->failure();
        EXPECT_EQ(form->control()->window()->geometry().size(), form->control()->extent().pixels());
        // Walk the row backwards too, so no direction is left over from the
        // button before.
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < 10; ++k) {
                int i = pass == 0 ? k : 9 - k;
                const demos::ViewButton& b = row[i];
                ASSERT_TRUE(form->click(b.caption));
                ASSERT_EQ(form->errorCount(), 0) << form->lastError();
                Vec got = eyeDirection(*form);
                const Vec& want = kDirections[b.code - 1];
                EXPECT_NEAR(got.x, want.x, 1e-6) << b.caption << " " << got;
                EXPECT_NEAR(got.y, want.y, 1e-6) << b.caption << " " << got;
                EXPECT_NEAR(got.z, want.z, 1e-6) << b.caption << " " << got;
            }
        }
        EXPECT_EQ(boxes->count(), 0u);
    }
}

TEST_F(LiveFrames, StemrasNWLooksFromPlusXPlusYAndNEFromMinusXPlusY)
{
    std::unique_ptr<Form> form = show(demos::makeStemraForm);
    ASSERT_TRUE(form->click("NW"));
    Vec nw = eyeDirection(*form);
    ASSERT_TRUE(form->click("NE"));
    Vec ne = eyeDirection(*form);
    EXPECT_GT(nw.x, 0.5);
    EXPECT_GT(nw.y, 0.5);
    EXPECT_LT(ne.x, -0.5);
    EXPECT_GT(ne.y, 0.5);
}

TEST_F(LiveFrames, ACallTheControlRefusesEndsThatClickAndTheNextClickWorks)
{
    std::unique_ptr<Form> form = show(demos::makeGravonForm);
    int reached = 0;
    form->addButton("Refused", {240, 5760, 735, 375}, [&] {
        form->call(demos::member::SetViewCondition); // no argument
        ++reached;
    });
    ASSERT_TRUE(form->click("front"));
    ASSERT_TRUE(form->click("Refused"));
    EXPECT_EQ(reached, 0);
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_EQ(boxes->last().caption, "Gravon");
    EXPECT_NE(boxes->last().text.find("0x8002000E"), std::string::npos) << boxes->last().text;
    // The view is still the front view; the next click works.
    Vec front = eyeDirection(*form);
    EXPECT_NEAR(front.y, -1.0, 1e-6);
    ASSERT_TRUE(form->click("Top"));
    EXPECT_NEAR(eyeDirection(*form).z, 1.0, 1e-6);
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_EQ(form->errorCount(), 1);
}

int runProgram(const std::string& args)
{
    std::string cmd = std::string("'") + VIEW_PROGRAM + "' " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(LiveFrames, TheViewProgramRunsItsClicksAndSavesItsPicture)
{
    std::string shot = folder.file("view.png");
    EXPECT_EQ(runProgram("--click Top --click SW --save '" + shot + "'"), 0);
    QImage image(QString::fromStdString(shot));
    EXPECT_EQ(image.size(), QSize(745, 422));
    EXPECT_EQ(runProgram("--click Nothing --quit"), 1);
    EXPECT_EQ(runProgram("--bogus"), 2);
}

TEST_F(LiveFrames, AProgramWithoutItsControlSaysSoAndEnds)
{
    std::string empty = folder.file("empty-registry");
    std::string cmd = "VELUM_REGISTRY='" + empty + "' '" + VIEW_PROGRAM + "' --quit >'" + folder.file("out") + "' 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // The reason was shown in the program's box (printed, as --quit answers boxes).
    std::string out = testsupport::readFile(folder.file("out"));
    EXPECT_NE(out.find("message box \"View\": The control cannot be created: 0x80040154 (Class not registered)"),
        std::string::npos)
        << out;
}

} // namespace
