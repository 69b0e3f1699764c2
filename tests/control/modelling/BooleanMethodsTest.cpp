// Union, Subtract and Intersect of entities checked by volume, and what becomes of the operands.
#include "ModellingFixture.h"

#include "control/modelling/Booleans.h"
#include "control/modelling/Textures.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

using modtest::Fixture;

namespace {

// Adds shorthand for the boolean calls, which return the new entity's identifier or 0 on refusal,
// and for the two outcomes of the operands: both still in the table, or both removed from it.
struct Booleans : Fixture {
    int32_t boolean(const char* name, int32_t a, int32_t b) { return i4(name, {I4(a), I4(b)}); }
    void expectBoth(int32_t a, int32_t b)
    {
        EXPECT_TRUE(table().Contains(a));
        EXPECT_TRUE(table().Contains(b));
    }
    void expectNeither(int32_t a, int32_t b)
    {
        EXPECT_FALSE(table().Contains(a));
        EXPECT_FALSE(table().Contains(b));
    }
};

TopoDS_Shape boxShape(double x, double y, double z, double d)
{
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), d, d, d).Shape();
}

// Groups the parts without merging them, so overlapping solids stay separate. MakeCompound must
// run before Add, because a default TopoDS_Compound is a null shape that cannot take parts.
TopoDS_Compound compound(std::initializer_list<TopoDS_Shape> parts)
{
    BRep_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const TopoDS_Shape& p : parts)
        b.Add(c, p);
    return c;
}

} // namespace

