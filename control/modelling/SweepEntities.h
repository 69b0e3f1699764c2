#pragma once
// The sweep, face and loft entities made from existing entities, shared by the
// automation methods and the mouse commands' finishers (which pass the
// identifier their command reserved in the options). Each returns the new
// identifier, or 0 with nothing displayed or registered and the sources
// unchanged: for an identifier no entity has, a source of the wrong kind, or a
// shape the kernel refuses. Every result is shaded in the current layer's
// colour and registered untextured.
#include "control/modelling/CreationPipeline.h"

#include <gp_Vec.hxx>

#include <cstdint>
#include <vector>

namespace velum {

// Prism (57) of the entity's shape along the vector.
int32_t MakePrismEntity(CSceneView& v, int32_t ent, const gp_Vec& extrusion, const CreationOptions& options = {});
// Full revolution (58) of the entity about the first straight edge of the axis entity's wire.
int32_t MakeRevolEntity(CSceneView& v, int32_t ent, int32_t axis, const CreationOptions& options = {});
// Pipe (59): the profile, its presentation's box centre moved onto the start of
// the spine's wire, swept along that wire. The profile entity does not move.
int32_t MakePipeEntity(CSceneView& v, int32_t spine, int32_t profile, const CreationOptions& options = {});
// Face (50) bounded by the entity's wire; with requireClosed an open wire is
// refused. With deleteWire the wire entity is deleted once the face is registered.
int32_t MakeFaceEntity(
    CSceneView& v, int32_t ent, bool deleteWire, bool requireClosed, const CreationOptions& options = {});
// Loft (60) through the wires of the entities in order; identifiers of no
// entity or of no wire are skipped.
int32_t MakeLoftEntity(
    CSceneView& v, const std::vector<int32_t>& sections, bool solid, bool ruled, const CreationOptions& options = {});

} // namespace velum
