#pragma once
// A DXF file as the import reads it, before anything reaches the drawing: the
// LAYER entries and the entities of the kinds it builds, in file order.
#include "control/dxf/DxfImportState.h"
#include "control/dxf/DxfRecords.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

struct DxfImportText {
    double x, y, z;
    double height;
    double rotation; // degrees
    double nx, ny, nz;
    std::string text;
};

struct DxfImportPolyline {
    std::vector<CDXFVERTEX> vertices; // file order
    double lastWidth = 0.0;           // the width of the vertex read last
    bool closed = false;              // bit 1 of group 70
    double elevation = 0.0;
    double nx = 0.0, ny = 0.0, nz = 0.0;
};

// SOLID, INSERT and DIMENSION build nothing; only their layer and colour count.
struct DxfImportLayerOnly { };

struct DxfImportEntity {
    uint16_t kind = DXF_ENTITY_NONE;
    std::string layer;
    int colour = 256;
    std::variant<DxfImportLayerOnly, CDXFLINE, CDXFPOINT, CDXFCIRCLE, CDXFARC, CDXFELLIPSE, DxfImportText,
        DxfImportPolyline>
        data;
};

struct DxfImportFile {
    std::vector<CDXFIMPORTEDLAYER> layers;
    std::vector<DxfImportEntity> entities;
};

enum class DxfReadStatus {
    Ok,
    CannotOpen,
    NotDxf,      // no section at all, or the binary form: not a text DXF file
    TooLarge,    // more entities or polyline vertices than the import takes
    CloseFailed, // the reader reported a read error
};

// Bounds on what one import takes in.
constexpr size_t kDxfMaxEntities = 5'000'000;
constexpr size_t kDxfMaxVertices = 20'000'000;

// Reads the whole file into `out` (emptied first). Layer names have '?' and
// line breaks replaced by '_', so they stay one field of the archive's lists.
DxfReadStatus ReadDxfForImport(const std::string& path, DxfImportFile& out);

// The name as the drawing keeps it.
std::string DxfLayerNameForDrawing(const char* name);
