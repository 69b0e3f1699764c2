// Opening: the archive is read whole first (VlxArchiveReader), then the
// drawing's entities are replaced, its layers merged and the view fitted.
#include "control/files/archive/VlxArchive.h"
#include "control/files/archive/VlxArchiveReader.h"
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/CSceneView.h"
#include "control/scene/LineStyle.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneGlobals.h"
#include "platform/files/Paths.h"

#include <cmath>

namespace {

using velum::VlxEntityLine;

// The texture file of a stored path: the same name beside the archive, then
// beside the host program, then the stored path itself; only a regular file
// that can be read counts. Empty when none is found or the field is too short
// to name one.
std::string findTexture(const std::string& stored, const std::string& archiveFolder)
{
    if (stored.size() <= 2)
        return {};
    const std::string name = vsys::fileNamePart(stored);
    if (!name.empty()) {
        for (const std::string& candidate : {archiveFolder + name, vsys::hostProgramFolder() + name})
            if (vsys::fileReadable(candidate))
                return candidate;
    }
    return vsys::fileReadable(vsys::nativePath(stored)) ? stored : std::string();
}

// The shared aspects take the line's values, as each plain entity is loaded;
// values the kernel does not know are left out.
void configureSharedAspects(const VlxEntityLine& l)
{
    const std::optional<Quantity_Color> color = velum::legacyColor(l.color);
    if (l.type == ENTITY_POINT) {
        if (g_hPointAspect.IsNull())
            return;
        if (color)
            g_hPointAspect->SetColor(*color);
        // Marker and scale are taken together when the kernel draws the pair;
        // either alone when it draws it with the other one the aspect has.
        const std::optional<Aspect_TypeOfMarker> marker = velum::legacyMarker(l.lineType);
        const Aspect_TypeOfMarker kept = g_hPointAspect->Aspect()->Type();
        const double keptScale = g_hPointAspect->Aspect()->Scale();
        if (marker && velum::isDrawableMarker(*marker, l.width)) {
            g_hPointAspect->SetTypeOfMarker(*marker);
            g_hPointAspect->SetScale(l.width);
        } else if (marker && velum::isDrawableMarker(*marker, keptScale)) {
            g_hPointAspect->SetTypeOfMarker(*marker);
        } else if (velum::isDrawableMarker(kept, l.width)) {
            g_hPointAspect->SetScale(l.width);
        }
        return;
    }
    if (g_hLineAspect.IsNull())
        return;
    if (color)
        g_hLineAspect->SetColor(*color);
    if (velum::isValidLineType(l.lineType))
        g_hLineAspect->SetTypeOfLine(static_cast<Aspect_TypeOfLine>(l.lineType));
    if (velum::isValidLineWidth(l.width))
        g_hLineAspect->SetWidth(l.width);
}

// The presentation of one entity, textured when its texture is found and
// decodes, else plain with its stored look. Null when the kernel fails.
Handle(AIS_Shape)
    presentation(CSceneView& view, const VlxLoadedEntity& e, const std::string& archiveFolder, std::string& texture)
{
    const VlxEntityLine& l = e.line;
    texture = findTexture(l.textureFile, archiveFolder);
    if (!texture.empty()) {
        Handle(AIS_TexturedShape) textured =
            MakeTexturedShape(e.shape, texture, l.scaleU, l.scaleV, l.repeatU, l.repeatV, l.originU, l.originV);
        if (!textured.IsNull()) {
            view.Drawing().m_hTexturedObject = textured;
            return textured;
        }
        texture.clear();
    }
    Handle(AIS_Shape) plain = new AIS_Shape(e.shape);
    configureSharedAspects(l);
    velum::CEntityLook look;
    look.color = l.color;
    look.lineType = l.lineType;
    look.width = l.width;
    look.transparency = l.transparency;
    look.point = l.type == ENTITY_POINT;
    // A look the kernel cannot draw is not given; the record still keeps it.
    velum::ApplyLookByShapeKind(plain, look, Handle(AIS_InteractiveContext)(), false);
    return plain;
}

CENTITYRECORD record(const VlxEntityLine& l, const Handle(AIS_Shape) & object, const std::string& texture)
{
    CENTITYRECORD r;
    r.object = object;
    r.identifier = l.identifier;
    r.layer = l.layer;
    r.type = l.type;
    r.textureFile = texture.empty() ? l.textureFile : texture;
    r.spareText = l.spareText;
    r.color = l.color;
    r.lineType = l.lineType;
    r.width = l.width;
    r.transparency = l.transparency;
    r.mapping = {l.scaleU, l.scaleV, l.repeatU, l.repeatV, l.originU, l.originV};
    return r;
}

} // namespace

bool OpenVlxArchive(CSceneView& view, const std::string& path)
{
    if (view.Display().m_hContext.IsNull())
        return false;
    const std::string native = vsys::nativePath(path);
    VlxArchiveContent content;
    if (!ReadVlxArchive(native, content))
        return false;

    view.DeleteAll();
    for (const velum::VlxLayerLine& l : content.layers) {
        CLAYERRECORD layer;
        layer.name = l.name;
        layer.lineType = l.lineType;
        layer.color = l.color;
        layer.width = l.width;
        layer.hidden = 0;
        view.Drawing().AddLayerRecord(layer);
    }

    const std::string archiveFolder = vsys::directoryPart(native);
    for (const VlxLoadedEntity& e : content.entities) {
        // A kernel failure ends only the entity being built.
        velum::guarded("OpenVlx entity", [&] {
            std::string texture;
            Handle(AIS_Shape) object = presentation(view, e, archiveFolder, texture);
            view.Display().m_hContext->Display(object, false);
            if (view.Drawing().m_entities.IsEmpty()) {
                view.ResizeForFirstEntity();
                if (!view.Display().m_hView.IsNull())
                    view.Display().m_hView->Redraw();
            }
            view.Drawing().m_entities.Add(record(e.line, object, texture));
        });
    }
    view.Display().m_hContext->UpdateCurrentViewer();
    view.ZoomALL();
    return true;
}
