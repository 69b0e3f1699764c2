// Moving, scaling, rotating, copying, mirroring and deleting entities, checked by bounding boxes,
// volumes, records and presentations.
#include "ModellingFixture.h"

#include "control/legacy/LegacyMarkers.h"
#include "control/modelling/Textures.h"
#include "control/modelling/TransformMethods.h"
#include "control/scene/SceneGlobals.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRep_Tool.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>
#include <Prs3d_PointAspect.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

using modtest::Fixture;

namespace {

// Runs MoveTo, Scale, Rotate, Copy, Mirror and the delete methods on real entities and compares
// bounding boxes, volumes, records and presentations. The in-place transforms return the id they
// were given, Copy and Mirror return a new one, and 0 means refused. The helpers look the object
// up by id on each call, so they see what the table holds at that moment. The transform functions
// are called directly except in the last test, which passes Variant arguments through the dispatch
// table.
struct Transforms : Fixture {
    // xmin, ymin, zmin, xmax, ymax, zmax of an entity's shape.
    std::array<double, 6> extent(int32_t id)
    {
        std::array<double, 6> e{};
        box(shapeOf(id)).Get(e[0], e[1], e[2], e[3], e[4], e[5]);
        return e;
    }
    void expectExtent(int32_t id, std::array<double, 6> want, double tol = 1e-5)
    {
        const std::array<double, 6> got = extent(id);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(got[i], want[i], tol) << "coordinate " << i;
    }
    // Palette index of the colour on the presentation, which is separate from the colour in the
    // record. Tests compare both to see that they agree.
    int shownColor(int32_t id)
    {
        Quantity_Color c;
        objectOf(id)->Color(c);
        return velum::legacyColorIndexOf(c);
    }
    // A textured sphere entity from a copy of a real image in the test folder.
    int32_t texturedSphere(std::string& file)
    {
        // Works on its own copy of the image because one test deletes the file, and hands the path
        // back for comparison with the record.
        file = folder.file("nut.bmp");
        std::ifstream in(modtest::kImages + "nut.bmp", std::ios::binary);
        std::ofstream(file, std::ios::binary) << in.rdbuf();
        const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns an id.
        EXPECT_TRUE(velum::SetEntTexture(view(), s, file, 2, 3, 4, 5, 0.25, 0.5));
        return s;
    }
};

Handle(AIS_Shape) line() { return new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(50, 0, 0)).Edge()); }

const gp_Pnt O(0, 0, 0);

} // namespace

TEST_F(Transforms, MoveToKeepsTheEntityAndItsRecord)
{
    // Set before the box is added, since a new entity takes its colour from the current layer. The
    // 22 then shows whether the move keeps the record.
    view().Drawing().m_curLayer.color = 22;
    const int32_t b = addBox(0, 0, 0, 10, 20, 30);
    const Handle(AIS_Shape) object = objectOf(b);
    // Makes the box no longer the newest entity, so MoveTo has to go by the id and not by the last
    // one added.
    const int32_t later = addSphere(gp_Pnt(100, 0, 0), 1);
    ASSERT_NE(later, b);

    // A move of zero length still succeeds and returns the id. Only the difference between the two
    // points counts, not where they lie.
    EXPECT_EQ(velum::MoveTo(view(), b, gp_Pnt(1, 2, 3), gp_Pnt(1, 2, 3)), b);
    expectExtent(b, {0, 0, 0, 10, 20, 30});
    EXPECT_EQ(velum::MoveTo(view(), b, O, gp_Pnt(10, 0, 0)), b);
    expectExtent(b, {10, 0, 0, 20, 20, 30});
    // The move keeps the same presentation object, so handles held elsewhere stay valid.
    EXPECT_EQ(objectOf(b), object);
    EXPECT_EQ(recordOf(b).type, ENTITY_BOX);
    EXPECT_EQ(recordOf(b).color, 22);
    EXPECT_EQ(recordOf(b).layer, "0");
    EXPECT_EQ(shownColor(b), 22);
    EXPECT_EQ(table().GetSize(), 2);
}

