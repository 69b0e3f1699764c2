#pragma once
// The axis marker: three axes with their letters, kept near the lower left corner of the view
// window at a size that follows the window height and not the zoom.
#include "control/geometry/CPolylineList.h"

#include <AIS_InteractiveObject.hxx>
#include <Graphic3d_AspectLine3d.hxx>
#include <Graphic3d_Group.hxx>
#include <Graphic3d_Vec2.hxx>
#include <gp_Pnt.hxx>

#include <vector>

class User_CMPOSITION : public AIS_InteractiveObject {
    DEFINE_STANDARD_RTTIEXT(User_CMPOSITION, AIS_InteractiveObject)
public:
    // One drawn segment: its ends in the marker's pixel frame and its legacy colour number.
    struct Segment {
        gp_Pnt first;
        gp_Pnt last;
        int legacyColor;
    };

    explicit User_CMPOSITION(const CPolylineList& polylines);

    void SetColor(const Quantity_Color& color) override;
    void SetPlanarFaceColor(const Quantity_Color& color) { myPlanarFaceColor = color; }
    void SetCylindricalFaceColor(const Quantity_Color& color) { myCylindricalFaceColor = color; }
    const Quantity_Color& PlanarFaceColor() const { return myPlanarFaceColor; }
    const Quantity_Color& CylindricalFaceColor() const { return myCylindricalFaceColor; }

    const CPolylineList& Polylines() const { return myPolylines; }
    int GroupCount() const { return myGroupCount; }
    // Window height in pixels that the last drawing used (0 before the first, or with no window).
    // After the window height changes the marker must be recomputed (Redisplay) to follow it.
    int ComputedHeight() const { return myComputedHeight; }

    // The view's marker: the three unit axes from the origin and the strokes of X, Y and Z.
    static CPolylineList AxisPolylines();

    // The segments for a window `height` pixels high: origin at the marker's anchor, one unit of
    // the polylines a fifth of the pixel distance from (0, 0) to (height, height - 1).
    static std::vector<Segment> MarkerSegments(const CPolylineList& polylines, int height);
    // Offset of the marker's anchor from the window's lower left corner, in pixels: the anchor
    // is the pixel (0.2 height, 0.8 height) counted from the top left.
    static Graphic3d_Vec2i AnchorOffset(int height);
    // Legacy colour of polyline i: X axis red, Y axis green, Z axis and later ones blue.
    static int PolylineColor(int index);

protected:
    void Compute(const Handle(PrsMgr_PresentationManager) & manager, const Handle(Prs3d_Presentation) & prs,
        const Standard_Integer mode) override;
    void computeHLR(const Handle(Graphic3d_Camera) & projector, const Handle(TopLoc_Datum3D) & trsf,
        const Handle(Prs3d_Presentation) & prs) override;
    void ComputeSelection(const Handle(SelectMgr_Selection) & selection, const Standard_Integer mode) override;

private:
    void draw(const Handle(Prs3d_Presentation) & prs);

    int myGroupCount = 0;
    Handle(Graphic3d_Group) myGroup;
    CPolylineList myPolylines;
    Handle(Graphic3d_AspectLine3d) myLineAspect;
    Quantity_Color myCylindricalFaceColor;
    Quantity_Color myPlanarFaceColor;
    int myComputedHeight = 0;
};

DEFINE_STANDARD_HANDLE(User_CMPOSITION, AIS_InteractiveObject)
