// Real material: every DXF file of Debian's librecad-data imported into one
// control. Per file, the entities registered of each type equal the file's
// count of that kind (an independent count over its raw groups) less the ones
// with degenerate geometry, which the test recognises on its own.
#include "tests/control/dxf/DxfRawCount.h"
#include "tests/control/dxf/DxfTestSupport.h"
#include "tests/support/ControlInWindow.h"

#include "control/files/dxfimport/DxfImport.h"
#include "control/files/dxfimport/DxfImportModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Ties together the three ways a kind is named: the text in the raw file, the kind in the import
// model and the type in the drawing's entity table.
struct Kind {
    const char* name;
    uint16_t kind;
    int type;
};
// The -1 for ELLIPSE marks a kind that can be registered as either of two types, full ellipse or
// elliptic arc; the test counts both under ENTITY_ELLIPSE.
const Kind kKinds[] = {{"LINE", DXF_ENTITY_LINE, ENTITY_LINE}, {"CIRCLE", DXF_ENTITY_CIRCLE, ENTITY_CIRCLE},
    {"ARC", DXF_ENTITY_ARC, ENTITY_ARC}, {"ELLIPSE", DXF_ENTITY_ELLIPSE, -1},
    {"LWPOLYLINE", DXF_ENTITY_LWPOLYLINE, ENTITY_POLYLINE_2D}, {"POINT", DXF_ENTITY_POINT, ENTITY_POINT},
    {"TEXT", DXF_ENTITY_TEXT, ENTITY_TEXT_2D}};

bool finite(std::initializer_list<double> v)
{
    for (double d : v)
        if (!std::isfinite(d))
            return false;
    return true;
}

// Geometry no curve can be made of, by plain rules of the test's own.
bool degenerate(const DxfImportEntity& e)
{
    // Finiteness is tested first because a NaN length would compare as not below 1e-7 and pass for
    // a good line.
    if (const auto* l = std::get_if<CDXFLINE>(&e.data))
        return !finite({l->x1, l->y1, l->z1, l->x2, l->y2, l->z2}) ||
            std::hypot(l->x2 - l->x1, l->y2 - l->y1, l->z2 - l->z1) < 1e-7;
    // Written as "not greater" so that a NaN radius counts as degenerate too; "radius <= 1e-7"
    // would let it through.
    if (const auto* c = std::get_if<CDXFCIRCLE>(&e.data))
        return !(c->radius > 1e-7);
    if (const auto* a = std::get_if<CDXFARC>(&e.data))
        return !(a->radius > 1e-7);
    // The major axis needs a length and the ratio must lie above 0 and up to 1. A ratio of 1, a
    // circle, is still accepted.
    if (const auto* el = std::get_if<CDXFELLIPSE>(&e.data))
        return !(std::hypot(el->mx, el->my, el->mz) > 1e-7) || !(el->ratio > 0) || el->ratio > 1;
    if (const auto* p = std::get_if<DxfImportPolyline>(&e.data))
        return p->vertices.size() < 2;
    // Empty text and text of spaces alone both count as degenerate.
    if (const auto* t = std::get_if<DxfImportText>(&e.data))
        return t->text.find_first_not_of(' ') == std::string::npos;
    if (const auto* pt = std::get_if<CDXFPOINT>(&e.data))
        return !finite({pt->x, pt->y, pt->z});
    return false;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Librecad : testsupport::ControlInWindow { };

} // namespace

TEST_F(Librecad, EveryFileImportsWithTheCountsOfItsKinds)
{
    const std::vector<std::string> files = librecadDxfFiles();
    if (files.empty())
        GTEST_SKIP() << "librecad-data is not installed (apt-get install librecad-data)";
    long registered = 0, notBuilt = 0;
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // All files share one control, so the table is emptied first and the counts below belong
        // to this file alone.
        view().DeleteAll();
        ASSERT_TRUE(ImportDxfFile(view(), path));
        const DxfRawCount raw = dxfRawCount(slurp(path));
        DxfImportFile model;
        // The file is read a second time into the model, as the entity table holds only what was
        // built and can't show which entities were left out.
        ASSERT_EQ(ReadDxfForImport(path, model), DxfReadStatus::Ok);

        std::map<int, int> byType;
        const CEntityArray& table = view().Drawing().m_entities;
        // Elliptic arcs are counted as ellipses, since the file uses the one name ELLIPSE for
        // both.
        for (int i = 0; i < table.GetSize(); ++i)
            ++byType[table[i].type == ENTITY_ELLIPTIC_ARC ? ENTITY_ELLIPSE : table[i].type];
        for (const Kind& k : kKinds) {
            auto it = raw.entities.find(k.name);
            // A kind the file does not hold is missing from the map and counts as 0, so the import
            // must not have registered any of it either.
            const int inFile = it == raw.entities.end() ? 0 : it->second;
            int bad = 0;
            for (const DxfImportEntity& e : model.entities)
                if (e.kind == k.kind && degenerate(e))
                    ++bad;
            const int type = k.type < 0 ? ENTITY_ELLIPSE : k.type;
            // With 10 LINE entities in the file and 1 of them degenerate, exactly 9 must be
            // registered; one too many fails as well as one too few.
            EXPECT_EQ(byType[type], inFile - bad) << k.name;
            registered += byType[type];
            notBuilt += bad;
        }
    }
    std::printf("librecad-data: %zu files, %ld curves registered, %ld degenerate not built\n", files.size(), registered,
        notBuilt);
    // The comparisons above also hold when both sides are 0, so this floor makes sure that real
    // material went through.
    EXPECT_GT(registered, 10000);
}