TEST_F(Transforms, ScaleByTwoGivesEightTimesTheVolumeAndRefusesZero)
{
    const int32_t b = addBox(0, 0, 0, 10, 20, 30);
    EXPECT_EQ(velum::Scale(view(), b, O, 2.0), b);
    // The volume grows with the cube of the factor: 10 * 20 * 30 = 6000, times 2 * 2 * 2 gives
    // 48000.
    EXPECT_NEAR(volume(shapeOf(b)), 8 * 6000.0, 1e-6);
    expectExtent(b, {0, 0, 0, 20, 40, 60});

    // 1e-309 is not zero, but its reciprocal overflows to infinity, so comparing the factor with 0
    // would not be enough to catch it.
    for (double bad : {0.0, 1e-309, double(NAN), double(INFINITY)}) {
        EXPECT_EQ(velum::Scale(view(), b, O, bad), 0) << bad;
        expectExtent(b, {0, 0, 0, 20, 40, 60});
    }
    // -1 turns the shape through the centre.
    EXPECT_EQ(velum::Scale(view(), b, gp_Pnt(1, 1, 1), -1.0), b);
    // With centre 1 and factor -1 each coordinate becomes 2 - x, so 0..20 turns into -18..2, 0..40
    // into -38..2 and 0..60 into -58..2.
    expectExtent(b, {-18, -38, -58, 2, 2, 2});
    EXPECT_EQ(velum::Scale(view(), 32001, O, 2.0), 0);
}

TEST_F(Transforms, RotateAboutAnAxisInDegrees)
{
    const int32_t b = addBox(0, 0, 0, 10, 20, 30);
    EXPECT_EQ(velum::Rotate(view(), b, O, gp_XYZ(0, 0, 0), 90), 0);
    // The component is not zero, but its square underflows to 0, so the axis has no usable length
    // and is refused like the zero vector.
    EXPECT_EQ(velum::Rotate(view(), b, O, gp_XYZ(0, 0, 1e-320), 90), 0);
    expectExtent(b, {0, 0, 0, 10, 20, 30});
    EXPECT_EQ(velum::Rotate(view(), b, O, gp_XYZ(0, 0, 5), 90), b);
    // The axis length of 5 plays no part. A quarter turn about Z takes (x, y) to (-y, x), so y
    // 0..20 becomes x -20..0 and x 0..10 becomes y 0..10.
    expectExtent(b, {-20, 0, 0, 0, 10, 30});
    // A full turn with the short pi of the degree factor: very nearly, not exactly, back.
    const TopoDS_Shape before = shapeOf(b);
    EXPECT_EQ(velum::Rotate(view(), b, O, gp_XYZ(0, 0, 1), 360), b);
    double moved = 0.0;
    // Walks both shapes in step. A rotation leaves the topology and its order alone, so the
    // explorers meet matching vertices, and the largest distance between a pair is kept.
    for (TopExp_Explorer p(shapeOf(b), TopAbs_VERTEX), q(before, TopAbs_VERTEX); p.More() && q.More();
         p.Next(), q.Next())
        moved = std::max(
            moved, BRep_Tool::Pnt(TopoDS::Vertex(p.Current())).Distance(BRep_Tool::Pnt(TopoDS::Vertex(q.Current()))));
    EXPECT_GT(moved, 0.0);
    EXPECT_LT(moved, 1e-7);
}