TEST_F(Booleans, TwoOverlappingBoxesByVolume)
{
    // The boxes share a cube with edge 5, which is 125. The union is therefore 2000 - 125 = 1875,
    // the cut 875 and the common part 125.
    const struct {
        const char* method;
        int type;
        double volume;
    } cases[] = {{"Union", ENTITY_UNION, 1000 + 1000 - 125}, {"Subtract", ENTITY_SUBTRACTION, 1000 - 125},
        {"Intersect", ENTITY_INTERSECTION, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        const int32_t a = addBox(0, 0, 0, 10, 10, 10);
        const int32_t b = addBox(5, 5, 5, 10, 10, 10);
        const int32_t r = boolean(c.method, a, b);
        ASSERT_NE(r, 0);
        EXPECT_NEAR(volume(shapeOf(r)), c.volume, 1e-6);
        EXPECT_EQ(recordOf(r).type, c.type);
        // The volume is checked twice, on the shape itself and through the control's own method.
        EXPECT_NEAR(r8("GetEntVolume", {I4(r)}), c.volume, 1e-6);
        expectNeither(a, b);
        method("DeleteAll");
    }
}

TEST_F(Booleans, TheResultTakesTheCurrentLayersColourAndNoTexture)
{
    // The layer's colour differs from the 412 given to the first operand, and the second one is
    // textured, so anything inherited from an operand would show in the result.
    view().Drawing().m_curLayer.color = 22;
    const int32_t a = addSphere(gp_Pnt(0, 0, 0), 10);
    const int32_t b = addSphere(gp_Pnt(8, 0, 0), 10);
    ASSERT_TRUE(yes("SetEntColor", {I4(a), I2(412)}));
    ASSERT_TRUE(velum::SetEntTexture(view(), b, modtest::kImages + "nut.bmp", 1, 1, 1, 1, 0, 0));
    const int32_t r = boolean("Union", a, b);
    ASSERT_NE(r, 0);
    EXPECT_EQ(recordOf(r).color, 22);
    Quantity_Color c;
    objectOf(r)->Color(c);
    EXPECT_EQ(velum::legacyColorIndexOf(c), 22);
    // Display mode 1 of an AIS_Shape is shaded.
    EXPECT_EQ(objectOf(r)->DisplayMode(), 1);
    EXPECT_EQ(recordOf(r).textured, 0);
    EXPECT_FALSE(objectOf(r)->IsKind(STANDARD_TYPE(AIS_TexturedShape)));
    EXPECT_TRUE(context()->IsDisplayed(objectOf(r)));
    expectNeither(a, b);
}

TEST_F(Booleans, DisjointAndTouchingSolids)
{
    // Disjoint: a union of both, nothing in common, the first unchanged by the cut.
    int32_t a = addBox(0, 0, 0, 10, 10, 10), b = addBox(20, 0, 0, 10, 10, 10);
    // An empty result gives 0 and keeps the operands, which is why the same two boxes can go on to
    // the cut. A successful call consumes them, so new boxes are made afterwards.
    EXPECT_EQ(boolean("Intersect", a, b), 0);
    expectBoth(a, b);
    int32_t r = boolean("Subtract", a, b);
    ASSERT_NE(r, 0);
    EXPECT_NEAR(volume(shapeOf(r)), 1000, 1e-6);
    method("DeleteAll");
    a = addBox(0, 0, 0, 10, 10, 10), b = addBox(20, 0, 0, 10, 10, 10);
    r = boolean("Union", a, b);
    ASSERT_NE(r, 0);
    EXPECT_NEAR(volume(shapeOf(r)), 2000, 1e-6);
    method("DeleteAll");

    // Touching along a face: one solid of the two volumes; no common volume.
    a = addBox(0, 0, 0, 10, 10, 10), b = addBox(10, 0, 0, 10, 10, 10);
    // The boxes share the face at x = 10. That has an area but no volume, and for two solids it
    // counts as an empty result.
    EXPECT_EQ(boolean("Intersect", a, b), 0);
    expectBoth(a, b);
    r = boolean("Union", a, b);
    ASSERT_NE(r, 0);
    EXPECT_NEAR(volume(shapeOf(r)), 2000, 1e-6);
    expectNeither(a, b);
}

TEST_F(Booleans, RefusedOperandsAndEmptyResultsChangeNothing)
{
    const int32_t a = addBox(0, 0, 0, 10, 10, 10);
    const int32_t big = addBox(-5, -5, -5, 30, 30, 30);
    const int32_t line =
        add(new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(5, 5, 5)).Edge()), ENTITY_LINE);
    const int before = table().GetSize();
    // A refused call must not use up an identifier either, so the next one is noted here and
    // compared at the end.
    const int32_t next = view().Drawing().NextId();
    ASSERT_NE(g_pPromptBar, nullptr);
    g_pPromptBar->SetPrompt("before");

    // The refusals in turn: an entity with itself, an unknown identifier on either side, and a
    // line on either side.
    EXPECT_EQ(boolean("Union", a, a), 0);
    EXPECT_EQ(boolean("Union", a, 32003), 0);
    EXPECT_EQ(boolean("Subtract", 32003, a), 0);
    EXPECT_EQ(boolean("Union", a, line), 0);
    EXPECT_EQ(boolean("Intersect", line, a), 0);
    // A inside B: nothing is left of A.
    EXPECT_EQ(boolean("Subtract", a, big), 0);
    // The methods tell the user nothing; the prompts belong to the interactive commands.
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "before");
    EXPECT_EQ(table().GetSize(), before);
    EXPECT_EQ(view().Drawing().NextId(), next);
    EXPECT_NEAR(volume(shapeOf(a)), 1000, 1e-6);
    expectBoth(a, big);
    EXPECT_TRUE(table().Contains(line));

    // B minus A leaves a hollow box.
    const int32_t r = boolean("Subtract", big, a);
    ASSERT_NE(r, 0);
    // The large box runs from -5 to 25 on each axis, so its 27000 includes all of the small box.
    // The cut also shows that both operands were still usable after the refusals.
    EXPECT_NEAR(volume(shapeOf(r)), 27000 - 1000, 1e-6);
}

TEST_F(Booleans, APlanarFaceIsAttempted)
{
    const int32_t a = addBox(0, 0, 0, 10, 10, 10);
    // The face measures 40 x 40 at half the height of the box and reaches past it on all sides, so
    // the common part is the full 10 x 10 section.
    const TopoDS_Shape face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp::DZ()), -20, 20, -20, 20).Face();
    const int32_t f = addSolid(face, ENTITY_FACE);
    const int32_t r = boolean("Intersect", a, f);
    // A result without volume is accepted here, unlike that of two touching boxes: with a face as
    // operand, volume alone cannot decide whether the result is empty.
    ASSERT_NE(r, 0);
    // The part of the face inside the box: no volume, an area of 100.
    EXPECT_NEAR(r8("GetEntArea", {I4(r)}), 100, 1e-6);
    expectNeither(a, f);
}

