#pragma once
// Changing an entity's body in place, and the offset solid entity.
#include "control/scene/CSceneView.h"
#include "control/scene/ControlSite.h"

#include <Message_ProgressRange.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <functional>

namespace velum {

using ModifyBuild = std::function<TopoDS_Shape(const TopoDS_Shape&, const Message_ProgressRange&)>;

// The entity's object takes the shape build() gives for its current one (run
// in the guarded path under the name `what`, with the range of its budget) and is
// redisplayed in its current mode with its look; its record's type code becomes
// typeCode, every other field stays. False, and entity, record and
// presentation as they were, for an identifier no entity has, a null shape
// from build(), or a shape the kernel cannot show.
bool ModifyEntityInPlace(CSceneView& v, int32_t id, int typeCode, const char* what, const ModifyBuild& build);

// The offset shell of the entity as a new shaded entity (74), its identifier
// appended to the control's imported list; the source stays. 0, nothing
// displayed, registered or listed, when the entity or the offset is refused.
int32_t MakeOffsetSolidEntity(CSceneView& v, ControlSite& control, int32_t id, double offset, int jointype);

} // namespace velum
