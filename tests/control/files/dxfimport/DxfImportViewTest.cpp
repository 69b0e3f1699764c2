// DXF import into a control with its real viewer: layers, colours as drawn and
// as recorded, kinds and their type codes, failures that leave the drawing.
#include "DxfText.h"

#include "tests/support/ControlInWindow.h"
#include "tests/support/ShapeMeasures.h"

#include "control/contract/DispatchIds.h"
#include "control/files/dxfimport/AciPalette.h"
#include "control/files/dxfimport/DxfImport.h"
#include "control/legacy/LegacyColors.h"
#include "control/scene/SceneGlobals.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace dxftest;
namespace dispid = velum::dispid;

namespace {

// Runs whole imports in a control with a live viewer and compares the drawing's entity and layer
// tables with what is shown on screen. Most tests build DXF text with line() or literal groups,
// pass it to import(), which writes a file and calls IMPDXF, then look at the records in table
// order. The drawing lives as long as the fixture, so several imports in one test add to the same
// tables, and the tests on repeated files, kept layers and identifiers depend on that.
struct DxfImport : testsupport::ControlInWindow {
    vsys::TempFolder dir;

    bool import(const std::string& content, const char* name = "t.dxf")
    {
        // A failed import is not a failed call: the call must return S_OK either way, and the
        // outcome is the boolean in r. The type is checked first so that a result of another type
        // counts as failure.
        vsys::Variant r;
        EXPECT_EQ(call(dispid::IMPDXF, {vsys::Variant::str(write(dir, name, content).c_str())}, &r), vsys::S_OK);
        return r.vt() == vsys::VT_BOOL && r.asBool();
    }
    const CEntityArray& table() { return view().Drawing().m_entities; }
    int count() { return table().GetSize(); }
    const CENTITYRECORD& record(int i) { return table()[i]; }
    // The legacy number of the colour the entity's wires are drawn in.
    int drawnColor(int i)
    {
        // The colour comes from the displayed object's own drawer, not from the record, so
        // comparing the two shows whether drawing and table agree.
        const Handle(Prs3d_Drawer) d = record(i).object->Attributes();
        return velum::legacyColorIndexOf(d->WireAspect()->Aspect()->Color());
    }
    double drawnWidth(int i) { return record(i).object->Attributes()->WireAspect()->Aspect()->Width(); }
};

Groups line(const char* layer, int colour, double y = 0)
{
    Groups g = {{0, "LINE"}};
    if (layer)
        g.push_back({8, layer});
    if (colour != 256)
        g.push_back({62, std::to_string(colour)});
    Groups rest = {{10, "0"}, {20, std::to_string(y)}, {30, "0"}, {11, "10"}, {21, std::to_string(y)}, {31, "0"}};
    g.insert(g.end(), rest.begin(), rest.end());
    return g;
}

} // namespace

TEST_F(DxfImport, ColoursByEntityByLayerAndByBlockAreDrawnAsRecorded)
{
    ASSERT_TRUE(import(dxfFile({{"walls", 3}},
        {line("walls", 1), line("walls", 256), line("walls", 0), line("nolayer", 256), line(nullptr, 256)})));
    ASSERT_EQ(count(), 5);
    struct Expect {
        int color;
        const char* layer;
    };
    // Layer "walls" has colour 3, so the by-layer line on it gets that, while the by-block line
    // (0) is recorded white. The last two lines land on "walls" too but stay white: its colour
    // goes only to by-layer entities that name it.
    const Expect expect[] = {
        {AciToNamedColor(1), "walls"}, {AciToNamedColor(3), "walls"}, {velum::kLegacyWhite, "walls"},
        {velum::kLegacyWhite, "walls"}, // a layer the drawing lacks leaves the current one
        {velum::kLegacyWhite, "walls"}, // no layer: nothing left over from the entity before
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record(i).type, ENTITY_LINE) << i;
        EXPECT_EQ(record(i).color, expect[i].color) << i;
        EXPECT_EQ(record(i).layer, expect[i].layer) << i;
        EXPECT_EQ(drawnColor(i), record(i).color) << i;
    }
    const int at = view().Drawing().FindLayerIndex("walls");
    // Stops the test before a negative index reaches m_layers.
    ASSERT_GE(at, 0);
    EXPECT_EQ(view().Drawing().m_layers[at].color, AciToNamedColor(3));
    EXPECT_EQ(view().Drawing().m_layers[at].width, 0.1);
}

