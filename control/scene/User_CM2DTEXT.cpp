/*
 * Draws a stored list of polylines as independent segments and offers the same segments for
 * picking. Compute and computeHLR both fill their group through addSegments with the current line
 * aspect, so ordinary and computed views show the same lines. ComputeSelection walks the points in
 * the same way, which keeps what is picked in line with what is drawn.
 */
#include "control/scene/User_CM2DTEXT.h"

#include <Graphic3d_ArrayOfSegments.hxx>
#include <Prs3d_Presentation.hxx>
#include <Select3D_SensitiveSegment.hxx>
#include <SelectMgr_EntityOwner.hxx>
#include <SelectMgr_Selection.hxx>

IMPLEMENT_STANDARD_RTTIEXT(User_CM2DTEXT, AIS_InteractiveObject)

namespace {

gp_Pnt pointOf(const CPOINTRECORD& r) { return gp_Pnt(r.x, r.y, r.z); }

} // namespace

User_CM2DTEXT::User_CM2DTEXT(const CPolylineList& polylines)
    : AIS_InteractiveObject(PrsMgr_TOP_ProjectorDependent), myPolylines(polylines)
{
    // The body runs after the members are built, so the colour here is the default-constructed one
    // until SetColor is called.
    myLineAspect = new Graphic3d_AspectLine3d(myPlanarFaceColor, Aspect_TOL_SOLID, 1.0);
}

void User_CM2DTEXT::SetColor(const Quantity_Color& color)
{
    AIS_InteractiveObject::SetColor(color);
    myPlanarFaceColor = color;
    myCylindricalFaceColor = color;
    // A new aspect rather than an edit: drawn groups keep the old one by reference.
    myLineAspect = new Graphic3d_AspectLine3d(color, myLineAspect->Type(), myLineAspect->Width());
    // Only marks the presentation as out of date; it redraws nothing by itself.
    SetToUpdate();
}

void User_CM2DTEXT::addSegments(const Handle(Graphic3d_Group) & group) const
{
    const int count = myPolylines.SegmentCount();
    // With no segments the group stays empty and no zero-length vertex array is made.
    if (count == 0) {
        return;
    }
    // Each segment brings its own two vertices, so inner points are added twice: a polyline of 4
    // points gives 3 segments and 6 vertices. The array is sized once here, so SegmentCount must
    // agree with the loops below.
    Handle(Graphic3d_ArrayOfSegments) array = new Graphic3d_ArrayOfSegments(2 * count);
    for (int i = 0; i < myPolylines.GetSize(); ++i) {
        const CPOINTARRAY& line = myPolylines[i];
        // Written as j + 1 < size so that a polyline of no points or one point adds nothing.
        for (int j = 0; j + 1 < line.GetSize(); ++j) {
            array->AddVertex(pointOf(line[j]));
            array->AddVertex(pointOf(line[j + 1]));
        }
    }
    group->AddPrimitiveArray(array);
}

void User_CM2DTEXT::Compute(
    const Handle(PrsMgr_PresentationManager) &, const Handle(Prs3d_Presentation) & prs, const Standard_Integer)
{
    // The presentation arrives cleared; a group kept from an earlier pass is not touched again.
    prs->Clear();
    myGroup = prs->NewGroup();
    ++myGroupCount;
    myGroup->SetGroupPrimitivesAspect(myLineAspect);
    addSegments(myGroup);
}

void User_CM2DTEXT::computeHLR(
    const Handle(Graphic3d_Camera) &, const Handle(TopLoc_Datum3D) &, const Handle(Prs3d_Presentation) & prs)
{
    prs->Clear();
    // This group is not kept in myGroup and does not raise myGroupCount; those follow Compute
    // alone.
    Handle(Graphic3d_Group) group = prs->CurrentGroup();
    group->SetGroupPrimitivesAspect(myLineAspect);
    addSegments(group);
}

void User_CM2DTEXT::ComputeSelection(const Handle(SelectMgr_Selection) & selection, const Standard_Integer)
{
    // One owner serves all the segments, so picking any of them selects the whole object. The
    // selection mode is ignored.
    Handle(SelectMgr_EntityOwner) owner = new SelectMgr_EntityOwner(this, kSelectionPriority);
    for (int i = 0; i < myPolylines.GetSize(); ++i) {
        const CPOINTARRAY& line = myPolylines[i];
        for (int j = 0; j + 1 < line.GetSize(); ++j) {
            selection->Add(new Select3D_SensitiveSegment(owner, pointOf(line[j]), pointOf(line[j + 1])));
        }
    }
}
