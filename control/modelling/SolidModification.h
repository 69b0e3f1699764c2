#pragma once
// Changing an entity's body in place, and the offset solid entity.
#include "control/kernel/KernelOperation.h"
#include "control/scene/CSceneView.h"
#include "control/scene/ControlSite.h"

#include <cstdint>
#include <vector>

namespace velum {

// The entity's object takes the shape the operation gives for its current one
// (run in the guarded path on a job of that shape and the numbers) and is
// redisplayed in its current mode with its look; its record's type code becomes
// typeCode, every other field stays. False, and entity, record and
// presentation as they were, for an identifier no entity has, a null shape
// from the operation, or a shape the kernel cannot show.
bool ModifyEntityInPlace(
    CSceneView& v, int32_t id, int typeCode, const KernelOperation& operation, std::vector<double> numbers);

// The offset shell of the entity as a new shaded entity (74), its identifier
// appended to the control's imported list; the source stays. 0, nothing
// displayed, registered or listed, when the entity or the offset is refused.
int32_t MakeOffsetSolidEntity(CSceneView& v, ControlSite& control, int32_t id, double offset, int jointype);

} // namespace velum
