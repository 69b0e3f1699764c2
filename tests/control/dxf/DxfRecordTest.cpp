// Entity records, table entries and the polyline state, filled from small group streams.
#include "control/dxf/DxfImportState.h"
#include "control/dxf/DxfRecordReaders.h"
#include "tests/control/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Reads one entity: the fixture holds ENTITIES with the given groups after 0/<kind>.
struct EntityRead {
    DxfGroups body;
    std::unique_ptr<DxfFixture> file;
    CDXFENTITYHEADER header;
    std::unique_ptr<CDXFENTITYDATA> data = std::make_unique<CDXFENTITYDATA>();
    bool known = false;

    // Builds a complete ENTITIES section around the given groups, opens it through a fixture and
    // reads exactly one entity. A test passes only the groups that matter to it and then inspects
    // header and data. The fixture is a member, so the reader stays open as long as the result.
    EntityRead(const std::string& kind, const DxfGroups& groups)
    {
        DxfGroups g = {{0, "SECTION"}, {2, "ENTITIES"}, {0, kind}};
        g.insert(g.end(), groups.begin(), groups.end());
        // The added POINT gives the entity under test a following 0 group to end on. Without it
        // the check at the end of the constructor would have nothing to find.
        g.insert(g.end(), {{0, "POINT"}, {0, "ENDSEC"}, {0, "EOF"}});
        file = std::make_unique<DxfFixture>(dxfText(g));
        // A constructor cannot use the ASSERT macros, because they return a value-less expression
        // on failure. A wrong section is therefore only recorded, and the read below still runs.
        EXPECT_EQ(DxfNextSection(file->reader()), DXF_SECTION_ENTITIES);
        known = DxfNextEntity(file->reader(), header, *data);
        // The walk stands on the next entity.
        EXPECT_STREQ(file->reader()->groupValue, "POINT");
    }
};

// Reads one entry of a table.
template <typename Record> Record readEntry(const std::string& tableName, const DxfGroups& groups)
{
    // The table name appears twice because a DXF table is named by its 2 group and each of its
    // entries opens with a 0 group of the same name.
    DxfGroups g = {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, tableName}, {0, tableName}};
    g.insert(g.end(), groups.begin(), groups.end());
    g.insert(g.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
    DxfFixture f(dxfText(g));
    EXPECT_EQ(DxfNextSection(f.reader()), DXF_SECTION_TABLES);
    EXPECT_NE(DxfNextTable(f.reader()), 0);
    auto record = std::make_unique<Record>();
    EXPECT_NE(DxfNextTableEntry(f.reader(), *record), 0);
    // With the table's only entry read, the current section is expected to be 0 already, without
    // another call to get past ENDTAB and ENDSEC.
    EXPECT_EQ(DxfCurrentSection(f.reader()), 0);
    // The record is returned by value, so it can be used after the fixture and its reader are
    // gone.
    return *record;
}

} // namespace

