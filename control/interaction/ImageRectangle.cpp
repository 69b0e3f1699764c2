// The image rectangle: a face on the clicked rectangle, textured with the
// image file DrawImage chose, registered as type 41.
#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/MouseCommandState.h"

#include <BRepBuilderAPI_MakeFace.hxx>

#include "control/modelling/TexturedShape.h"

namespace velum {

// Builds a face from the outline, wraps it in a textured shape with the chosen image file and
// registers that shape under the running command's identifier; false means nothing was registered.
bool RegisterImageRectangle(CSceneView& v, const TopoDS_Wire& outline)
{
    if (outline.IsNull())
        return false;
    BRepBuilderAPI_MakeFace face(outline, false);
    if (!face.IsDone())
        return false;
    v.Drawing().m_hCurObject = new AIS_Shape(face.Face());
    Prompt("Wait...");
    Handle(AIS_TexturedShape) textured =
        MakeTexturedShape(face.Face(), Commands(v).m_pick.m_strImageFile, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    if (textured.IsNull()) {
        Prompt("");
        return false;
    }
    v.Drawing().m_hTexturedObject = textured;
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->Display(textured, true);
    // The two carry fields are filled just for the Register call, which is told through
    // keepCarriedTexture to keep them. They are reset straight afterwards so that this image does
    // not wait in the drawing for a later entity.
    v.Drawing().m_bCarryTexture = 1;
    v.Drawing().m_strCarryTexture = Commands(v).m_pick.m_strImageFile;
    RegisterOptions withImage;
    withImage.keepCarriedTexture = true;
    v.Drawing().Register(textured, ENTITY_IMAGE, v.Drawing().CommandEntityId(), withImage);
    v.Drawing().m_bCarryTexture = 0;
    v.Drawing().m_strCarryTexture.clear();
    Prompt("");
    return true;
}

} // namespace velum
