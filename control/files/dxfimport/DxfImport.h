#pragma once
// DXF import into the drawing: the whole file is read first (DxfImportModel.h),
// then its layers and entities are added. Entities already in the drawing stay.
#include <string>

class CSceneView;

// True when the file was read and closed; false, the drawing unchanged, when
// it cannot be opened, is not a text DXF file or is larger than the import
// takes. The view must have its viewer. A kernel failure ends only the entity
// being built.
bool ImportDxfFile(CSceneView& view, const std::string& path);

// The line aspect's and point aspect's colour from the first LAYER entry of
// this import with the name (ASCII case ignored); nothing without one.
void SetAspectColorByLayer(const std::string& name);
