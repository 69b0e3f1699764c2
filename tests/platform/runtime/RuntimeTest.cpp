/*
 * Pins down the number generator, number parsing, formatting and ASCII case folding that must give
 * the same results on every run. The parser is driven by a table that checks both the value and
 * the count of characters consumed. Formatting and parsing are then repeated under a comma locale,
 * which is a setting of the whole process and is put back at the end of that test.
 */
#include "platform/runtime/AsciiCase.h"
#include "platform/runtime/CNumbers.h"
#include "platform/runtime/Random15.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace vsys;

TEST(Random15, MatchesReferenceSequenceForSeedOne)
{
    // The reference runtime's first values after srand(1).
    Random15 r(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int e : expected)
        EXPECT_EQ(r.next(), e);
}

TEST(Random15, StaysInFifteenBits)
{
    Random15 r(123456789u);
    for (int i = 0; i < 100000; ++i) {
        int v = r.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

struct AtofCase {
    const char* text;
    double value;
    size_t used;
};

class AtofRules : public ::testing::TestWithParam<AtofCase> { };

TEST_P(AtofRules, LongestValidPrefix)
{
    const AtofCase& c = GetParam();
    // Starts at a value no table row expects, so a parser that leaves the count unwritten is
    // caught, even where 0 is expected.
    size_t used = 99;
    EXPECT_DOUBLE_EQ(cParseDouble(c.text, &used), c.value) << c.text;
    EXPECT_EQ(used, c.used) << c.text;
    EXPECT_DOUBLE_EQ(cAtof(c.text), c.value);
}

// Leading blanks count as used once a number follows, so "   -3.25" uses 8. An exponent without
// digits is left out: "1e+" gives 1 and uses one character. "0x10" stops after the zero, and "inf"
// and "nan" are not numbers here, though the standard strtod accepts them.
INSTANTIATE_TEST_SUITE_P(Table, AtofRules,
    ::testing::Values(AtofCase{"12.5abc", 12.5, 4}, AtofCase{"abc", 0.0, 0}, AtofCase{"", 0.0, 0},
        AtofCase{"   -3.25", -3.25, 8}, AtofCase{"\t+7", 7.0, 3}, AtofCase{".5", 0.5, 2}, AtofCase{"5.", 5.0, 2},
        AtofCase{".", 0.0, 0}, AtofCase{"-", 0.0, 0}, AtofCase{"1e3x", 1000.0, 3}, AtofCase{"1e", 1.0, 1},
        AtofCase{"1e+", 1.0, 1}, AtofCase{"2.5E-2", 0.025, 6}, AtofCase{"12,5", 12.0, 2}, AtofCase{"inf", 0.0, 0},
        AtofCase{"nan", 0.0, 0}, AtofCase{"0x10", 0.0, 1}, AtofCase{"  1 2", 1.0, 3}));

TEST(Atoi, Rules)
{
    EXPECT_EQ(cAtoi("  42xyz"), 42);
    EXPECT_EQ(cAtoi("-17"), -17);
    EXPECT_EQ(cAtoi("+8"), 8);
    EXPECT_EQ(cAtoi("x1"), 0);
    EXPECT_EQ(cAtoi(""), 0);
    EXPECT_EQ(cAtoi(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(cAtoi("3.9"), 3);
    EXPECT_EQ(cAtoi("99999999999"), 2147483647);
    // Values out of range stop at the nearest 32-bit limit. The lowest one is written as a
    // subtraction because 2147483648 does not fit in an int literal.
    EXPECT_EQ(cAtoi("-99999999999"), -2147483647 - 1);
}

TEST(Format, Forms)
{
    EXPECT_EQ(cfmt("%.3f,%.3f,%.3f", 1.0, -2.5, 1e-9), "1.000,-2.500,0.000");
    EXPECT_EQ(cfmt("%f", -0.0), "-0.000000");
    EXPECT_EQ(cfmt("%d", static_cast<int32_t>(-32768)), "-32768");
    EXPECT_EQ(cfmt("%ld", static_cast<long>(int32_t{2147483647})), "2147483647");
}

// Under a comma locale the formatter and parser still use '.'.
TEST(Format, IgnoresCommaLocale)
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    const char* set = nullptr;
    for (const char* n : names)
        if ((set = std::setlocale(LC_ALL, n)) != nullptr)
            break;
    if (!set)
        GTEST_SKIP() << "no comma locale installed";
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Proves that the standard formatter really writes a comma now. Without this, the checks below
    // could pass with the locale having no effect.
    ASSERT_STREQ(probe, "1,5") << "locale did not take effect";
    EXPECT_EQ(cfmt("%.3f", 1234.5), "1234.500");
    EXPECT_DOUBLE_EQ(cAtof("12.5"), 12.5);
    EXPECT_DOUBLE_EQ(cAtof("12,5"), 12.0);
    std::setlocale(LC_ALL, "C");
}

TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(asciiCompareNoCase("SCALE", "scale"), 0);
    EXPECT_LT(asciiCompareNoCase("abc", "abd"), 0);
    EXPECT_GT(asciiCompareNoCase("abcd", "ABC"), 0);
    // UTF-8 bytes of Ä and ä differ and are not folded.
    EXPECT_NE(asciiCompareNoCase("\xC3\x84", "\xC3\xA4"), 0);
    // Only the ASCII letters change; the bytes of the umlaut pass through as they are.
    EXPECT_EQ(asciiToUpper("Layer_1ä"), "LAYER_1ä");
}
