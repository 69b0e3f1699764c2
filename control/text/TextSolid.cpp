#include "control/text/TextSolid.h"

#include "control/text/TextOutlines.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <StdFail_NotDone.hxx>
#include <Standard_ConstructionError.hxx>
#include <gp.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

std::optional<TopoDS_Shape> Text3DShape(const std::string& text, const std::string& face, double x, double y,
    double z, double high, double rotateDegrees, double thickness)
{
    std::optional<TopoDS_Compound> faces = TextFacesShape(text, face, 100, 20);
    if (!faces || IsEmptyShape(*faces))
        return std::nullopt;
    const gp_Pnt base(x, y, z);
    gp_Trsf turn, move, scale;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), rotateDegrees * kText3DDegree);
    move.SetTranslation(gp_Vec(x, y, z));
    // The kernel refuses a factor of 0; say so whether or not its checks are built in.
    if (!(std::fabs(high * 0.01) > gp::Resolution()))
        throw Standard_ConstructionError("the text height gives no scale");
    scale.SetScale(base, high * 0.01);
    BRepBuilderAPI_Transform placed(*faces, scale * move * turn, Standard_True);
    if (!placed.IsDone())
        throw StdFail_NotDone("the text could not be placed");
    TopoDS_Shape shape = placed.Shape();
    if (thickness > 0.0) {
        BRepPrimAPI_MakePrism prism(shape, gp_Vec(0.0, 0.0, thickness), Standard_False);
        if (!prism.IsDone())
            throw StdFail_NotDone("the text could not be extruded");
        shape = prism.Shape();
    }
    return shape;
}
