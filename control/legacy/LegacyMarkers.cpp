/*
 * Maps marker numbers to names and kernel types by row position in a fixed table, so moving a row
 * changes what its number means.
 */
#include "control/legacy/LegacyMarkers.h"

namespace velum {
namespace {

struct Entry {
    const char* name;
    Aspect_TypeOfMarker kernel;
};

const Entry kTable[kLegacyMarkerCount] = {
#include "control/legacy/LegacyMarkers.inc"
};

} // namespace

bool isLegacyMarker(int index) { return index >= 0 && index < kLegacyMarkerCount; }

const char* legacyMarkerName(int index) { return isLegacyMarker(index) ? kTable[index].name : nullptr; }

std::optional<Aspect_TypeOfMarker> legacyMarker(int index)
{
    if (!isLegacyMarker(index)) {
        return std::nullopt;
    }
    return kTable[index].kernel;
}

int legacyMarkerIndexOf(Aspect_TypeOfMarker marker)
{
    // Scans upward: if rows share a kernel type, the lowest number is returned.
    for (int i = 0; i < kLegacyMarkerCount; ++i) {
        if (kTable[i].kernel == marker) {
            return i;
        }
    }
    return -1;
}

} // namespace velum
