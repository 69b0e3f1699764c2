// The import's first step: the whole file read into layers and entities.
#include "DxfText.h"

#include "control/files/dxfimport/DxfImportModel.h"

#include <gtest/gtest.h>

using namespace dxftest;

namespace {

// Writes short DXF texts into a temporary folder, reads them back with ReadDxfForImport and checks
// the status together with the layers and entities left in `parsed`. The cases go through read()
// or call the reader directly when the path itself is under test. They share one `parsed` per
// test, so those that read in a loop also need each read to drop what the one before it left.
// kLine and polyline() give entities as pairs of group code and text, which the dxftest helpers
// turn into file content.
struct Read : ::testing::Test {
    vsys::TempFolder dir;
    DxfImportFile parsed;
    DxfReadStatus read(const std::string& content) { return ReadDxfForImport(write(dir, "t.dxf", content), parsed); }
};

const Groups kLine = {
    {0, "LINE"}, {8, "walls"}, {62, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "10"}, {21, "0"}, {31, "0"}};

// Two vertices, (0, 0) and (5, 0), each opened by its group 10. The width (43) and the normal's Z
// (230) come after them, so the reader has to accept entity-wide groups once vertices have begun.
Groups polyline(int flags)
{
    return {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, std::to_string(flags)}, {38, "2.5"}, {10, "0"}, {20, "0"},
        {10, "5"}, {20, "0"}, {43, "0.5"}, {230, "-1"}};
}

} // namespace

TEST_F(Read, LayersAndEntitiesInFileOrder)
{
    ASSERT_EQ(read(dxfFile({{"walls", 3}, {"doors", 5}}, {kLine, {{0, "POINT"}, {10, "1"}, {20, "2"}, {30, "3"}}})),
        DxfReadStatus::Ok);
    ASSERT_EQ(parsed.layers.size(), 2u);
    EXPECT_EQ(parsed.layers[0].name, "walls");
    EXPECT_EQ(parsed.layers[0].colour, 3);
    EXPECT_EQ(parsed.layers[1].name, "doors");
    ASSERT_EQ(parsed.entities.size(), 2u);
    EXPECT_EQ(parsed.entities[0].kind, DXF_ENTITY_LINE);
    EXPECT_EQ(parsed.entities[0].layer, "walls");
    EXPECT_EQ(parsed.entities[0].colour, 1);
    // std::get throws if the variant holds another type, so this also checks that the stored data
    // agrees with the kind.
    EXPECT_EQ(std::get<CDXFLINE>(parsed.entities[0].data).x2, 10);
    EXPECT_EQ(parsed.entities[1].kind, DXF_ENTITY_POINT);
    // The point has neither group 8 nor group 62. Its layer stays empty and its colour becomes
    // 256, by layer; "walls" and 1 from the line before must not carry over.
    EXPECT_TRUE(parsed.entities[1].layer.empty());
    EXPECT_EQ(parsed.entities[1].colour, 256);
}

TEST_F(Read, PolylineFlagsElevationNormalAndWidth)
{
    // Only bit 1 closes the polyline: 129 is 128 + 1 and closes, while 128 alone does not.
    struct {
        int flags;
        bool closed;
    } cases[] = {{0, false}, {1, true}, {128, false}, {129, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(read(dxfFile({}, {polyline(c.flags)})), DxfReadStatus::Ok);
        ASSERT_EQ(parsed.entities.size(), 1u);
        const auto& p = std::get<DxfImportPolyline>(parsed.entities[0].data);
        EXPECT_EQ(p.closed, c.closed) << c.flags;
        ASSERT_EQ(p.vertices.size(), 2u);
        EXPECT_EQ(p.vertices[0].x, 0); // file order
        EXPECT_EQ(p.vertices[1].x, 5);
        EXPECT_EQ(p.lastWidth, 0.5);
        EXPECT_EQ(p.elevation, 2.5);
        EXPECT_EQ(p.nz, -1);
    }
}

TEST_F(Read, LayerNamesKeepToOneArchiveField)
{
    ASSERT_EQ(read(dxfFile({{"a?b", 1}}, {{{0, "LINE"}, {8, "a?b"}, {10, "0"}, {11, "1"}}})), DxfReadStatus::Ok);
    // The layer entry and the entity's reference are changed alike, otherwise the entity would no
    // longer find its layer.
    EXPECT_EQ(parsed.layers[0].name, "a_b");
    EXPECT_EQ(parsed.entities[0].layer, "a_b");
    // CR and LF are replaced one by one, giving two underscores.
    EXPECT_EQ(DxfLayerNameForDrawing("x\r\ny"), "x__y");
}

TEST_F(Read, CommentsAreNeverSectionOrTableNames)
{
    // Each 999 text here would open a section or table if its code were ignored. The TABLES
    // section holds nothing else, so no layer may appear, and the single line is the only entity.
    const std::string content =
        text({{999, "SECTION"}, {999, "ENTITIES"}, {0, "SECTION"}, {2, "TABLES"}, {999, "TABLE"}, {999, "LAYER"},
            {0, "ENDSEC"}, {999, "SECTION"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
        text(kLine) + text({{0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_EQ(read(content), DxfReadStatus::Ok);
    EXPECT_TRUE(parsed.layers.empty());
    EXPECT_EQ(parsed.entities.size(), 1u);
}

TEST_F(Read, FilesThatAreNotTextDxf)
{
    // An empty path and a folder's path give the same status as a missing file, while a file that
    // opens but holds no DXF, even an empty one, gives NotDxf.
    EXPECT_EQ(ReadDxfForImport(dir.file("missing.dxf"), parsed), DxfReadStatus::CannotOpen);
    EXPECT_EQ(ReadDxfForImport("", parsed), DxfReadStatus::CannotOpen);
    EXPECT_EQ(ReadDxfForImport(dir.path(), parsed), DxfReadStatus::CannotOpen);
    EXPECT_EQ(read("hello, world\n"), DxfReadStatus::NotDxf);
    EXPECT_EQ(read(""), DxfReadStatus::NotDxf);
    // The length is passed because the text holds zero bytes; without it the string would stop
    // after 21 characters.
    EXPECT_EQ(read(std::string("AutoCAD Binary DXF\r\n\x1a\0\0\x02\0SECTION\0", 32)), DxfReadStatus::NotDxf);
    // A binary file whose text value holds line breaks still has no text groups.
    EXPECT_EQ(read(std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0TEXT\0\x01\0a\n0\nSECTION\n2\nENTITIES\0", 54)),
        DxfReadStatus::NotDxf);
}

// Valid files with nothing to import: read, with no layer and no entity.
TEST_F(Read, FilesOfSectionsWithNothingToImport)
{
    const Groups header = section("HEADER", {{9, "$ACADVER"}, {1, "AC1015"}});
    const Groups objects = section("OBJECTS", {{0, "DICTIONARY"}, {5, "C"}});
    const Groups classes = section("CLASSES", {});
    const Groups eof = {{0, "EOF"}};
    auto join = [](std::initializer_list<Groups> parts) {
        Groups all;
        for (const Groups& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const std::string files[] = {
        text(join({header, eof})), text(join({header, classes, objects, eof})), text(join({objects})), // no EOF either
        dxfFile({}, {}), // the sections the import reads, empty
    };
    for (const std::string& content : files) {
        SCOPED_TRACE(content);
        EXPECT_EQ(read(content), DxfReadStatus::Ok);
        EXPECT_TRUE(parsed.layers.empty());
        EXPECT_TRUE(parsed.entities.empty());
    }
}