TEST_F(Booleans, ACompoundOfSolidsIsMergedFirstAndConsumed)
{
    // The two cubes overlap by 5 along x. If they were cut separately and their volumes added, the
    // overlap would count twice and give 1600 instead of 1200.
    const int32_t c = addSolid(compound({boxShape(0, 0, 0, 10), boxShape(5, 0, 0, 10)}), ENTITY_IMPORT_STEP);
    const int32_t b = addBox(0, 0, 8, 20, 20, 20);
    const int32_t r = boolean("Subtract", c, b);
    ASSERT_NE(r, 0);
    // The two solids fused to 15 x 10 x 10, less their top 2 units.
    EXPECT_NEAR(volume(shapeOf(r)), 15 * 10 * 8, 1e-6);
    expectNeither(c, b);
}

TEST_F(Booleans, ACompoundWithPartsOutsideItsSolidsKeepsBothOperands)
{
    // The face and the edge lie far above the boxes, so they touch no solid and cannot become part
    // of the union.
    const TopoDS_Shape face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 50), gp::DZ()), 0, 5, 0, 5).Face();
    const TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 60), gp_Pnt(5, 0, 60)).Edge();
    for (const TopoDS_Shape& extra : {face, edge}) {
        SCOPED_TRACE(extra.ShapeType());
        const int32_t c = addSolid(compound({boxShape(0, 0, 0, 10), extra}), ENTITY_IMPORT_IGES);
        // Half of this box lies inside the compound's solid, so the union is 1000 + 1000 - 500 =
        // 1500.
        const int32_t b = addBox(5, 0, 0, 10, 10, 10);
        const int32_t r = boolean("Union", c, b);
        ASSERT_NE(r, 0);
        EXPECT_NEAR(volume(shapeOf(r)), 1500, 1e-6);
        // The result does not hold the face or the edge: neither operand is deleted.
        expectBoth(c, b);
        method("DeleteAll");
    }
    // A compound without solids has nothing to take part.
    const int32_t c = addSolid(compound({face}), ENTITY_IMPORT_IGES);
    const int32_t b = addBox(0, 0, 0, 10, 10, 10);
    EXPECT_EQ(boolean("Union", c, b), 0);
    expectBoth(c, b);
}

TEST(FuseAllSolids, UnionOfEverySolidNullWithoutAny)
{
    EXPECT_TRUE(velum::FuseAllSolids(compound({})).IsNull());
    const TopoDS_Shape one = velum::FuseAllSolids(compound({boxShape(0, 0, 0, 1)}));
    ASSERT_FALSE(one.IsNull());
    EXPECT_NEAR(Fixture::volume(one), 1.0, 1e-9);
    // Solids must also be found in nested compounds. The cubes with edge 2 share 1 x 2 x 2 = 4,
    // giving 8 + 8 - 4 = 12, and the separate unit cube adds 1.
    const TopoDS_Shape nested =
        velum::FuseAllSolids(compound({boxShape(0, 0, 0, 2), compound({boxShape(1, 0, 0, 2), boxShape(10, 0, 0, 1)})}));
    EXPECT_NEAR(Fixture::volume(nested), 12 + 1, 1e-9);

    // A nested compound that holds only solids does not count as an outside part.
    EXPECT_FALSE(velum::HasPartsOutsideSolids(compound({boxShape(0, 0, 0, 1), compound({boxShape(3, 0, 0, 1)})})));
    // The edge coincides with one side of the box but is a separate shape in the compound, so
    // position alone does not make it part of the solid.
    EXPECT_TRUE(velum::HasPartsOutsideSolids(
        compound({boxShape(0, 0, 0, 1), BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)).Edge()})));
}
