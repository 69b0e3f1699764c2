#pragma once
// The installed font faces, each family name once, with its kind: the bits
// the platform's enumeration gives (raster 1, device 2, TrueType 4). A family
// is TrueType when one of its files has TrueType outlines; scalable faces of
// other outline formats (CFF, Type 1) have kind 0, bitmap-only faces kind 1.
#include <string>
#include <vector>

namespace vsys {

constexpr int RASTER_FONTTYPE = 1;
constexpr int DEVICE_FONTTYPE = 2;
constexpr int TRUETYPE_FONTTYPE = 4;

struct FaceInfo {
    std::string name;
    int type = 0;
};

// In the configuration's order; empty when fontconfig cannot start.
std::vector<FaceInfo> enumerateFaces();

} // namespace vsys
