/*
 * Reads and changes the look of entities, keeping the record and the presentation in step. Getters
 * copy the record into an Attributes through attributesOf. The line setters start from that copy,
 * replace one value and hand the whole look to applyLineLook, which styles the presentation
 * through the shared g_hLineAspect and then runs a callback that writes the record.
 * SetTransparency does its own redraw and rollback, SetEntColor leaves the work to the view, and
 * ToObjColor acts on the selection instead of an identifier.
 */
#include "control/modelling/EntityAttributes.h"

#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/LineStyle.h"
#include "control/scene/SceneGlobals.h"
#include "platform/ui/ModalService.h"

#include <vector>

namespace velum {
namespace {

// The defaults do not signal failure: colour 0 and line type 0 look like real values, so callers
// must test the result of attributesOf before using a field.
struct Attributes {
    int color = 0;
    int lineType = 0;
    double width = 0.0;
    double transparency = -1.0;
};

bool attributesOf(const CSceneView& view, int32_t id, Attributes& a)
{
    return GetEntityAttributesById(id, view.Drawing().m_entities, a.color, a.lineType, a.width, a.transparency);
}

// The entity's presentation takes a line look of these values through the shared aspect; then
// `record` writes the record. False, nothing changed, for a value the kernel does not draw.
template <class WriteRecord>
bool applyLineLook(CSceneView& view, int32_t id, int color, int lineType, double width, WriteRecord&& record)
{
    // All refusals come before the shared aspect is touched, so a bad value or unknown identifier
    // changes nothing.
    const std::optional<Quantity_Color> shown = legacyColor(color);
    if (!shown || !isValidLineType(lineType) || !isValidLineWidth(width))
        return false;
    Handle(AIS_Shape) object;
    if (!FindEntity(id, view.Drawing().m_entities, object) || object.IsNull())
        return false;
    if (g_hLineAspect.IsNull())
        g_hLineAspect = new Prs3d_LineAspect(*shown, Aspect_TOL_SOLID, width);
    // The aspect is shared between entities, so colour, width and type are all set each time;
    // otherwise values from the previously styled entity would carry over.
    g_hLineAspect->SetColor(*shown);
    g_hLineAspect->SetWidth(width);
    g_hLineAspect->SetTypeOfLine(static_cast<Aspect_TypeOfLine>(lineType));
    if (!ApplyLineAspect(object, g_hLineAspect, view.Display().m_hContext))
        return false;
    // Reached only once the presentation has taken the look, so the record never gets ahead of the
    // display.
    record();
    return true;
}

} // namespace

bool SetEntColor(CSceneView& view, int32_t id, int color) { return view.SetEntityColorById(id, color); }

int GetEntColor(const CSceneView& view, int32_t id)
{
    Attributes a;
    return attributesOf(view, id, a) ? a.color : -1;
}

int RGBToIndex(double red, double green, double blue) { return legacyColorIndexFromRgb255(red, green, blue); }

bool SetTransparency(CSceneView& view, int32_t id, double transparency)
{
    // The negated range test also refuses NaN, which fails both comparisons.
    if (!(transparency >= 0.0 && transparency <= 1.0))
        return false;
    Handle(AIS_Shape) object;
    if (!FindEntity(id, view.Drawing().m_entities, object) || object.IsNull() || view.Display().m_hContext.IsNull())
        return false;
    // Both the flag and the value are kept, because an object that had no transparency must be
    // unset on rollback, not given a number.
    const bool had = object->IsTransparent();
    const double before = object->Transparency();
    if (!KernelGuard(KernelCatch::KernelOnly, [&] {
            // The false arguments hold back viewer updates, so the change is drawn once by
            // UpdateCurrentViewer.
            view.Display().m_hContext->SetTransparency(object, transparency, false);
            view.Display().m_hContext->Redisplay(object, false, false);
            view.Display().m_hContext->UpdateCurrentViewer();
        })) {
        if (had)
            view.Display().m_hContext->SetTransparency(object, before, true);
        else
            view.Display().m_hContext->UnsetTransparency(object, true);
        return false;
    }
    SetEntityTransparencyById(id, view.Drawing().m_entities, transparency);
    return true;
}

double GetTransparency(const CSceneView& view, int32_t id)
{
    Attributes a;
    return attributesOf(view, id, a) ? a.transparency : -1.0;
}

bool SetEntLineType(CSceneView& view, int32_t id, int lineType)
{
    // A negative type would be stored as the failure value of GetEntLineType.
    if (lineType < 0)
        return false;
    // Clamped before use, so a request for 7 is drawn and stored as 4, and GetEntLineType then
    // answers 4.
    const int t = lineType < 5 ? lineType : 4;
    Attributes a;
    if (!attributesOf(view, id, a))
        return false;
    return applyLineLook(
        view, id, a.color, t, a.width, [&] { SetEntityLineTypeById(id, view.Drawing().m_entities, t); });
}

bool SetEntLineWidth(CSceneView& view, int32_t id, double width)
{
    Attributes a;
    if (!attributesOf(view, id, a))
        return false;
    // The width itself is checked inside applyLineLook; the recorded colour and line type go along
    // so that they stay as they are.
    return applyLineLook(
        view, id, a.color, a.lineType, width, [&] { SetEntityLineWidthById(id, view.Drawing().m_entities, width); });
}

int GetEntLineType(const CSceneView& view, int32_t id)
{
    Attributes a;
    return attributesOf(view, id, a) ? a.lineType : -1;
}

double GetEntWidth(const CSceneView& view, int32_t id)
{
    Attributes a;
    return attributesOf(view, id, a) ? a.width : -1.0;
}

int32_t ToObjColor(CSceneView& view)
{
    const Handle(AIS_InteractiveContext)& context = view.Display().m_hContext;
    if (context.IsNull())
        return 0;
    // The selection is gathered first: recolouring must not walk a selection that changes.
    std::vector<Handle(AIS_InteractiveObject)> selected;
    for (context->InitSelected(); context->MoreSelected(); context->NextSelected())
        if (!context->SelectedInteractive().IsNull())
            selected.push_back(context->SelectedInteractive());
    if (selected.empty())
        return 0;

    // The dialog opens on white unless the first selected object has its own colour, which is
    // first mapped to its legacy colour.
    int r = 255, g = 255, b = 255;
    if (selected.front()->HasColor()) {
        Quantity_Color own;
        selected.front()->Color(own);
        legacyColorRgb255(legacyColorIndexOf(own), r, g, b);
    }
    // Red takes the lowest byte: 255, 128, 0 packs to 255 + 128 * 256 = 33023. The choice is
    // unpacked in the same order below.
    const uint32_t initial = uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
    const std::optional<uint32_t> chosen = vsys::ModalService::chooseColor(nullptr, initial);
    if (!chosen)
        return 0;
    const int n = legacyColorIndexFromRgb255(*chosen & 0xFF, (*chosen >> 8) & 0xFF, (*chosen >> 16) & 0xFF);
    const std::optional<Quantity_Color> shown = legacyColor(n);
    if (!shown)
        return 0;
    // Each object is recoloured without a redraw, and one viewer update follows for all. The
    // records take the index n, not the chosen components.
    for (const Handle(AIS_InteractiveObject) & object : selected)
        context->SetColor(object, *shown, false);
    context->UpdateCurrentViewer();
    view.SetSelectedEntitiesColor(n);
    return 0;
}

} // namespace velum
