#pragma once
// One point entity at a model point, for the point command and DXF import.
// It registers under the identifier that m_nNextId holds when it is called,
// and then draws the next one into m_nNextId: the point command's first point
// takes the identifier its starting method returned, every later point the
// one left by the point before. The point shows the context's default point
// look and is displayed without a redraw; its record takes the recorded point
// style (the style override is armed and reset by the registration).
//
// An identifier of 0, or one some entity has taken since it was reserved, is
// replaced by a fresh one. Returns the point's identifier. A point that cannot be made (no vertex, a
// kernel failure) gives 0, registers nothing and leaves m_nNextId and the
// style override as they were.
#include <cstdint>

class CSceneView;

namespace velum {

int32_t CreatePointEntity(CSceneView& view, double x, double y, double z);

} // namespace velum
