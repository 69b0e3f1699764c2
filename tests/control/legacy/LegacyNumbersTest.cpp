/*
 * Checks the tables that turn old numbers for colours, materials and markers into kernel values
 * and back. The table tests read the expected rows through readCsv, then require number and name
 * to agree and the reverse lookup to return the number it started from. Further colour tests
 * compare sRGB components with X11's list and with fixed cases, and probe the nearest-colour
 * search for ties, duplicates and bounds. Numbers just outside each table and the integer extremes
 * must be refused. The tests share no state, so they can run in any order.
 */
#include "control/legacy/LegacyColors.h"
#include "control/legacy/LegacyMarkers.h"
#include "control/legacy/LegacyMaterials.h"

#include <gtest/gtest.h>

#include <Graphic3d_MaterialAspect.hxx>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace velum;

namespace {

// Splits at every comma, with no support for quoted cells. A file that cannot be opened gives no
// rows and no error, so callers must check the row count before they loop.
std::vector<std::vector<std::string>> readCsv(const std::string& file)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(TABLES_DATA_DIR) + "/" + file);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // getline removes only the newline. With CRLF endings the carriage return would stay in
        // the last cell and spoil a string comparison. A line holding nothing else becomes empty
        // here and is skipped below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // The first line is dropped whatever it holds, before the test for empty lines. A table
        // without a heading would lose its first row and fail the count check.
        if (header) {
            header = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(int index)
{
    // -1 lies outside 0 to 255, so components that a failed lookup leaves alone match no real
    // colour. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    Rgb c{-1, -1, -1};
    EXPECT_TRUE(legacyColorRgb255(index, c.r, c.g, c.b)) << index;
    return c;
}

// Records a failure for an unknown name, so that a misspelt name in a test does not quietly become
// an expected value of -1.
int indexOfName(const char* name)
{
    const int i = legacyColorIndexOfName(name);
    EXPECT_GE(i, 0) << name;
    return i;
}

} // namespace

TEST(LegacyColors, EveryCsvRowResolvesToItsKernelValue)
{
    const auto rows = readCsv("legacy-colors.csv");
    // Must stop the test here: with zero rows the loop would pass without checking anything.
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLegacyColorCount));
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const int index = std::stoi(row[0]);
        SCOPED_TRACE(row[0] + " " + row[1]);
        ASSERT_TRUE(isLegacyColor(index));
        EXPECT_STREQ(legacyColorName(index), row[1].c_str());
        const auto kernel = legacyColorKernelName(index);
        // The optional is dereferenced next, which is undefined when it is empty, so this has to
        // be an ASSERT.
        ASSERT_TRUE(kernel.has_value());
        EXPECT_EQ(static_cast<int>(*kernel), std::stoi(row[2]));
        const auto color = legacyColor(index);
        ASSERT_TRUE(color.has_value());
        EXPECT_TRUE(color->IsEqual(Quantity_Color(*kernel)));
        // Holds only while names are distinct. RED (412) and RED1 (413) share their components,
        // but each name must still lead to its own number.
        EXPECT_EQ(legacyColorIndexOfName(row[1].c_str()), index);
    }
}

