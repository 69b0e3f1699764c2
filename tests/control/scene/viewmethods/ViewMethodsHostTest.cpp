// The view methods as a host reaches them: the built module made by class
// identifier, called by dispatch identifier with real variants.
#include "tests/support/Deadline.h"
#include "tests/support/HostedControl.h"

#include "control/contract/DispatchIds.h"
#include "platform/ui/UiConstants.h"

#include <QWidget>

#include <cmath>
#include <fstream>
#include <memory>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

// A host window of 400 by 300 pixels, set in the constructor because gtest runs that before SetUp.
// The tests below count on the size: (200, 150) is used as a point in the middle of the view, and
// the last test compares the view with 400 by 299.
struct HostedView : testsupport::HostedControl {
    HostedView()
    {
        width = 400;
        height = 300;
    }
};

} // namespace

// A missing method shows up here by its identifier. EXPECT rather than ASSERT lets the loop run
// on, so one run lists all the identifiers that are not built.
TEST_F(HostedView, EveryViewMethodIsBuilt)
{
    for (int32_t id :
        {dispid::SetPointType, dispid::ClearSelected, dispid::SetSingleSelect, dispid::SetGridOn, dispid::SetGridValue,
            dispid::PrintView, dispid::DisplayTrihedron, dispid::SetBackGroundColor, dispid::GetCoordinate,
            dispid::CovertWinXYToPt, dispid::SetViewCondition, dispid::ZoomALL, dispid::Pan, dispid::Orbit,
            dispid::WindowZoom, dispid::ReSet, dispid::DynamicZoom, dispid::SetViewDisplayMode, dispid::ViewPan,
            dispid::ZoomWin, dispid::Zoom, dispid::ViewRotate, dispid::GetSelectEntSize, dispid::GetSelectEnt,
            dispid::LockScreen, dispid::SetPointStyle, dispid::GetPointStyle, dispid::ReDrawView})
        EXPECT_TRUE(control->isImplemented(id)) << id;
}