TEST_F(Transforms, InPlaceTransformsKeepTheLook)
{
    const int32_t l = add(line(), ENTITY_LINE);
    ASSERT_TRUE(yes("SetEntLineType", {I4(l), I2(2)}));
    ASSERT_TRUE(yes("SetEntLineWidth", {I4(l), R8(5)}));
    ASSERT_TRUE(yes("SetEntColor", {I4(l), I2(412)}));
    const int32_t s = addSphere(O, 10);
    ASSERT_TRUE(yes("SetEntColor", {I4(s), I2(22)}));
    ASSERT_TRUE(yes("SetTransparency", {I4(s), R8(0.6)}));
    // The shared aspect is set to something else in between.
    g_hLineAspect->SetWidth(9.0);

    EXPECT_EQ(velum::Rotate(view(), l, O, gp_XYZ(0, 0, 1), 30), l);
    EXPECT_EQ(velum::Rotate(view(), s, gp_Pnt(5, 0, 0), gp_XYZ(1, 1, 0), 30), s);
    // Width 5 here, after the shared aspect was set to 9, shows that the rotated line has an
    // aspect of its own.
    const Handle(Prs3d_LineAspect) wire = objectOf(l)->Attributes()->WireAspect();
    EXPECT_EQ(wire->Aspect()->Type(), Aspect_TOL_DOT);
    EXPECT_FLOAT_EQ(wire->Aspect()->Width(), 5.0f);
    EXPECT_EQ(velum::legacyColorIndexOf(wire->Aspect()->Color()), 412);
    EXPECT_EQ(shownColor(s), 22);
    EXPECT_NEAR(objectOf(s)->Transparency(), 0.6, 1e-6);
    EXPECT_EQ(objectOf(s)->DisplayMode(), 1);

    std::string file;
    const int32_t t = texturedSphere(file);
    EXPECT_EQ(velum::Rotate(view(), t, O, gp_XYZ(1, 0, 0), 45), t);
    EXPECT_EQ(velum::MoveTo(view(), t, O, gp_Pnt(0, 0, 40)), t);
    // Rebuilding the object as a plain AIS_Shape would keep the geometry right but lose the image,
    // so the type is checked as well as the extent.
    EXPECT_TRUE(objectOf(t)->IsKind(STANDARD_TYPE(AIS_TexturedShape)));
    EXPECT_EQ(objectOf(t)->DisplayMode(), 3);
    // A sphere centred on the origin is unchanged by the rotation, so the move by 40 alone gives z
    // 30..50.
    expectExtent(t, {-10, -10, 30, 10, 10, 50}, 1e-3);
}

TEST_F(Transforms, MirrorIsAHalfTurnAboutTheAxis)
{
    const int32_t b = addBox(1, 2, 3, 1, 1, 1);
    const int32_t m = velum::Mirror(view(), b, O, gp_XYZ(0, 1, 0));
    ASSERT_NE(m, 0);
    ASSERT_NE(m, b);
    // (x, y, z) -> (-x, y, -z); the source stays.
    expectExtent(m, {-2, 2, -4, -1, 3, -3});
    expectExtent(b, {1, 2, 3, 2, 3, 4});
    EXPECT_EQ(recordOf(m).type, ENTITY_BOX);
    EXPECT_EQ(velum::Mirror(view(), b, O, gp_XYZ(0, 0, 0)), 0);
    EXPECT_EQ(table().GetSize(), 2);
}

TEST_F(Transforms, ACopysRecordDescribesWhatItShows)
{
    const int32_t s = addSphere(O, 10);
    ASSERT_TRUE(yes("SetEntColor", {I4(s), I2(412)}));
    ASSERT_TRUE(yes("SetTransparency", {I4(s), R8(0.6)}));
    // The new current layer differs from the sphere in colour, line type and width. Copies must
    // join this layer but take their look from the source, so a mix-up between the two would show.
    CLAYERRECORD other;
    other.name = "other";
    other.color = 260;
    other.lineType = 1;
    other.width = 2.0;
    ASSERT_TRUE(view().Drawing().AddLayerRecord(other));
    ASSERT_TRUE(view().Drawing().SetCurrentLayerByName("other"));

    const int32_t c = velum::Copy(view(), s, O, gp_Pnt(10, 0, 0));
    ASSERT_NE(c, 0);
    expectExtent(c, {0, -10, -10, 20, 10, 10});
    EXPECT_NEAR(volume(shapeOf(c)), volume(shapeOf(s)), 1e-6);
    const int32_t m = velum::Mirror(view(), s, gp_Pnt(0, 0, 50), gp_XYZ(1, 0, 0));
    ASSERT_NE(m, 0);
    // A half turn about an X axis at height 50 maps z to 100 - z, so -10..10 becomes 90..110.
    expectExtent(m, {-10, -10, 90, 10, 10, 110});

    for (int32_t id : {c, m}) {
        SCOPED_TRACE(id == c ? "copy" : "mirror");
        const CENTITYRECORD& r = recordOf(id);
        EXPECT_EQ(r.layer, "other");
        EXPECT_EQ(r.type, ENTITY_SPHERE);
        EXPECT_EQ(i2("GetEntColor", {I4(id)}), 412);
        EXPECT_EQ(shownColor(id), 412);
        EXPECT_EQ(i2("GetEntLineType", {I4(id)}), recordOf(s).lineType);
        EXPECT_EQ(r8("GetEntWidth", {I4(id)}), recordOf(s).width);
        EXPECT_DOUBLE_EQ(r8("GetTransparency", {I4(id)}), 0.6);
        EXPECT_NEAR(objectOf(id)->Transparency(), 0.6, 1e-6);
        EXPECT_EQ(r.textured, 0);
        EXPECT_TRUE(context()->IsDisplayed(objectOf(id)));
    }
    EXPECT_EQ(table().GetSize(), 3);
}

