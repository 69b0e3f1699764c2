#pragma once
// The offset copy of a curve entity as a new entity with the source's type
// code, beside the source at a distance, on the side nearer to a side point
// (OffsetCurves.h). The source entity, its record and presentation are not
// touched; the copy is registered untextured with the current layer's record
// attributes. Both return 0, with nothing displayed or registered, for an
// identifier no entity has, a type code without an offset, a source that is
// not a wire, or an offset that cannot be made.
#include "control/scene/CSceneView.h"

#include <gp_Pnt.hxx>

#include <cstdint>

namespace velum {

// The Offset method: a new identifier; the copy shows the current layer's
// colour, line type and width.
int32_t OffsetEntity(CSceneView& view, double distance, int32_t source, const gp_Pnt& side);

// The mouse offset command's last step: registered under the identifier its
// starter reserved; the copy shows the source's colour, line type and width.
int32_t OffsetPickedEntity(double distance, int32_t source, const gp_Pnt& side);

} // namespace velum