// S_OK only says that a call was found by name, took its arguments and returned; what the calls do
// to the view is tested through the fixture of the view itself. They all run on one control, so
// later calls meet the state left by earlier ones: the starters at the end run with the screen
// still locked.
TEST_F(HostedView, MainPathsSucceed)
{
    EXPECT_EQ(callByName("SetViewCondition", {Variant::i2(7)}), S_OK);
    EXPECT_EQ(callByName("ZoomALL"), S_OK);
    EXPECT_EQ(callByName("ReSet"), S_OK);
    EXPECT_EQ(callByName("ViewPan", {Variant::i2(3), Variant::i2(-3)}), S_OK);
    EXPECT_EQ(callByName("Zoom", {Variant::i2(10), Variant::i2(10), Variant::i2(20), Variant::i2(20)}), S_OK);
    EXPECT_EQ(callByName("ZoomWin", {Variant::i2(10), Variant::i2(10), Variant::i2(100), Variant::i2(80)}), S_OK);
    // Axis 2 is Z, then the angle in degrees, then the point the axis passes through.
    EXPECT_EQ(
        callByName("ViewRotate", {Variant::i2(2), Variant::r8(90), Variant::r8(0), Variant::r8(0), Variant::r8(0)}),
        S_OK);
    EXPECT_EQ(callByName("SetViewDisplayMode", {Variant::i2(1)}), S_OK);
    EXPECT_EQ(callByName(
                  "SetGridValue", {Variant::r8(5), Variant::r8(5), Variant::r8(100), Variant::r8(100), Variant::i2(0)}),
        S_OK);
    EXPECT_EQ(callByName("SetGridOn", {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(callByName("SetGridOn", {Variant::boolean(false)}), S_OK);
    EXPECT_EQ(callByName("DisplayTrihedron", {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(callByName("ReDrawView"), S_OK);
    EXPECT_EQ(callByName("LockScreen", {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(callByName("SetSingleSelect", {Variant::boolean(true)}), S_OK);
    EXPECT_EQ(callByName("ClearSelected"), S_OK);
    for (const char* starter : {"Pan", "Orbit", "WindowZoom", "DynamicZoom"})
        EXPECT_EQ(callByName(starter), S_OK) << starter;
}

// A refused value is not a dispatch error: the call still gives S_OK and the refusal is in the
// boolean result. A host that checks only the HRESULT would miss it.
TEST_F(HostedView, BackgroundAndPointTypeResults)
{
    Variant r;
    ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(10)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    ASSERT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(9999)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_FALSE);
    // Colour comes first here, then marker and scale. 9999 is refused below as a colour, with the
    // same marker and scale as the accepted call, so the colour alone decides.
    ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(22), Variant::i2(2), Variant::r8(3.0)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(9999), Variant::i2(2), Variant::r8(3.0)}, &r), S_OK);
    EXPECT_EQ(r.asBool(), VARIANT_FALSE);
}

TEST_F(HostedView, PointStyleComesBackMarkerColourScale)
{
    // The outputs start at 0, so the 4, 260 and 1.0 expected below can only have been written by
    // the call. They are the style in force before a host sets one.
    int16_t a = 0, b = 0;
    double c = 0;
    ASSERT_EQ(call(dispid::GetPointStyle, {Variant::refI2(&a), Variant::refI2(&b), Variant::refR8(&c)}), S_OK);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 260);
    EXPECT_EQ(c, 1.0);
    // The marker comes first in this method and the colour second, the reverse of SetPointType
    // below.
    ASSERT_EQ(call(dispid::SetPointStyle, {Variant::i2(3), Variant::i2(22), Variant::r8(2.0)}), S_OK);
    // SetPointType leaves the recorded style alone.
    ASSERT_EQ(call(dispid::SetPointType, {Variant::i2(1), Variant::i2(7), Variant::r8(5.0)}), S_OK);
    ASSERT_EQ(call(dispid::GetPointStyle, {Variant::refI2(&a), Variant::refI2(&b), Variant::refR8(&c)}), S_OK);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 22);
    EXPECT_EQ(c, 2.0);
    // Outputs passed with another type are refused by the dispatch layer.
    float f = 0;
    // Only the third argument differs from the calls above: a reference to a four-byte float where
    // an eight-byte double is due.
    EXPECT_EQ(call(dispid::GetPointStyle, {Variant::refI2(&a), Variant::refI2(&b), Variant::byRef(VT_R4, &f)}),
        DISP_E_TYPEMISMATCH);
}

TEST_F(HostedView, SelectionQueriesOnAnEmptySelection)
{
    Variant r;
    // The type is checked as well as the value, since a host reads the count as a 32-bit integer
    // even when nothing is selected.
    ASSERT_EQ(call(dispid::GetSelectEntSize, {}, &r), S_OK);
    EXPECT_EQ(r.vt(), VT_I4);
    EXPECT_EQ(r.asI4(), 0);
    ASSERT_EQ(call(dispid::GetSelectEnt, {Variant::i4(1)}, &r), S_OK);
    EXPECT_EQ(r.asI4(), 0);
}

TEST_F(HostedView, CoordinateOutputsAreWritten)
{
    // Starting from 9 makes the zeros below proof of a write.
    double x = 9, y = 9, z = 9;
    ASSERT_EQ(call(dispid::GetCoordinate, {Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}), S_OK);
    // Before any mouse move the cursor point is the origin.
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    // 1e300 lies far outside the limits tested below, so an output left unwritten would fail.
    x = y = z = 1e300;
    ASSERT_EQ(call(dispid::CovertWinXYToPt,
                  {Variant::r8(200), Variant::r8(150), Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}),
        S_OK);
    // Top view: the point lies in a plane of constant z, well inside the view.
    EXPECT_LT(std::abs(x), 1e6);
    EXPECT_LT(std::abs(y), 1e6);
    EXPECT_LT(std::abs(z), 1e6);
}

TEST_F(HostedView, PrintViewToTheResponderPdf)
{
    TempFolder folder("velumprint");
    const std::string pdf = folder.file("host.pdf");
    // The responder stands in for the print dialog and must be in place before PrintView is
    // called. It holds pdf by reference, so the string has to outlive the call.
    ModalService::setResponder([&](const ModalRequest& req) {
        EXPECT_EQ(req.kind, ModalKind::Print);
        ModalAnswer a = ModalAnswer::file(pdf);
        a.result = IDOK;
        return a;
    });
    ASSERT_EQ(call(dispid::PrintView), S_OK);
    // Opened at its end, the file gives its size as the read position.
    std::ifstream in(pdf, std::ios::binary | std::ios::ate);
    ASSERT_TRUE(in.good());
    EXPECT_GT(static_cast<long>(in.tellg()), 1000L);
}

// The calls a hostile host made, one after the other on one control: each
// comes back at once and the view stays usable.
TEST_F(HostedView, HostileValuesComeBackAtOnceAndLeaveTheViewUsable)
{
    // Turns about Z only; cx moves the axis along X, so one lambda covers both huge angles and a
    // far-off centre.
    auto rotate = [&](double angle, double cx) {
        return call(
            dispid::ViewRotate, {Variant::i2(2), Variant::r8(angle), Variant::r8(cx), Variant::r8(0), Variant::r8(0)});
    };
    // EXPECT is needed here because gtest's ASSERT macros return without a value, which a lambda
    // giving an HRESULT cannot do.
    auto grid = [&](double step, double length, int16_t mode) {
        EXPECT_EQ(
            call(dispid::SetGridValue,
                {Variant::r8(step), Variant::r8(step), Variant::r8(length), Variant::r8(length), Variant::i2(mode)}),
            S_OK);
        return call(dispid::SetGridOn, {Variant::boolean(true)});
    };
    auto usable = [&] {
        double x = 0, y = 0, z = 0;
        EXPECT_EQ(call(dispid::CovertWinXYToPt,
                      {Variant::r8(200), Variant::r8(150), Variant::refR8(&x), Variant::refR8(&y), Variant::refR8(&z)}),
            S_OK);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) << x << " " << y << " " << z;
        Variant r;
        EXPECT_EQ(call(dispid::SetBackGroundColor, {Variant::i2(10)}, &r), S_OK);
        EXPECT_EQ(r.asBool(), VARIANT_TRUE);
    };
    // Declared before the calls and destroyed at the end of the test, so it covers the resize as
    // well.
    testsupport::Deadline limit("the hostile calls", 120, 2048);
    // As points this would be about 200001 by 200001 crossings, some 4e10. The next grid asks for
    // 3.4e38 lines each side of an axis, and the third, with 20 each side, is an ordinary one
    // after the two extremes. All three return S_OK.
    ASSERT_EQ(grid(0.01, 1000.0, 1), S_OK);
    ASSERT_EQ(grid(1.0, 3.4e38, 0), S_OK);
    ASSERT_EQ(grid(5.0, 100.0, 0), S_OK);
    // 1e12 degrees is 2777777777 whole turns and 280 degrees.
    ASSERT_EQ(rotate(1e12, 0.0), S_OK);
    ASSERT_EQ(rotate(3.4e38, 0.0), S_OK);
    ASSERT_EQ(rotate(0.0, 1e39), S_OK);
    usable();
    ASSERT_EQ(call(dispid::DeleteAll), S_OK);
    ASSERT_EQ(call(dispid::ReDrawView), S_OK);
    usable();
    Variant n;
    // One layer is left after DeleteAll, not none.
    ASSERT_EQ(call(dispid::GetLayerSize, {}, &n), S_OK);
    EXPECT_EQ(n.asI2(), 1);

    // A window of tens of thousands of pixels a side: the view keeps to what the driver takes.
    ole->window()->resize(40000, 40000);
    testsupport::settle();
    QWidget* view = ole->window()->findChild<QWidget*>("SceneView");
    // ASSERT, because the pointer is used on the next line.
    ASSERT_NE(view, nullptr);
    EXPECT_LE(view->width(), 4096);
    EXPECT_LE(view->height(), 4096);
    usable();
    ole->window()->resize(400, 300);
    testsupport::settle();
    // The view is one pixel row shorter than the window: 299 for 300.
    EXPECT_EQ(view->size(), QSize(400, 299));
    usable();
}
