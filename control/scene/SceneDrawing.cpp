// The drawing's identifiers, registration and layer table.
#include "control/scene/SceneDrawing.h"

#include "control/legacy/LegacyColors.h"
#include "control/scene/PendingStyleOverride.h"
#include "platform/runtime/Random15.h"

int32_t SceneDrawing::NewEntityId()
{
    int32_t id = NextFreeEntityId(m_entities, vsys::nextRandom());
    // The running mouse command's identifier is taken although it has no record yet.
    while (m_nReservedId != 0 && id == m_nReservedId)
        id = NextFreeEntityId(m_entities, id + 1);
    return id;
}

int32_t SceneDrawing::CommandEntityId() const
{
    const int32_t id = m_nReservedId != 0 ? m_nReservedId : m_nNextId;
    // Once the command has registered under its reserved identifier, this gives 0 until
    // ReleaseReservation is called.
    if (id == 0 || m_entities.Contains(id))
        return 0;
    return id;
}

// Builds the record in layers, later looks overwriting earlier ones: current layer, pending style,
// then point style. A nonzero id is used as given, with no check here that it is free, and a held
// reservation stays held.
int32_t SceneDrawing::Register(const Handle(AIS_Shape) & object, int type, int32_t id, const RegisterOptions& options)
{
    m_nNextId = id != 0 ? id : NewEntityId();
    m_nPendingType = type;
    // No pending type outlives the call, a failed one's neither.
    struct EndPending {
        int& type;
        ~EndPending() { type = ENTITY_NONE; }
    } end{m_nPendingType};
    if (!options.keepCarriedTexture)
        m_bCarryTexture = 0;

    CENTITYRECORD r;
    r.object = object;
    r.type = m_nPendingType;
    r.registered = 1;
    r.layer = m_curLayer.name;
    r.identifier = m_nNextId;
    r.textured = m_bCarryTexture;
    if (r.textured) {
        r.textureFile = m_strCarryTexture;
        r.mapping = m_carryMapping;
    }
    r.color = m_curLayer.color;
    r.lineType = m_curLayer.lineType;
    r.width = m_curLayer.width;

    if (PendingStyleOverride.pending) {
        int c = PendingStyleOverride.color;
        // A black or white entity on a background of its own colour becomes the other one.
        if (c == velum::kLegacyBlack && m_site.BackgroundIs("black"))
            c = velum::kLegacyWhite;
        else if (c == velum::kLegacyWhite && m_site.BackgroundIs("white"))
            c = velum::kLegacyBlack;
        r.color = c;
        r.lineType = PendingStyleOverride.lineType;
        r.width = PendingStyleOverride.width;
        // Cleared as soon as it is used, or the next entity would take this look too.
        PendingStyleOverride.Reset();
    }
    // For a point, lineType holds the marker and width the scale. With the default point style a
    // point ends as 260, 4 and 1.0 even if a pending style was just applied; given a transparency,
    // it keeps the look set above.
    if (options.transparency) {
        r.transparency = *options.transparency;
    } else if (r.type == ENTITY_POINT) {
        r.color = m_pointStyle.color;
        r.lineType = m_pointStyle.marker;
        r.width = m_pointStyle.scale;
    }

    // Must run before Add, while the table is still empty.
    if (m_entities.IsEmpty())
        m_site.BeforeFirstEntity();
    m_entities.Add(r);
    m_carryMapping = CTextureMapping{};
    return m_nNextId;
}

bool SceneDrawing::AddLayerRecord(const CLAYERRECORD& record)
{
    // Refusing duplicates keeps a name lookup unambiguous; the comparison is exact, so case
    // matters.
    if (LayerExists(record.name))
        return false;
    m_layers.Add(record);
    return true;
}

int SceneDrawing::FindLayerIndex(const std::string& name) const
{
    for (int i = 0; i < m_layers.GetSize(); ++i)
        if (m_layers[i].name == name)
            return i;
    return -1;
}

bool SceneDrawing::LayerExists(const std::string& name) const { return FindLayerIndex(name) >= 0; }

bool SceneDrawing::SetCurrentLayerByName(const std::string& name)
{
    const int i = FindLayerIndex(name);
    if (i < 0)
        return false;
    // This is a copy: later edits to the table's record do not reach new entities until the layer
    // is selected again. An unknown name leaves the current layer as it was.
    m_curLayer = m_layers[i];
    return true;
}
