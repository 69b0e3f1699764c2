// The two presentable classes without a viewer: their segments, colours and kernel type data.
#include "control/legacy/LegacyColors.h"
#include "control/scene/User_CM2DTEXT.h"
#include "control/scene/User_CMPOSITION.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>

namespace {

// The marker's geometry is checked here as plain data: a list of polylines and a window height go
// into MarkerSegments, which returns scaled segments with a legacy colour number each. The colour
// follows from a polyline's position in the list, so order and skipped entries matter. The
// remaining tests create the two presentable objects without displaying them and check their type
// data, their own copy of the list and their colours. This helper and the colour tally below serve
// the segment tests.
CPOINTARRAY line(std::initializer_list<CPOINTRECORD> points)
{
    CPOINTARRAY a;
    for (const CPOINTRECORD& p : points) {
        a.Add(p);
    }
    return a;
}

// Missing keys start at 0, and a colour without segments gets no entry, so comparing whole maps
// also catches an unexpected colour.
std::map<int, int> segmentsPerColor(const std::vector<User_CMPOSITION::Segment>& segments)
{
    std::map<int, int> n;
    for (const auto& s : segments) {
        ++n[s.legacyColor];
    }
    return n;
}

} // namespace

TEST(AxisMarker, StandardMarkerHasElevenSegmentsInRedGreenBlue)
{
    const CPolylineList axes = User_CMPOSITION::AxisPolylines();
    ASSERT_EQ(axes.GetSize(), 9);
    const auto segments = User_CMPOSITION::MarkerSegments(axes, 300);
    ASSERT_EQ(segments.size(), 11u); // the letter Z has four vertices, so three segments
    // By polylines the split is 3, 4 and 2; the last of them has three segments, which makes the
    // blue count 1 + 3 = 4.
    const std::map<int, int> expected = {{412, 3}, {229, 4}, {22, 4}};
    EXPECT_EQ(segmentsPerColor(segments), expected);
    EXPECT_STREQ(velum::legacyColorName(412), "RED");
    EXPECT_STREQ(velum::legacyColorName(229), "GREEN");
    EXPECT_STREQ(velum::legacyColorName(22), "BLUE1");
}

TEST(AxisMarker, UnitLengthIsAFifthOfTheWindowDiagonal)
{
    const CPolylineList axes = User_CMPOSITION::AxisPolylines();
    for (int h : {1, 99, 300, 1024}) {
        const auto segments = User_CMPOSITION::MarkerSegments(axes, h);
        // For h = 300 this is 0.2 * hypot(300, 299), about 84.71; for h = 1 the second side is 0
        // and the result is 0.2.
        const double s = 0.2 * std::hypot(double(h), double(h - 1));
        SCOPED_TRACE(h);
        EXPECT_NEAR(segments[0].first.Distance(gp_Pnt(0, 0, 0)), 0.0, 1e-12);
        // Segment and polyline indices agree up to 8, because the polylines before that have one
        // segment each. The axes therefore sit at 0, 3 and 7, the first place of each colour
        // group.
        EXPECT_NEAR(segments[0].last.X(), s, 1e-9); // X axis
        EXPECT_NEAR(segments[3].last.Y(), s, 1e-9); // Y axis
        EXPECT_NEAR(segments[7].last.Z(), s, 1e-9); // Z axis
        // Segment 8 opens the letter Z, a little beyond the axis end: at height 300 it starts near
        // 98.35 while the axis stops near 84.71.
        EXPECT_NEAR(segments[8].first.Z(), 1.161 * s, 1e-9);
    }
    // A height of zero or below gives no segments at all, rather than degenerate or mirrored ones.
    EXPECT_TRUE(User_CMPOSITION::MarkerSegments(axes, 0).empty());
    EXPECT_TRUE(User_CMPOSITION::MarkerSegments(axes, -5).empty());
}

TEST(AxisMarker, AnchorSitsAtAFifthOfTheHeightFromTheLowerLeft)
{
    struct Case {
        int height, offset;
    };
    // The offset is 0.2 times the height rounded to the nearest pixel: 1024 gives 204.8 and so
    // 205, 7 gives 1.4 and so 1.
    for (const Case c : {Case{300, 60}, Case{200, 40}, Case{1024, 205}, Case{7, 1}, Case{0, 0}}) {
        const Graphic3d_Vec2i o = User_CMPOSITION::AnchorOffset(c.height);
        EXPECT_EQ(o.x(), c.offset) << c.height;
        EXPECT_EQ(o.y(), c.offset) << c.height;
    }
}

TEST(AxisMarker, PolylinesAfterTheEighthAreBlue)
{
    CPolylineList list;
    for (int i = 0; i < 10; ++i) {
        // Each polyline has two distinct vertices and so yields one segment, which lets the
        // segment index stand for the polyline index below.
        list.Add(line({{0, 0, 0}, {1, double(i), 0}}));
    }
    const auto segments = User_CMPOSITION::MarkerSegments(list, 100);
    ASSERT_EQ(segments.size(), 10u);
    // Indices 0 to 2 are red, 3 to 6 green, and everything from 7 on is blue, including index 9,
    // which the standard nine-polyline marker never reaches.
    const int expected[10] = {412, 412, 412, 229, 229, 229, 229, 22, 22, 22};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(segments[i].legacyColor, expected[i]) << i;
    }
}

