// Lines, groups, positions and the window of the DXF group reader.
#include "tests/control/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const DxfGroups kSample = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "Walls"}, {10, "1.5"}, {20, " 2"},
    {11, ""}, {0, "ENDSEC"}, {0, "EOF"}};

std::vector<std::string> readLines(CDxfGroupReader* r, int capacity = CDxfGroupReader::kValueCapacity)
{
    std::vector<std::string> out;
    std::vector<char> buf(static_cast<size_t>(capacity) + 1, 'x');
    while (!r->atEnd()) {
        DxfReadLine(r, buf.data(), capacity);
        out.emplace_back(buf.data());
    }
    return out;
}

} // namespace

class LineEndings : public ::testing::TestWithParam<const char*> { };

TEST_P(LineEndings, ReadTheSameGroupsAsLf)
{
    DxfFixture f(dxfText(kSample, GetParam()));
    ASSERT_NE(f.reader(), nullptr);
    EXPECT_EQ(dxfReadAllGroups(f.reader()), kSample);
}

INSTANTIATE_TEST_SUITE_P(Table, LineEndings, ::testing::Values("\n", "\r\n", "\r"));

TEST(DxfReadLine, MixedEndingsAndLastLineWithoutEnd)
{
    // CR CR LF is a CR line end, then a CR LF line end around an empty line.
    DxfFixture f("a\r\r\nb\n\nc\rd");
    const std::vector<std::string> expected = {"a", "", "b", "", "c", "d"};
    EXPECT_EQ(readLines(f.reader()), expected);
}

TEST(DxfReadLine, EndOfDataGivesEmptyLinesAndZeroGroups)
{
    DxfFixture f("7\nx\n");
    char buf[16];
    int32_t code = -1;
    ASSERT_TRUE(DxfReadGroup(f.reader(), code, buf));
    EXPECT_EQ(code, 7);
    for (int i = 0; i < 3; ++i) {
        std::strcpy(buf, "junk");
        DxfReadLine(f.reader(), buf, sizeof buf);
        EXPECT_STREQ(buf, "");
        code = -1;
        DxfReadGroup(f.reader(), code, buf);
        EXPECT_EQ(code, 0);
        EXPECT_STREQ(buf, "");
    }
}

TEST(DxfReadLine, LongLinesAreCutAndTheRestDropped)
{
    const std::string longValue(3000, 'v');
    const std::string longCode = "   10" + std::string(40, '9');
    DxfFixture f(longCode + "\n" + longValue + "\r\n20\nnext\n");
    std::vector<char> value(CDxfGroupReader::kValueCapacity);
    int32_t code = 0;
    DxfReadGroup(f.reader(), code, value.data());
    // The code line keeps 31 characters: "   10" and 26 nines saturate at the 32-bit limit.
    EXPECT_EQ(code, 2147483647);
    EXPECT_EQ(std::string(value.data()), longValue.substr(0, 2047));
    DxfReadGroup(f.reader(), code, value.data());
    EXPECT_EQ(code, 20);
    EXPECT_STREQ(value.data(), "next");
}

TEST(DxfReadLine, LongLinesAcrossWindowsWithEveryEnding)
{
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        const std::string big(3 * CDxfGroupReader::kWindowSize + 17, 'q');
        DxfFixture f("1" + std::string(eol) + big + eol + "2" + eol + big + eol + "0" + eol + "EOF");
        const DxfGroups groups = dxfReadAllGroups(f.reader());
        ASSERT_EQ(groups.size(), 3u) << int(eol[0]);
        EXPECT_EQ(groups[0].second, big.substr(0, 2047));
        EXPECT_EQ(groups[1].first, 2);
        EXPECT_EQ(groups[2], (std::pair<int, std::string>(0, "EOF")));
    }
}

