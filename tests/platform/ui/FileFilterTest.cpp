/*
 * Covers the path of a file dialog filter from its text form to its use. A string of labels and
 * patterns separated by bars is parsed into entries, patterns are matched against file names, and
 * entries are turned into Qt name filters. A last test adds a default extension to names that lack
 * one. The parsing and matching rules stand in tables, so a new case is one more row.
 */
#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

using namespace vsys;

TEST(FileFilterParse, ImageFilterWithBlankAfterPattern)
{
    // The picture-file filter, with its blank after "*.xwd".
    const auto f = parseFileFilter("bitmap image(*.bmp)|*.bmp|graphics interchange format(*.gif)|*.GIF|"
                                   "X Window system window dump(color)(*.xwd)|*.xwd |All Files (*.*)|*.*||");
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].label, "bitmap image(*.bmp)");
    // The pattern keeps the case it was written in; ignoring case is left to the matching.
    EXPECT_EQ(f[1].patterns, std::vector<std::string>{"*.GIF"});
    EXPECT_EQ(f[2].label, "X Window system window dump(color)(*.xwd)");
    EXPECT_EQ(f[2].patterns, std::vector<std::string>{"*.xwd"});
    EXPECT_EQ(f[3].label, "All Files (*.*)");
    EXPECT_EQ(f[3].patterns, std::vector<std::string>{"*.*"});
}

// The first label and patterns are checked only when the expected count is not zero, so rows that
// expect nothing leave them empty.
struct ParseCase {
    const char* filter;
    size_t count;
    const char* firstLabel;
    std::vector<std::string> firstPatterns;
};

class FileFilterCases : public ::testing::TestWithParam<ParseCase> { };

TEST_P(FileFilterCases, Parse)
{
    const ParseCase& c = GetParam();
    const auto f = parseFileFilter(c.filter);
    ASSERT_EQ(f.size(), c.count) << c.filter;
    if (c.count) {
        EXPECT_EQ(f[0].label, c.firstLabel);
        EXPECT_EQ(f[0].patterns, c.firstPatterns);
    }
}

// Patterns are split at semicolons and trimmed, so "*.bmp; *.gif ;*.png" gives three. A pair with
// a blank pattern disappears as a whole, which makes "Text" the first entry of its row. A pair
// without a label and a label without a pattern give no entry either.
INSTANTIATE_TEST_SUITE_P(Table, FileFilterCases,
    ::testing::Values(ParseCase{"Text (*.txt)|*.txt|All (*.*)|*.*||", 2, "Text (*.txt)", {"*.txt"}},
        ParseCase{"Text (*.txt)|*.txt", 1, "Text (*.txt)", {"*.txt"}}, // no closing "||"
        ParseCase{"Images|*.bmp; *.gif ;*.png||", 1, "Images", {"*.bmp", "*.gif", "*.png"}},
        ParseCase{"Text|*.txt||Ignored|*.x||", 1, "Text", {"*.txt"}}, // nothing after "||"
        ParseCase{"Lonely label", 0, "", {}},
        ParseCase{"Blank| |Text|*.txt||", 1, "Text", {"*.txt"}}, // blank pattern dropped
        ParseCase{"", 0, "", {}}, ParseCase{"||", 0, "", {}}, ParseCase{"|*.txt||", 0, "", {}}),
    [](const auto& info) { return std::to_string(info.index); });

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

class FilePatternMatch : public ::testing::TestWithParam<MatchCase> { };

TEST_P(FilePatternMatch, IgnoresCase)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(matchFilePattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

// A pattern has to cover the whole name, so "*.bmp" does not match "a.bmp.txt". "*.*" also matches
// a name without a dot, "*" matches even the empty name, and "?" stands for exactly one character.
INSTANTIATE_TEST_SUITE_P(Table, FilePatternMatch,
    ::testing::Values(MatchCase{"*.GIF", "x.gif", true}, MatchCase{"*.gif", "PHOTO.GIF", true},
        MatchCase{"*.bmp", "a.bmp.txt", false}, MatchCase{"*.*", "README", true}, MatchCase{"*.*", "a.b", true},
        MatchCase{"*", "", true}, MatchCase{"?.txt", "a.txt", true}, MatchCase{"?.txt", "ab.txt", false},
        MatchCase{"a*b*c", "aXXbYYc", true}, MatchCase{"a*b*c", "aXXbYY", false}, MatchCase{"*.xwd", "dump.XWD", true},
        MatchCase{"*.xwd", "dump.xw", false}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(FileFilterQt, LabelKeptWhenItNamesThePatterns)
{
    EXPECT_EQ(qtNameFilter({"bitmap image(*.bmp)", {"*.bmp"}}), "bitmap image(*.bmp)");
    // The label counts as naming its pattern although the case differs, so nothing is appended.
    EXPECT_EQ(qtNameFilter({"graphics interchange format(*.gif)", {"*.GIF"}}), "graphics interchange format(*.gif)");
    // Qt reads "*.*" as names with a dot; every name is meant.
    EXPECT_EQ(qtNameFilter({"All Files (*.*)", {"*.*"}}), "All Files (*.*) (*)");
    EXPECT_EQ(qtNameFilter({"Images", {"*.bmp", "*.gif"}}), "Images (*.bmp *.gif)");
    // The label names another pattern than the one in force, so the real pattern is added after
    // it.
    EXPECT_EQ(qtNameFilter({"Text (*.doc)", {"*.txt"}}), "Text (*.doc) (*.txt)");
}

TEST(FileFilterDefaultExtension, AppendedOnlyToNamesWithoutDot)
{
    EXPECT_EQ(applyDefaultExtension("/tmp/a", "txt"), "/tmp/a.txt");
    EXPECT_EQ(applyDefaultExtension("/tmp/a", ".vlx"), "/tmp/a.vlx");
    EXPECT_EQ(applyDefaultExtension("/tmp/a.dxf", "txt"), "/tmp/a.dxf");
    // Only the last part of the path is searched for a dot, so one in a directory name does not
    // count. The next line shows the same with backslashes as separators.
    EXPECT_EQ(applyDefaultExtension("/tmp.d/a", "txt"), "/tmp.d/a.txt");
    EXPECT_EQ(applyDefaultExtension("c:\\dir.x\\name", "bmp"), "c:\\dir.x\\name.bmp");
    EXPECT_EQ(applyDefaultExtension("/tmp/a", "*"), "/tmp/a"); // a wildcard is no extension
    EXPECT_EQ(applyDefaultExtension("/tmp/a", ""), "/tmp/a");
    EXPECT_EQ(applyDefaultExtension("", "txt"), "");
    // A path that ends in a separator has no file name to extend and stays as it is, like the
    // empty string above.
    EXPECT_EQ(applyDefaultExtension("/tmp/", "txt"), "/tmp/");
}