TEST(AxisMarker, ShortAndEmptyPolylinesDrawNothing)
{
    CPolylineList list;
    list.Add(line({{1, 2, 3}}));
    list.Add(CPOINTARRAY());
    EXPECT_EQ(list.SegmentCount(), 0);
    EXPECT_TRUE(User_CMPOSITION::MarkerSegments(list, 300).empty());
    EXPECT_TRUE(User_CMPOSITION::MarkerSegments(CPolylineList(), 300).empty());
    // A one-vertex polyline still takes its place in the colour order.
    list.Add(line({{0, 0, 0}, {1, 0, 0}}));
    // The two undrawn entries hold indices 0 and 1, so the drawn lines are at 2 and 3, on either
    // side of the change from red to green. If skipped entries were not counted, both would be
    // red.
    list.Add(line({{0, 0, 0}, {0, 1, 0}}));
    const auto segments = User_CMPOSITION::MarkerSegments(list, 300);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].legacyColor, 412);
    EXPECT_EQ(segments[1].legacyColor, 229);
}

TEST(PolylinePresentations, KernelTypeInformation)
{
    Handle(AIS_InteractiveObject) marker = new User_CMPOSITION(User_CMPOSITION::AxisPolylines());
    Handle(AIS_InteractiveObject) text = new User_CM2DTEXT(CPolylineList());
    EXPECT_STREQ(marker->DynamicType()->Name(), "User_CMPOSITION");
    EXPECT_STREQ(text->DynamicType()->Name(), "User_CM2DTEXT");
    // Parent is the direct base, so this fails if a class is ever put in between; IsKind below
    // would still pass.
    EXPECT_EQ(marker->DynamicType()->Parent(), STANDARD_TYPE(AIS_InteractiveObject));
    EXPECT_EQ(text->DynamicType()->Parent(), STANDARD_TYPE(AIS_InteractiveObject));
    EXPECT_TRUE(marker->IsKind(STANDARD_TYPE(AIS_InteractiveObject)));
    EXPECT_FALSE(Handle(User_CMPOSITION)::DownCast(marker).IsNull());
    // DownCast gives a null handle for an object of a sibling class.
    EXPECT_TRUE(Handle(User_CM2DTEXT)::DownCast(marker).IsNull());
    EXPECT_EQ(marker->TypeOfPresentation3d(), PrsMgr_TOP_ProjectorDependent);
    EXPECT_EQ(text->TypeOfPresentation3d(), PrsMgr_TOP_ProjectorDependent);
}

TEST(PolylinePresentations, ConstructorCopiesTheList)
{
    CPolylineList list;
    list.Add(line({{0, 0, 0}, {1, 0, 0}}));
    Handle(User_CM2DTEXT) text = new User_CM2DTEXT(list);
    // One edit changes a vertex and the next changes the list's length, so a copy sharing either
    // the points or the list itself would show it.
    list[0][1].x = 99.0;
    list.Add(CPOINTARRAY());
    ASSERT_EQ(text->Polylines().GetSize(), 1);
    EXPECT_EQ(text->Polylines()[0][1].x, 1.0);
}

TEST(PolylinePresentations, ColoursStartAtTheKernelDefaultAndFollowSetColor)
{
    const Quantity_Color kernelDefault;
    const Quantity_Color red = *velum::legacyColor(412);
    Handle(User_CMPOSITION) marker = new User_CMPOSITION(CPolylineList());
    Handle(User_CM2DTEXT) text = new User_CM2DTEXT(CPolylineList());
    EXPECT_TRUE(marker->PlanarFaceColor().IsEqual(kernelDefault));
    EXPECT_TRUE(text->CylindricalFaceColor().IsEqual(kernelDefault));
    EXPECT_TRUE(text->LineAspect()->Color().IsEqual(kernelDefault));
    // The face colours are readable before SetColor, yet the object does not count as having a
    // colour of its own.
    EXPECT_FALSE(marker->HasColor());

    marker->SetColor(red);
    text->SetColor(red);
    // The casts give the list one element type, and the calls go through the base class as the
    // kernel would make them.
    for (const AIS_InteractiveObject* o :
        {static_cast<AIS_InteractiveObject*>(marker.get()), static_cast<AIS_InteractiveObject*>(text.get())}) {
        EXPECT_TRUE(o->HasColor());
        Quantity_Color c;
        o->Color(c);
        EXPECT_TRUE(c.IsEqual(red));
    }
    // SetColor overwrites both face colours and, for the text, the line aspect as well.
    EXPECT_TRUE(marker->PlanarFaceColor().IsEqual(red));
    EXPECT_TRUE(marker->CylindricalFaceColor().IsEqual(red));
    EXPECT_TRUE(text->LineAspect()->Color().IsEqual(red));

    const Quantity_Color green = *velum::legacyColor(229);
    text->SetPlanarFaceColor(green);
    EXPECT_TRUE(text->PlanarFaceColor().IsEqual(green));
    // Setting the planar colour leaves the cylindrical one at the red from SetColor; the two are
    // held separately.
    EXPECT_TRUE(text->CylindricalFaceColor().IsEqual(red));
    text->SetCylindricalFaceColor(green);
    EXPECT_TRUE(text->CylindricalFaceColor().IsEqual(green));
}