TEST(DxfReadLine, SmallCapacities)
{
    DxfFixture f("abc\ndef\n");
    char buf[4] = {'x', 'x', 'x', 'x'};
    DxfReadLine(f.reader(), buf, 1);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'x');
    buf[0] = 'x';
    DxfReadLine(f.reader(), buf, 0); // nothing may be written
    EXPECT_EQ(buf[0], 'x');
    EXPECT_TRUE(f.reader()->atEnd());
}

struct CodeCase {
    const char* line;
    int32_t code;
};

class CodeConversion : public ::testing::TestWithParam<CodeCase> { };

TEST_P(CodeConversion, AtoiRules)
{
    DxfFixture f(std::string(GetParam().line) + "\nvalue\n");
    int32_t code = -99;
    char value[64];
    DxfReadGroup(f.reader(), code, value);
    EXPECT_EQ(code, GetParam().code) << GetParam().line;
    EXPECT_STREQ(value, "value");
}

INSTANTIATE_TEST_SUITE_P(Table, CodeConversion,
    ::testing::Values(CodeCase{"  0", 0}, CodeCase{"10", 10}, CodeCase{"  10x", 10}, CodeCase{"abc", 0},
        CodeCase{"", 0}, CodeCase{"-5", -5}, CodeCase{"\t62", 62}, CodeCase{"1.5", 1}));

TEST(DxfReadGroup, ValuesStayExactlyAsInTheFile)
{
    DxfFixture f("0\nSECTION \n0\n section\n0\nSECTION\n2\nX\n");
    EXPECT_TRUE(DxfFindGroup(f.reader(), 0, "SECTION"));
    char value[64];
    int32_t code;
    DxfReadGroup(f.reader(), code, value);
    EXPECT_STREQ(value, "X"); // the two look-alikes were passed over
}

TEST(DxfFindGroup, NotFoundLeavesThePositionWhereItWas)
{
    DxfFixture f(dxfText(kSample));
    CDxfGroupReader* r = f.reader();
    int32_t code;
    char value[64];
    DxfReadGroup(r, code, value);
    const int64_t before = r->position();
    EXPECT_FALSE(DxfFindGroup(r, 0, "TABLE"));
    EXPECT_FALSE(DxfFindGroup(r, 8, "walls")); // exact case
    EXPECT_EQ(r->position(), before);
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(value, "ENTITIES");
}

// A search that failed is not read again from a later group boundary, yet a
// search from lines of the other parity (groups read one line off) is a
// different search and still finds what it finds.
TEST(DxfFindGroup, AFailedSearchIsRememberedOnlyForItsOwnLineParity)
{
    DxfFixture f("9\n0\nA\n9\n5\n0\nA\n1\n");
    CDxfGroupReader* r = f.reader();
    DxfStorePos(r);
    EXPECT_FALSE(DxfFindGroup(r, 0, "A")); // groups (9,"0") (0,"9") (5,"0") (0,"1")
    EXPECT_EQ(r->position(), 0);
    char line[32];
    DxfReadLine(r, line, sizeof line);
    EXPECT_TRUE(DxfFindGroup(r, 0, "A")); // groups (0,"A"): found, one line off
    int32_t code;
    char value[64];
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 9);
    EXPECT_STREQ(value, "5");
    EXPECT_TRUE(DxfFindGroup(r, 0, "A")); // the second one, on the same lines
    DxfReadLine(r, line, sizeof line);
    EXPECT_STREQ(line, "1");
    // Back at the start, on the parity that failed: still not found, nothing moved.
    DxfRestorePos(r);
    EXPECT_FALSE(DxfFindGroup(r, 0, "A"));
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 9);
    EXPECT_STREQ(value, "0");
}

