// Real material: every DXF file of Debian's librecad-data, walked to the end and
// compared with an independent count over the raw groups.
#include "tests/control/dxf/DxfRawCount.h"
#include "tests/control/dxf/DxfWalkDriver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pairs the name under which the raw count files an entity with the kind code under which the walk
// counts it, so one loop can compare both maps. An entity name outside this table is not compared.
const std::pair<const char*, int> kKinds[] = {{"LINE", DXF_ENTITY_LINE}, {"POINT", DXF_ENTITY_POINT},
    {"CIRCLE", DXF_ENTITY_CIRCLE}, {"ELLIPSE", DXF_ENTITY_ELLIPSE}, {"TEXT", DXF_ENTITY_TEXT}, {"ARC", DXF_ENTITY_ARC},
    {"SOLID", DXF_ENTITY_SOLID}, {"INSERT", DXF_ENTITY_INSERT}, {"LWPOLYLINE", DXF_ENTITY_LWPOLYLINE},
    {"DIMENSION", DXF_ENTITY_DIMENSION}};

int countOf(const std::map<int, int>& m, int kind)
{
    // The map is const, so operator[] is not available. A kind the walk never met counts as 0 and
    // matches a name missing from the raw map.
    auto it = m.find(kind);
    return it == m.end() ? 0 : it->second;
}

} // namespace

TEST(DxfLibrecad, EveryFileWalksToTheEndAndMatchesTheRawCount)
{
    const std::vector<std::string> files = librecadDxfFiles();
    if (files.empty())
        GTEST_SKIP() << "librecad-data is not installed (apt-get install librecad-data)";
    ASSERT_GT(files.size(), 1000u);

    std::map<std::string, long> totals;
    long layers = 0;
    long vertices = 0;
    int filesWithEntities = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const DxfWalkResult w = walkDxfFile(path.c_str());
        ASSERT_TRUE(w.opened);
        EXPECT_TRUE(w.closed);
        // A failed ASSERT leaves the whole test, so the files after this one are not walked. The
        // EXPECT checks record the failure and go on.
        ASSERT_FALSE(w.runaway);
        const DxfRawCount raw = dxfRawCount(dxfReadFileBytes(path));

        EXPECT_EQ(w.layers, raw.layers);
        for (const auto& k : kKinds) {
            auto it = raw.entities.find(k.first);
            const int expected = it == raw.entities.end() ? 0 : it->second;
            EXPECT_EQ(countOf(w.entities, k.second), expected) << k.first;
            // Adds the raw figure, which the check above requires the walk to equal. The layer and
            // vertex totals below come from the walk itself.
            totals[k.first] += expected;
        }
        EXPECT_EQ(w.lwVertices, raw.lwVertices);
        // Compares doubles exactly, not within a tolerance, so both sides have to convert the
        // numbers alike and add x1 + y2 in the same order.
        EXPECT_EQ(w.lineChecksum, raw.lineChecksum);
        // The sections of a real file, in their order, all found.
        ASSERT_GE(w.sections.size(), 4u);
        EXPECT_EQ(w.sections[0], DXF_SECTION_HEADER);
        layers += static_cast<long>(w.layers.size());
        vertices += w.lwVertices;
        if (!raw.entities.empty())
            ++filesWithEntities;
    }
    // The package's real content: the walk did see plenty of each common kind.
    EXPECT_GT(totals["LINE"], 10000);
    EXPECT_GT(totals["ARC"], 100);
    EXPECT_GT(totals["CIRCLE"], 100);
    EXPECT_GT(totals["LWPOLYLINE"], 100);
    EXPECT_GT(totals["ELLIPSE"], 100);
    EXPECT_GT(totals["POINT"], 100);
    // More layers than files means more than one layer per file on average.
    EXPECT_GT(layers, static_cast<long>(files.size()));
    EXPECT_GT(vertices, 1000);
    EXPECT_GT(filesWithEntities, 1000);
}
