#include "control/text/TextSolid.h"

#include "control/text/ContourNesting.h"
#include "control/text/GlyphWalk.h"
#include "control/text/TextLength.h"
#include "control/text/TextOutlines.h"

#include <BRepPrimAPI_MakePrism.hxx>
#include <Standard_ConstructionError.hxx>
#include <StdFail_NotDone.hxx>
#include <gp.hxx>

#include <cmath>

std::optional<TopoDS_Shape> Text3DShape(const std::string& text, const std::string& face, double x, double y, double z,
    double high, double rotateDegrees, double thickness)
{
    if (text.empty() || TextCharacterCount(text) > kMaxText3DCharacters)
        return std::nullopt;
    // The kernel refuses a factor of 0; say so whether or not its checks are built in.
    const double s = high * 0.01;
    if (!(std::fabs(s) > gp::Resolution()))
        throw Standard_ConstructionError("the text height gives no scale");
    ContourListGuard guard;
    if (!WalkGlyphs(text, face, 100, 20, &TextFacesCurveStep))
        return std::nullopt;
    // Outlines and holes are told apart in whole font units; the faces are
    // then made where the turn about the origin, the move to the base point
    // and the scale about it put them: every point p goes to b + s R p.
    const std::vector<CContourNest> nests = ContourNesting(g_Contours);
    const double a = rotateDegrees * kText3DDegree;
    const double c = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < g_Contours.GetSize(); ++i) {
        CPOINTARRAY& contour = g_Contours[i];
        for (int k = 0; k < contour.GetSize(); ++k) {
            CPOINTRECORD& p = contour[k];
            const double px = p.x * c - p.y * sn, py = p.x * sn + p.y * c;
            p.x = x + s * px;
            p.y = y + s * py;
            p.z = z;
        }
    }
    TopoDS_Shape shape = FacesWithHoles(g_Contours, nests);
    if (IsEmptyShape(shape))
        return std::nullopt;
    if (thickness > 0.0) {
        BRepPrimAPI_MakePrism prism(shape, gp_Vec(0.0, 0.0, thickness), Standard_False);
        if (!prism.IsDone())
            throw StdFail_NotDone("the text could not be extruded");
        shape = prism.Shape();
    }
    return shape;
}
