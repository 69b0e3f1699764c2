/*
 * Presents a list of polylines as one interactive object that draws and picks from its own list
 * member. The constructor sets the list and the first line aspect, SetColor swaps in a new aspect,
 * and the next recompute draws with it. The two face colours are kept beside the aspect and do not
 * affect the drawing.
 */
#pragma once
// A list of polylines drawn as they are, in model coordinates, and pickable segment by segment.
#include "control/geometry/CPolylineList.h"

#include <AIS_InteractiveObject.hxx>
#include <Graphic3d_AspectLine3d.hxx>
#include <Graphic3d_Group.hxx>

class User_CM2DTEXT : public AIS_InteractiveObject {
    DEFINE_STANDARD_RTTIEXT(User_CM2DTEXT, AIS_InteractiveObject)
public:
    // Passed to the owner made in ComputeSelection; the kernel weighs it when several detected
    // entities compete.
    static constexpr Standard_Integer kSelectionPriority = 5;

    explicit User_CM2DTEXT(const CPolylineList& polylines);

    // Also recolours the drawn lines (after the next recompute).
    void SetColor(const Quantity_Color& color) override;
    // Stores the colour only: drawing reads myLineAspect, so the lines change colour through
    // SetColor and not through this.
    void SetPlanarFaceColor(const Quantity_Color& color) { myPlanarFaceColor = color; }
    void SetCylindricalFaceColor(const Quantity_Color& color) { myCylindricalFaceColor = color; }
    const Quantity_Color& PlanarFaceColor() const { return myPlanarFaceColor; }
    const Quantity_Color& CylindricalFaceColor() const { return myCylindricalFaceColor; }
    // A copy of this handle goes stale after SetColor, which installs a new aspect instead of
    // editing this one.
    const Handle(Graphic3d_AspectLine3d) & LineAspect() const { return myLineAspect; }

    const CPolylineList& Polylines() const { return myPolylines; }
    // Grows by one with each Compute pass, so it counts drawings made and not groups now on
    // screen.
    int GroupCount() const { return myGroupCount; }

protected:
    void Compute(const Handle(PrsMgr_PresentationManager) & manager, const Handle(Prs3d_Presentation) & prs,
        const Standard_Integer mode) override;
    void computeHLR(const Handle(Graphic3d_Camera) & projector, const Handle(TopLoc_Datum3D) & trsf,
        const Handle(Prs3d_Presentation) & prs) override;
    void ComputeSelection(const Handle(SelectMgr_Selection) & selection, const Standard_Integer mode) override;

private:
    void addSegments(const Handle(Graphic3d_Group) & group) const;

    int myGroupCount = 0;
    Handle(Graphic3d_Group) myGroup;
    CPolylineList myPolylines;
    // Set by the constructor and never null afterwards; SetColor relies on that when it carries
    // over the type and width.
    Handle(Graphic3d_AspectLine3d) myLineAspect;
    Quantity_Color myCylindricalFaceColor;
    Quantity_Color myPlanarFaceColor;
};

DEFINE_STANDARD_HANDLE(User_CM2DTEXT, AIS_InteractiveObject)
