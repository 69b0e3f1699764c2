// The axis marker follows the view's height when the control is resized,
// whether it is shown during the resize or shown again afterwards.
#include "ViewTestFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/SceneGlobals.h"
#include "control/scene/User_CMPOSITION.h"
#include "platform/ui/UiConstants.h"

using viewtest::ViewFixture;
using vsys::Variant;

namespace dispid = velum::dispid;

namespace {

bool isRed(const Quantity_ColorRGBA& c)
{
    const Quantity_Color& rgb = c.GetRGB();
    return rgb.Red() > 0.5 && rgb.Green() < 0.2 && rgb.Blue() < 0.2;
}

struct AxisMarkerResize : ViewFixture {
    void resizeControl(int w, int h)
    {
        frame->resize(w, h);
        ctrl->place(0, 0, w, h, vsys::PLACE_NOZORDER);
        testsupport::settle();
    }
    int viewHeight() { return view().clientSize().height(); }
    // Red pixels where the X axis of a marker for a view of height h runs.
    int redOnXAxis(const Image_PixMap& pixels, int h)
    {
        // For h = 299 this gives columns 63 to 118 and rows 236 to 241, a band of 56 x 6 = 336
        // pixels. The 4 added on the left keep the marker's origin out of the count.
        const int x0 = int(0.2 * h) + 4, x1 = int(0.4 * h), y0 = int(0.8 * h) - 3, y1 = int(0.8 * h) + 3;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += isRed(pixels.PixelColor(x, y));
        return n;
    }
    void expectMarkerFor(int h)
    {
        SCOPED_TRACE("view height " + std::to_string(h));
        // The stored height alone could be right while an old picture stays on the screen, so the
        // drawn pixels are checked as well.
        EXPECT_EQ(g_hTrihedron->ComputedHeight(), h);
        const Handle(Image_PixMap) pixels = render();
        // The axis is a thin line, so a few red pixels of the band are enough.
        EXPECT_GT(redOnXAxis(*pixels, h), 10);
    }
};

} // namespace

TEST_F(AxisMarkerResize, ShownWhileTheControlIsResized)
{
    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), vsys::S_OK);
    // The old height is kept because the band where the marker used to be is searched again after
    // the resize.
    const int before = viewHeight();
    expectMarkerFor(before);
    resizeControl(640, 300);
    ASSERT_EQ(viewHeight(), 299);
    expectMarkerFor(299);
    // The handle returned by render() lives until the end of the whole expression, so the image
    // may be used here without a variable.
    EXPECT_EQ(redOnXAxis(*render(), before), 0) << "the marker left its old place";
}

TEST_F(AxisMarkerResize, HiddenWhileTheControlIsResizedThenShown)
{
    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), vsys::S_OK);
    const int before = viewHeight();
    expectMarkerFor(before);
    // Hidden before the resize, so the marker has to catch up with the new height when it is shown
    // again.
    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(false)}), vsys::S_OK);
    resizeControl(640, 300);
    ASSERT_EQ(viewHeight(), 299);
    EXPECT_EQ(redOnXAxis(*render(), 299), 0) << "hidden";
    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), vsys::S_OK);
    expectMarkerFor(299);
    EXPECT_EQ(redOnXAxis(*render(), before), 0) << "the marker kept its old place";
}