TEST_F(DxfImport, WhiteOnAWhiteBackgroundIsRecordedAndDrawnBlack)
{
    vsys::Variant r;
    // Set before the import, so that the background is already in force when the entities get
    // their colours.
    ASSERT_EQ(call(dispid::SetBackGroundColor, {vsys::Variant::i2(516)}, &r), vsys::S_OK);
    // One line carries colour 7 itself and the other gets it from its layer; both routes must end
    // in black, in the record as well as on screen.
    ASSERT_TRUE(import(dxfFile({{"L", 7}}, {line("L", 7), line("L", 256)})));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(record(i).color, velum::kLegacyBlack) << i;
        EXPECT_EQ(drawnColor(i), velum::kLegacyBlack) << i;
    }
}

TEST_F(DxfImport, LayerNamesMatchIgnoringCaseForColourAndCurrentLayer)
{
    ASSERT_TRUE(import(dxfFile({{"Walls", 5}}, {line("WALLS", 256)})));
    ASSERT_EQ(count(), 1);
    // The record takes the spelling of the layer entry, "Walls", not the entity's "WALLS".
    EXPECT_EQ(record(0).layer, "Walls");
    EXPECT_EQ(record(0).color, AciToNamedColor(5));
    EXPECT_EQ(view().Drawing().m_curLayer.name, "Walls");
}

// A layer the drawing has already keeps its settings, and the by-layer
// entities of a later file on it take its colour, drawn as recorded.
TEST_F(DxfImport, ByLayerEntitiesTakeTheColourOfTheLayerTheyLandOn)
{
    ASSERT_TRUE(import(dxfFile({{"L", 1}}, {line("L", 256)}), "a.dxf"));
    // L exists with colour 1 from a.dxf, so the 5 given here is ignored and both by-layer lines,
    // "L" and "l", get 1. Only the line with its own colour 4 differs. M is new and starts with 3.
    ASSERT_TRUE(import(dxfFile({{"L", 5}, {"M", 3}}, {line("L", 256), line("l", 256), line("L", 4)}), "b.dxf"));
    vsys::Variant r;
    // Changes M between two imports: the line from c.dxf must get 20, neither the 3 that M was
    // created with nor the 6 that c.dxf gives.
    ASSERT_EQ(call(dispid::SetLayerColor, {vsys::Variant::str("M"), vsys::Variant::i2(20)}, &r), vsys::S_OK);
    ASSERT_TRUE(import(dxfFile({{"M", 6}}, {line("M", 256)}), "c.dxf"));
    ASSERT_EQ(count(), 5);
    const struct {
        int color;
        const char* layer;
    } expect[] = {{AciToNamedColor(1), "L"}, {AciToNamedColor(1), "L"}, {AciToNamedColor(1), "L"},
        {AciToNamedColor(4), "L"}, {20, "M"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record(i).color, expect[i].color) << i;
        EXPECT_EQ(record(i).layer, expect[i].layer) << i;
        EXPECT_EQ(drawnColor(i), record(i).color) << i;
    }
    EXPECT_EQ(view().Drawing().m_layers[view().Drawing().FindLayerIndex("L")].color, AciToNamedColor(1));
    EXPECT_EQ(view().Drawing().m_layers[view().Drawing().FindLayerIndex("M")].color, 20);
}

// A real file: its by-layer line on "0" takes the colour of the drawing's own
// layer "0" (which the file's entry for "0" does not change); its lines of
// colour 7 stay white.
TEST_F(DxfImport, ARealFilesByLayerLineTakesTheDrawingsLayerZeroColour)
{
    const std::string path = "/usr/share/librecad/library/elektro/fuse/fv14.dxf";
    if (!std::ifstream(path))
        GTEST_SKIP() << "librecad-data is not installed";
    // Read before the import, so the last check can tell whether the file's own entry for "0"
    // altered the layer.
    const int zero = view().Drawing().m_layers[view().Drawing().FindLayerIndex("0")].color;
    ASSERT_TRUE(ImportDxfFile(view(), path));
    ASSERT_EQ(count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(record(i).layer, "0") << i;
        // The by-layer line is the sixth entity, index 5.
        EXPECT_EQ(record(i).color, i == 5 ? zero : AciToNamedColor(7)) << i;
        EXPECT_EQ(drawnColor(i), record(i).color) << i;
    }
    EXPECT_EQ(view().Drawing().m_layers[view().Drawing().FindLayerIndex("0")].color, zero);
}

