// Font matching by face name and font enumeration through fontconfig.
#include "platform/gdi/FontMatch.h"
#include "platform/gdi/FontFaces.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The face name asked for, the family that must come back, and a part of the file name that must
// occur in the path.
struct Substitute {
    const char* face;
    const char* family;
    const char* file;
};

class MetricSubstitutes : public ::testing::TestWithParam<Substitute> { };

TEST_P(MetricSubstitutes, ListedFacesMatchTheirRegularSubstitute)
{
    const Substitute s = GetParam();
    std::optional<vsys::MatchedFont> m = vsys::matchFont(s.face);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->family, s.family);
    // Only a part of the path is compared, since the font folder and the file extension depend on
    // the installation.
    EXPECT_NE(m->file.find(s.file), std::string::npos) << m->file;
    EXPECT_EQ(m->format, "TrueType");
}

// The lower-case row shows that case does not matter, and the last row that an installed family
// matches itself.
INSTANTIATE_TEST_SUITE_P(Liberation, MetricSubstitutes,
    ::testing::Values(Substitute{"Arial", "Liberation Sans", "LiberationSans-Regular"},
        Substitute{"arial", "Liberation Sans", "LiberationSans-Regular"},
        Substitute{"Times New Roman", "Liberation Serif", "LiberationSerif-Regular"},
        Substitute{"Courier New", "Liberation Mono", "LiberationMono-Regular"},
        Substitute{"Liberation Sans", "Liberation Sans", "LiberationSans-Regular"}));

// The fallback family differs between systems, so it is asked for through the same function
// instead of being written down here. An unknown name and an empty one must both end at it.
TEST(FontMatch, UnknownFaceFallsBackToSansSerif)
{
    std::optional<vsys::MatchedFont> fallback = vsys::matchFont("sans-serif");
    std::optional<vsys::MatchedFont> m = vsys::matchFont("No Such Face Anywhere");
    std::optional<vsys::MatchedFont> empty = vsys::matchFont("");
    ASSERT_TRUE(fallback && m && empty);
    EXPECT_EQ(m->family, fallback->family);
    EXPECT_EQ(empty->family, fallback->family);
}

// Pattern syntax in a name is part of the name: none of these is a family, so
// each falls back, where parsing them as patterns would find Liberation faces.
TEST(FontMatch, NameIsNeverParsedAsAPattern)
{
    std::optional<vsys::MatchedFont> fallback = vsys::matchFont("sans-serif");
    ASSERT_TRUE(fallback);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // With a Liberation fallback the comparisons below could not tell a parsed name from a
    // fallback.
    ASSERT_NE(fallback->family.rfind("Liberation", 0), 0u);
    for (const char* name : {"Liberation Serif:weight=200", "Liberation Mono-12", "Liberation Serif,Liberation Mono",
             "Liberation\\ Serif", ":family=Liberation Serif"}) {
        std::optional<vsys::MatchedFont> m = vsys::matchFont(name);
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->family, fallback->family) << name;
    }
}

TEST(FontFaces, EveryFaceOnceWithItsKind)
{
    const std::vector<vsys::FaceInfo> faces = vsys::enumerateFaces();
    std::set<std::string> seen;
    // The value -1 stands for "not seen", so a missing font fails the checks below; with 0 an
    // absent TeX Gyre Heros would pass.
    int sans = -1, heros = -1;
    for (const vsys::FaceInfo& f : faces) {
        // The insertion reports false for a name already in the set, which is how a duplicate is
        // caught.
        EXPECT_TRUE(seen.insert(f.name).second) << f.name;
        if (f.name == "Liberation Sans")
            sans = f.type;
        if (f.name == "TeX Gyre Heros")
            heros = f.type;
    }
    EXPECT_EQ(sans, vsys::TRUETYPE_FONTTYPE);
    EXPECT_EQ(heros, 0) << "fonts-texgyre faces are CFF, not TrueType";
}

} // namespace
