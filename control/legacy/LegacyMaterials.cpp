#include "control/legacy/LegacyMaterials.h"

#include "platform/runtime/AsciiCase.h"

#include <Graphic3d_MaterialAspect.hxx>

#include <array>

namespace velum {
namespace {

const char* const kNames[kLegacyMaterialCount] = {
#include "control/legacy/LegacyMaterials.inc"
};

struct Entry {
    bool resolved = false;
    Graphic3d_NameOfMaterial kernel = Graphic3d_NameOfMaterial_DEFAULT;
};

using Table = std::array<Entry, kLegacyMaterialCount>;

Table buildTable()
{
    Table table;
    for (int i = 0; i < kLegacyMaterialCount; ++i) {
        Entry& e = table[i];
        if (Graphic3d_MaterialAspect::MaterialFromName(kNames[i], e.kernel)) {
            e.resolved = true;
        } else if (vsys::asciiEqualNoCase(kNames[i], "UserDefined")) {
            // The kernel's name lookup covers the predefined materials only.
            e.kernel = Graphic3d_NameOfMaterial_UserDefined;
            e.resolved = true;
        }
    }
    return table;
}

const Table& table()
{
    static const Table t = buildTable();
    return t;
}

} // namespace

bool isLegacyMaterial(int index) { return legacyMaterial(index).has_value(); }

const char* legacyMaterialName(int index)
{
    return (index >= 0 && index < kLegacyMaterialCount) ? kNames[index] : nullptr;
}

std::optional<Graphic3d_NameOfMaterial> legacyMaterial(int index)
{
    if (index < 0 || index >= kLegacyMaterialCount || !table()[index].resolved) {
        return std::nullopt;
    }
    return table()[index].kernel;
}

int legacyMaterialIndexOf(Graphic3d_NameOfMaterial material)
{
    const Table& t = table();
    for (int i = 0; i < kLegacyMaterialCount; ++i) {
        if (t[i].resolved && t[i].kernel == material) {
            return i;
        }
    }
    return -1;
}

} // namespace velum
