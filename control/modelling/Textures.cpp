/*
 * Swaps an entity's presentation for a textured one built from the same shape. SetEntTexture finds
 * the entity, builds the new object aside, exchanges the two in the context and writes the record
 * last. Every refusal comes before the exchange, and a failed exchange is rolled back.
 */
#include "control/modelling/Textures.h"

#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/EntityLookup.h"

namespace velum {

bool SetEntTexture(CSceneView& view, int32_t id, const std::string& file, double scaleU, double scaleV, double repeatU,
    double repeatV, double originU, double originV)
{
    const Handle(AIS_InteractiveContext)& context = view.Display().m_hContext;
    Handle(AIS_Shape) old;
    const int index = FindEntityIndex(id, view.Drawing().m_entities, old);
    if (index < 0 || old.IsNull() || old->Shape().IsNull() || context.IsNull())
        return false;
    if (!TakesShadedLook(old->Shape().ShapeType()))
        return false;
    Handle(AIS_TexturedShape) textured =
        MakeTexturedShape(old->Shape(), file, scaleU, scaleV, repeatU, repeatV, originU, originV);
    if (textured.IsNull())
        return false;

    // Has to be asked before Remove below, which ends the old object's display; the failure branch
    // shows it again only if it was visible.
    const bool wasDisplayed = context->IsDisplayed(old);
    if (!KernelGuard(KernelCatch::KernelOnly, [&] {
            context->Remove(old, false);
            context->SetColor(textured, *legacyColor(kLegacyWhite), false);
            context->SetMaterial(textured, Graphic3d_MaterialAspect(*legacyMaterial(kLegacyDefaultMaterial)), false);
            context->Display(textured, true);
        })) {
        // Back to the presentation the entity had.
        context->Remove(textured, false);
        if (wasDisplayed)
            context->Display(old, true);
        return false;
    }
    CENTITYRECORD& r = view.Drawing().m_entities[index];
    // Reached only once the context has taken the new object, so a failed exchange leaves the
    // record describing the old one.
    r.object = textured;
    r.textured = 1;
    r.mapping = CTextureMapping{scaleU, scaleV, repeatU, repeatV, originU, originV};
    r.textureFile = file;
    return true;
}

} // namespace velum
