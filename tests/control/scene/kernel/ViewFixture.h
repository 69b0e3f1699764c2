#pragma once
// A plain X window of its own (as a host toolkit would make it), bound to a kernel view through
// the binding under test, with an interactive context and pixel read-back.
#include <AIS_InteractiveContext.hxx>
#include <Image_PixMap.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <Xw_Window.hxx>

#include <gtest/gtest.h>

#include <string>

struct Rgb {
    int r, g, b;
};

inline bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string toString(const Rgb& c);

class ViewFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override;
    void TearDown() override;

    // A second connection to the display, standing for the host toolkit's.
    void* hostDisplay() const { return hostDisplay_; }
    unsigned long nativeWindow() const { return xwin_; }
    // Resizes the native window from the host's connection and waits until the server did it.
    void resizeNative(int width, int height);

    // Redraws and reads the whole window back (row 0 at the top).
    void render();
    Rgb pixel(int x, int y) const;
    // True when a pixel within `radius` of (x, y) has the colour (each component within tolerance).
    bool colorNear(int x, int y, const Rgb& color, int radius = 2, int tolerance = 24) const;
    // Number of pixels of that colour in the rectangle [x0, x1) x [y0, y1).
    int countColor(int x0, int y0, int x1, int y1, const Rgb& color, int tolerance = 24) const;
    // Saves the last read-back as a PNG under the test's temp folder (for a look after failures).
    void saveImage(const std::string& name) const;

    Handle(Xw_Window) window_;
    Handle(V3d_Viewer) viewer_;
    Handle(V3d_View) view_;
    Handle(AIS_InteractiveContext) context_;
    Image_PixMap image_;
    int imageWidth_ = 0;
    int imageHeight_ = 0;

private:
    void* hostDisplay_ = nullptr;
    unsigned long xwin_ = 0;
};

Rgb legacyRgb(int legacyIndex);