TEST_F(Transforms, CopiesOfLinesAndPointsKeepTheirLook)
{
    const int32_t l = add(line(), ENTITY_LINE);
    ASSERT_TRUE(yes("SetEntLineType", {I4(l), I2(3)}));
    ASSERT_TRUE(yes("SetEntLineWidth", {I4(l), R8(4)}));
    // Must come before the point is added, because the point entity takes marker 2, colour 22 and
    // scale 3.0 from the view's style at that time.
    ASSERT_TRUE(view().SetPointStyle(2, 22, 3.0));
    const int32_t p = add(new AIS_Shape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex()), ENTITY_POINT);
    // The view's point style changes before the copies are made.
    ASSERT_TRUE(view().SetPointStyle(1, 412, 1.0));

    const int32_t lc = velum::Copy(view(), l, O, gp_Pnt(0, 5, 0));
    const int32_t pm = velum::Mirror(view(), p, O, gp_XYZ(0, 0, 1));
    ASSERT_NE(lc, 0);
    ASSERT_NE(pm, 0);
    const Handle(Prs3d_LineAspect) wire = objectOf(lc)->Attributes()->WireAspect();
    EXPECT_EQ(wire->Aspect()->Type(), Aspect_TOL_DOTDASH);
    EXPECT_FLOAT_EQ(wire->Aspect()->Width(), 4.0f);
    EXPECT_EQ(recordOf(lc).lineType, 3);
    EXPECT_EQ(recordOf(lc).width, 4.0);

    EXPECT_EQ(recordOf(pm).type, ENTITY_POINT);
    // For a point the record's lineType holds the marker number and its width holds the marker
    // scale.
    EXPECT_EQ(recordOf(pm).lineType, 2);
    EXPECT_EQ(recordOf(pm).width, 3.0);
    EXPECT_EQ(recordOf(pm).color, 22);
    const Handle(Prs3d_PointAspect) point = objectOf(pm)->Attributes()->PointAspect();
    EXPECT_EQ(point->Aspect()->Type(), *velum::legacyMarker(2));
    EXPECT_EQ(velum::legacyColorIndexOf(point->Aspect()->Color()), 22);
    const gp_Pnt at = BRep_Tool::Pnt(TopoDS::Vertex(shapeOf(pm)));
    // A half turn about Z negates x and y and keeps z, so (1, 2, 3) lands on (-1, -2, 3).
    EXPECT_NEAR(at.Distance(gp_Pnt(-1, -2, 3)), 0.0, 1e-12);
}