// Empty tables each search for an entry that is nowhere in the file. The
// reader takes each part of the file from the disk a bounded number of times,
// not once per table.
TEST(DxfFindGroup, EmptyTablesDoNotRereadTheFile)
{
    std::string s = "0\nSECTION\n2\nTABLES\n";
    for (int i = 0; i < 4000; ++i)
        s += "0\nTABLE\n2\nLAYER\n70\n0\n0\nENDTAB\n";
    s += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n0\nENDSEC\n0\nEOF\n";
    DxfFixture f(s);
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_TABLES);
    int tables = 0;
    CDXFLAYER layer{};
    while (DxfNextTable(r) == DXF_TABLE_LAYER) {
        ++tables;
        EXPECT_EQ(DxfNextTableEntry(r, layer), 0);
        if (DxfCurrentSection(r) != DXF_SECTION_TABLES)
            break;
    }
    EXPECT_EQ(tables, 4000);
    EXPECT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    CDXFENTITYHEADER header;
    CDXFENTITYDATA data;
    EXPECT_TRUE(DxfNextEntity(r, header, data));
    EXPECT_EQ(header.kind, DXF_ENTITY_POINT);
    const int64_t windows = static_cast<int64_t>(s.size()) / CDxfGroupReader::kWindowSize + 1;
    EXPECT_LE(r->fileReads(), 4 * windows) << s.size() << " bytes";
}

TEST(DxfFindGroup, FoundStandsAfterTheGroupAndCrossesSections)
{
    DxfFixture f(dxfText({{0, "SECTION"}, {2, "HEADER"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"},
        {10, "4"}, {0, "ENDSEC"}}));
    CDxfGroupReader* r = f.reader();
    EXPECT_TRUE(DxfFindGroup(r, 0, "POINT"));
    int32_t code;
    char value[64];
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 10);
    EXPECT_STREQ(value, "4");
}

TEST(DxfPositions, RestoreInsideTheWindowDoesNotTouchTheFile)
{
    DxfFixture f(dxfText(kSample));
    CDxfGroupReader* r = f.reader();
    const int64_t reads = r->fileReads();
    char value[64];
    int32_t code;
    DxfReadGroup(r, code, value);
    DxfStorePos(r);
    for (int i = 0; i < 4; ++i)
        DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 10);
    DxfRestorePos(r);
    EXPECT_EQ(r->fileReads(), reads);
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(value, "ENTITIES");
}

TEST(DxfPositions, RestoreOutsideTheWindowRefillsAndReadsTheSameGroups)
{
    // About 100 KiB of groups, so the window moves several times.
    DxfGroups groups;
    for (int i = 0; i < 8000; ++i)
        groups.emplace_back(10 + i % 7, "value number " + std::to_string(i));
    DxfFixture f(dxfText(groups, "\r\n"));
    CDxfGroupReader* r = f.reader();
    ASSERT_GT(r->fileSize(), 3 * CDxfGroupReader::kWindowSize);
    char value[CDxfGroupReader::kValueCapacity];
    int32_t code;
    for (int i = 0; i < 10; ++i)
        DxfReadGroup(r, code, value);
    DxfStorePos(r);
    const DxfGroups rest = dxfReadAllGroups(r);
    ASSERT_EQ(rest.size(), groups.size() - 10);
    EXPECT_EQ(rest.front().second, "value number 10");
    EXPECT_EQ(rest.back(), groups.back());
    const int64_t reads = r->fileReads();
    DxfRestorePos(r);
    EXPECT_EQ(r->fileReads(), reads + 1);
    EXPECT_EQ(r->windowStart(), r->savedPosition());
    EXPECT_EQ(dxfReadAllGroups(r), rest);
}

TEST(DxfPositions, CrLfSplitAcrossTheWindowBoundaryIsOneLineEnd)
{
    // The CR is the last byte of the first window, the LF the first of the next.
    std::string bytes = "999\n";
    bytes += std::string(CDxfGroupReader::kWindowSize - 1 - bytes.size(), 'a');
    bytes += "\r\n0\nEOF\n";
    ASSERT_EQ(bytes[CDxfGroupReader::kWindowSize - 1], '\r');
    DxfFixture f(bytes);
    const DxfGroups groups = dxfReadAllGroups(f.reader());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, 999);
    EXPECT_EQ(groups[0].second.size(), 2047u);
    EXPECT_EQ(groups[1], (std::pair<int, std::string>(0, "EOF")));
}

