// The archive's two list formats: exact lines, the reading rules, and lines
// that the format cannot hold.
#include "control/files/archive/VlxLists.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

using namespace velum;

namespace {

// Sets only some fields; the rest keep the defaults of VlxEntityLine, which the expected line
// below shows as two empty texts, a transparency of -1 and six values of 1.
VlxEntityLine sphere()
{
    VlxEntityLine l;
    l.identifier = 4711;
    l.layer = "0";
    l.type = 52;
    l.color = 260;
    l.lineType = 0;
    l.width = 0.1;
    return l;
}

} // namespace

TEST(VlxLists, EntityAndLayerLinesInTheirExactForm)
{
    // The line has 15 fields. The three separators after 52 enclose the empty texture file and
    // spare text.
    EXPECT_EQ(FormatVlxEntityLine(sphere()),
        "4711?0?52???260?0?0.100000?-1.000000?1.000000?1.000000?1.000000?1.000000?1.000000?1.000000");

    VlxEntityLine t;
    // The smallest int is written as a difference because 2147483648 does not fit an int.
    t.identifier = -2147483647 - 1;
    t.layer = "Walls 2";
    t.type = 0;
    t.textureFile = "/home/u/tex/wood.bmp";
    t.spareText = "note";
    t.color = 516;
    t.lineType = 4;
    t.width = 2.5;
    t.transparency = 0.6;
    t.scaleU = 0.25;
    t.scaleV = -3;
    t.repeatU = 2;
    // Reals are written with six decimals, so 1e-7 becomes 0.000000 and 123456.1234567 is rounded
    // to 123456.123457; digits beyond that are lost on reading back.
    t.repeatV = 1e-7;
    t.originU = 123456.1234567;
    t.originV = 0;
    EXPECT_EQ(FormatVlxEntityLine(t),
        "-2147483648?Walls 2?0?/home/u/tex/wood.bmp?note?516?4?2.500000?0.600000?"
        "0.250000?-3.000000?2.000000?0.000000?123456.123457?0.000000");

    // A layer line puts the line type before the colour, the reverse of an entity line.
    EXPECT_EQ(FormatVlxLayerLine({"0", 0, 260, 0.1}), "0?0?260?0.100000");
    EXPECT_EQ(FormatVlxLayerLine({"", 3, 12, -1}), "?3?12?-1.000000");
    // Joining ends every line with CR LF, the last one too, and leaves separators inside a line
    // alone.
    EXPECT_EQ(JoinVlxList({"a", "b?c"}), "a\r\nb?c\r\n");
    EXPECT_EQ(JoinVlxList({}), "");
}

TEST(VlxLists, LinesReadBackToTheirFields)
{
    const std::string text = FormatVlxEntityLine(sphere());
    std::optional<VlxEntityLine> l = ParseVlxEntityLine(text);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->identifier, 4711);
    EXPECT_EQ(l->layer, "0");
    EXPECT_EQ(l->type, 52);
    EXPECT_EQ(l->textureFile, "");
    EXPECT_EQ(l->spareText, "");
    EXPECT_EQ(l->color, 260);
    EXPECT_EQ(l->lineType, 0);
    EXPECT_DOUBLE_EQ(l->width, 0.1);
    // The defaults are written out as numbers, so they come back from the text and not from a
    // fresh struct.
    EXPECT_DOUBLE_EQ(l->transparency, -1.0);
    EXPECT_DOUBLE_EQ(l->originV, 1.0);

    std::optional<VlxLayerLine> y = ParseVlxLayerLine("Walls?2?412?0.350000");
    ASSERT_TRUE(y);
    EXPECT_EQ(y->name, "Walls");
    EXPECT_EQ(y->lineType, 2);
    EXPECT_EQ(y->color, 412);
    EXPECT_DOUBLE_EQ(y->width, 0.35);
}

TEST(VlxLists, NumbersAreReadByTheAtoiAndAtofRules)
{
    struct Case {
        const char* field;
        int asInt;
        double asReal;
    };
    const Case cases[] = {
        {"12", 12, 12.0},
        {"  7", 7, 7.0},
        {"-3.75", -3, -3.75},
        {"+5", 5, 5.0},
        {"1e3", 1, 1000.0},
        {"2.5abc", 2, 2.5},
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"0,5", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},
    };
    for (const Case& c : cases) {
        const std::string f = c.field;
        // One text fills both integer fields and the real one: "n?1e3?1e3?1e3" gives 1, 1 and
        // 1000, as integer reading stops at the "e". Too large an integer is held at 2147483647,
        // and text without a leading number gives 0.
        std::optional<VlxLayerLine> l = ParseVlxLayerLine("n?" + f + "?" + f + "?" + f);
        ASSERT_TRUE(l) << f;
        EXPECT_EQ(l->lineType, c.asInt) << f;
        EXPECT_EQ(l->color, c.asInt) << f;
        EXPECT_DOUBLE_EQ(l->width, c.asReal) << f;
    }
}