TEST(DxfEntityHeader, ResetValuesAndHeaderGroups)
{
    // Fields are dirtied first, so a reset that skipped one of them would show. The 256 expected
    // for the colour is also what an entity without a 62 group ends up with, as the first
    // HeaderColour case shows.
    CDXFENTITYHEADER h;
    h.kind = 3;
    h.colour = 5;
    h.thickness = 2;
    h.lineTypeScale = 4;
    DxfCopyText(h.layer, "x");
    DxfResetEntityHeader(h);
    EXPECT_EQ(h.kind, 0);
    EXPECT_EQ(h.colour, 256);
    EXPECT_DOUBLE_EQ(h.thickness, 0.0);
    EXPECT_DOUBLE_EQ(h.lineTypeScale, 1.0);
    EXPECT_STREQ(h.layer, "");
    EXPECT_STREQ(h.lineType, "");

    // Header groups and the entity's own groups arrive in one stream: 8, 6, 62, 39 and 48 go to
    // the header, while 10 to 31 go to the LINE record. The six coordinates all differ, so two
    // swapped fields cannot pass unnoticed.
    EntityRead e("LINE",
        {{8, "Walls"}, {6, "DASHED"}, {62, "1"}, {39, "2.5"}, {48, "0.5"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"},
            {21, "5"}, {31, "6"}});
    ASSERT_TRUE(e.known);
    EXPECT_EQ(e.header.kind, DXF_ENTITY_LINE);
    EXPECT_STREQ(e.header.layer, "Walls");
    EXPECT_STREQ(e.header.lineType, "DASHED");
    EXPECT_EQ(e.header.colour, 1);
    EXPECT_DOUBLE_EQ(e.header.thickness, 2.5);
    EXPECT_DOUBLE_EQ(e.header.lineTypeScale, 0.5);
    const CDXFLINE& l = e.data->line;
    EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

struct ColourCase {
    DxfGroups groups;
    int16_t colour;
};

class HeaderColour : public ::testing::TestWithParam<ColourCase> { };

// The value is converted as an integer and cut to a signed 16-bit field: 70000 - 65536 = 4464.
// Text without a number, or an empty value, gives 0 and not the default 256, because a 62 group
// that is present replaces the default whatever it holds. Of two 62 groups the later one stays.
TEST_P(HeaderColour, LowSixteenBitsOfTheLastValue)
{
    EntityRead e("LINE", GetParam().groups);
    EXPECT_EQ(e.header.colour, GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderColour,
    ::testing::Values(ColourCase{{}, 256}, ColourCase{{{62, "1"}}, 1}, ColourCase{{{62, "0"}}, 0},
        ColourCase{{{62, "-7"}}, -7}, ColourCase{{{62, "70000"}}, 4464}, ColourCase{{{62, "abc"}}, 0},
        ColourCase{{{62, "3"}, {62, "5"}}, 5}, ColourCase{{{62, ""}}, 0}));

TEST(DxfEntityRecords, EachKindFillsItsRecord)
{
    {
        EntityRead e("POINT", {{10, "1.25"}, {20, "-2"}, {30, "1e2"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_POINT);
        EXPECT_DOUBLE_EQ(e.data->point.x, 1.25);
        EXPECT_DOUBLE_EQ(e.data->point.y, -2);
        EXPECT_DOUBLE_EQ(e.data->point.z, 100);
    }
    {
        EntityRead e("CIRCLE", {{10, "1"}, {20, "2"}, {40, "3.5"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_CIRCLE);
        EXPECT_DOUBLE_EQ(e.data->circle.radius, 3.5);
        // Without groups 210, 220 and 230 the normal stays at zero. The record does not fill in
        // the DXF default of 0, 0, 1, so code that uses it meets a zero vector here.
        EXPECT_EQ((std::vector<double>{e.data->circle.nx, e.data->circle.ny, e.data->circle.nz}),
            (std::vector<double>{0, 0, 0}));
    }
    {
        EntityRead e("ARC", {{10, "1"}, {40, "2"}, {50, "0"}, {51, "90"}, {210, "0"}, {220, "0"}, {230, "-1"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_ARC);
        EXPECT_DOUBLE_EQ(e.data->arc.endAngle, 90);
        EXPECT_DOUBLE_EQ(e.data->arc.nz, -1);
        EXPECT_DOUBLE_EQ(e.data->arc.cx, 1);
    }
    {
        EntityRead e(
            "ELLIPSE", {{10, "1"}, {11, "0"}, {21, "5"}, {31, "0"}, {40, "0.5"}, {41, "0"}, {42, "1.5"}, {230, "1"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_ELLIPSE);
        EXPECT_DOUBLE_EQ(e.data->ellipse.my, 5);
        EXPECT_DOUBLE_EQ(e.data->ellipse.ratio, 0.5);
        EXPECT_DOUBLE_EQ(e.data->ellipse.endParam, 1.5);
        EXPECT_DOUBLE_EQ(e.data->ellipse.nz, 1);
    }
    {
        // The 72 value 257 is 256 + 1, so its low byte is 1. The text and style come last in the
        // stream, which shows that the order of the groups does not matter.
        EntityRead e("TEXT",
            {{10, "1"}, {20, "2"}, {40, "2.5"}, {50, "30"}, {41, "0.8"}, {72, "257"}, {73, "3"}, {11, "7"},
                {7, "Standard"}, {1, "Hello"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_TEXT);
        EXPECT_STREQ(e.data->text.text, "Hello");
        EXPECT_STREQ(e.data->text.style, "Standard");
        EXPECT_DOUBLE_EQ(e.data->text.height, 2.5);
        EXPECT_DOUBLE_EQ(e.data->text.rotation, 30);
        EXPECT_DOUBLE_EQ(e.data->text.widthFactor, 0.8);
        EXPECT_EQ(e.data->text.hAlign, 1); // 8 bits kept
        EXPECT_EQ(e.data->text.vAlign, 3);
        EXPECT_DOUBLE_EQ(e.data->text.x2, 7);
    }
    {
        // The tens digit of the code picks the axis and the last digit the corner: 10 is x[0], 21
        // is y[1], 32 is z[2], and 13 and 33 are x[3] and z[3].
        EntityRead e("SOLID", {{10, "1"}, {21, "2"}, {32, "3"}, {13, "4"}, {33, "5"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_SOLID);
        EXPECT_DOUBLE_EQ(e.data->solid.x[0], 1);
        EXPECT_DOUBLE_EQ(e.data->solid.y[1], 2);
        EXPECT_DOUBLE_EQ(e.data->solid.z[2], 3);
        EXPECT_DOUBLE_EQ(e.data->solid.x[3], 4);
        EXPECT_DOUBLE_EQ(e.data->solid.z[3], 5);
    }
    {
        // Two values are longer than their fields. The block name is cut to 15 characters, the *D
        // and 13 digits, and the text from 1500 to 1023. The groups after them must still land in
        // their own fields, so a cut value must not disturb its neighbours.
        EntityRead e("DIMENSION",
            {{2, "*D12345678901234567890"}, {3, "ISO-25"}, {1, std::string(1500, 't')}, {13, "1"}, {24, "2"},
                {53, "45"}, {10, "3"}});
        EXPECT_EQ(e.header.kind, DXF_ENTITY_DIMENSION);
        EXPECT_STREQ(e.data->dimension.block, "*D1234567890123"); // 15 characters
        EXPECT_EQ(std::strlen(e.data->dimension.text), 1023u);
        EXPECT_STREQ(e.data->dimension.style, "ISO-25");
        EXPECT_DOUBLE_EQ(e.data->dimension.x13, 1);
        EXPECT_DOUBLE_EQ(e.data->dimension.y14, 2);
        EXPECT_DOUBLE_EQ(e.data->dimension.textRotation, 45);
        EXPECT_DOUBLE_EQ(e.data->dimension.x10, 3);
    }
}

TEST(DxfEntityRecords, LongTextKeepsItsFirst2047Characters)
{
    // The 2047 characters are the same limit the group reader puts on a value, so the text field
    // itself cuts nothing further.
    const std::string text(3000, 'a');
    EntityRead e("TEXT", {{1, text}, {40, "1"}});
    EXPECT_EQ(std::string(e.data->text.text), text.substr(0, 2047));
    EXPECT_DOUBLE_EQ(e.data->text.height, 1); // the group after it still read
}

TEST(DxfEntityRecords, InsertScalesDefaultToOneAndThicknessIsPassedOver)
{
    // Missing 41, 42 and 43 groups must give a scale of 1, since a scale left at 0 would collapse
    // the inserted block. The 39 and 48 groups are present here, yet the header keeps its reset
    // values 0 and 1: an INSERT takes neither of them.
    EntityRead a("INSERT", {{2, "Door"}, {10, "5"}, {50, "90"}, {39, "3"}, {48, "2"}});
    EXPECT_EQ(a.header.kind, DXF_ENTITY_INSERT);
    EXPECT_STREQ(a.data->insert.block, "Door");
    EXPECT_EQ(
        (std::vector<double>{a.data->insert.sx, a.data->insert.sy, a.data->insert.sz}), (std::vector<double>{1, 1, 1}));
    EXPECT_DOUBLE_EQ(a.data->insert.rotation, 90);
    EXPECT_DOUBLE_EQ(a.header.thickness, 0.0);
    EXPECT_DOUBLE_EQ(a.header.lineTypeScale, 1.0);
    EntityRead b("INSERT", {{41, "2"}, {42, "3"}, {43, "-1"}});
    EXPECT_EQ((std::vector<double>{b.data->insert.sx, b.data->insert.sy, b.data->insert.sz}),
        (std::vector<double>{2, 3, -1}));
}

TEST(DxfEntityRecords, MalformedNumbersReadAsTheirLeadingNumber)
{
    // Conversion skips leading blanks and stops at the first character that does not fit: "1,5"
    // gives 1 and "  -2.5e1xyz" gives -25. With no number at the front, as in "abc" and the empty
    // value, the result is 0. "nan" gives 0 too, so a NaN spelled out in a file does not reach the
    // coordinates.
    EntityRead e("LINE", {{10, "abc"}, {20, "1,5"}, {30, "  -2.5e1xyz"}, {11, ""}, {21, "nan"}, {31, "1e999"}});
    const CDXFLINE& l = e.data->line;
    EXPECT_DOUBLE_EQ(l.x1, 0.0);
    EXPECT_DOUBLE_EQ(l.y1, 1.0);
    EXPECT_DOUBLE_EQ(l.z1, -25.0);
    EXPECT_DOUBLE_EQ(l.x2, 0.0);
    EXPECT_DOUBLE_EQ(l.y2, 0.0);
    EXPECT_TRUE(std::isinf(l.z2)); // out of range stays a value the builders refuse, not a crash
}

TEST(DxfEntityRecords, NumbersIgnoreACommaLocale)
{
    // A later setlocale call may overwrite the string this pointer refers to, so the name is
    // copied before the locale changes.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // The whole read runs under a locale whose decimal sign is the comma. A conversion that
    // followed it would turn "1.5" into 1 and "2,5" into 2.5; the expected results are 1.5 and 2.
    EntityRead e("CIRCLE", {{40, "1.5"}, {10, "2,5"}});
    // The locale belongs to the whole process, so it is put back before the checks and does not
    // leak into later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_DOUBLE_EQ(e.data->circle.radius, 1.5);
    EXPECT_DOUBLE_EQ(e.data->circle.cx, 2.0);
}

TEST(DxfEntityRecords, RecordIsClearedBeforeEachEntity)
{
    // The first CIRCLE sets layer, radius and ny; the second gives only its x. Both reads use the
    // same h and d, so a value left over from the first would show in the second.
    DxfFixture f(dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {8, "A"}, {40, "3"}, {220, "1"},
        {0, "CIRCLE"}, {10, "1"}, {0, "ENDSEC"}}));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    CDXFENTITYHEADER h;
    CDXFENTITYDATA d;
    ASSERT_TRUE(DxfNextEntity(r, h, d));
    EXPECT_DOUBLE_EQ(d.circle.ny, 1);
    ASSERT_TRUE(DxfNextEntity(r, h, d));
    EXPECT_STREQ(h.layer, "");
    EXPECT_DOUBLE_EQ(d.circle.radius, 0);
    EXPECT_DOUBLE_EQ(d.circle.ny, 0);
    EXPECT_DOUBLE_EQ(d.circle.cx, 1);
    EXPECT_FALSE(DxfNextEntity(r, h, d));
}

struct PolylineCase {
    const char* name;
    DxfGroups groups;
    std::vector<CDXFVERTEX> fileOrder; // x, y, z, width, bulge
    bool closed;
};

class LwPolyline : public ::testing::TestWithParam<PolylineCase> { };

// A polyline is delivered twice: in the entity's own record and in the global g_DxfPolyline with
// g_bDxfPolylineClosed. The globals are filled with a stray point and a true flag first, so the
// case fails unless the read clears both.
TEST_P(LwPolyline, VerticesInBothListsAndClosedFlag)
{
    const PolylineCase& c = GetParam();
    g_bDxfPolylineClosed = true; // state of an earlier polyline
    g_DxfPolyline.Add(CPOINTRECORD(9, 9, 9));
    EntityRead e("LWPOLYLINE", c.groups);
    ASSERT_EQ(e.header.kind, DXF_ENTITY_LWPOLYLINE);
    const CDXFLWPOLYLINE& p = e.data->lwpolyline;
    const int n = static_cast<int>(c.fileOrder.size());
    EXPECT_EQ(p.vertexCount, n) << c.name;
    ASSERT_EQ(static_cast<int>(p.vertices.size()), n);
    ASSERT_EQ(g_DxfPolyline.GetSize(), n);
    EXPECT_EQ(g_bDxfPolylineClosed, c.closed);
    for (int i = 0; i < n; ++i) {
        const CDXFVERTEX& want = c.fileOrder[static_cast<size_t>(i)];
        // The two lists run in opposite directions. With n = 3, file vertex 0 is at vertices[2] in
        // the record but at index 0 in g_DxfPolyline, so an index from one must not be used in the
        // other.
        const CDXFVERTEX& rec = p.vertices[static_cast<size_t>(n - 1 - i)]; // the record holds the last first
        EXPECT_DOUBLE_EQ(rec.x, want.x) << c.name << " " << i;
        EXPECT_DOUBLE_EQ(rec.y, want.y) << c.name << " " << i;
        EXPECT_DOUBLE_EQ(rec.z, want.z) << c.name << " " << i;
        EXPECT_DOUBLE_EQ(rec.width, want.width) << c.name << " " << i;
        EXPECT_DOUBLE_EQ(rec.bulge, want.bulge) << c.name << " " << i;
        const CPOINTRECORD& pr = g_DxfPolyline[i];
        EXPECT_DOUBLE_EQ(pr.x, want.x);
        EXPECT_DOUBLE_EQ(pr.y, want.y);
        EXPECT_DOUBLE_EQ(pr.z, want.z);
        EXPECT_DOUBLE_EQ(pr.bulge, want.bulge);
        EXPECT_EQ(pr.row, 0);
        EXPECT_EQ(pr.column, 0);
    }
}

// A 10 group starts a vertex. In the lost case the second 10 overwrites x = 1 with 2 before any
// other coordinate came, so no vertex is made for 1. The last vertex has no 20 and keeps y = 3
// from the one before. Width carries over in the same way, but bulge returns to 0. The 41 group
// has no effect on the width, and 65536 has zero low 16 bits, so that polyline is open. Header
// groups between 10 and 20 do not end a vertex, and cases without a 90 still get their
// vertexCount.
INSTANTIATE_TEST_SUITE_P(Table, LwPolyline,
    ::testing::Values(
        PolylineCase{"closed, width carries over",
            {{90, "3"}, {70, "1"}, {43, "0.5"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}, {10, "1"}, {20, "1"}},
            {{0, 0, 0, 0.5, 0}, {1, 0, 0, 0.5, 0}, {1, 1, 0, 0.5, 0}}, true},
        PolylineCase{"bulge only where given",
            {{10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}},
            {{0, 0, 0, 0, 1}, {10, 0, 0, 0, 0}, {10, 10, 0, 0, 0}}, false},
        PolylineCase{"10 right after 10 is lost", {{10, "1"}, {10, "2"}, {20, "3"}, {10, "4"}, {30, "5"}},
            {{2, 3, 0, 0, 0}, {4, 3, 5, 0, 0}}, false},
        PolylineCase{"per-vertex widths 40 and 43",
            {{70, "0"}, {10, "0"}, {20, "0"}, {40, "2"}, {41, "7"}, {10, "1"}, {20, "1"}, {43, "3"}},
            {{0, 0, 0, 2, 0}, {1, 1, 0, 3, 0}}, false},
        PolylineCase{"no vertices", {{70, "1"}, {90, "0"}}, {}, true},
        PolylineCase{"flags keep 16 bits", {{70, "65536"}, {10, "1"}, {20, "1"}}, {{1, 1, 0, 0, 0}}, false},
        PolylineCase{"header groups inside", {{8, "L"}, {10, "1"}, {62, "3"}, {20, "2"}}, {{1, 2, 0, 0, 0}}, false}));

TEST(DxfEntityRecords, PolylineWithoutFlagsAfterAClosedOne)
{
    DxfFixture f(dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {70, "1"}, {10, "0"}, {20, "0"},
        {0, "LWPOLYLINE"}, {10, "5"}, {20, "5"}, {10, "6"}, {20, "6"}, {0, "ENDSEC"}}));
    CDxfGroupReader* r = f.reader();
    ASSERT_EQ(DxfNextSection(r), DXF_SECTION_ENTITIES);
    CDXFENTITYHEADER h;
    auto d = std::make_unique<CDXFENTITYDATA>();
    ASSERT_TRUE(DxfNextEntity(r, h, *d));
    // The globals describe only the polyline read last, so the flag has to be checked before the
    // next DxfNextEntity call replaces it.
    EXPECT_TRUE(g_bDxfPolylineClosed);
    EXPECT_EQ(d->lwpolyline.flags, 1);
    ASSERT_TRUE(DxfNextEntity(r, h, *d));
    EXPECT_FALSE(g_bDxfPolylineClosed);
    EXPECT_EQ(d->lwpolyline.flags, 0);
    EXPECT_EQ(d->lwpolyline.vertexCount, 2);
    // Two points and not three, with x = 5 at the front: the first polyline's vertex was dropped
    // before the second was collected.
    EXPECT_EQ(g_DxfPolyline.GetSize(), 2);
    EXPECT_DOUBLE_EQ(g_DxfPolyline[0].x, 5);
}

TEST(DxfTableEntries, Layer)
{
    // The name is cut from 600 to 511 characters, and the flags keep 300 - 256 = 44. The colour
    // keeps its sign. Group 390 has no check of its own; it stands for a code the test expects
    // nothing from.
    const CDXFLAYER l =
        readEntry<CDXFLAYER>("LAYER", {{2, std::string(600, 'n')}, {70, "300"}, {62, "-7"}, {6, "HIDDEN"}, {390, "F"}});
    EXPECT_EQ(std::strlen(l.name), 511u);
    EXPECT_EQ(l.flags, 44); // low byte of 300
    EXPECT_EQ(l.colour, -7);
    EXPECT_STREQ(l.lineType, "HIDDEN");
}

TEST(DxfTableEntries, LineTypeKeepsThirtyElements)
{
    // All 35 lengths are in the file, but only the first 30 are stored, the last being
    // elements[29] = 30.5. The elementCount still says 35, so a loop over elements must stop at 30
    // and not trust the count alone. The flags value 255 fills a signed byte and reads as -1.
    DxfGroups g = {{2, "DOTS"}, {70, "255"}, {3, ". . ."}, {72, "65"}, {73, "35"}, {40, "17.5"}};
    for (int i = 0; i < 35; ++i)
        g.emplace_back(49, std::to_string(i + 1) + ".5");
    const CDXFLTYPE t = readEntry<CDXFLTYPE>("LTYPE", g);
    EXPECT_STREQ(t.name, "DOTS");
    EXPECT_EQ(t.flags, -1); // signed low byte
    EXPECT_STREQ(t.description, ". . .");
    EXPECT_EQ(t.elementCount, 35);
    EXPECT_DOUBLE_EQ(t.patternLength, 17.5);
    EXPECT_DOUBLE_EQ(t.elements[0], 1.5);
    EXPECT_DOUBLE_EQ(t.elements[29], 30.5);
}

TEST(DxfTableEntries, Style)
{
    // Groups 70 and 71 are whole numbers kept in separate fields, and 40, 41, 42 and 50 are
    // decimals. The fixed height from group 40 is given as 0 and is not checked.
    const CDXFSTYLE s = readEntry<CDXFSTYLE>(
        "STYLE", {{2, "Standard"}, {3, "txt"}, {70, "4"}, {71, "2"}, {40, "0"}, {41, "1"}, {42, "2.5"}, {50, "15"}});
    EXPECT_STREQ(s.name, "Standard");
    EXPECT_STREQ(s.fontFile, "txt");
    EXPECT_EQ(s.flags, 4);
    EXPECT_EQ(s.generation, 2);
    EXPECT_DOUBLE_EQ(s.widthFactor, 1);
    EXPECT_DOUBLE_EQ(s.lastHeight, 2.5);
    EXPECT_DOUBLE_EQ(s.obliqueAngle, 15);
}

TEST(DxfTableEntries, DimStyle)
{
    // Groups 6 and 7 hold block names here, not a line type and a text style as they do in an
    // entity. For group 340 the conversion stops at the A of "1A" and gives 1, while the handle
    // itself is 26 in decimal, so ref340 cannot be used to look the handle up.
    const CDXFDIMSTYLE d = readEntry<CDXFDIMSTYLE>("DIMSTYLE",
        {{2, "ISO-25"}, {70, "0"}, {176, "1"}, {46, "0.1"}, {177, "2"}, {44, "1.25"}, {42, "0.625"}, {6, "B1"},
            {7, "B2"}, {41, "2.5"}, {340, "1A"}, {178, "3"}, {140, "2.5"}, {77, "1"}, {147, "0.625"}});
    EXPECT_STREQ(d.name, "ISO-25");
    EXPECT_EQ(d.dimLineColour, 1);
    EXPECT_DOUBLE_EQ(d.dimLineExtension, 0.1);
    EXPECT_EQ(d.extLineColour, 2);
    EXPECT_DOUBLE_EQ(d.extLineExtension, 1.25);
    EXPECT_DOUBLE_EQ(d.extLineOffset, 0.625);
    EXPECT_STREQ(d.block1, "B1");
    EXPECT_STREQ(d.block2, "B2");
    EXPECT_DOUBLE_EQ(d.arrowSize, 2.5);
    EXPECT_EQ(d.ref340, 1); // decimal conversion of a hex handle
    EXPECT_EQ(d.textColour, 3);
    EXPECT_DOUBLE_EQ(d.textHeight, 2.5);
    EXPECT_EQ(d.textVertical, 1);
    EXPECT_DOUBLE_EQ(d.textGap, 0.625);
}

TEST(DxfImportedLayer, ElementsStartEmptyWithColourMinusOne)
{
    // These values come from default construction alone, with no reset or read before the checks.
    // The colour starts at -1, unlike the 256 of an entity header.
    CDXFIMPORTEDLAYER l;
    EXPECT_TRUE(l.name.empty());
    EXPECT_TRUE(l.lineType.empty());
    EXPECT_EQ(l.colour, -1);
}
