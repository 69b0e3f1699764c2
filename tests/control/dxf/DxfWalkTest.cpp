// Sections, tables, entries, blocks and the entity walk.
#include "tests/control/dxf/DxfTestSupport.h"
#include "tests/control/dxf/DxfWalkDriver.h"

#include <gtest/gtest.h>

namespace {

// Wraps the body in SECTION and ENDSEC. nameCode lets a test put the name under a group code other
// than the usual 2.
DxfGroups section(const std::string& name, const DxfGroups& body, int nameCode = 2)
{
    DxfGroups g = {{0, "SECTION"}, {nameCode, name}};
    g.insert(g.end(), body.begin(), body.end());
    g.emplace_back(0, "ENDSEC");
    return g;
}

// The 70 group is "1" whatever the number of entries. The test with three layers therefore also
// shows that this value does not limit how many entries are read.
DxfGroups table(const std::string& name, const DxfGroups& entries)
{
    DxfGroups g = {{0, "TABLE"}, {2, name}, {70, "1"}};
    g.insert(g.end(), entries.begin(), entries.end());
    g.emplace_back(0, "ENDTAB");
    return g;
}

DxfGroups join(std::initializer_list<DxfGroups> parts)
{
    DxfGroups g;
    for (const auto& p : parts)
        g.insert(g.end(), p.begin(), p.end());
    return g;
}

// The colour is passed as text, so a test can give a negative one such as "-3".
DxfGroups layer(const std::string& name, const std::string& colour)
{
    return {{0, "LAYER"}, {2, name}, {70, "0"}, {62, colour}, {6, "CONTINUOUS"}};
}

const DxfGroups kEof = {{0, "EOF"}};

} // namespace

// The expected value is a plain number, not a DXF_SECTION_ constant, so a change to a constant's
// value makes the test fail.
struct SectionCase {
    std::string name;
    int nameCode;
    int expected;
};

class SectionNames : public ::testing::TestWithParam<SectionCase> { };

TEST_P(SectionNames, AreClassifiedExactly)
{
    const SectionCase& c = GetParam();
    DxfFixture f(dxfText(join({section(c.name, {}, c.nameCode), kEof})));
    EXPECT_EQ(DxfNextSection(f.reader()), c.expected) << c.name;
    EXPECT_EQ(DxfCurrentSection(f.reader()), c.expected);
    // Only ENDSEC and EOF are left, so the second call finds nothing and must also clear the
    // current section.
    EXPECT_EQ(DxfNextSection(f.reader()), 0);
    EXPECT_EQ(DxfCurrentSection(f.reader()), 0);
}

// Names match whole and by case: "entities" and "ENTITIES " with a trailing space are both 64,
// other. The last case is 8 + 40 = 48 characters long and begins with a known name, so cutting it
// short must not turn it into a match. A name under code 5 is still accepted, and an empty name is
// other, not "no section".
INSTANTIATE_TEST_SUITE_P(Table, SectionNames,
    ::testing::Values(SectionCase{"HEADER", 2, 1}, SectionCase{"TABLES", 2, 4}, SectionCase{"BLOCKS", 2, 8},
        SectionCase{"ENTITIES", 2, 16}, SectionCase{"OBJECTS", 2, 64}, SectionCase{"entities", 2, 64},
        SectionCase{"ENTITIES ", 2, 64}, SectionCase{"ENTITIES", 5, 16}, SectionCase{"", 2, 64},
        SectionCase{"ENTITIES" + std::string(40, 'X'), 2, 64}));

