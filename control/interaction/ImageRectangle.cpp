// The image rectangle: a face on the clicked rectangle, textured with the
// image file DrawImage chose, registered as type 41.
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"

#include "control/scene/CommandReservation.h"

#include <BRepBuilderAPI_MakeFace.hxx>

#include "control/modelling/TexturedShape.h"

namespace velum {

bool RegisterImageRectangle(CSceneView& v, const TopoDS_Wire& outline)
{
    if (outline.IsNull())
        return false;
    BRepBuilderAPI_MakeFace face(outline, false);
    if (!face.IsDone())
        return false;
    v.m_hCurObject = new AIS_Shape(face.Face());
    Prompt("Wait...");
    Handle(AIS_TexturedShape) textured = MakeTexturedShape(face.Face(), v.m_strImageFile, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    if (textured.IsNull()) {
        Prompt("");
        return false;
    }
    v.m_hTexturedObject = textured;
    if (!v.m_hContext.IsNull())
        v.m_hContext->Display(textured, true);
    const int32_t id = CommandEntityId(v);
    v.m_nNextId = id != 0 ? id : v.NewEntityId();
    v.m_nPendingType = ENTITY_IMAGE;
    v.m_bCarryTexture = 1;
    v.m_strCarryTexture = v.m_strImageFile;
    v.RegisterEntity(textured);
    v.m_bCarryTexture = 0;
    v.m_strCarryTexture.clear();
    Prompt("");
    return true;
}

} // namespace velum