// The named colours come from the X11 colour database; x11-common ships it, so every colour it
// names checks our sRGB components against an independent source.
TEST(LegacyColors, ComponentsAgreeWithX11ColourDatabase)
{
    std::ifstream in("/usr/share/X11/rgb.txt");
    if (!in) {
        GTEST_SKIP() << "/usr/share/X11/rgb.txt (x11-common) is not installed";
    }
    std::map<std::string, Rgb> x11;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '!') {
            continue;
        }
        std::istringstream is(line);
        Rgb c{};
        std::string word, name;
        // A line that does not start with three integers is passed over.
        if (!(is >> c.r >> c.g >> c.b)) {
            continue;
        }
        // Joins names of several words to match the table's spelling without spaces: "light blue"
        // ends up as LIGHTBLUE. A line "205 102 29 chocolate3" is stored as CHOCOLATE3 with 205,
        // 102, 29.
        while (is >> word) {
            name += word;
        }
        // The lambda takes unsigned char because toupper is undefined for negative values, which a
        // plain char may hold.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
        // emplace keeps the first entry when the spaced and the joined spelling of a colour reduce
        // to the same key.
        x11.emplace(name, c);
    }
    ASSERT_GT(x11.size(), 500u);
    int compared = 0;
    for (int i = 0; i < kLegacyColorCount; ++i) {
        // i stays below kLegacyColorCount, so the name is not null; building a std::string from a
        // null pointer is undefined.
        const std::string name = legacyColorName(i);
        auto it = x11.find(name);
        if (it == x11.end() || name == "GRAY") { // the kernel's GRAY is 192, X11's 190
            continue;
        }
        const Rgb c = rgbOf(i);
        EXPECT_EQ(c.r, it->second.r) << name;
        EXPECT_EQ(c.g, it->second.g) << name;
        EXPECT_EQ(c.b, it->second.b) << name;
        ++compared;
    }
    // Names that X11 lacks are skipped, so without a minimum the test could pass after comparing
    // hardly anything.
    EXPECT_GT(compared, 500);
}

