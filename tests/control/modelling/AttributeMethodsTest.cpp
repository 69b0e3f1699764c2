// Colour, transparency, line type and width of entities by identifier, the nearest legacy colour
// and the colour dialog, through the control's dispatch table.
#include "ModellingFixture.h"

#include "control/modelling/EntityAttributes.h"
#include "platform/ui/ModalRecorder.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>

#include <cmath>

using modtest::Fixture;

namespace {

using Attributes = Fixture;

// Reads the colour from the displayed object, not from the entity's record. Tests pair it with
// GetEntColor to catch a call that updates only one of the two. Where several names share
// components it gives the first number.
int shownColor(const Handle(AIS_Shape) & object)
{
    Quantity_Color c;
    object->Color(c);
    return velum::legacyColorIndexOf(c);
}

Handle(AIS_Shape) line() { return new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(50, 0, 0)).Edge()); }

} // namespace

TEST(RGBToIndex, NearestLegacyColourInSrgbFirstMinimumWins)
{
    using velum::RGBToIndex;
    EXPECT_EQ(RGBToIndex(255, 0, 0), 412);
    EXPECT_EQ(RGBToIndex(0, 0, 0), 0);
    EXPECT_EQ(RGBToIndex(255, 255, 255), 516);
    EXPECT_EQ(RGBToIndex(128, 128, 128), velum::legacyColorIndexOfName("GRAY50"));
    // Arguments may be fractional: 127.4 is 0.4 away from GRAY50, whose components are 127.
    EXPECT_EQ(RGBToIndex(127.4, 127.4, 127.4), velum::legacyColorIndexOfName("GRAY50"));
    EXPECT_EQ(RGBToIndex(0, 0, 255), 22);
    // Names with the same components: the first in legacy order is the answer.
    int first = -1, second = -1, r = 0, g = 0, b = 0;
    // Both loops test second, so the first pair found ends them together. As i rises from 0, first
    // is the lowest number with those components. BLACK (0) and GRAY0 (134) are such a pair, so
    // the search ends in the first outer pass.
    for (int i = 0; i < velum::kLegacyColorCount && second < 0; ++i)
        for (int j = i + 1; j < velum::kLegacyColorCount && second < 0; ++j) {
            int ri, gi, bi, rj, gj, bj;
            if (velum::legacyColorRgb255(i, ri, gi, bi) && velum::legacyColorRgb255(j, rj, gj, bj) && ri == rj &&
                gi == gj && bi == bj) {
                first = i, second = j, r = ri, g = gi, b = bi;
            }
        }
    // Without a pair, first would still be -1 and the comparison below would mean nothing.
    ASSERT_GE(second, 0);
    EXPECT_EQ(RGBToIndex(r, g, b), first);
    // Each bad value is tried in all three positions, because a range check could miss one
    // component.
    for (double bad : {256.0, -1.0, -0.0001, 255.0001, double(NAN), double(INFINITY)}) {
        EXPECT_EQ(RGBToIndex(bad, 0, 0), -1) << bad;
        EXPECT_EQ(RGBToIndex(0, bad, 0), -1) << bad;
        EXPECT_EQ(RGBToIndex(0, 0, bad), -1) << bad;
    }
}

TEST_F(Attributes, ColourSetAndReadBackOnRecordAndPresentation)
{
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
    EXPECT_EQ(i2("RGBToIndex", {R8(255), R8(0), R8(0)}), 412);
    EXPECT_TRUE(yes("SetEntColor", {I4(s), I2(412)}));
    EXPECT_EQ(i2("GetEntColor", {I4(s)}), 412);
    EXPECT_EQ(shownColor(objectOf(s)), 412);

    // An unknown colour changes neither record nor presentation.
    for (int16_t bad : {int16_t(517), int16_t(-1), int16_t(-5), int16_t(9999)}) {
        // 517 is one past the last colour, WHITE at 516. The number has to be checked before
        // anything is changed, since record and object must both still read 412 after each
        // refusal.
        EXPECT_FALSE(yes("SetEntColor", {I4(s), I2(bad)})) << bad;
        EXPECT_EQ(i2("GetEntColor", {I4(s)}), 412);
        EXPECT_EQ(shownColor(objectOf(s)), 412);
    }
}

