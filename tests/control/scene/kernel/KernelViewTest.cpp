// The binding of the kernel view to native X windows.
#include "control/scene/KernelView.h"
#include "control/legacy/LegacyColors.h"
#include "tests/control/scene/kernel/ViewFixture.h"

#include <cstdlib>

// These tests bind kernel views to native X windows and check the results through handles, sizes
// and rendered pixels. The driver and the display connection are shared by the whole process, so
// comparing raw pointers shows that repeated calls and the fixture's viewer use the same objects.
// A native resize reaches the image only through syncAndResize followed by a render.
TEST_F(ViewFixture, OneDriverAndOneDisplayConnectionForTheProcess)
{
    EXPECT_EQ(velum::sharedGraphicDriver().get(), velum::sharedGraphicDriver().get());
    EXPECT_EQ(velum::sharedDisplayConnection().get(), velum::sharedDisplayConnection().get());
    EXPECT_EQ(velum::sharedGraphicDriver().get(), viewer_->Driver().get());
    EXPECT_EQ(window_->NativeHandle(), static_cast<Aspect_Drawable>(nativeWindow()));
    Standard_Integer w = 0, h = 0;
    window_->Size(w, h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
}

TEST_F(ViewFixture, BadWindowIdsGiveNoWindowAndTheProcessGoesOn)
{
    // Id 0 is X's None and must give a null handle.
    EXPECT_TRUE(velum::kernelWindowFor(0).IsNull());
    // An id in our connection's range that names no window: Xlib's default handler would exit.
    EXPECT_TRUE(velum::kernelWindowFor(nativeWindow() + 0x1000).IsNull());
    // X resource ids keep their top three bits clear, so this value cannot name a window on any
    // connection.
    EXPECT_TRUE(velum::kernelWindowFor(0xFFFFFFFFul).IsNull());
    // The binding still works afterwards.
    EXPECT_FALSE(velum::kernelWindowFor(nativeWindow()).IsNull());
}

TEST_F(ViewFixture, ResizeHelperRefusesANullView)
{
    // (A view that never had a window cannot be made here: the kernel crashes removing it.)
    EXPECT_FALSE(velum::syncAndResize(Handle(V3d_View)()));
}

TEST_F(ViewFixture, BackgroundFromLegacyColourNumbers)
{
    struct Case {
        int legacy;
        Rgb expected;
    };
    for (const Case c : {Case{158, {77, 77, 77}}, Case{133, {192, 192, 192}}, Case{0, {0, 0, 0}},
             Case{260, {139, 134, 78}}, Case{516, {255, 255, 255}}}) {
        SCOPED_TRACE(c.legacy);
        view_->SetBackgroundColor(*velum::legacyColor(c.legacy));
        render();
        // Two opposite corners and the centre show that the colour fills the image; the last valid
        // pixel is at width - 1, height - 1. The tolerance of 1 per channel leaves room for
        // rounding in the colour conversion.
        for (const auto& xy : {std::pair<int, int>{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}}) {
            const Rgb got = pixel(xy.first, xy.second);
            EXPECT_TRUE(near(got, c.expected, 1)) << toString(got) << " at " << xy.first << "," << xy.second;
        }
    }
}

TEST_F(ViewFixture, ResizeHelperPicksUpTheNewWindowSize)
{
    resizeNative(320, 200);
    // The native window must have its new size before this call, and the render must follow it, or
    // the image would keep the old size.
    ASSERT_TRUE(velum::syncAndResize(view_));
    view_->SetBackgroundColor(*velum::legacyColor(412));
    render();
    EXPECT_EQ(imageWidth_, 320);
    EXPECT_EQ(imageHeight_, 200);
    // In a 320 by 200 image this is the far corner, so the background must cover the whole new
    // area.
    EXPECT_TRUE(near(pixel(319, 199), legacyRgb(412), 1));
    // A second change has to be picked up just like the first.
    resizeNative(kWidth, kHeight);
    ASSERT_TRUE(velum::syncAndResize(view_));
    render();
    EXPECT_EQ(imageWidth_, kWidth);
    EXPECT_EQ(imageHeight_, kHeight);
}
