/*
 * Resolves a face name, weight and slant to a scalable font file. matchFont answers from a
 * process-wide cache and calls lookUp for a new request. lookUp asks fontconfig for the best match
 * first and goes through the sorted candidates only if that one is unusable; both ways pass
 * through fromPattern, which decides what is acceptable.
 */
#include "platform/gdi/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <tuple>

namespace vsys {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

std::string stringOf(FcPattern* p, const char* object)
{
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, 0, &s) == FcResultMatch && s)
        return reinterpret_cast<const char*>(s);
    return {};
}

bool isScalable(FcPattern* p)
{
    FcBool scalable = FcFalse;
    return FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

// A pattern without a file name or without outlines is rejected. A missing face index is no
// failure and leaves 0, the first face in the file.
std::optional<MatchedFont> fromPattern(FcPattern* p)
{
    MatchedFont m;
    m.file = stringOf(p, FC_FILE);
    if (m.file.empty() || !isScalable(p))
        return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch)
        m.index = index;
    m.family = stringOf(p, FC_FAMILY);
    m.format = stringOf(p, FC_FONTFORMAT);
    return m;
}

std::optional<MatchedFont> lookUp(const std::string& face, int weight, bool italic)
{
    if (!FcInit())
        return std::nullopt;
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    // Family values are added as plain strings: a name holding ':' or '-'
    // stays one name.
    if (!face.empty())
        FcPatternAddString(pattern.get(), FC_FAMILY, fc(face.c_str()));
    // Added after the requested face, so it ranks lower and counts as a fallback. With an empty
    // face name it is the only family asked for.
    FcPatternAddString(pattern.get(), FC_FAMILY, fc("sans-serif"));
    // Fontconfig has its own weight scale: 400 becomes 80 and 700 becomes 200.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitution steps must come before matching: the first applies the configuration's
    // aliases, the second fills in values the pattern still lacks.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    Pattern best(FcFontMatch(nullptr, pattern.get(), &result));
    if (best) {
        if (std::optional<MatchedFont> m = fromPattern(best.get()))
            return m;
    }
    // The best match is a bitmap font: take the first scalable one in order.
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(FcFontSort(nullptr, pattern.get(), FcTrue, nullptr, &result));
    if (!sorted)
        return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        // Combines the candidate with the request into a new pattern, which this loop owns and
        // frees on each turn.
        Pattern rendered(FcFontRenderPrepare(nullptr, pattern.get(), sorted->fonts[i]));
        if (rendered) {
            if (std::optional<MatchedFont> m = fromPattern(rendered.get()))
                return m;
        }
    }
    return std::nullopt;
}

} // namespace

// A failed lookup is stored too, so repeating it costs no second search. Results are returned as
// copies, so clearing the cache does not disturb those already handed out.
std::optional<MatchedFont> matchFont(const std::string& face, int weight, bool italic)
{
    using Key = std::tuple<std::string, int, bool>;
    static std::map<Key, std::optional<MatchedFont>> cache;
    const Key key(face, weight, italic);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    std::optional<MatchedFont> m = lookUp(face, weight, italic);
    // Names come from hosts and files: keep the cache from growing without end.
    if (cache.size() >= 256)
        cache.clear();
    cache.emplace(key, m);
    return m;
}

} // namespace vsys
