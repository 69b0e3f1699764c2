#pragma once
// The identifier a finishing mouse command registers under. A command's
// starter draws it, returns it to the host and holds it in m_nReservedId, so
// that creators called by the host in the meantime (which overwrite m_nNextId)
// neither take it nor change it.
#include "control/scene/CSceneView.h"

#include <cstdint>

// The held reservation, or m_nNextId when a starter held none; 0 when that
// identifier is 0 or already names an entity (no two entities share one).
int32_t CommandEntityId(const CSceneView& view);

// The command registered under its identifier (or ended): the reservation is given up.
void ReleaseCommandReservation(CSceneView& view);