TEST_F(Transforms, TexturedCopiesCarryTheFileAndTheSixValues)
{
    std::string file;
    const int32_t t = texturedSphere(file);
    const int32_t c = velum::Copy(view(), t, O, gp_Pnt(30, 0, 0));
    const int32_t m = velum::Mirror(view(), t, gp_Pnt(0, 0, 0), gp_XYZ(0, 0, 1));
    for (int32_t id : {c, m}) {
        ASSERT_NE(id, 0);
        const CENTITYRECORD& r = recordOf(id);
        EXPECT_EQ(r.textured, 1);
        EXPECT_EQ(r.textureFile, file);
        EXPECT_DOUBLE_EQ(r.mapping.scaleU, 2);
        EXPECT_DOUBLE_EQ(r.mapping.scaleV, 3);
        EXPECT_DOUBLE_EQ(r.mapping.repeatU, 4);
        EXPECT_DOUBLE_EQ(r.mapping.repeatV, 5);
        EXPECT_DOUBLE_EQ(r.mapping.originU, 0.25);
        EXPECT_DOUBLE_EQ(r.mapping.originV, 0.5);
        Handle(AIS_TexturedShape) shown = Handle(AIS_TexturedShape)::DownCast(objectOf(id));
        ASSERT_FALSE(shown.IsNull());
        EXPECT_DOUBLE_EQ(shown->URepeat(), 4);
        // Compared with the source's presentation, because the record checks above say nothing
        // about the material.
        EXPECT_EQ(shown->Material(), objectOf(t)->Material());
        EXPECT_TRUE(context()->IsDisplayed(shown));
    }
    // Registration reset the mapping it carried.
    EXPECT_DOUBLE_EQ(view().Drawing().m_carryMapping.scaleU, 1.0);

    // Once the image is gone a textured copy cannot be shown: nothing is made.
    ASSERT_EQ(std::remove(file.c_str()), 0);
    const int before = table().GetSize();
    // Counts the displayed objects before the failing copy. Together with the table size this
    // shows that neither a record nor a stray presentation is left.
    const int shown = [&] {
        AIS_ListOfInteractive all;
        context()->DisplayedObjects(all);
        return all.Size();
    }();
    // The copy loads its image from the recorded path again and does not share the one already on
    // display, so a deleted file makes it fail.
    EXPECT_EQ(velum::Copy(view(), t, O, gp_Pnt(60, 0, 0)), 0);
    EXPECT_EQ(table().GetSize(), before);
    AIS_ListOfInteractive after;
    context()->DisplayedObjects(after);
    EXPECT_EQ(after.Size(), shown);
}

TEST_F(Transforms, FailuresLeaveNothingBehind)
{
    const int32_t b = addBox(0, 0, 0, 1, 1, 1);
    // Read after the box has its id. The refused calls below must not use up ids, so the value has
    // to be the same at the end.
    const int32_t next = view().Drawing().NextId();
    EXPECT_EQ(velum::Copy(view(), 32002, O, gp_Pnt(1, 0, 0)), 0);
    EXPECT_EQ(velum::Copy(view(), b, O, gp_Pnt(NAN, 0, 0)), 0);
    EXPECT_EQ(velum::MoveTo(view(), b, O, gp_Pnt(INFINITY, 0, 0)), 0);
    EXPECT_EQ(velum::Rotate(view(), b, O, gp_XYZ(0, 0, 1), NAN), 0);
    EXPECT_EQ(velum::Mirror(view(), 32002, O, gp_XYZ(0, 0, 1)), 0);
    // Past the drawing's bounds: the display mesh of the box scaled by 1e300 never finished.
    EXPECT_EQ(velum::Scale(view(), b, gp_Pnt(2.3e18, 1.7976931348623157e308, 1e9), 1e300), 0);
    EXPECT_EQ(velum::Scale(view(), b, O, 1e300), 0);
    // The distance is finite, so a check for NaN and infinity lets it pass. It is refused for
    // leaving the drawing's bounds.
    EXPECT_EQ(velum::MoveTo(view(), b, O, gp_Pnt(0, 2e10, 0)), 0);
    // The axis itself is at 1e10, but a half turn about it maps x to 2e10 - x, so it is the result
    // that lies out of bounds.
    EXPECT_EQ(velum::Mirror(view(), b, gp_Pnt(1e10, 0, 0), gp_XYZ(0, 0, 1)), 0);
    EXPECT_EQ(velum::Copy(view(), b, O, gp_Pnt(0, 0, -2e10)), 0);
    expectExtent(b, {0, 0, 0, 1, 1, 1});
    EXPECT_EQ(table().GetSize(), 1);
    EXPECT_EQ(view().Drawing().NextId(), next);
}

