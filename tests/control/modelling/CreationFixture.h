/*
 * Turns plain C++ values into the variants a host passes and runs them through name lookup,
 * dispatch and result checks. A test builds its arguments with the short helpers, gets an
 * identifier from create, and gives it to recordOf or shapeOf to see what was stored. Those two
 * read the view's entity table directly, while entType asks the control. Failures here are
 * recorded without stopping the test, so a caller must check for 0 or null before going on.
 */
#pragma once
// A control in a window with its real viewer; the creation methods are called
// by name through the control's own dispatch table with real variants, and
// what they leave (identifiers, records, displayed objects) is read from the view.
#include "ShapeTestSupport.h"

#include "tests/support/ControlInWindow.h"

#include "control/scene/EntityLookup.h"

#include <AIS_ListOfInteractive.hxx>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace creationtest {

using vsys::Variant;

inline Variant P(double x, double y, double z)
{
    auto a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    a->variantAt(0) = Variant::r8(x);
    a->variantAt(1) = Variant::r8(y);
    a->variantAt(2) = Variant::r8(z);
    return Variant::array(std::move(a));
}
inline Variant Pv(std::vector<Variant> elements, int32_t lowerBound = 0)
{
    auto a = vsys::SafeArray::createVector(vsys::VT_VARIANT, lowerBound, static_cast<uint32_t>(elements.size()));
    // variantAt counts from 0 whatever the lower bound is: with -5, the first element is still at
    // 0.
    for (size_t i = 0; i < elements.size(); ++i)
        a->variantAt(static_cast<uint32_t>(i)) = elements[i];
    return Variant::array(std::move(a));
}
inline Variant R(double v) { return Variant::r8(v); }
inline Variant I(int16_t v) { return Variant::i2(v); }
inline Variant B(bool v) { return Variant::boolean(v); }
inline const Variant Z = P(0, 0, 1);

struct CreationFixture : testsupport::ControlInWindow {
    const Handle(AIS_InteractiveContext) & context() { return view().Display().m_hContext; }

    Variant callByName(const char* name, std::vector<Variant> args = {})
    {
        int32_t id = 0;
        EXPECT_EQ(ctrl->idOfName(name, id), vsys::S_OK) << name;
        Variant r;
        EXPECT_EQ(call(id, std::move(args), &r), vsys::S_OK) << name;
        return r;
    }
    int32_t create(const char* name, std::vector<Variant> args = {})
    {
        // A refusal is no error: the call returns S_OK with 0 as the identifier.
        const Variant r = callByName(name, std::move(args));
        EXPECT_EQ(r.vt(), vsys::VT_I4) << name;
        return r.asI4();
    }
    int entType(int32_t id) { return callByName("GetEntType", {Variant::i4(id)}).asI2(); }

    const CENTITYRECORD* recordOf(int32_t id)
    {
        // The pointer leads into the table itself, so fetch it again after calls that change the
        // table.
        const int i = view().Drawing().m_entities.FindFirst(id);
        return i < 0 ? nullptr : &static_cast<const CEntityArray&>(view().Drawing().m_entities)[i];
    }
    TopoDS_Shape shapeOf(int32_t id)
    {
        const CENTITYRECORD* r = recordOf(id);
        return r && !r->object.IsNull() ? r->object->Shape() : TopoDS_Shape();
    }
    int displayed()
    {
        AIS_ListOfInteractive list;
        // Counts everything the context shows, so tests compare it with an earlier count instead
        // of expecting 0.
        context()->DisplayedObjects(list);
        return list.Extent();
    }
    // A current layer whose look differs from layer "0" in every part.
    void useLookLayer(int color = 412, double width = 2.5, int16_t lineType = 2)
    {
        EXPECT_EQ(callByName("AddLayer",
                      {Variant::str("look"), I(static_cast<int16_t>(color)), R(width), I(lineType), B(true)})
                      .asBool(),
            vsys::VARIANT_TRUE);
    }
};

} // namespace creationtest
