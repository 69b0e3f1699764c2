#include "control/text/TextEntity.h"

#include "control/modelling/CreationPipeline.h"
#include "control/scene/CSceneView.h"
#include "control/scene/LineStyle.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/PendingStyleOverride.h"
#include "control/scene/SceneWindows.h"
#include "control/tables/LegacyColors.h"
#include "control/text/TextLength.h"
#include "control/text/TextOutlines.h"

int32_t Create2DTextEntity(const std::string& text, const std::string& face, double x, double y, double z,
    double height, double rotationDegrees, bool update)
{
    CSceneView* view = g_pSceneView;
    if (!view || view->m_hContext.IsNull() || TextCharacterCount(text) > kMaxTextCharacters)
        return 0;
    // A failure part way must not leave an identifier or a one-shot style
    // behind for the next entity.
    const int32_t reserved = view->m_nNextId;
    const bool stylePending = PendingStyleOverride.pending;
    int32_t id = 0;
    velum::guarded("Create2DTextEntity", [&] {
        Handle(AIS_Shape) object = TextToWires(text, face, 100, 20, x, y, z, height, rotationDegrees);
        if (object.IsNull() || IsEmptyShape(object->Shape()))
            return;
        // The one-shot colour first; the layer's line look then goes over it,
        // both before the one display.
        const Handle(AIS_InteractiveContext)& context = view->m_hContext;
        if (std::optional<Quantity_Color> colour = velum::legacyColor(PendingStyleOverride.color))
            context->SetColor(object, *colour, false);
        if (!ApplyLayerLineStyle(object, view->m_curLayer, context))
            return;
        PendingStyleOverride.pending = true;
        velum::CreationOptions options;
        options.updateViewer = update;
        id = velum::CreateEntity(*view, object, velum::EntityLook::Prepared, ENTITY_TEXT_2D, options);
    });
    if (id == 0) {
        view->m_nNextId = reserved;
        PendingStyleOverride.pending = stylePending;
    }
    return id;
}
