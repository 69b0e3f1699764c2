#pragma once
#include "control/geometry/PointRecord.h"

#include <string>
#include <vector>

// The kept form of a LAYER entry.
struct CDXFIMPORTEDLAYER {
    std::string name;
    int colour = -1; // AutoCAD Color Index; -1 until set
    std::string lineType;
};

// Every LAYER entry of every DXF file imported since the module was loaded;
// lookups take the first element of a name.
extern std::vector<CDXFIMPORTEDLAYER> g_DxfLayers;

// The vertices of the last LWPOLYLINE read, in file order (x, y, z, bulge).
extern CPOINTARRAY g_DxfPolyline;
// Group 70 of the last LWPOLYLINE read was non-zero.
extern bool g_bDxfPolylineClosed;
