#pragma once
// Material numbers as hosts and archives use them: the kernel's older material order, in which
// 19 is the default generic material. The installed kernel inserted materials before it (19 is
// a physical charcoal there), so numbers are translated by name.
#include <Graphic3d_NameOfMaterial.hxx>

#include <optional>

namespace velum {

constexpr int kLegacyMaterialCount = 21;
constexpr int kLegacyDefaultMaterial = 19;

bool isLegacyMaterial(int index);

// The legacy material name; nullptr outside the table.
const char* legacyMaterialName(int index);

// The kernel material of a legacy number; empty outside the table.
std::optional<Graphic3d_NameOfMaterial> legacyMaterial(int index);

// Legacy number of a kernel material; -1 for materials the legacy order does not have.
int legacyMaterialIndexOf(Graphic3d_NameOfMaterial material);

} // namespace velum
