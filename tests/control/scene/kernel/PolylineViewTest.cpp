// The polyline presentation drawn in a real view: colour pixels and picking at a pixel.
#include "control/legacy/LegacyColors.h"
#include "control/scene/User_CM2DTEXT.h"
#include "tests/control/scene/kernel/ViewFixture.h"

#include <SelectMgr_EntityOwner.hxx>

namespace {

CPOINTARRAY line(std::initializer_list<CPOINTRECORD> points)
{
    CPOINTARRAY a;
    for (const CPOINTRECORD& p : points) {
        a.Add(p);
    }
    return a;
}

class PolylineView : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // GTEST_SKIP and a failed ASSERT in the base SetUp return from that function only, so
        // control comes back here either way. Without this check the lines below would use a null
        // view_ and context_.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        view_->SetBackgroundColor(*velum::legacyColor(0));
        // A square and a diagonal, in model units around the origin.
        CPolylineList list;
        // The first point is given again at the end to close the outline: five points make the
        // four sides.
        list.Add(line({{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}, {-10, -10, 0}}));
        list.Add(line({{-10, -10, 0}, {10, 10, 0}}));
        text_ = new User_CM2DTEXT(list);
        context_->Display(text_, Standard_False);
        // The fit decides the scale, so no test can know its pixels beforehand; they go through
        // toPixel, which is right only after this call.
        view_->FitAll(0.1, Standard_False);
    }

    void toPixel(double x, double y, int& px, int& py) const
    {
        Standard_Integer ix = 0, iy = 0;
        view_->Convert(x, y, 0.0, ix, iy);
        px = ix;
        py = iy;
    }

    Handle(User_CM2DTEXT) text_;
};

} // namespace

TEST_F(PolylineView, DrawnInTheKernelDefaultColourUntilRecoloured)
{
    // Pixel checks read the image that render() stored, so it must run before them and again after
    // the recolouring.
    render();
    const Rgb yellow{255, 255, 0};
    int px = 0, py = 0;
    toPixel(0, -10, px, py); // middle of the bottom edge
    EXPECT_TRUE(colorNear(px, py, yellow)) << toString(pixel(px, py));
    toPixel(5, 5, px, py); // on the diagonal
    EXPECT_TRUE(colorNear(px, py, yellow)) << toString(pixel(px, py));
    toPixel(5, -5, px, py); // inside the square, off every segment
    // The point lies 5 units from the right and bottom edges and about 7 from the diagonal, so the
    // background must show exactly, with tolerance 0.
    EXPECT_TRUE(near(pixel(px, py), Rgb{0, 0, 0}, 0));

    context_->SetColor(text_, *velum::legacyColor(412), Standard_False);
    render();
    toPixel(0, -10, px, py);
    EXPECT_TRUE(colorNear(px, py, legacyRgb(412))) << toString(pixel(px, py));
    // Counting over the whole window shows that every segment changed colour, not just the one
    // probed above.
    EXPECT_EQ(countColor(0, 0, kWidth, kHeight, yellow), 0);
    if (HasFailure()) {
        saveImage("polyline-colour");
    }
}

TEST_F(PolylineView, PickedAtAPixelOnASegmentOnly)
{
    render();
    int px = 0, py = 0;
    toPixel(10, 0, px, py); // middle of the right edge
    // MoveTo does the detection, and SelectDetected below acts on its result, so the two must stay
    // in this order.
    context_->MoveTo(px, py, view_, Standard_False);
    ASSERT_TRUE(context_->HasDetected());
    EXPECT_EQ(context_->DetectedInteractive().get(), text_.get());
    EXPECT_EQ(context_->DetectedOwner()->Priority(), User_CM2DTEXT::kSelectionPriority);
    context_->SelectDetected(AIS_SelectionScheme_Replace);
    EXPECT_EQ(context_->NbSelected(), 1);
    EXPECT_TRUE(context_->IsSelected(text_));

    toPixel(5, -5, px, py); // inside the square, away from the lines
    context_->MoveTo(px, py, view_, Standard_False);
    EXPECT_FALSE(context_->HasDetected());
    // Replacing the selection while nothing is detected empties it, which drops the polyline
    // picked above.
    context_->SelectDetected(AIS_SelectionScheme_Replace);
    EXPECT_EQ(context_->NbSelected(), 0);
}

TEST_F(PolylineView, ShortAndEmptyPolylinesDrawAndPickNothing)
{
    // The square from SetUp has to go first, or its lines would spoil the count of background
    // pixels.
    context_->Remove(text_, Standard_False);
    CPolylineList list;
    // A single point has no second end to draw to, so it gives no segment, just like the empty
    // array after it.
    list.Add(line({{0, 0, 0}}));
    list.Add(CPOINTARRAY());
    Handle(User_CM2DTEXT) nothing = new User_CM2DTEXT(list);
    context_->Display(nothing, Standard_False);
    context_->Display(new User_CM2DTEXT(CPolylineList()), Standard_False);
    render();
    // With tolerance 0 all 400 x 300 = 120000 pixels must be pure black; one stray pixel fails the
    // test.
    EXPECT_EQ(countColor(0, 0, kWidth, kHeight, Rgb{0, 0, 0}, 0), kWidth * kHeight);
    context_->MoveTo(kWidth / 2, kHeight / 2, view_, Standard_False);
    EXPECT_FALSE(context_->HasDetected());
}

TEST_F(PolylineView, ComputedModeDrawsTheSameSegments)
{
    view_->SetComputedMode(Standard_True);
    render();
    int px = 0, py = 0;
    toPixel(0, 10, px, py);
    EXPECT_TRUE(colorNear(px, py, Rgb{255, 255, 0})) << toString(pixel(px, py));
}