TEST(DxfNextSection, NoSectionOrSectionAtTheEnd)
{
    DxfFixture none(dxfText({{999, "comment"}, {0, "EOF"}}));
    EXPECT_EQ(DxfNextSection(none.reader()), 0);
    // SECTION is the last group and no name follows. That counts as no section, unlike an empty
    // name, which gives 64.
    DxfFixture last(dxfText({{0, "SECTION"}}));
    EXPECT_EQ(DxfNextSection(last.reader()), 0);
    // The bytes contain NULs, so the length is given: without it the string would end at the first
    // NUL, after 21 of the 40 bytes.
    DxfFixture binary(std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x01\x02SECTION\0\x02HEADER", 40));
    EXPECT_EQ(DxfNextSection(binary.reader()), 0);
}

// Nothing is read between the calls, so each one has to get past the groups left in the section
// before it. CLASSES is not a name the reader tells apart and comes back as other.
TEST(DxfNextSection, PassesOverTheUnreadRestOfASection)
{
    DxfFixture f(dxfText(join({section("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}}),
        section("CLASSES", {{0, "CLASS"}, {1, "X"}}), section("ENTITIES", {{0, "POINT"}}), kEof})));
    EXPECT_EQ(DxfNextSection(f.reader()), DXF_SECTION_HEADER);
    EXPECT_EQ(DxfNextSection(f.reader()), DXF_SECTION_OTHER);
    EXPECT_EQ(DxfNextSection(f.reader()), DXF_SECTION_ENTITIES);
    EXPECT_EQ(DxfNextSection(f.reader()), 0);
}

// As with the sections, the expected values are written as numbers to pin the constants.
struct TableCase {
    std::string name;
    int expected;
};

class TableNames : public ::testing::TestWithParam<TableCase> { };

TEST_P(TableNames, AreClassifiedExactly)
{
    DxfFixture f(dxfText(join({section("TABLES", table(GetParam().name, {})), kEof})));
    ASSERT_EQ(DxfNextSection(f.reader()), DXF_SECTION_TABLES);
    EXPECT_EQ(DxfNextTable(f.reader()), GetParam().expected);
    EXPECT_EQ(DxfCurrentTable(f.reader()), GetParam().expected);
}

// Case matters here too: "layer" falls under 512, the same value as table names with no kind of
// their own, such as VPORT.
INSTANTIATE_TEST_SUITE_P(Table, TableNames,
    ::testing::Values(TableCase{"LAYER", 8}, TableCase{"LTYPE", 16}, TableCase{"STYLE", 32}, TableCase{"DIMSTYLE", 4},
        TableCase{"layer", 512}, TableCase{"VPORT", 512}, TableCase{"BLOCK_RECORD", 512}));

// The section holds a well-formed LAYER table, but it is ENTITIES. The call must refuse by the
// section alone and consume nothing, hence the comparison of positions.
TEST(DxfNextTable, OnlyInsideTables)
{
    DxfFixture f(dxfText(join({section("ENTITIES", table("LAYER", {})), kEof})));
    ASSERT_EQ(DxfNextSection(f.reader()), DXF_SECTION_ENTITIES);
    const int64_t before = f.reader()->position();
    EXPECT_EQ(DxfNextTable(f.reader()), 0);
    EXPECT_EQ(f.reader()->position(), before);
    EXPECT_EQ(DxfCurrentTable(f.reader()), 0);
}

TEST(DxfNextTableEntry, ReadsLayersInOrderAndLeavesAtEndtab)
{
    DxfFixture f(
        dxfText(join({section("TABLES",
                          join({table("LAYER", join({layer("0", "7"), layer("Walls", "1"), layer("Doors", "-3")})),
                              table("STYLE", {})})),
            kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_TABLES);
    ASSERT_EQ(DxfNextTable(r), DXF_TABLE_LAYER);
    CDXFLAYER l;
    std::vector<std::pair<std::string, int>> seen;
    while (DxfNextTableEntry(r, l) == DXF_TABLE_LAYER) {
        seen.emplace_back(l.name, l.colour);
        // Reading "Doors" also passes ENDTAB, so the current table is already 0 here. Without the
        // break, the next call would search for a table itself and move into STYLE, and the checks
        // on the position below would fail.
        if (DxfCurrentTable(r) != DXF_TABLE_LAYER)
            break;
    }
    const std::vector<std::pair<std::string, int>> expected = {{"0", 7}, {"Walls", 1}, {"Doors", -3}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(DxfCurrentTable(r), 0);
    EXPECT_EQ(DxfCurrentSection(r), DXF_SECTION_TABLES);
    // ENDTAB followed by TABLE: the reader stands on that group.
    char value[64];
    int32_t code;
    // Store and restore make this a look ahead: the TABLE group is read and then given back, so
    // that DxfNextTable can still find STYLE from it.
    DxfStorePos(r);
    DxfReadGroup(r, code, value);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(value, "TABLE");
    DxfRestorePos(r);
    EXPECT_EQ(DxfNextTable(r), DXF_TABLE_STYLE);
}

// An entry call on an empty table returns 0, and that must not cost the table after it. The two 49
// groups fill elements[0] and elements[1] in file order, so -0.25 is expected at index 1 with its
// sign kept.
TEST(DxfNextTableEntry, EmptyLayerTableReadsNothingAndTheWalkGoesOn)
{
    DxfFixture f(
        dxfText(join({section("TABLES",
                          join({table("LAYER", {}),
                              table("LTYPE", {{0, "LTYPE"}, {2, "DASHED"}, {73, "2"}, {49, "0.5"}, {49, "-0.25"}})})),
            kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_TABLES);
    ASSERT_EQ(DxfNextTable(r), DXF_TABLE_LAYER);
    CDXFTABLEENTRY e;
    EXPECT_EQ(DxfNextTableEntry(r, e), 0);
    EXPECT_EQ(DxfNextTable(r), DXF_TABLE_LTYPE);
    EXPECT_EQ(DxfNextTableEntry(r, e), DXF_TABLE_LTYPE);
    EXPECT_STREQ(e.lineType.name, "DASHED");
    EXPECT_DOUBLE_EQ(e.lineType.elements[1], -0.25);
    // The last ENDTAB is followed by ENDSEC: the section ends.
    EXPECT_EQ(DxfCurrentTable(r), 0);
    EXPECT_EQ(DxfCurrentSection(r), 0);
    EXPECT_EQ(DxfNextSection(r), 0);
}

// Two ways of finding no more tables are set side by side. DxfNextTable returns 0 and leaves both
// the table and the section as they were, while an entry call that has to search for a table and
// finds none ends the section.
TEST(DxfNextTableEntry, OtherTablesAreNotReadAndNoFurtherTableEndsTheSection)
{
    DxfFixture f(dxfText(join({section("TABLES", table("VPORT", {{0, "VPORT"}, {2, "*ACTIVE"}})), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_TABLES);
    CDXFTABLEENTRY e;
    // Table 0: the call looks for the table itself.
    EXPECT_EQ(DxfNextTableEntry(r, e), 0);
    EXPECT_EQ(DxfCurrentTable(r), DXF_TABLE_OTHER);
    EXPECT_EQ(DxfCurrentSection(r), DXF_SECTION_TABLES);
    EXPECT_EQ(DxfNextTable(r), 0);
    EXPECT_EQ(DxfCurrentTable(r), DXF_TABLE_OTHER); // kept when no table follows
    // Clears the kept value by hand. With OTHER still current the entry call would not start a
    // search, and the end of the section would not be reached this way.
    r->table = 0;
    EXPECT_EQ(DxfNextTableEntry(r, e), 0);
    EXPECT_EQ(DxfCurrentSection(r), 0);
}

// The overload for one record type still returns the kind of table it stands in, here STYLE, but
// leaves a layer record alone. Callers must therefore compare the result with the wanted table
// before they use the record.
TEST(DxfNextTableEntry, TypedRecordIsFilledOnlyForItsTable)
{
    DxfFixture f(
        dxfText(join({section("TABLES", table("STYLE", {{0, "STYLE"}, {2, "Standard"}, {3, "arial.ttf"}})), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_TABLES);
    ASSERT_EQ(DxfNextTable(r), DXF_TABLE_STYLE);
    CDXFLAYER l{};
    DxfCopyText(l.name, "untouched");
    EXPECT_EQ(DxfNextTableEntry(r, l), DXF_TABLE_STYLE);
    EXPECT_STREQ(l.name, "untouched");
}

// "Door" has no ENDBLK, so the next BLOCK group must be enough to end it. Its LINE carries a 10
// group with value 0, which must not replace the block's own x of 1. The groups after an ENDBLK,
// such as 8 and 5, are passed over as well.
TEST(DxfNextBlock, HeadersAreReadAndBlockContentsPassedOver)
{
    DxfFixture f(dxfText(join({section("BLOCKS",
                                   {{0, "BLOCK"}, {8, "0"}, {2, "Door"}, {70, "0"}, {10, "1"}, {20, "2"}, {30, "3"},
                                       {3, "Door"}, {0, "LINE"}, {10, "0"}, {0, "BLOCK"}, {2, "Empty"}, {0, "ENDBLK"},
                                       {8, "0"}, {0, "BLOCK"}, {2, "Last"}, {0, "ENDBLK"}, {5, "1F"}}),
        section("ENTITIES", {{0, "POINT"}, {10, "9"}}), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_BLOCKS);
    CDXFBLOCKHEADER b;
    ASSERT_TRUE(DxfNextBlock(r, b));
    EXPECT_STREQ(b.name, "Door");
    EXPECT_STREQ(b.layer, "0");
    EXPECT_DOUBLE_EQ(b.x, 1);
    EXPECT_DOUBLE_EQ(b.z, 3);
    ASSERT_TRUE(DxfNextBlock(r, b));
    EXPECT_STREQ(b.name, "Empty");
    EXPECT_EQ(DxfCurrentSection(r), DXF_SECTION_BLOCKS);
    ASSERT_TRUE(DxfNextBlock(r, b));
    EXPECT_STREQ(b.name, "Last");
    EXPECT_EQ(DxfCurrentSection(r), 0); // ENDBLK, then ENDSEC
    // The section has already ended, so this returns false and must not run on into ENTITIES,
    // which the next line still expects to find.
    EXPECT_FALSE(DxfNextBlock(r, b));
    EXPECT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
}

// Block "A" is never closed and no other block follows. The failed search must put the reader back
// where it began, and the next section must still be found from there.
TEST(DxfNextBlock, NoFurtherBlockLeavesThePosition)
{
    DxfFixture f(dxfText(
        join({section("BLOCKS", {{0, "BLOCK"}, {2, "A"}, {0, "CIRCLE"}, {40, "1"}}), section("ENTITIES", {}), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_BLOCKS);
    CDXFBLOCKHEADER b;
    ASSERT_TRUE(DxfNextBlock(r, b));
    const int64_t at = r->position();
    EXPECT_FALSE(DxfNextBlock(r, b));
    EXPECT_EQ(r->position(), at);
    EXPECT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
}

// MTEXT and HATCH are skipped within a single call, so the second call already returns the POINT.
// Skipped kinds are not reported to the caller.
TEST(DxfNextEntity, KnownKindsAreReadAndOthersPassedOver)
{
    DxfFixture f(dxfText(join({section("ENTITIES",
                                   {{0, "LINE"}, {10, "1"}, {0, "MTEXT"}, {1, "skip me"}, {0, "HATCH"}, {0, "POINT"},
                                       {10, "2"}, {0, "SPLINE"}, {70, "8"}}),
        section("OBJECTS", {}), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    CDXFENTITYHEADER h;
    CDXFENTITYDATA d;
    ASSERT_TRUE(DxfNextEntity(r, h, d));
    EXPECT_EQ(h.kind, DXF_ENTITY_LINE);
    // An entity ends where the next code 0 group begins, so that group has been read by now. It
    // stays in groupCode and groupValue, from which the walk goes on.
    EXPECT_EQ(r->groupCode, 0);
    EXPECT_STREQ(r->groupValue, "MTEXT");
    ASSERT_TRUE(DxfNextEntity(r, h, d));
    EXPECT_EQ(h.kind, DXF_ENTITY_POINT);
    EXPECT_DOUBLE_EQ(d.point.x, 2);
    // An unknown kind last before ENDSEC: false, and the section ends.
    EXPECT_FALSE(DxfNextEntity(r, h, d));
    EXPECT_EQ(DxfCurrentSection(r), 0);
    EXPECT_EQ(DxfNextSection(r), DXF_SECTION_OTHER);
}

// Covers two refusals: a call in the wrong section, and a call in ENTITIES whose first group has
// code 5. In the second case the LINE further on is not searched for, and both position and
// section stay as they are.
TEST(DxfNextEntity, OutsideEntitiesOrNotOnACodeZeroGroup)
{
    DxfFixture f(dxfText(join({section("HEADER", {}), section("ENTITIES", {{5, "2A"}, {0, "LINE"}}), kEof})));
    CDxfGroupReader* r = f.reader();
    CDXFENTITYHEADER h;
    CDXFENTITYDATA d;
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_HEADER);
    EXPECT_FALSE(DxfNextEntity(r, h, d));
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    const int64_t at = r->position();
    EXPECT_FALSE(DxfNextEntity(r, h, d));
    EXPECT_EQ(r->position(), at);
    EXPECT_EQ(DxfCurrentSection(r), DXF_SECTION_ENTITIES);
}

// The first group after the section name is ENDSEC. The call must take it as the end of this
// section and go no further, or the BLOCKS section would be lost.
TEST(DxfNextEntity, EmptyEntitiesSectionDoesNotSwallowTheNextSection)
{
    DxfFixture f(
        dxfText(join({section("ENTITIES", {}), section("BLOCKS", {{0, "BLOCK"}, {2, "B"}, {0, "ENDBLK"}}), kEof})));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    CDXFENTITYHEADER h;
    CDXFENTITYDATA d;
    EXPECT_FALSE(DxfNextEntity(r, h, d));
    EXPECT_EQ(DxfCurrentSection(r), 0);
    EXPECT_EQ(DxfNextSection(r), DXF_SECTION_BLOCKS);
}

// The bytes are written out by hand because dxfText can only produce whole groups. The expected
// number is the total over all entity kinds.
struct TruncationCase {
    const char* name;
    std::string bytes;
    int entities;
};

class Truncated : public ::testing::TestWithParam<TruncationCase> { };

TEST_P(Truncated, WalkEndsAndKeepsWhatWasRead)
{
    DxfFixture f(GetParam().bytes);
    ASSERT_NE(f.reader(), nullptr);
    // The walk opens the same path with a reader of its own; the fixture's reader stays at the
    // start.
    const DxfWalkResult w = walkDxfFile(f.path().c_str());
    EXPECT_TRUE(w.opened);
    EXPECT_TRUE(w.closed);
    EXPECT_FALSE(w.runaway);
    int n = 0;
    for (const auto& e : w.entities)
        n += e.second;
    EXPECT_EQ(n, GetParam().entities) << GetParam().name;
}

// An entity counts as soon as its kind has been read, so "0, ARC" with nothing after it gives 1,
// and so does a number cut off at "1.". An unknown kind gives 0, as do files that stop inside
// TABLES or BLOCKS, since only entities are added up.
INSTANTIATE_TEST_SUITE_P(Table, Truncated,
    ::testing::Values(TruncationCase{"no ENDSEC", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n0\nCIRCLE\n40\n2\n", 2},
        TruncationCase{"inside a value", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1.", 1},
        TruncationCase{"after the kind", "0\nSECTION\n2\nENTITIES\n0\nARC", 1},
        TruncationCase{"after a code", "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n", 1},
        TruncationCase{"unknown last", "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n1\nabc\n", 0},
        TruncationCase{"inside TABLES", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA", 0},
        TruncationCase{"inside BLOCKS", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nX\n0\nENDBLK\n", 0},
        TruncationCase{"section name missing", "0\nSECTION\n", 0}, TruncationCase{"codes only", "0\n0\n0\n0\n0\n", 0}));

// The file ends after code 62, before its value. The layer must still be reported with the name
// read so far, and its colour comes out as 0.
TEST(DxfWalk, TruncatedLayerEntryKeepsItsName)
{
    DxfFixture f("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nA\n62\n");
    const DxfWalkResult w = walkDxfFile(f.path().c_str());
    ASSERT_EQ(w.layers.size(), 1u);
    EXPECT_EQ(w.layers[0], "A");
    EXPECT_EQ(w.layerColours[0], 0); // the value is missing
}

// Each line ending is checked against fixed values, not against the other results, so an error
// common to all three shows up too. The line gives x1 = 1 from code 10 and y2 = 2 from code 21, so
// the checksum is 3. The polyline has two pairs of 10 and 20, so two vertices.
TEST(DxfWalk, SameFileWithEveryLineEndingWalksAlike)
{
    const DxfGroups g = join({section("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}}),
        section("TABLES", table("LAYER", join({layer("A", "1"), layer("B", "2")}))),
        section("BLOCKS", {{0, "BLOCK"}, {2, "X"}, {0, "ENDBLK"}}),
        section("ENTITIES",
            {{0, "LINE"}, {8, "A"}, {10, "1"}, {21, "2"}, {0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                {0, "TEXT"}, {1, "hi"}}),
        kEof});
    std::vector<DxfWalkResult> results;
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        DxfFixture f(dxfText(g, eol));
        results.push_back(walkDxfFile(f.path().c_str()));
    }
    for (const auto& w : results) {
        EXPECT_EQ(w.layers, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(w.blocks, 1);
        // at() throws when the kind is absent, so a missing entity fails the test instead of
        // adding a zero entry.
        EXPECT_EQ(w.entities.at(DXF_ENTITY_LINE), 1);
        EXPECT_EQ(w.entities.at(DXF_ENTITY_TEXT), 1);
        EXPECT_EQ(w.lwVertices, 2);
        EXPECT_DOUBLE_EQ(w.lineChecksum, 3.0);
        EXPECT_EQ(w.sections, (std::vector<int>{1, 4, 8, 16}));
    }
}