TEST_F(Transforms, DeleteOnceAndDeleteAll)
{
    const int32_t a = addBox(0, 0, 0, 1, 1, 1);
    const int32_t b = addBox(5, 0, 0, 1, 1, 1);
    // Held so that the display state can still be asked for after the record is gone.
    const Handle(AIS_Shape) objectA = objectOf(a);
    EXPECT_TRUE(yes("Delete", {I4(a)}));
    EXPECT_FALSE(context()->IsDisplayed(objectA));
    // The id is no longer in the table, so a second delete reports false and leaves the other box
    // alone.
    EXPECT_FALSE(yes("Delete", {I4(a)}));
    EXPECT_TRUE(table().Contains(b));

    CLAYERRECORD l;
    l.name = "kept";
    ASSERT_TRUE(view().Drawing().AddLayerRecord(l));
    // The axis marker is a displayed object without an entry in the table, so DeleteAll has to
    // remove it separately from the entities. Layers survive.
    view().DisplayTrihedron(true);
    method("DeleteAll");
    EXPECT_EQ(table().GetSize(), 0);
    EXPECT_TRUE(view().Drawing().LayerExists("kept"));
    AIS_ListOfInteractive shown;
    context()->DisplayedObjects(shown);
    EXPECT_EQ(shown.Size(), 0);
    // With an empty table the axis marker is erased all the same.
    view().DisplayTrihedron(true);
    method("DeleteAll");
    // Emptied first, so that the count reflects this query alone.
    shown.Clear();
    context()->DisplayedObjects(shown);
    EXPECT_EQ(shown.Size(), 0);
}

TEST_F(Transforms, ThroughTheDispatchTableWithPointArguments)
{
    const int32_t b = addBox(0, 0, 0, 10, 20, 30);
    auto mixed = [](vsys::Variant x, vsys::Variant y, vsys::Variant z) {
        // Three elements with indices 1 to 3, so code that assumes a lower bound of 0 would read
        // the wrong elements.
        std::unique_ptr<vsys::SafeArray> a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 1, 3);
        a->putElement({1}, x);
        a->putElement({2}, y);
        a->putElement({3}, z);
        return vsys::Variant::array(std::move(a));
    };
    // Integers, strings and a lower bound of 1 read as any point does.
    EXPECT_EQ(i4("MoveTo", {I4(b), pt(0, 0, 0), mixed(I2(10), S("5"), vsys::Variant())}), b);
    expectExtent(b, {10, 5, 0, 20, 25, 30});
    EXPECT_EQ(i4("Rotate", {I4(b), pt(10, 5, 0), pt(0, 0, 2), R8(90)}), b);
    // About (10, 5), x becomes 15 - y and y becomes x - 5, so y 5..25 gives x -10..10 and x 10..20
    // gives y 5..15.
    expectExtent(b, {-10, 5, 0, 10, 15, 30});
    EXPECT_EQ(i4("Scale", {I4(b), pt(0, 5, 0), R8(0.5)}), b);
    // Distances from (0, 5, 0) are halved: x -10..10 gives -5..5, y 5..15 gives 5..10 and z 0..30
    // gives 0..15.
    expectExtent(b, {-5, 5, 0, 5, 10, 15});

    // An element that cannot be converted ends the call before anything else.
    const vsys::Variant date = mixed(R8(1), vsys::Variant::date(2.0), R8(0));
    const int32_t next = view().Drawing().NextId();
    EXPECT_EQ(i4("Copy", {I4(b), pt(0, 0, 0), date}), 0);
    EXPECT_EQ(i4("Mirror", {I4(b), date, pt(0, 0, 1)}), 0);
    EXPECT_EQ(i4("MoveTo", {I4(b), date, pt(0, 0, 1)}), 0);
    // These arguments convert without trouble, so the 0 comes from the transform itself refusing a
    // zero axis and, below, a zero factor.
    EXPECT_EQ(i4("Rotate", {I4(b), pt(0, 0, 0), pt(0, 0, 0), R8(90)}), 0);
    EXPECT_EQ(i4("Scale", {I4(b), pt(0, 0, 0), R8(0)}), 0);
    EXPECT_EQ(table().GetSize(), 1);
    EXPECT_EQ(view().Drawing().NextId(), next);
    expectExtent(b, {-5, 5, 0, 5, 10, 15});

    const int32_t c = i4("Copy", {I4(b), pt(0, 0, 0), pt(10, 0, 0)});
    ASSERT_NE(c, 0);
    expectExtent(c, {5, 5, 0, 15, 10, 15});
    EXPECT_EQ(i2("GetEntType", {I4(c)}), ENTITY_BOX);
    const int32_t m = i4("Mirror", {I4(b), pt(0, 0, 0), pt(0, 1, 0)});
    ASSERT_NE(m, 0);
    // The half turn about Y negates x and z. The x range -5..5 is symmetric and looks unchanged,
    // so the z range going from 0..15 to -15..0 is what shows the turn.
    expectExtent(m, {-5, 5, -15, 5, 10, 0});
}
