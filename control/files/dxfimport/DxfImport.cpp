#include "control/files/dxfimport/DxfImport.h"

#include "control/files/dxfimport/AciPalette.h"
#include "control/files/dxfimport/DxfEntityShapes.h"
#include "control/files/dxfimport/DxfImportModel.h"
#include "control/files/dxfimport/DxfOcs.h"
#include "control/legacy/LegacyColors.h"
#include "control/modelling/ModelBounds.h"
#include "control/modelling/PointEntity.h"
#include "control/scene/CSceneView.h"
#include "control/scene/LineStyle.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/PendingStyleOverride.h"
#include "control/scene/SceneGlobals.h"
#include "control/text/TextOutlines.h"
#include "platform/files/Paths.h"
#include "platform/runtime/AsciiCase.h"

#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_Transform.hxx>

#include <cmath>
#include <optional>

namespace {

// When names differ only in case, the first layer in the list wins. The pointer goes into
// g_DxfLayers and is valid only until that list is next assigned.
const CDXFIMPORTEDLAYER* importedLayer(const std::string& name)
{
    for (const CDXFIMPORTEDLAYER& l : g_DxfLayers)
        if (vsys::asciiEqualNoCase(l.name, name))
            return &l;
    return nullptr;
}

void setAspectColor(const Handle(Prs3d_LineAspect) & aspect, int color)
{
    if (std::optional<Quantity_Color> c = velum::legacyColor(color); c && !aspect.IsNull())
        aspect->SetColor(*c);
}

// The entity's colour: its own ACI, the colour of the layer it lands on (256),
// or white (0, by block, and the rest, and by layer on a layer the drawing has
// not got). A layer that an earlier import or the host made keeps its colour,
// so its by-layer entities take that one, not this file's.
int entityColor(const DxfImportEntity& e, const CLAYERRECORD* landed)
{
    if (e.colour >= 1 && e.colour <= 255)
        return AciToNamedColor(e.colour);
    if (e.colour == 256 && landed)
        return landed->color;
    return velum::kLegacyWhite;
}

// The layer an entity names becomes current, matched as its colour is (ASCII
// case ignored), the exact name first; the layer it landed on, or null when
// the drawing has none of that name.
const CLAYERRECORD* makeLayerCurrent(CSceneView& view, const std::string& name)
{
    int at = view.Drawing().FindLayerIndex(name);
    for (int i = 0; at < 0 && i < view.Drawing().m_layers.GetSize(); ++i)
        if (vsys::asciiEqualNoCase(view.Drawing().m_layers[i].name, name))
            at = i;
    if (at < 0)
        return nullptr;
    view.Drawing().m_curLayer = view.Drawing().m_layers[at];
    return &view.Drawing().m_layers[at];
}

// Registers the shape under a fresh identifier with the armed style, then gives
// its presentation the look its record got, so what is drawn is what is kept.
void registerShape(CSceneView& view, const TopoDS_Shape& shape, int type)
{
    if (!velum::WithinModelBounds(shape))
        return;
    Handle(AIS_Shape) object = new AIS_Shape(shape);
    view.Drawing().m_hCurObject = object;
    PendingStyleOverride.pending = true;
    view.Drawing().Register(object, type, 0);
    const CEntityArray& table = view.Drawing().m_entities;
    const CENTITYRECORD& record = table[table.GetSize() - 1];
    CLAYERRECORD look;
    look.color = record.color;
    look.lineType = record.lineType;
    look.width = record.width;
    ApplyLayerLineStyle(object, look, Handle(AIS_InteractiveContext)());
    view.Display().m_hContext->Display(object, false);
}

void registerWire(CSceneView& view, const TopoDS_Wire& wire, int type)
{
    if (!wire.IsNull())
        registerShape(view, wire, type);
}

void buildPolyline(CSceneView& view, const DxfImportPolyline& p)
{
    if (p.vertices.empty())
        return;
    // A width of 0, or one isValidLineWidth refuses, leaves the style as it stands. An accepted
    // width must be set before registerShape arms the override.
    if (p.lastWidth > 0.0 && velum::isValidLineWidth(p.lastWidth)) {
        PendingStyleOverride.width = p.lastWidth;
        if (!g_hLineAspect.IsNull())
            g_hLineAspect->SetWidth(p.lastWidth);
    }
    const TopoDS_Wire wire = DxfPolylineWire(p);
    if (!wire.IsNull()) {
        registerShape(view, wire, ENTITY_POLYLINE_2D);
        if (!g_hLineAspect.IsNull())
            g_hLineAspect->SetWidth(0.1);
    }
}

// Outline text in "Arial" at the insertion point of its object system, the
// height taken as a percentage of the 100-pixel cell.
void buildText(CSceneView& view, const DxfImportText& t)
{
    if (t.text.empty() || !std::isfinite(t.z) || !std::isfinite(t.nx) || !std::isfinite(t.ny) || !std::isfinite(t.nz))
        return;
    std::optional<TopoDS_Compound> wires =
        TextWiresShape(t.text, "Arial", 100, 20, t.x, t.y, 0.0, t.height, t.rotation);
    if (!wires || IsEmptyShape(*wires))
        return;
    gp_Trsf lift;
    lift.SetTranslation(gp_Vec(0, 0, t.z));
    BRepBuilderAPI_Transform placed(*wires, DxfOcsToWcs(t.nx, t.ny, t.nz) * lift, true);
    registerShape(view, placed.Shape(), ENTITY_TEXT_2D);
}

void buildPoint(CSceneView& view, const CDXFPOINT& p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return;
    view.Drawing().m_bCarryTexture = 0;
    view.Drawing().SetNextId(view.Drawing().NewEntityId());
    velum::CreatePointEntity(view, p.x, p.y, p.z);
}

void importEntity(CSceneView& view, const DxfImportEntity& e)
{
    if (!e.layer.empty()) {
        SetAspectColorByLayer(e.layer);
        const int c = entityColor(e, makeLayerCurrent(view, e.layer));
        PendingStyleOverride.color = c;
        setAspectColor(g_hLineAspect, c);
    }
    velum::guarded("DXF entity", [&] {
        if (const auto* l = std::get_if<CDXFLINE>(&e.data))
            registerWire(view, DxfLineWire(*l), ENTITY_LINE);
        else if (const auto* c = std::get_if<CDXFCIRCLE>(&e.data))
            registerWire(view, DxfCircleWire(*c), ENTITY_CIRCLE);
        else if (const auto* a = std::get_if<CDXFARC>(&e.data))
            registerWire(view, DxfArcWire(*a), ENTITY_ARC);
        else if (const auto* el = std::get_if<CDXFELLIPSE>(&e.data))
            registerWire(view, DxfEllipseWire(*el), DxfEllipseIsWhole(*el) ? ENTITY_ELLIPSE : ENTITY_ELLIPTIC_ARC);
        else if (const auto* p = std::get_if<DxfImportPolyline>(&e.data))
            buildPolyline(view, *p);
        else if (const auto* pt = std::get_if<CDXFPOINT>(&e.data))
            buildPoint(view, *pt);
        else if (const auto* t = std::get_if<DxfImportText>(&e.data))
            buildText(view, *t);
    });
    // Whatever the builder armed goes with it; the next entity starts clean.
    PendingStyleOverride.pending = false;
}

} // namespace

// A name missing from g_DxfLayers changes neither aspect.
void SetAspectColorByLayer(const std::string& name)
{
    const CDXFIMPORTEDLAYER* l = importedLayer(name);
    if (!l)
        return;
    const int c = AciToNamedColor(l->colour);
    setAspectColor(g_hLineAspect, c);
    if (std::optional<Quantity_Color> color = velum::legacyColor(c); color && !g_hPointAspect.IsNull())
        g_hPointAspect->SetColor(*color);
}

bool ImportDxfFile(CSceneView& view, const std::string& path)
{
    if (view.Display().m_hContext.IsNull())
        return false;
    DxfImportFile file;
    if (ReadDxfForImport(vsys::nativePath(path), file) != DxfReadStatus::Ok)
        return false;
    // This file's layers alone give its by-layer colours.
    g_DxfLayers = file.layers;
    for (const CDXFIMPORTEDLAYER& l : file.layers) {
        CLAYERRECORD r;
        r.name = l.name;
        r.lineType = 0;
        r.color = AciToNamedColor(l.colour);
        r.width = 0.1;
        view.Drawing().AddLayerRecord(r);
    }
    for (const DxfImportEntity& e : file.entities)
        importEntity(view, e);
    return true;
}