// Real lines whose ends lie closer than the kernel's confusion tolerance
// register nothing; the lines around them do.
TEST_F(DxfImport, LinesShorterThanTheConfusionToleranceAddNoEntity)
{
    // The ends are 1e-12 apart in X, far below the kernel's tolerance of 1e-7. The import still
    // reports success and goes on to the line after it.
    Groups tiny = {
        {0, "LINE"}, {8, "0"}, {10, "1.5"}, {20, "2.5"}, {30, "0"}, {11, "1.500000000001"}, {21, "2.5"}, {31, "0"}};
    ASSERT_TRUE(import(dxfFile({}, {line("0", 1), tiny, line("0", 1, 5)})));
    ASSERT_EQ(count(), 2);
    for (int i = 0; i < 2; ++i) {
        Bnd_Box box;
        // A void box would mean a record whose object has no geometry.
        BRepBndLib::Add(record(i).object->Shape(), box);
        EXPECT_FALSE(box.IsVoid()) << i;
    }
}

TEST_F(DxfImport, TheSameFileTwiceDoublesEntitiesNotLayers)
{
    const std::string content = dxfFile({{"A", 1}, {"B", 2}}, {line("A", 256), line("B", 256, 5)});
    ASSERT_TRUE(import(content));
    // Counted after the first import, so the second may add entities but no layer.
    const int layers = view().Drawing().m_layers.GetSize();
    ASSERT_TRUE(import(content));
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(view().Drawing().m_layers.GetSize(), layers);
    EXPECT_EQ(layers, 3); // "0", A and B
    std::set<int32_t> ids;
    // insert() reports false for a value already in the set, so an identifier repeated within or
    // across the two imports fails here.
    for (int i = 0; i < count(); ++i)
        EXPECT_TRUE(ids.insert(record(i).identifier).second);
}

TEST_F(DxfImport, KindsTypeCodesAndWidths)
{
    const Groups circle = {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "3"}};
    const Groups arc = {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "3"}, {50, "0"}, {51, "90"}};
    // Parameters 0 to 2 pi make a whole ellipse; the next one stops at 1.5 and must be typed as an
    // elliptic arc.
    const Groups ellipse = {{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "5"}, {31, "0"},
        {40, "0.5"}, {41, "0"}, {42, "6.283185307179586"}};
    const Groups ellipticArc = {{0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "0"}, {21, "5"},
        {31, "0"}, {40, "0.5"}, {41, "0"}, {42, "1.5"}};
    const Groups wide = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "1"}, {43, "0.5"}, {10, "0"}, {20, "0"},
        {10, "5"}, {20, "0"}, {10, "5"}, {20, "5"}};
    const Groups single = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "1"}, {10, "0"}, {20, "0"}};
    const Groups skipped = {
        {0, "SOLID"}, {8, "S"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}};
    // Seven entities go in and five come out: the polyline with a single vertex has no segment to
    // draw, and SOLID is skipped. As `single` stands before `wide`, index 4 is the wide polyline.
    ASSERT_TRUE(import(dxfFile({{"S", 2}}, {circle, arc, ellipse, ellipticArc, single, wide, skipped})));
    ASSERT_EQ(count(), 5);
    const int types[] = {ENTITY_CIRCLE, ENTITY_ARC, ENTITY_ELLIPSE, ENTITY_ELLIPTIC_ARC, ENTITY_POLYLINE_2D};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(record(i).type, types[i]) << i;
    EXPECT_EQ(record(4).width, 0.5);
    EXPECT_NEAR(drawnWidth(4), 0.5, 1e-6);
    // The polyline's width must stay on its own aspect; were it set on this global one, the 0.5
    // would show up here.
    EXPECT_NEAR(g_hLineAspect->Aspect()->Width(), 0.1, 1e-6);
    EXPECT_EQ(view().Drawing().m_curLayer.name, "S"); // the skipped kind still made its layer current
}

