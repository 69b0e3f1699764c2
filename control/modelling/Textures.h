#pragma once
// Giving an entity a texture: its presentation becomes a textured one of the same shape.
#include "control/scene/CSceneView.h"

#include <cstdint>
#include <string>

namespace velum {

// The entity's shape (compound, solid, shell, face or generic shape; not a compound solid, wire,
// edge or vertex) shown with the image of the file and the six mapping values, white, in the
// default material; the record becomes textured with the file as given and the six values, and
// keeps its colour, line type, width and transparency. False, nothing changed, for an unknown
// identifier, a refused kind, or a file that is not a readable image.
bool SetEntTexture(CSceneView& view, int32_t id, const std::string& file, double scaleU, double scaleV, double repeatU,
    double repeatV, double originU, double originV);

} // namespace velum