TEST(DxfOpen, RefusesWhatCannotBeRead)
{
    DxfTempDir dir;
    EXPECT_EQ(DxfOpen(nullptr), nullptr);
    EXPECT_EQ(DxfOpen(""), nullptr);
    EXPECT_EQ(DxfOpen((dir.path() + "/missing.dxf").c_str()), nullptr);
    EXPECT_EQ(DxfOpen(dir.path().c_str()), nullptr); // a folder
    const std::string fifo = dir.adopt("pipe.dxf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(DxfOpen(fifo.c_str()), nullptr); // and does not wait for a writer
}

TEST(DxfOpen, EmptyFileHasNoSection)
{
    DxfFixture f("");
    ASSERT_NE(f.reader(), nullptr);
    EXPECT_EQ(f.reader()->fileSize(), 0);
    EXPECT_EQ(DxfNextSection(f.reader()), 0);
}

TEST(DxfClose, ReportsTheClose)
{
    DxfTempDir dir;
    const std::string p = dir.write("a.dxf", "0\nEOF\n");
    CDxfGroupReader* r = DxfOpen(p.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(DxfClose(r));
    EXPECT_FALSE(DxfClose(nullptr));
}

TEST(DxfReader, NullReaderDoesNothing)
{
    char buf[8] = "keep";
    int32_t code = 77;
    CDXFTABLEENTRY entry;
    CDXFLAYER layer;
    CDXFBLOCKHEADER block;
    CDXFENTITYHEADER header;
    CDXFENTITYDATA data;
    EXPECT_FALSE(DxfReadLine(nullptr, buf, sizeof buf));
    EXPECT_FALSE(DxfReadGroup(nullptr, code, buf));
    EXPECT_FALSE(DxfFindGroup(nullptr, 0, "SECTION"));
    EXPECT_FALSE(DxfStorePos(nullptr));
    EXPECT_FALSE(DxfRestorePos(nullptr));
    EXPECT_EQ(DxfNextSection(nullptr), 0);
    EXPECT_EQ(DxfCurrentSection(nullptr), 0);
    EXPECT_EQ(DxfNextTable(nullptr), 0);
    EXPECT_EQ(DxfReadTableName(nullptr), 0);
    EXPECT_EQ(DxfCurrentTable(nullptr), 0);
    EXPECT_EQ(DxfNextTableEntry(nullptr, entry), 0);
    EXPECT_EQ(DxfNextTableEntry(nullptr, layer), 0);
    EXPECT_FALSE(DxfNextBlock(nullptr, block));
    EXPECT_FALSE(DxfNextEntity(nullptr, header, data));
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(code, 77);
}

TEST(DxfReader, FileThatShrinksAfterOpenEndsCleanly)
{
    // The size is measured once; bytes that vanish later must read as the end
    // of the data, not as stale window contents.
    DxfGroups groups;
    for (int i = 0; i < 6000; ++i)
        groups.emplace_back(1, "text " + std::to_string(i));
    const std::string bytes = dxfText(groups);
    DxfFixture f(bytes);
    CDxfGroupReader* r = f.reader();
    ASSERT_GT(r->fileSize(), 2 * CDxfGroupReader::kWindowSize);
    ASSERT_EQ(truncate(f.path().c_str(), CDxfGroupReader::kWindowSize + 10), 0);
    const DxfGroups read = dxfReadAllGroups(r);
    ASSERT_FALSE(read.empty());
    EXPECT_LE(r->position(), CDxfGroupReader::kWindowSize + 10);
    // Everything read is a prefix of the original groups, except a cut last one.
    for (size_t i = 0; i + 1 < read.size(); ++i)
        EXPECT_EQ(read[i], groups[i]);
}