TEST(VlxLists, LinesOfTheWrongShapeAreSkipped)
{
    const std::string full = FormatVlxEntityLine(sphere());
    // Every prefix of a good line that ends before its last field.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        std::string s = full.substr(0, cut);
        std::vector<std::string> f;
        SplitLine(s, f, '?');
        // Only the number of pieces decides. A cut inside the last field, or right after the
        // separator before it, still leaves 15 pieces and is accepted; an earlier cut leaves
        // fewer.
        EXPECT_EQ(ParseVlxEntityLine(s).has_value(), f.size() == 15u) << s;
    }
    EXPECT_FALSE(ParseVlxEntityLine(full + "?extra"));
    EXPECT_FALSE(ParseVlxEntityLine(""));
    // A layer line needs exactly four fields. In "0?0?260?0.1?" the trailing separator adds an
    // empty fifth, so it is refused.
    for (const char* s : {"", "0", "0?0", "0?0?260", "a?b?0?0?260", "0?0?260?0.1?"})
        EXPECT_FALSE(ParseVlxLayerLine(s)) << s;
}

// Each separator, CR or LF in a name is written as one underscore, so "x\r\n?" comes back as
// "x___". The change can't be undone, but the field count and the fields after it stay right.
TEST(VlxLists, NamesHoldingTheSeparatorOrLineBreaksNeverMisparse)
{
    VlxEntityLine l = sphere();
    l.layer = "a?b";
    l.textureFile = "/tmp/odd?name\nwith break.bmp";
    l.spareText = "x\r\n?";
    const std::string text = FormatVlxEntityLine(l);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::vector<std::string> lines = SplitVlxList(JoinVlxList({text}));
    ASSERT_EQ(lines.size(), 1u);
    std::optional<VlxEntityLine> back = ParseVlxEntityLine(lines[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->identifier, 4711);
    EXPECT_EQ(back->layer, "a_b");
    EXPECT_EQ(back->textureFile, "/tmp/odd_name_with break.bmp");
    EXPECT_EQ(back->spareText, "x___");
    EXPECT_EQ(back->color, 260);

    // The layer's own line names it as the entity line does.
    std::optional<VlxLayerLine> y = ParseVlxLayerLine(FormatVlxLayerLine({"a?b", 1, 2, 3}));
    ASSERT_TRUE(y);
    // An entity refers to its layer by name, so both formatters must replace characters in the
    // same way or the two names would no longer match.
    EXPECT_EQ(y->name, back->layer);
    EXPECT_EQ(y->color, 2);
}

// Pieces are added behind what the list already holds, hence the clear between cases. Text with n
// separators gives n + 1 pieces, so an empty text gives one empty piece.
TEST(VlxLists, SplitLineKeepsEmptyPiecesAndAppends)
{
    std::vector<std::string> list = {"kept"};
    SplitLine("a??b?", list, '?');
    EXPECT_EQ(list, std::vector<std::string>({"kept", "a", "", "b", ""}));
    list.clear();
    SplitLine("", list, '?');
    EXPECT_EQ(list, std::vector<std::string>({""}));
    list.clear();
    SplitLine("no separator", list, '?');
    EXPECT_EQ(list, std::vector<std::string>({"no separator"}));
}

// Unlike SplitLine, this drops empty pieces, so text made only of line ends gives an empty list.
TEST(VlxLists, ListTextSplitsAtEitherLineEndAndSkipsEmptyLines)
{
    EXPECT_EQ(SplitVlxList("a\r\n\r\nb\nc"), std::vector<std::string>({"a", "b", "c"}));
    EXPECT_EQ(SplitVlxList("\r\n\n\r\n"), std::vector<std::string>());
    EXPECT_EQ(SplitVlxList(""), std::vector<std::string>());
    // A CR that does not end a line stays in it.
    EXPECT_EQ(SplitVlxList("a\rb\r\n"), std::vector<std::string>({"a\rb"}));
}

TEST(VlxLists, NumbersIgnoreACommaLocale)
{
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    char probe[32];
    // Shows that the C library itself now prints a comma; without this the checks below could pass
    // with the locale having no effect.
    std::snprintf(probe, sizeof probe, "%f", 0.5);
    const std::string line = FormatVlxEntityLine(sphere());
    std::optional<VlxLayerLine> y = ParseVlxLayerLine("n?1?2?0.350000");
    // Restored before the first ASSERT, which could otherwise leave the comma locale on for later
    // tests.
    std::setlocale(LC_ALL, "C");
    ASSERT_STREQ(probe, "0,500000") << "the locale is not in effect";
    EXPECT_NE(line.find("?0.100000?-1.000000?"), std::string::npos) << line;
    ASSERT_TRUE(y);
    EXPECT_DOUBLE_EQ(y->width, 0.35);
}
