#pragma once
// The native drawing archive (.vlx): a ZIP archive of one BREP member per
// entity ("%ld.brep", table order), then "solidid.lst" and "layer.lst"
// (VlxLists.h).
#include <string>

class CSceneView;

// Writes every entity and layer of the view to the archive at the path (host
// form: '\' or '/', a drive letter maps to its folder). The archive is written
// beside the path and replaces it only when complete, so a failed save leaves
// a previous archive as it was. False when any member could not be written or
// the archive could not be put in place. The view is not changed.
bool SaveVlxArchive(const CSceneView& view, const std::string& path);

// Reads the archive at the path whole (ReadVlxArchive) and only then replaces
// the view's entities with its entities, keeping their stored identifiers and
// attributes, adds its layers that the view lacks, and fits the view. False,
// the drawing untouched, for a path that is not a readable drawing archive.
// The view must have its viewer.
bool OpenVlxArchive(CSceneView& view, const std::string& path);
