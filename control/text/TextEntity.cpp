#include "control/text/TextEntity.h"

#include "control/scene/CSceneView.h"
#include "control/scene/LineStyle.h"
#include "control/scene/PendingStyleOverride.h"
#include "control/scene/SceneWindows.h"
#include "control/tables/LegacyColors.h"
#include "control/text/TextOutlines.h"

#include <Standard_Failure.hxx>

#include <cstdio>
#include <exception>

int32_t Create2DTextEntity(const std::string& text, const std::string& face, double x, double y, double z,
    double height, double rotationDegrees, bool update)
{
    CSceneView* view = g_pSceneView;
    if (!view || view->m_hContext.IsNull())
        return 0;
    // A failure part way must not leave an identifier or a one-shot style
    // behind for the next entity.
    const int32_t reserved = view->m_nNextId;
    const bool stylePending = PendingStyleOverride.pending;
    try {
        Handle(AIS_Shape) object = TextToWires(text, face, 100, 20, x, y, z, height, rotationDegrees);
        if (object.IsNull() || IsEmptyShape(object->Shape()))
            return 0;
        const Handle(AIS_InteractiveContext)& context = view->m_hContext;
        if (std::optional<Quantity_Color> colour = velum::legacyColor(PendingStyleOverride.color))
            context->SetColor(object, *colour, update);
        context->Display(object, update);
        view->m_nNextId = view->NewEntityId();
        view->m_bCarryTexture = 0;
        PendingStyleOverride.pending = true;
        view->m_nPendingType = ENTITY_TEXT_2D;
        ApplyLayerLineStyle(object, view->m_curLayer, context);
        view->RegisterEntity(object);
        return view->m_nNextId;
    } catch (const Standard_Failure& e) {
        std::fprintf(stderr, "Velum: Create2DTextEntity failed: %s\n", e.GetMessageString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velum: Create2DTextEntity failed: %s\n", e.what());
    }
    view->m_nNextId = reserved;
    view->m_nPendingType = ENTITY_NONE;
    PendingStyleOverride.pending = stylePending;
    return 0;
}
