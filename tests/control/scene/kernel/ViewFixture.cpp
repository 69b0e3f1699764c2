/*
 * Builds an X window, binds an Open CASCADE view to it and reads the drawn pixels back for the
 * tests. SetUp makes the window over its own X connection, then the viewer, the view and the
 * context on the shared graphic driver; TearDown lets them go in the opposite direction. render()
 * fills image_ together with its width and height, and the pixel helpers read only that copy, so a
 * test has to render again after changing the scene.
 */
#include "tests/control/scene/kernel/ViewFixture.h"

#include "control/legacy/LegacyColors.h"
#include "control/scene/KernelView.h"

#include <Image_AlienPixMap.hxx>

#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

std::string toString(const Rgb& c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

Rgb legacyRgb(int legacyIndex)
{
    Rgb c{-1, -1, -1};
    EXPECT_TRUE(velum::legacyColorRgb255(legacyIndex, c.r, c.g, c.b)) << legacyIndex;
    return c;
}

void ViewFixture::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        // This returns from SetUp only. A derived SetUp has to test IsSkipped() before it touches
        // the view.
        GTEST_SKIP() << "DISPLAY is not set; the test script runs these under Xvfb";
    }
    Handle(Graphic3d_GraphicDriver) driver = velum::sharedGraphicDriver();
    ASSERT_FALSE(driver.IsNull()) << "no OpenGL driver on " << display;

    Display* host = XOpenDisplay(nullptr);
    ASSERT_NE(host, nullptr);
    hostDisplay_ = host;
    xwin_ = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, kWidth, kHeight, 0, 0, 0);
    XMapWindow(host, xwin_);
    // Waits until the server has handled the create and map requests. Without it the window might
    // not exist yet for another connection that is about to use its id.
    XSync(host, False);

    window_ = velum::kernelWindowFor(xwin_);
    ASSERT_FALSE(window_.IsNull());
    viewer_ = new V3d_Viewer(driver);
    viewer_->SetDefaultLights();
    viewer_->SetLightOn();
    view_ = viewer_->CreateView();
    view_->SetWindow(window_);
    if (!window_->IsMapped()) {
        window_->Map();
    }
    context_ = new AIS_InteractiveContext(viewer_);
    view_->SetProj(V3d_Zpos);
}

void ViewFixture::TearDown()
{
    // TearDown also runs after a skipped or failed SetUp, so each member may still be null or zero
    // here.
    if (!context_.IsNull()) {
        context_->RemoveAll(Standard_False);
    }
    context_.Nullify();
    if (!view_.IsNull()) {
        // The view is removed while its native window still exists; the X window and its
        // connection go last.
        view_->Remove();
    }
    view_.Nullify();
    viewer_.Nullify();
    window_.Nullify();
    if (hostDisplay_ != nullptr) {
        Display* host = static_cast<Display*>(hostDisplay_);
        if (xwin_ != 0) {
            XDestroyWindow(host, xwin_);
        }
        XCloseDisplay(host);
    }
}

void ViewFixture::resizeNative(int width, int height)
{
    Display* host = static_cast<Display*>(hostDisplay_);
    XResizeWindow(host, xwin_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(host, False);
}

void ViewFixture::render()
{
    Standard_Integer w = 0, h = 0;
    window_->Size(w, h);
    imageWidth_ = w;
    imageHeight_ = h;
    view_->Redraw();
    // A failed ASSERT here leaves render() but not the test that called it.
    ASSERT_TRUE(view_->ToPixMap(image_, w, h));
    ASSERT_EQ(static_cast<int>(image_.SizeX()), w);
    ASSERT_EQ(static_cast<int>(image_.SizeY()), h);
}

Rgb ViewFixture::pixel(int x, int y) const
{
    // RawValue takes the row first and the column second, the reverse of this method's parameters.
    // Nothing checks the range here, so callers keep x and y inside the image.
    const Standard_Byte* p = image_.RawValue(static_cast<Standard_Size>(y), static_cast<Standard_Size>(x));
    switch (image_.Format()) {
    case Image_Format_BGR:
    case Image_Format_BGR32:
    // These formats store blue first, so bytes 0 and 2 change places; the default branch reads
    // them as red, green, blue.
    case Image_Format_BGRA: return Rgb{p[2], p[1], p[0]};
    default: return Rgb{p[0], p[1], p[2]};
    }
}

bool ViewFixture::colorNear(int x, int y, const Rgb& color, int radius, int tolerance) const
{
    for (int yy = y - radius; yy <= y + radius; ++yy) {
        for (int xx = x - radius; xx <= x + radius; ++xx) {
            // The bounds tests stand before pixel() so that a spot near the border, such as x = 1
            // with radius 2, never reads outside the image.
            if (xx >= 0 && yy >= 0 && xx < imageWidth_ && yy < imageHeight_ && near(pixel(xx, yy), color, tolerance)) {
                return true;
            }
        }
    }
    return false;
}

int ViewFixture::countColor(int x0, int y0, int x1, int y1, const Rgb& color, int tolerance) const
{
    int n = 0;
    // The rectangle is cut to the image, so one that is too large counts just the part inside, and
    // one wholly outside gives 0.
    for (int y = std::max(0, y0); y < std::min(imageHeight_, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(imageWidth_, x1); ++x) {
            n += near(pixel(x, y), color, tolerance) ? 1 : 0;
        }
    }
    return n;
}

void ViewFixture::saveImage(const std::string& name) const
{
    const char* dir = std::getenv("TMPDIR");
    Image_AlienPixMap copy;
    const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    // The copy has one fixed format whatever the read-back used; pixel() has already sorted the
    // channels, and they are written blue first.
    bool ok = copy.InitTrash(Image_Format_BGR, image_.SizeX(), image_.SizeY());
    for (int y = 0; ok && y < imageHeight_; ++y) {
        for (int x = 0; x < imageWidth_; ++x) {
            const Rgb c = pixel(x, y);
            Standard_Byte* p = copy.ChangeRawValue(static_cast<Standard_Size>(y), static_cast<Standard_Size>(x));
            p[0] = static_cast<Standard_Byte>(c.b);
            p[1] = static_cast<Standard_Byte>(c.g);
            p[2] = static_cast<Standard_Byte>(c.r);
        }
    }
    // A failed save is only reported on stderr, so it adds no failure to the test.
    if (!ok || !copy.Save(TCollection_AsciiString(path.c_str()))) {
        std::fprintf(stderr, "could not save %s (format %d)\n", path.c_str(), int(image_.Format()));
    }
}
