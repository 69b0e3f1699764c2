#pragma once
// Measures of the shape an entity shows: total edge length, total face area, enclosed volume
// (0.0 when no entity has the identifier), and the bounding box, which is also shown to the
// user in a message box.
#include "control/scene/CSceneView.h"

#include <array>
#include <cstdint>

namespace velum {

double GetEntLength(CSceneView& view, int32_t id);
double GetEntArea(CSceneView& view, int32_t id);
double GetEntVolume(CSceneView& view, int32_t id);

// The box of the shape, enlarged by its tolerances, as xmin, ymin, zmin, xmax, ymax, zmax. A
// message box (OK only, caption "Velum") shows the values as the kernel gave them; the outputs
// then take them with every value below 1e-7 in size written as 0.0. False, outputs untouched
// and nothing shown, for an identifier no entity has or a shape without a box.
bool GetEntBoundingBox(CSceneView& view, int32_t id, std::array<double, 6>& box);

} // namespace velum
