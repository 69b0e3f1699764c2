/*
 * Picks the identifier a finishing command registers under, 0 when it is taken, and clears the
 * reservation.
 */
#include "control/scene/CommandReservation.h"

int32_t CommandEntityId(const CSceneView& view)
{
    const int32_t id = view.m_nReservedId != 0 ? view.m_nReservedId : view.m_nNextId;
    if (id == 0 || view.m_entities.Contains(id))
        return 0;
    return id;
}

void ReleaseCommandReservation(CSceneView& view) { view.m_nReservedId = 0; }
