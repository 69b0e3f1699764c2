#pragma once
// One point entity at a model point, registered under the view's m_nNextId,
// which then holds a new identifier for the next one (the point command relies
// on this order). False, nothing registered and m_nNextId unchanged, when the
// kernel makes no vertex. DXF import shares this operation.
#include "control/scene/CSceneView.h"

namespace velum {

bool CreatePointEntity(CSceneView& view, double x, double y, double z);

} // namespace velum
