#include "control/scene/User_CMPOSITION.h"

#include "control/legacy/LegacyColors.h"

#include <Aspect_Window.hxx>
#include <Graphic3d_ArrayOfSegments.hxx>
#include <Graphic3d_CView.hxx>
#include <Graphic3d_StructureManager.hxx>
#include <Graphic3d_TransformPers.hxx>
#include <Prs3d_Presentation.hxx>
#include <PrsMgr_PresentationManager.hxx>

#include <cmath>

IMPLEMENT_STANDARD_RTTIEXT(User_CMPOSITION, AIS_InteractiveObject)

namespace {

constexpr int kXAxisColor = 412; // legacy RED
constexpr int kYAxisColor = 229; // legacy GREEN
constexpr int kZAxisColor = 22;  // legacy BLUE1

// Height of the first window the structure manager shows its structures in.
int viewHeight(const Handle(Graphic3d_StructureManager) & manager)
{
    if (manager.IsNull()) {
        return 0;
    }
    const Graphic3d_IndexedMapOfView& views = manager->DefinedViews();
    for (Standard_Integer i = 1; i <= views.Extent(); ++i) {
        const Graphic3d_CView* view = views.FindKey(i);
        if (view == nullptr || view->Window().IsNull()) {
            continue;
        }
        Standard_Integer width = 0, height = 0;
        view->Window()->Size(width, height);
        if (height > 0) {
            return height;
        }
    }
    return 0;
}

Quantity_Color colorOf(int legacy)
{
    // The three marker numbers are in the table; fall back to the kernel default otherwise.
    return velum::legacyColor(legacy).value_or(Quantity_Color());
}

} // namespace

User_CMPOSITION::User_CMPOSITION(const CPolylineList& polylines)
    : AIS_InteractiveObject(PrsMgr_TOP_ProjectorDependent), myPolylines(polylines)
{
    myLineAspect = new Graphic3d_AspectLine3d(myPlanarFaceColor, Aspect_TOL_SOLID, 1.0);
    // The screen place and size come from this persistence: lengths in pixels, origin offset from
    // the lower left corner, turning with the view.
    SetTransformPersistence(
        new Graphic3d_TransformPers(Graphic3d_TMF_TriedronPers, Aspect_TOTP_LEFT_LOWER, Graphic3d_Vec2i(0, 0)));
}

void User_CMPOSITION::SetColor(const Quantity_Color& color)
{
    AIS_InteractiveObject::SetColor(color);
    myPlanarFaceColor = color;
    myCylindricalFaceColor = color;
}

CPolylineList User_CMPOSITION::AxisPolylines()
{
    struct V {
        double x, y, z;
    };
    const std::vector<std::vector<V>> lines = {
        {{0, 0, 0}, {1, 0, 0}},                                             // X axis
        {{1.0003, 0.1676, 0}, {1.1666, -0.0012, 0}},                        // letter X
        {{1.1666, 0.1662, 0}, {1.0003, 0.0002, 0}}, {{0, 0, 0}, {0, 1, 0}}, // Y axis
        {{0.0103, 1.0028, 0}, {-0.0275, 1.0028, 0}},                        // letter Y
        {{0.1332, 1.2577, 0}, {0.0103, 1.0028, 0}}, {{-0.0322, 1.2577, 0}, {0.0482, 1.0925, 0}},
        {{0, 0, 0}, {0, 0, 1}},                                                             // Z axis
        {{0.0013, 0, 1.161}, {0.1683, 0, 1.161}, {0.0013, 0, 0.9948}, {0.1692, 0, 0.9948}}, // letter Z
    };
    CPolylineList list;
    for (const auto& line : lines) {
        CPOINTARRAY array;
        for (const V& v : line) {
            array.Add(CPOINTRECORD(v.x, v.y, v.z));
        }
        list.Add(array);
    }
    return list;
}

int User_CMPOSITION::PolylineColor(int index)
{
    if (index <= 2) {
        return kXAxisColor;
    }
    if (index <= 6) {
        return kYAxisColor;
    }
    return kZAxisColor;
}

Graphic3d_Vec2i User_CMPOSITION::AnchorOffset(int height)
{
    const int offset = static_cast<int>(std::lround(0.2 * height));
    return Graphic3d_Vec2i(offset, offset);
}

std::vector<User_CMPOSITION::Segment> User_CMPOSITION::MarkerSegments(const CPolylineList& polylines, int height)
{
    std::vector<Segment> segments;
    if (height <= 0) {
        return segments;
    }
    const double h = height;
    const double scale = 0.2 * std::sqrt(h * h + (h - 1.0) * (h - 1.0));
    segments.reserve(static_cast<size_t>(polylines.SegmentCount()));
    for (int i = 0; i < polylines.GetSize(); ++i) {
        const CPOINTARRAY& line = polylines[i];
        const int color = PolylineColor(i);
        for (int j = 0; j + 1 < line.GetSize(); ++j) {
            const CPOINTRECORD& a = line[j];
            const CPOINTRECORD& b = line[j + 1];
            segments.push_back(
                {gp_Pnt(scale * a.x, scale * a.y, scale * a.z), gp_Pnt(scale * b.x, scale * b.y, scale * b.z), color});
        }
    }
    return segments;
}

void User_CMPOSITION::Compute(
    const Handle(PrsMgr_PresentationManager) & manager, const Handle(Prs3d_Presentation) & prs, const Standard_Integer)
{
    myComputedHeight = manager.IsNull() ? 0 : viewHeight(manager->StructureManager());
    draw(prs);
}

void User_CMPOSITION::computeHLR(
    const Handle(Graphic3d_Camera) &, const Handle(TopLoc_Datum3D) &, const Handle(Prs3d_Presentation) & prs)
{
    // Only reached for a view in computed mode, after Compute has read the window height. The
    // computed copy does not inherit the object's persistence.
    prs->SetTransformPersistence(TransformPersistence());
    draw(prs);
}

void User_CMPOSITION::draw(const Handle(Prs3d_Presentation) & prs)
{
    // The presentation arrives cleared; a group kept from an earlier pass is not touched again.
    prs->Clear();
    if (!TransformPersistence().IsNull()) {
        TransformPersistence()->SetOffset2d(AnchorOffset(myComputedHeight));
    }
    myGroup = prs->NewGroup();
    ++myGroupCount;
    myGroup->SetGroupPrimitivesAspect(myLineAspect);

    const std::vector<Segment> segments = MarkerSegments(myPolylines, myComputedHeight);
    // One aspect object per colour: a group keeps each aspect by reference, so recolouring a
    // shared one would recolour the segments drawn with it before.
    size_t i = 0;
    while (i < segments.size()) {
        size_t end = i;
        while (end < segments.size() && segments[end].legacyColor == segments[i].legacyColor) {
            ++end;
        }
        Handle(Graphic3d_AspectLine3d) aspect =
            new Graphic3d_AspectLine3d(colorOf(segments[i].legacyColor), myLineAspect->Type(), myLineAspect->Width());
        Handle(Graphic3d_ArrayOfSegments) array = new Graphic3d_ArrayOfSegments(static_cast<int>(2 * (end - i)));
        for (size_t k = i; k < end; ++k) {
            array->AddVertex(segments[k].first);
            array->AddVertex(segments[k].last);
        }
        myGroup->SetPrimitivesAspect(aspect);
        myGroup->AddPrimitiveArray(array);
        i = end;
    }
}

void User_CMPOSITION::ComputeSelection(const Handle(SelectMgr_Selection) &, const Standard_Integer)
{
    // The marker cannot be picked.
}