// The failure value depends on the kind of method. Property getters give -1, because 0 is a valid
// colour, line type and transparency. Measures give 0.0, Union gives the identifier 0, and calls
// that change an entity give false.
TEST_F(Attributes, EveryMethodGivesItsFailureValueForAMissingIdentifier)
{
    addSphere(gp_Pnt(0, 0, 0), 10);
    const int32_t missing = 31999;
    ASSERT_FALSE(table().Contains(missing));
    EXPECT_FALSE(yes("SetEntColor", {I4(missing), I2(412)}));
    EXPECT_EQ(i2("GetEntColor", {I4(missing)}), -1);
    EXPECT_FALSE(yes("SetTransparency", {I4(missing), R8(0.5)}));
    EXPECT_EQ(r8("GetTransparency", {I4(missing)}), -1.0);
    EXPECT_FALSE(yes("SetEntLineType", {I4(missing), I2(1)}));
    EXPECT_EQ(i2("GetEntLineType", {I4(missing)}), -1);
    EXPECT_FALSE(yes("SetEntLineWidth", {I4(missing), R8(2.0)}));
    EXPECT_EQ(r8("GetEntWidth", {I4(missing)}), -1.0);
    EXPECT_EQ(r8("GetEntLength", {I4(missing)}), 0.0);
    EXPECT_EQ(r8("GetEntArea", {I4(missing)}), 0.0);
    EXPECT_EQ(r8("GetEntVolume", {I4(missing)}), 0.0);
    EXPECT_FALSE(
        yes("SetEntTexture", {I4(missing), S(modtest::kImages + "nut.bmp"), R8(1), R8(1), R8(1), R8(1), R8(0), R8(0)}));
    EXPECT_EQ(i4("Union", {I4(missing), I4(missing + 1)}), 0);
    EXPECT_FALSE(yes("Delete", {I4(missing)}));
    // The sphere is still the only entity: none of the failed calls added or removed one.
    EXPECT_EQ(table().GetSize(), 1);
}

TEST_F(Attributes, TransparencyFromZeroToOneOnly)
{
    const int32_t s = addSphere(gp_Pnt(0, 0, 0), 10);
    // -1.0 also means that no transparency has been set yet, so this value alone does not show
    // that the identifier is missing.
    EXPECT_EQ(r8("GetTransparency", {I4(s)}), -1.0);
    for (double bad : {1.0000001, -0.1, double(NAN), double(INFINITY)}) {
        EXPECT_FALSE(yes("SetTransparency", {I4(s), R8(bad)})) << bad;
        EXPECT_EQ(r8("GetTransparency", {I4(s)}), -1.0);
        EXPECT_FALSE(objectOf(s)->IsTransparent());
    }
    EXPECT_TRUE(yes("SetTransparency", {I4(s), R8(0.0)}));
    EXPECT_EQ(r8("GetTransparency", {I4(s)}), 0.0);
    EXPECT_TRUE(yes("SetTransparency", {I4(s), R8(1.0)}));
    EXPECT_EQ(r8("GetTransparency", {I4(s)}), 1.0);
    EXPECT_TRUE(yes("SetTransparency", {I4(s), R8(0.6)}));
    EXPECT_DOUBLE_EQ(r8("GetTransparency", {I4(s)}), 0.6);
    // The displayed object keeps its transparency in single precision, hence a wider tolerance
    // than for the value read back from the record.
    EXPECT_NEAR(objectOf(s)->Transparency(), 0.6, 1e-6);
    EXPECT_FALSE(yes("SetTransparency", {I4(s), R8(-0.1)}));
    EXPECT_DOUBLE_EQ(r8("GetTransparency", {I4(s)}), 0.6);
}

