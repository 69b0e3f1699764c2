/*
 * Lists the installed fonts through fontconfig and merges them into one entry per family name.
 * Each font's format and scalability are added to its family's flags, and the flags become the
 * type bits only after all fonts have been read. Any failure on the way gives an empty list.
 */
#include "platform/gdi/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <unordered_map>

namespace vsys {

namespace {

struct Kind {
    bool trueType = false;
    bool scalable = false;
};

int kindBits(const Kind& k)
{
    // TrueType outranks the rest, so a family with both TrueType and bitmap files gets 4, and one
    // with CFF and bitmap files gets 0.
    if (k.trueType)
        return TRUETYPE_FONTTYPE;
    return k.scalable ? 0 : RASTER_FONTTYPE;
}

} // namespace

std::vector<FaceInfo> enumerateFaces()
{
    std::vector<FaceInfo> out;
    if (!FcInit())
        return out;
    // An empty pattern restricts nothing, so every font matches. The smart pointers free the
    // fontconfig objects on each early return.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), &FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_SCALABLE, nullptr), &FcObjectSetDestroy);
    if (!pattern || !objects)
        return out;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(nullptr, pattern.get(), objects.get()), &FcFontSetDestroy);
    if (!set)
        return out;

    // The map has no useful order, so the names are also kept as first met.
    std::vector<std::string> order;
    std::unordered_map<std::string, Kind> kinds;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FcChar8* format = nullptr;
        const bool trueType = FcPatternGetString(p, FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
            std::string(reinterpret_cast<const char*>(format)) == "TrueType";
        FcBool scalable = FcFalse;
        // The result is not checked: a font without this property stays at FcFalse.
        FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
        // A file may carry several family names (typographic and legacy):
        // each one is a face the mapper finds.
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(p, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            if (!family || !*family)
                continue;
            std::string name(reinterpret_cast<const char*>(family));
            // For a name already present, emplace leaves the stored flags alone and returns that
            // entry, so later files can only add to them.
            auto [it, added] = kinds.emplace(name, Kind{});
            if (added)
                order.push_back(name);
            it->second.trueType = it->second.trueType || trueType;
            it->second.scalable = it->second.scalable || scalable;
        }
    }
    out.reserve(order.size());
    for (const std::string& name : order)
        out.push_back(FaceInfo{name, kindBits(kinds[name])});
    return out;
}

} // namespace vsys
