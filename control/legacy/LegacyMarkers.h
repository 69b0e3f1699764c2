#pragma once
// Marker numbers as hosts and archives use them: the kernel's older marker order (3 is a circle,
// 4 a cross, 9 a ball). The installed kernel reordered the enumeration, so numbers are
// translated by name.
#include <Aspect_TypeOfMarker.hxx>

#include <optional>

namespace velum {

constexpr int kLegacyMarkerCount = 14;

bool isLegacyMarker(int index);

// The legacy marker name; nullptr outside the table.
const char* legacyMarkerName(int index);

// The kernel marker of a legacy number; empty outside the table.
std::optional<Aspect_TypeOfMarker> legacyMarker(int index);

// Legacy number of a kernel marker; -1 for markers the legacy order does not have.
int legacyMarkerIndexOf(Aspect_TypeOfMarker marker);

} // namespace velum