TEST_F(Attributes, LineTypeAboveFourIsFourNegativeIsRefused)
{
    const int32_t l = add(line(), ENTITY_LINE);
    // The rows run in order on one entity, so each depends on the row before. After {0, true, 0}
    // the negative values are refused and the stored type stays 0; that 0 is the previous value,
    // not a clamped one. 7 and 32767 are accepted and stored as 4.
    const struct {
        int16_t given;
        bool ok;
        int stored;
    } cases[] = {
        {2, true, 2}, {7, true, 4}, {4, true, 4}, {0, true, 0}, {-1, false, 0}, {-32768, false, 0}, {32767, true, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(yes("SetEntLineType", {I4(l), I2(c.given)}), c.ok) << c.given;
        EXPECT_EQ(i2("GetEntLineType", {I4(l)}), c.stored) << c.given;
        // Fetched again in each pass, so that the aspect examined is the one in use after the
        // call. The stored number is compared directly as the kernel's enumeration value, without
        // a translation table.
        const Handle(Prs3d_LineAspect) wire = objectOf(l)->Attributes()->WireAspect();
        ASSERT_FALSE(wire.IsNull());
        EXPECT_EQ(wire->Aspect()->Type(), static_cast<Aspect_TypeOfLine>(c.stored)) << c.given;
    }
}

TEST_F(Attributes, LineWidthKeepsTheRecordsColourAndType)
{
    // Has to come before add: the entity takes its colour from the current layer, and the check
    // for 22 below relies on it.
    view().Drawing().m_curLayer.color = 22;
    const int32_t l = add(line(), ENTITY_SPIRAL);
    // Sets a type other than solid first, so that a width change which rebuilt the aspect from
    // defaults would show up as a lost dash.
    ASSERT_TRUE(yes("SetEntLineType", {I4(l), I2(1)}));
    EXPECT_TRUE(yes("SetEntLineWidth", {I4(l), R8(3.5)}));
    EXPECT_EQ(r8("GetEntWidth", {I4(l)}), 3.5);
    const Handle(Prs3d_LineAspect) wire = objectOf(l)->Attributes()->WireAspect();
    EXPECT_FLOAT_EQ(wire->Aspect()->Width(), 3.5f);
    EXPECT_EQ(wire->Aspect()->Type(), Aspect_TOL_DASH);
    EXPECT_EQ(velum::legacyColorIndexOf(wire->Aspect()->Color()), 22);
    // 1e300 is finite and positive, but the aspect holds its width as a float, which cannot
    // represent it.
    for (double bad : {0.0, -1.0, double(NAN), double(INFINITY), 1e300}) {
        EXPECT_FALSE(yes("SetEntLineWidth", {I4(l), R8(bad)})) << bad;
        EXPECT_EQ(r8("GetEntWidth", {I4(l)}), 3.5);
        EXPECT_FLOAT_EQ(objectOf(l)->Attributes()->WireAspect()->Aspect()->Width(), 3.5f);
    }
}

TEST_F(Attributes, PointEntityReportsItsMarkerAndScale)
{
    // The style must be set before the point is added. Its three values come back through the
    // general getters: marker 2 as the line type, 22 as the colour and scale 3.0 as the width.
    ASSERT_TRUE(view().SetPointStyle(2, 22, 3.0));
    const int32_t p = add(new AIS_Shape(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex()), ENTITY_POINT);
    EXPECT_EQ(i2("GetEntLineType", {I4(p)}), 2);
    EXPECT_EQ(r8("GetEntWidth", {I4(p)}), 3.0);
    EXPECT_EQ(i2("GetEntColor", {I4(p)}), 22);
}

TEST_F(Attributes, ColourDialogRecoloursTheSelectionOrNothing)
{
    // Stands in for the user: it records each dialog, and one for which no answer was pushed
    // counts as cancelled.
    vsys::ModalRecorder modal;
    const int32_t a = addSphere(gp_Pnt(0, 0, 0), 10);
    const int32_t b = add(line(), ENTITY_LINE);
    const int32_t c = addSphere(gp_Pnt(50, 0, 0), 10);
    ASSERT_TRUE(yes("SetEntColor", {I4(a), I2(22)}));

    // Nothing selected: no dialog.
    EXPECT_EQ(i4("ToObjColor"), 0);
    EXPECT_EQ(modal.count(), 0u);

    // The order of selection matters, because the dialog opens with the colour of the object
    // selected first.
    context()->AddOrRemoveSelected(objectOf(a), false);
    context()->AddOrRemoveSelected(objectOf(b), false);
    // Cancel changes nothing.
    EXPECT_EQ(i4("ToObjColor"), 0);
    ASSERT_EQ(modal.count(), 1u);
    EXPECT_EQ(modal.last().kind, vsys::ModalKind::Color);
    EXPECT_EQ(modal.last().color, 0xFF0000u); // the first object's blue, as 0x00BBGGRR
    EXPECT_EQ(i2("GetEntColor", {I4(a)}), 22);

    // The answer has to be queued before the call that opens the dialog. ToObjColor returns 0 here
    // just as it does after a cancel or with nothing selected, so only the colours show what
    // happened.
    modal.push(vsys::ModalAnswer::colour(0x000000FFu)); // red
    EXPECT_EQ(i4("ToObjColor"), 0);
    EXPECT_EQ(i2("GetEntColor", {I4(a)}), 412);
    EXPECT_EQ(i2("GetEntColor", {I4(b)}), 412);
    EXPECT_EQ(shownColor(objectOf(a)), 412);
    EXPECT_EQ(shownColor(objectOf(b)), 412);
    // The second sphere was not selected and must keep its own colour.
    EXPECT_NE(i2("GetEntColor", {I4(c)}), 412);

    // An object without a colour of its own starts the dialog at white.
    context()->ClearSelected(false);
    Handle(AIS_Shape) plain = new AIS_Shape(BRepPrimAPI_MakeSphere(gp_Pnt(0, 90, 0), 5).Shape());
    add(plain, ENTITY_SPHERE);
    context()->AddOrRemoveSelected(plain, false);
    EXPECT_EQ(i4("ToObjColor"), 0);
    EXPECT_EQ(modal.last().color, 0xFFFFFFu);
}

TEST(WithoutAView, RGBToIndexWorksTheOthersGiveTheirFailureValues)
{
    testsupport::qtApp();
    CVelumCtrl* ctrl = new CVelumCtrl;
    // The calls below must run without a view, so one left over from another test would make them
    // meaningless.
    ASSERT_EQ(g_pSceneView, nullptr);
    // Calls a method as a script would: it looks up the number for the name, then invokes that.
    // S_OK is expected even when the method itself fails, as that failure is carried in the
    // result.
    auto call = [&](const char* name, std::vector<vsys::Variant> args) {
        int32_t dispid = 0;
        EXPECT_EQ(ctrl->idOfName(name, dispid), vsys::S_OK);
        vsys::Variant result;
        EXPECT_EQ(testsupport::invokeMethod(*ctrl, dispid, std::move(args), &result), vsys::S_OK) << name;
        return result;
    };
    using V = vsys::Variant;
    EXPECT_EQ(call("RGBToIndex", {V::r8(255), V::r8(0), V::r8(0)}).asI2(), 412);
    EXPECT_EQ(call("GetEntColor", {V::i4(1)}).asI2(), -1);
    EXPECT_EQ(call("GetEntWidth", {V::i4(1)}).asR8(), -1.0);
    EXPECT_EQ(call("SetEntColor", {V::i4(1), V::i2(1)}).asBool(), vsys::VARIANT_FALSE);
    EXPECT_EQ(call("ToObjColor", {}).asI4(), 0);
    EXPECT_EQ(call("Union", {V::i4(1), V::i4(2)}).asI4(), 0);
    EXPECT_EQ(call("Copy", {V::i4(1), modtest::Fixture::pt(0, 0, 0), modtest::Fixture::pt(1, 0, 0)}).asI4(), 0);
    // One variable serves all six output arguments, so a write to any of them would change the 5.
    double x = 5;
    EXPECT_EQ(call("GetEntBoundingBox",
                  {V::i4(1), V::refR8(&x), V::refR8(&x), V::refR8(&x), V::refR8(&x), V::refR8(&x), V::refR8(&x)})
                  .asBool(),
        vsys::VARIANT_FALSE);
    EXPECT_EQ(x, 5.0);
    ctrl->release();
}