TEST_F(DxfImport, AKernelFailureEndsOnlyThatEntity)
{
    const Groups negative = {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "-3"}};
    // A ratio of 2 makes the minor radius 10 against a major radius of 5, which the kernel's
    // ellipse does not accept.
    const Groups badRatio = {
        {0, "ELLIPSE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "5"}, {21, "0"}, {31, "0"}, {40, "2"}};
    // 1e999 is beyond the range of a double, so this line has no finite start point.
    const Groups huge = {{0, "LINE"}, {8, "0"}, {10, "1e999"}, {20, "0"}, {11, "1"}, {21, "0"}};
    // The good line comes last, so it is recorded only if the import carries on after all three
    // failures, and the import as a whole still returns true.
    ASSERT_TRUE(import(dxfFile({}, {negative, badRatio, huge, line("0", 1)})));
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(record(0).type, ENTITY_LINE);
    EXPECT_EQ(record(0).color, AciToNamedColor(1));
}

TEST_F(DxfImport, FilesThatCannotBeReadLeaveTheDrawingAsItWas)
{
    // Gives the drawing one entity and one added layer, so that a failed import which cleared or
    // changed it would be noticed.
    ASSERT_TRUE(import(dxfFile({{"keep", 1}}, {line("keep", 256)})));
    const int layers = view().Drawing().m_layers.GetSize();
    EXPECT_FALSE(import("not a drawing\n", "x.dxf"));
    EXPECT_FALSE(import(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "bin.dxf"));
    vsys::Variant r;
    // Called directly because import() would first write the file that has to be missing.
    ASSERT_EQ(call(dispid::IMPDXF, {vsys::Variant::str(dir.file("missing.dxf").c_str())}, &r), vsys::S_OK);
    EXPECT_FALSE(r.asBool());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(view().Drawing().m_layers.GetSize(), layers);
}

TEST_F(DxfImport, PointsTakeFreshIdentifiers)
{
    ASSERT_TRUE(import(dxfFile({}, {line("0", 1)}), "before.dxf"));
    const int32_t before = record(0).identifier;
    // Turns the counter back to an identifier already in use. A point that simply took the
    // counter's value would share it with the line.
    view().Drawing().SetNextId(before); // as a point command's reservation would leave it
    const Groups point = {{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "3"}};
    ASSERT_TRUE(import(dxfFile({}, {point, point})));
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(record(1).type, ENTITY_POINT);
    EXPECT_EQ(record(2).type, ENTITY_POINT);
    EXPECT_NE(record(1).identifier, before);
    EXPECT_NE(record(2).identifier, before);
    EXPECT_NE(record(1).identifier, record(2).identifier);
}

TEST_F(DxfImport, TextsBecomeOutlineTextAtTheirInsertionPoint)
{
    const Groups abc = {{0, "TEXT"}, {8, "0"}, {10, "100"}, {20, "50"}, {30, "7"}, {40, "10"}, {1, "abc"}};
    // Without group 1 there is no text to outline, so this entity adds no record and the mirrored
    // text becomes record 1.
    const Groups empty = {{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "10"}};
    const Groups mirrored = {{0, "TEXT"}, {8, "0"}, {10, "100"}, {20, "50"}, {40, "10"}, {1, "abc"}, {230, "-1"}};
    ASSERT_TRUE(import(dxfFile({}, {abc, empty, mirrored})));
    ASSERT_EQ(count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(record(i).type, ENTITY_TEXT_2D);
        EXPECT_EQ(drawnColor(i), record(i).color);
    }
    const testsupport::Box b = testsupport::box(record(0).object->Shape());
    // The text starts at its insertion point, X 100, and runs to the right: a text centred there
    // or ending there would reach below 99.
    EXPECT_GT(b.x0, 99);
    EXPECT_LT(b.x1, 130);
    EXPECT_GT(b.y0, 49);
    EXPECT_NEAR(b.z0, 7, 1e-3);
    // With normal -Z, X 100 becomes -100 and the text runs on towards smaller X, so even its right
    // edge lies below -99.
    EXPECT_LT(testsupport::box(record(1).object->Shape()).x1, -99); // the mirror's normal turns X round
}
