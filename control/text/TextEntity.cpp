#include "control/text/TextEntity.h"

#include "control/modelling/CreationPipeline.h"
#include "control/scene/CSceneView.h"
#include "control/scene/LineStyle.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/PendingStyleOverride.h"
#include "control/scene/SceneWindows.h"
#include "control/text/TextLength.h"
#include "control/text/TextOutlines.h"

int32_t Create2DTextEntity(const std::string& text, const std::string& face, double x, double y, double z,
    double height, double rotationDegrees, bool update)
{
    CSceneView* view = g_pSceneView;
    if (!view || view->Display().m_hContext.IsNull() || TextCharacterCount(text) > kMaxTextCharacters)
        return 0;
    // A failure part way must not leave an identifier behind for the next entity.
    const int32_t reserved = view->Drawing().NextId();
    // The text is drawn in the current layer's look, and its record holds that look, as every
    // drawn entity's does: the archive redraws it from the record, so a save and an open show it
    // as it was. A one-shot style armed for another entity is neither taken nor lost.
    const CPendingStyle armed = PendingStyleOverride;
    PendingStyleOverride.pending = false;
    int32_t id = 0;
    velum::guarded("Create2DTextEntity", [&] {
        Handle(AIS_Shape) object = TextToWires(text, face, 100, 20, x, y, z, height, rotationDegrees);
        if (object.IsNull() || IsEmptyShape(object->Shape()))
            return;
        if (!ApplyLayerLineStyle(object, view->Drawing().m_curLayer, view->Display().m_hContext))
            return;
        velum::CreationOptions options;
        options.updateViewer = update;
        id = velum::CreateEntity(*view, object, velum::EntityLook::Prepared, ENTITY_TEXT_2D, options);
    });
    PendingStyleOverride = armed;
    if (id == 0)
        view->Drawing().SetNextId(reserved);
    return id;
}
