#pragma once
// The drawing: the entity and layer tables, the identifiers, and the look and
// texture the next registration takes. It holds no window and no viewer; what
// registration needs of them it asks its site.
#include "control/scene/EntityRecord.h"
#include "control/scene/LayerRecord.h"

#include <AIS_Shape.hxx>
#include <AIS_TexturedShape.hxx>

#include <cstdint>
#include <optional>
#include <string>

// The look a point entity takes (SetPointStyle).
struct CPointStyle {
    int color = 260;
    int marker = 4;
    double scale = 1.0;
};

// What registration asks of the window that shows the drawing.
class DrawingSite {
public:
    // Called before the first entity of an empty table is recorded.
    virtual void BeforeFirstEntity() = 0;
    // Whether the view's background has the named colour ("black", "white").
    virtual bool BackgroundIs(const char* name) const = 0;

protected:
    DrawingSite() = default;
    ~DrawingSite() = default;
};

// How a registration treats what a lookup carried and the record's transparency.
struct RegisterOptions {
    // Keep the carried texture (a lookup's, or one set by CarryTexture) for
    // this record; otherwise it is dropped first.
    bool keepCarriedTexture = false;
    // A transparency for the record, which then takes the layer's look even for a point.
    std::optional<double> transparency;
};

class SceneDrawing {
public:
    explicit SceneDrawing(DrawingSite& site) : m_site(site) { }
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    // --- entity table and registration ---
    CEntityArray m_entities;
    // The object the last creator made (a host call may take over a command's).
    Handle(AIS_Shape) m_hCurObject;
    Handle(AIS_TexturedShape) m_hTexturedObject;

    // A new identifier: the generator's value, or the first free one above it;
    // never 0 and never the held reservation.
    int32_t NewEntityId();
    // Records a presentable object as the entity `id` (0: a new identifier)
    // of the type, with the current layer's look (a point: the point style),
    // the carried texture when kept, and any pending style. The identifier
    // becomes m_nNextId; returns it.
    int32_t Register(const Handle(AIS_Shape) & object, int type, int32_t id, const RegisterOptions& options = {});

    // The identifier of the last registration or the one a caller set for the
    // next (m_nNextId): the point command chains its points through it.
    int32_t NextId() const { return m_nNextId; }
    // The type of the record being made (m_nPendingType): ENTITY_NONE
    // whenever no registration runs.
    int PendingType() const { return m_nPendingType; }
    void SetNextId(int32_t id) { m_nNextId = id; }

    // --- the running mouse command's identifier ---
    // Held free until the command registers under it (m_nReservedId); also the next identifier.
    void Reserve(int32_t id)
    {
        m_nNextId = id;
        m_nReservedId = id;
    }
    int32_t ReservedId() const { return m_nReservedId; }
    // The held reservation, or m_nNextId when none is held; 0 when that
    // identifier is 0 or already names an entity (no two entities share one).
    int32_t CommandEntityId() const;
    // The command registered under its identifier (or ended): the reservation is given up.
    void ReleaseReservation() { m_nReservedId = 0; }

    // --- the look carried into the next registration ---
    CPointStyle m_pointStyle;
    unsigned char m_bCarryTexture = 0;
    std::string m_strCarryTexture;
    CTextureMapping m_carryMapping;

    // --- layers ---
    CLAYERRECORD m_curLayer;
    CLayerArray m_layers;
    // Appends a copy unless a layer of that name exists.
    bool AddLayerRecord(const CLAYERRECORD& record);
    bool LayerExists(const std::string& name) const;
    // Index of the first layer with exactly that name; -1 when none.
    int FindLayerIndex(const std::string& name) const;
    bool SetCurrentLayerByName(const std::string& name);

private:
    DrawingSite& m_site;
    int32_t m_nNextId = 0;
    // The identifier the running mouse command reserved and will register
    // under; NewEntityId never hands it out while it is held (0: none).
    int32_t m_nReservedId = 0;
    // The type of the record being made; ENTITY_NONE between registrations.
    int m_nPendingType = ENTITY_NONE;
};