TEST(LegacyColors, NumbersThePartsUseGiveTheirColours)
{
    struct Case {
        int index;
        const char* name;
        Rgb rgb;
    };
    const Case cases[] = {
        {0, "BLACK", {0, 0, 0}},
        {516, "WHITE", {255, 255, 255}},
        {133, "GRAY", {192, 192, 192}},
        {158, "GRAY30", {77, 77, 77}},
        {260, "KHAKI4", {139, 134, 78}},
        {412, "RED", {255, 0, 0}},
        {229, "GREEN", {0, 255, 0}},
        {22, "BLUE1", {0, 0, 255}},
        {1, "MATRABLUE", {0, 0, 191}},
        {50, "CHOCOLATE3", {205, 102, 29}},
        {10, "AQUAMARINE2", {118, 238, 198}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(legacyColorName(c.index), c.name);
        const Rgb got = rgbOf(c.index);
        EXPECT_EQ(got.r, c.rgb.r);
        EXPECT_EQ(got.g, c.rgb.g);
        EXPECT_EQ(got.b, c.rgb.b);
    }
    // The numbers that the installed kernel renumbered really are other colours there.
    EXPECT_EQ(*legacyColorKernelName(516), Quantity_NOC_WHITE);
    EXPECT_EQ(*legacyColorKernelName(412), Quantity_NOC_RED);
    EXPECT_EQ(*legacyColorKernelName(229), Quantity_NOC_GREEN);
    EXPECT_EQ(*legacyColorKernelName(133), Quantity_NOC_GRAY);
    EXPECT_EQ(*legacyColorKernelName(260), Quantity_NOC_KHAKI4);
}

TEST(LegacyColors, NearestIndexFromComponents)
{
    struct Case {
        double r, g, b;
        int expected;
    };
    // An exact match has distance zero, so where two names share components only the order of the
    // table decides. The last row is off RED by 0.4, 0.3 and 0.2 and shows that the input need not
    // be whole numbers.
    const Case cases[] = {
        {255, 0, 0, 412},       // RED, not its duplicate RED1 (413)
        {0, 0, 0, 0},           // BLACK, not GRAY0 (134)
        {255, 255, 255, 516},   // WHITE
        {0, 255, 0, 229},       // GREEN before GREEN1
        {139, 134, 78, 260},    // KHAKI4
        {254.6, 0.3, 0.2, 412}, // fractional components
    };
    for (const Case& c : cases) {
        EXPECT_EQ(legacyColorIndexFromRgb255(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
    }
    // Mid-grey is GRAY50 when compared in sRGB (linear RGB would give GRAY74).
    EXPECT_EQ(legacyColorIndexFromRgb255(128, 128, 128), indexOfName("GRAY50"));
}

// The halves are exact in binary, so both distances are equal: 1.5 is 1.5 from 0 and from 3, and
// 24.5 is 1.5 from 23 and from 26. A search that replaced its best candidate on an equal distance
// would return the later colour.
TEST(LegacyColors, TiesGoToTheFirstInLegacyOrder)
{
    // Exactly half-way between BLACK (0) and GRAY1 (3,3,3).
    EXPECT_EQ(legacyColorIndexFromRgb255(1.5, 1.5, 1.5), 0);
    // Half-way between GRAY9 (23) and GRAY10 (26): the legacy order lists GRAY10 first, the
    // installed kernel's order GRAY9 first.
    const int gray10 = indexOfName("GRAY10");
    // The tie below proves something only if GRAY10 really has the lower number.
    ASSERT_LT(gray10, indexOfName("GRAY9"));
    EXPECT_EQ(legacyColorIndexFromRgb255(24.5, 24.5, 24.5), gray10);
}

TEST(LegacyColors, ComponentsOutsideTheRangeAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values barely outside, such as 255.0001 and -1e-9, are refused, not rounded or clamped. NaN
    // compares false with everything, so a test for "below 0 or above 255" alone would let it
    // through.
    const double cases[][3] = {
        {256, 0, 0},
        {-1, 0, 0},
        {0, 255.0001, 0},
        {0, 0, -1e-9},
        {nan, 0, 0},
        {0, nan, 0},
        {0, 0, inf},
        {-inf, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(legacyColorIndexFromRgb255(c[0], c[1], c[2]), -1) << c[0] << "," << c[1] << "," << c[2];
    }
    EXPECT_EQ(legacyColorIndexFromRgb255(255, 255, 0), indexOfName("YELLOW")); // the bounds are inclusive
}

TEST(LegacyColors, NearestIndexOfKernelColours)
{
    EXPECT_EQ(legacyColorIndexOf(Quantity_Color(Quantity_NOC_RED)), 412);
    EXPECT_EQ(legacyColorIndexOf(Quantity_Color(Quantity_NOC_WHITE)), 516);
    EXPECT_EQ(legacyColorIndexOf(Quantity_Color(Quantity_NOC_KHAKI4)), 260);
    EXPECT_EQ(legacyColorIndexOf(Quantity_Color(0.5, 0.5, 0.5, Quantity_TOC_sRGB)), indexOfName("GRAY50"));
    // Every legacy colour finds itself or an earlier duplicate of the same components.
    for (int i = 0; i < kLegacyColorCount; ++i) {
        // The result may be lower than i: RED1 (413) gives 412.
        const int found = legacyColorIndexOf(*legacyColor(i));
        ASSERT_LE(found, i) << legacyColorName(i);
        // A result of -1 would satisfy the check above, but rgbOf then records a failure for it.
        const Rgb a = rgbOf(i), b = rgbOf(found);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << legacyColorName(i) << " -> " << legacyColorName(found);
    }
}

TEST(LegacyColors, BackTranslationOfKernelValues)
{
    EXPECT_EQ(legacyColorIndexOfKernelName(Quantity_NOC_WHITE), 516);
    EXPECT_EQ(legacyColorIndexOfKernelName(Quantity_NOC_RED), 412); // RED1 is an alias of it
    EXPECT_EQ(legacyColorIndexOfKernelName(Quantity_NOC_BLUE), 22);
    EXPECT_EQ(legacyColorIndexOfKernelName(Quantity_NOC_GREEN), 229);
    // Case does not matter, as the table spells this name KHAKI4. Unknown, empty and null names
    // all give -1, which must be tested before use as a number.
    EXPECT_EQ(legacyColorIndexOfName("khaki4"), 260);
    EXPECT_EQ(legacyColorIndexOfName("NOSUCHCOLOUR"), -1);
    EXPECT_EQ(legacyColorIndexOfName(""), -1);
    EXPECT_EQ(legacyColorIndexOfName(nullptr), -1);
}

TEST(LegacyColors, UnknownNumbersNeverReachTheKernel)
{
    // kLegacyColorCount is the first number past the end, since counting starts at 0.
    for (int index : {-1, kLegacyColorCount, 600, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(isLegacyColor(index));
        EXPECT_EQ(legacyColorName(index), nullptr);
        EXPECT_FALSE(legacyColor(index).has_value());
        EXPECT_FALSE(legacyColorKernelName(index).has_value());
        // The sevens act as markers: r is read back below to show that a refused lookup does not
        // write to it.
        int r = 7, g = 7, b = 7;
        EXPECT_FALSE(legacyColorRgb255(index, r, g, b));
        EXPECT_EQ(r, 7);
    }
}

TEST(LegacyMaterials, EveryCsvRowAndTheDefault)
{
    const auto rows = readCsv("legacy-materials.csv");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLegacyMaterialCount));
    for (const auto& row : rows) {
        const int index = std::stoi(row[0]);
        SCOPED_TRACE(row[1]);
        EXPECT_STREQ(legacyMaterialName(index), row[1].c_str());
        ASSERT_TRUE(legacyMaterial(index).has_value());
        // The round trip requires a one-to-one table: two numbers with the same kernel material
        // could not both come back.
        EXPECT_EQ(legacyMaterialIndexOf(*legacyMaterial(index)), index);
    }
    EXPECT_EQ(*legacyMaterial(kLegacyDefaultMaterial), Graphic3d_NameOfMaterial_DEFAULT);
    // The kernel's own enumeration has Charcoal at 19, so casting the old number instead of
    // translating it would pick that material.
    EXPECT_NE(*legacyMaterial(19), Graphic3d_NameOfMaterial_Charcoal);
    EXPECT_EQ(*legacyMaterial(0), Graphic3d_NameOfMaterial_Brass);
    EXPECT_EQ(*legacyMaterial(6), Graphic3d_NameOfMaterial_Plastified);
    EXPECT_EQ(*legacyMaterial(17), Graphic3d_NameOfMaterial_Neon);
    EXPECT_EQ(*legacyMaterial(20), Graphic3d_NameOfMaterial_UserDefined);
    // The default material takes the object's colour: it is a generic material.
    EXPECT_EQ(Graphic3d_MaterialAspect(*legacyMaterial(19)).MaterialType(), Graphic3d_MATERIAL_ASPECT);
    // Materials the legacy order never had.
    EXPECT_EQ(legacyMaterialIndexOf(Graphic3d_NameOfMaterial_Charcoal), -1);
    EXPECT_EQ(legacyMaterialIndexOf(Graphic3d_NameOfMaterial_Glass), -1);
    for (int index : {-1, kLegacyMaterialCount, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(isLegacyMaterial(index)) << index;
        EXPECT_FALSE(legacyMaterial(index).has_value()) << index;
        EXPECT_EQ(legacyMaterialName(index), nullptr) << index;
    }
}

TEST(LegacyMarkers, EveryCsvRowAndTheReorderedOnes)
{
    const auto rows = readCsv("legacy-markers.csv");
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLegacyMarkerCount));
    for (const auto& row : rows) {
        const int index = std::stoi(row[0]);
        SCOPED_TRACE(row[1]);
        EXPECT_STREQ(legacyMarkerName(index), row[1].c_str());
        ASSERT_TRUE(legacyMarker(index).has_value());
        EXPECT_EQ(legacyMarkerIndexOf(*legacyMarker(index)), index);
    }
    EXPECT_EQ(*legacyMarker(0), Aspect_TOM_POINT);
    // The kernel's enumeration has X before O and BALL after the rings. The old order is the
    // reverse in both places, so a plain cast would give wrong markers for 3, 4, 9, 10 and 12.
    EXPECT_EQ(*legacyMarker(3), Aspect_TOM_O);
    EXPECT_EQ(*legacyMarker(4), Aspect_TOM_X); // the default point style's marker is a cross
    EXPECT_EQ(*legacyMarker(9), Aspect_TOM_BALL);
    EXPECT_EQ(*legacyMarker(10), Aspect_TOM_RING1);
    EXPECT_EQ(*legacyMarker(12), Aspect_TOM_RING3);
    EXPECT_EQ(legacyMarkerIndexOf(Aspect_TOM_EMPTY), -1);
    for (int index : {-1, kLegacyMarkerCount, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(isLegacyMarker(index)) << index;
        EXPECT_FALSE(legacyMarker(index).has_value()) << index;
        EXPECT_EQ(legacyMarkerName(index), nullptr) << index;
    }
}
