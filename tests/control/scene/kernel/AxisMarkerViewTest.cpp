// The axis marker drawn in a real view: place, size, colours, zoom and resize behaviour, picking.
#include "control/legacy/LegacyColors.h"
#include "control/scene/KernelView.h"
#include "control/scene/User_CM2DTEXT.h"
#include "control/scene/User_CMPOSITION.h"
#include "tests/control/scene/kernel/ViewFixture.h"

#include <cmath>

namespace {

class AxisMarkerView : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        view_->SetBackgroundColor(*velum::legacyColor(0));
        marker_ = new User_CMPOSITION(User_CMPOSITION::AxisPolylines());
        context_->Display(marker_, Standard_False);
    }

    // Checks the top-view marker of a window `height` pixels high: anchor at (0.2 H, 0.8 H), the X
    // axis running right in red, the Y axis running up in green, both a fifth of the diagonal long.
    void expectTopViewMarker(int height)
    {
        const int ax = static_cast<int>(std::lround(0.2 * height));
        const int ay = height - ax;
        const double s = 0.2 * std::hypot(double(height), double(height - 1));
        const Rgb red = legacyRgb(412), green = legacyRgb(229);
        SCOPED_TRACE("height " + std::to_string(height));
        // Along the axes, away from the letters and the origin.
        for (double t : {0.3, 0.5, 0.8}) {
            const int d = static_cast<int>(std::lround(t * s));
            EXPECT_TRUE(colorNear(ax + d, ay, red)) << "X axis at +" << d << ": " << toString(pixel(ax + d, ay));
            EXPECT_TRUE(colorNear(ax, ay - d, green)) << "Y axis at +" << d << ": " << toString(pixel(ax, ay - d));
        }
        // The axes end where a fifth of the diagonal says: nothing red well past the letter X.
        const int end = static_cast<int>(std::lround(1.25 * s));
        EXPECT_EQ(countColor(ax + end, ay - 5, ax + end + 20, ay + 6, red), 0);
        // The letter X sits just past the X axis' end.
        EXPECT_GT(countColor(ax + int(s) + 1, ay - int(0.17 * s), ax + int(1.17 * s) + 1, ay + 2, red), 5);
        // Nothing of the marker in the rest of the window.
        EXPECT_EQ(countColor(imageWidth_ / 2, 0, imageWidth_, height / 3, red), 0);
        EXPECT_EQ(countColor(imageWidth_ / 2, 0, imageWidth_, height / 3, green), 0);
    }

    Handle(User_CMPOSITION) marker_;
};

} // namespace

TEST_F(AxisMarkerView, DrawnInTheLowerLeftCornerAtAFifthOfTheWindow)
{
    render();
    expectTopViewMarker(kHeight);
    EXPECT_EQ(marker_->ComputedHeight(), kHeight);
    EXPECT_GE(marker_->GroupCount(), 1);
    if (HasFailure()) {
        saveImage("axis-marker-top");
    }
}

TEST_F(AxisMarkerView, KeepsPlaceAndSizeWhenZoomedAndPanned)
{
    CPolylineList list;
    CPOINTARRAY line;
    line.Add(CPOINTRECORD(-50, 0, 0));
    line.Add(CPOINTRECORD(50, 0, 0));
    list.Add(line);
    Handle(User_CM2DTEXT) model = new User_CM2DTEXT(list);
    context_->Display(model, Standard_False);
    view_->FitAll(0.01, Standard_False);
    render();
    expectTopViewMarker(kHeight);
    const double scale = view_->Scale();
    view_->SetZoom(4.0);
    view_->Pan(37, -21);
    render();
    EXPECT_NEAR(view_->Scale(), 4.0 * scale, 1e-6 * scale);
    expectTopViewMarker(kHeight);
}

TEST_F(AxisMarkerView, TurnsWithTheView)
{
    view_->SetProj(V3d_XposYnegZpos);
    render();
    const int ax = 60, ay = kHeight - 60;
    const double s = 0.2 * std::hypot(double(kHeight), double(kHeight - 1));
    const Rgb blue = legacyRgb(22);
    // In the axonometric view the Z axis points straight up the screen, shortened to sqrt(2/3).
    const int zLength = static_cast<int>(s * std::sqrt(2.0 / 3.0));
    EXPECT_TRUE(colorNear(ax, ay - zLength / 2, blue)) << toString(pixel(ax, ay - zLength / 2));
    EXPECT_FALSE(colorNear(ax, ay - zLength - 40, blue, 3));
    // The X and Y axes both run to the right of the anchor.
    EXPECT_GT(countColor(ax + 5, 0, kWidth, kHeight, legacyRgb(412)), 20);
    EXPECT_GT(countColor(ax + 5, 0, kWidth, kHeight, legacyRgb(229)), 20);
    EXPECT_EQ(countColor(0, 0, ax - 20, kHeight, legacyRgb(412)), 0);
    if (HasFailure()) {
        saveImage("axis-marker-iso");
    }
}

TEST_F(AxisMarkerView, FollowsTheWindowHeightAfterAResize)
{
    render();
    expectTopViewMarker(kHeight);
    // A wider window of the same height: same place, same size, without a recompute.
    resizeNative(kWidth + 120, kHeight);
    ASSERT_TRUE(velum::syncAndResize(view_));
    render();
    expectTopViewMarker(kHeight);
    // A lower window: recomputed, the marker takes the new height's place and size.
    resizeNative(kWidth, 200);
    ASSERT_TRUE(velum::syncAndResize(view_));
    context_->Redisplay(marker_, Standard_False);
    render();
    EXPECT_EQ(marker_->ComputedHeight(), 200);
    expectTopViewMarker(200);
}

TEST_F(AxisMarkerView, ComputedModeDrawsTheSameMarker)
{
    view_->SetComputedMode(Standard_True);
    render();
    expectTopViewMarker(kHeight);
}

TEST_F(AxisMarkerView, DoesNotChangeFitAll)
{
    CPolylineList list;
    CPOINTARRAY line;
    line.Add(CPOINTRECORD(0, 0, 0));
    line.Add(CPOINTRECORD(10, 10, 0));
    list.Add(line);
    context_->Erase(marker_, Standard_False);
    context_->Display(new User_CM2DTEXT(list), Standard_False);
    view_->FitAll(0.01, Standard_False);
    const double without = view_->Scale();
    context_->Display(marker_, Standard_False);
    view_->FitAll(0.01, Standard_False);
    EXPECT_NEAR(view_->Scale(), without, 1e-9 * without);
}

TEST_F(AxisMarkerView, ClickOnTheMarkerSelectsNothing)
{
    render();
    const int ax = 60, ay = kHeight - 60;
    ASSERT_TRUE(colorNear(ax + 40, ay, legacyRgb(412), 0));
    for (const auto& xy : {std::pair<int, int>{ax + 40, ay}, {ax, ay - 40}, {ax, ay}}) {
        context_->MoveTo(xy.first, xy.second, view_, Standard_False);
        EXPECT_FALSE(context_->HasDetected()) << xy.first << "," << xy.second;
        context_->SelectDetected(AIS_SelectionScheme_Replace);
        EXPECT_EQ(context_->NbSelected(), 0);
    }
}

TEST_F(AxisMarkerView, EmptyMarkerDrawsNothing)
{
    context_->Remove(marker_, Standard_False);
    Handle(User_CMPOSITION) empty = new User_CMPOSITION(CPolylineList());
    context_->Display(empty, Standard_False);
    render();
    EXPECT_EQ(countColor(0, 0, kWidth, kHeight, Rgb{0, 0, 0}, 0), kWidth * kHeight);
}
