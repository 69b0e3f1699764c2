#include "control/modelling/CreationPipeline.h"

#include "control/modelling/ModelBounds.h"

#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMaterials.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/LineStyle.h"

#include <Prs3d_Drawer.hxx>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace velum {
namespace {

// Gives the object its look and displays it; false when the look is refused.
// The viewer is not redrawn here; the caller asks for that.
bool lookAndDisplay(CSceneView& view, const Handle(AIS_Shape) & object, EntityLook look)
{
    const Handle(AIS_InteractiveContext)& context = view.Display().m_hContext;
    switch (look) {
    case EntityLook::Solid: return ApplySolidLook(object, view.Drawing().m_curLayer.color, context, false);
    case EntityLook::Line:
        // The line look goes on before the display, so the object is drawn once.
        if (!ApplyLayerLineStyle(object, view.Drawing().m_curLayer, context))
            return false;
        context->Display(object, false);
        return true;
    case EntityLook::Point:
        if (!view.Display().m_hPointAspect.IsNull())
            object->Attributes()->SetPointAspect(view.Display().m_hPointAspect);
        context->Display(object, false);
        return true;
    case EntityLook::Prepared: context->Display(object, false); return true;
    }
    return false;
}

// Takes an object off the screen that ended up without a record.
void takeOff(CSceneView& view, const Handle(AIS_Shape) & object)
{
    KernelGuard(KernelCatch::AndStd, [&] {
        if (!view.Display().m_hContext.IsNull() && !HasEntityObject(object, view.Drawing().m_entities)) {
            view.Display().m_hContext->Remove(object, false);
            view.Display().RequestRedraw();
        }
    });
}

} // namespace

bool ApplySolidLook(const Handle(AIS_InteractiveObject) & object, int legacyColor,
    const Handle(AIS_InteractiveContext) & context, bool updateViewer)
{
    if (object.IsNull() || context.IsNull())
        return false;
    const std::optional<Quantity_Color> color = velum::legacyColor(legacyColor);
    const std::optional<Graphic3d_NameOfMaterial> material = legacyMaterial(kLegacyDefaultMaterial);
    if (!color || !material)
        return false;
    // The object is not shown yet: one viewer update, when it is displayed.
    context->SetColor(object, *color, false);
    context->SetMaterial(object, Graphic3d_MaterialAspect(*material), false);
    context->SetDisplayMode(object, AIS_Shaded, false);
    context->Display(object, updateViewer);
    return true;
}

int32_t CreateEntity(
    CSceneView& view, const TopoDS_Shape& shape, EntityLook look, int typeCode, const CreationOptions& options)
{
    if (shape.IsNull())
        return 0;
    Handle(AIS_Shape) object;
    if (!guarded("creating an entity", [&] { object = new AIS_Shape(shape); }))
        return 0;
    return CreateEntity(view, object, look, typeCode, options);
}

int32_t CreateEntity(
    CSceneView& view, const Handle(AIS_Shape) & object, EntityLook look, int typeCode, const CreationOptions& options)
{
    if (object.IsNull() || view.Display().m_hContext.IsNull())
        return 0;
    bool inBounds = false;
    if (!guarded("creating an entity", [&] { inBounds = WithinModelBounds(object->Shape()); }) || !inBounds)
        return 0;
    bool registered = false;
    const bool ok = guarded("creating an entity", [&] {
        view.Drawing().m_hCurObject = object;
        if (!lookAndDisplay(view, object, look))
            throw std::runtime_error("the kernel refused the entity's look");
        RegisterOptions how;
        how.keepCarriedTexture = options.keepCarriedTexture;
        how.transparency = options.transparency;
        view.Drawing().Register(object, typeCode, options.reservedId ? *options.reservedId : 0, how);
        registered = true;
    });
    if (ok && registered) {
        if (options.updateViewer)
            view.Display().RequestRedraw();
        return view.Drawing().NextId();
    }
    // Nothing half made stays behind: no object on screen.
    takeOff(view, object);
    return 0;
}

} // namespace velum
