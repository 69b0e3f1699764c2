#pragma once
// Moving, copying, scaling, rotating, mirroring and deleting entities by identifier, with the
// points already read from their arguments.
//
// The in-place transforms (MoveTo, Scale, Rotate) keep the entity's presentable object, record
// and identifier: the object takes the transformed shape and the look of its record again (a
// textured one is only redisplayed). The copying transforms (Copy, Mirror) register a new entity
// with the source's type code and the source's look: its record holds the current layer's name,
// the source's colour, line type, width and transparency, and the source's texture (file and six
// mapping values) when the source is textured, so that it describes what is shown.
//
// Each returns 0 (the failure value) and changes no entity, record or presentation for an
// identifier no entity has, a value that is not a finite number, a zero axis direction, a scale
// factor at or below the kernel's resolution, or a transform the kernel refuses; a failed copy
// leaves no object in the context and no record behind.
#include "control/scene/CSceneView.h"

#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>

#include <cstdint>

namespace velum {

// Degrees to radians as the rotation methods convert them (a short pi).
constexpr double kDegreesToRadians = 3.1415926535 / 180.0;

int32_t MoveTo(CSceneView& view, int32_t id, const gp_Pnt& from, const gp_Pnt& to);
int32_t Scale(CSceneView& view, int32_t id, const gp_Pnt& centre, double factor);
// About the axis through the centre along the vector, by degrees.
int32_t Rotate(CSceneView& view, int32_t id, const gp_Pnt& centre, const gp_XYZ& vec, double angleDegrees);

// The new entity's identifier.
int32_t Copy(CSceneView& view, int32_t id, const gp_Pnt& from, const gp_Pnt& to);
// A half turn about the axis through the centre along the vector (not a reflection in a plane).
int32_t Mirror(CSceneView& view, int32_t id, const gp_Pnt& centre, const gp_XYZ& vec);

// Removes the first entity with the identifier; false when none has it.
bool Delete(CSceneView& view, int32_t id);

} // namespace velum
