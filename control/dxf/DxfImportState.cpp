/*
 * Defines the module-wide DXF import results, empty until an import runs.
 */
#include "control/dxf/DxfImportState.h"

std::vector<CDXFIMPORTEDLAYER> g_DxfLayers;
CPOINTARRAY g_DxfPolyline;
bool g_bDxfPolylineClosed = false;
