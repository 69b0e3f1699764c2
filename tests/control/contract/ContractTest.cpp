/*
 * Checks rules that hold across the dispatch rows as a whole, along with selected signatures. The
 * rows are read directly through dispatchRows and findDispatchRow, then through the dispatch table
 * made by makeDispatchTable, which looks up names and invokes identifiers, and last through the
 * type library description. The library differs from the rows on purpose: it omits some methods,
 * has its own order and spells one name differently, and these differences are written out as
 * expectations.
 */
#include "control/contract/DispatchContract.h"

#include <gtest/gtest.h>

#include <set>

using namespace velum;
using vsys::ParamKind;
using vsys::ResultKind;

// A failed insert reveals a repeated identifier, and the comparison of the two sets reveals a
// missing or additional one. Both checks are needed, since a set alone hides repeats.
TEST(Contract, EveryIdentifierOnceAndNoOther)
{
    std::set<int32_t> ids;
    for (const DispatchRow& r : dispatchRows())
        EXPECT_TRUE(ids.insert(r.dispid).second) << r.dispid;
    std::set<int32_t> expected;
    for (int32_t i = 1; i <= 164; ++i)
        if (i != 87)
            expected.insert(i);
    expected.insert(DISPID_ABOUTBOX);
    EXPECT_EQ(ids, expected);
}

// Samples that between them cover each parameter kind and four of the result kinds, including
// methods without parameters and values returned by reference.
TEST(Contract, SignaturesTheProgramsRelyOn)
{
    struct Expect {
        int32_t id;
        const char* name;
        // Compared as a vector of enumeration values, so the number and the order of the
        // parameters count as well as their kinds.
        std::vector<ParamKind> params;
        ResultKind result;
    };
    const Expect rows[] = {
        {20, "Sphere", {ParamKind::Variant, ParamKind::R8}, ResultKind::I4},
        {2, "AddLayer", {ParamKind::Bstr, ParamKind::I2, ParamKind::R8, ParamKind::I2, ParamKind::Bool},
            ResultKind::Bool},
        {82, "GetEntBoundingBox",
            {ParamKind::I4, ParamKind::RefR8, ParamKind::RefR8, ParamKind::RefR8, ParamKind::RefR8, ParamKind::RefR8,
                ParamKind::RefR8},
            ResultKind::Bool},
        {159, "GetPointStyle", {ParamKind::RefI2, ParamKind::RefI2, ParamKind::RefR8}, ResultKind::None},
        {147, "GetLayerName", {ParamKind::I2}, ResultKind::Bstr},
        {51, "Wedge",
            {ParamKind::Variant, ParamKind::Variant, ParamKind::R8, ParamKind::R8, ParamKind::R8, ParamKind::R8,
                ParamKind::R8, ParamKind::R8, ParamKind::R8},
            ResultKind::I4},
        {42, "SetDrawPoint", {ParamKind::Variant}, ResultKind::None},
        {121, "DrawCircle", {}, ResultKind::I4},
        {164, "GetCurLayerName", {}, ResultKind::Bstr},
        {DISPID_ABOUTBOX, "AboutBox", {}, ResultKind::None},
    };
    for (const Expect& e : rows) {
        const DispatchRow* r = findDispatchRow(e.id);
        ASSERT_NE(r, nullptr) << e.id;
        EXPECT_STREQ(r->name, e.name);
        EXPECT_EQ(r->params, e.params) << e.name;
        EXPECT_EQ(r->result, e.result) << e.name;
    }
}

// Looks names up through the dispatch table, where upper and lower case make no difference.
TEST(Contract, NameLookUpReachesEveryMethod)
{
    vsys::DispatchTable table = makeDispatchTable();
    int32_t id = 0;
    for (const char* name : {"scale", "SCALE", "Scale"}) {
        // The same id variable serves all look-ups, so success has to be asserted first; after the
        // first pass it already holds 25, and a failed look-up that left it alone would seem to
        // match.
        ASSERT_EQ(table.idOfName(name, id), vsys::S_OK) << name;
        EXPECT_EQ(id, 25);
    }
    // Methods the type library leaves out are still found by name.
    ASSERT_EQ(table.idOfName("drawcircle", id), vsys::S_OK);
    EXPECT_EQ(id, 121);
    ASSERT_EQ(table.idOfName("ToDeleteSelect", id), vsys::S_OK);
    EXPECT_EQ(id, 102);
    ASSERT_EQ(table.idOfName("aboutbox", id), vsys::S_OK);
    EXPECT_EQ(id, DISPID_ABOUTBOX);
    // Getting each row's own identifier back also shows that no two names differ only in case,
    // because such a pair would share one answer.
    for (const DispatchRow& r : dispatchRows()) {
        ASSERT_EQ(table.idOfName(r.name, id), vsys::S_OK) << r.name;
        EXPECT_EQ(id, r.dispid);
    }
}

// Separates two answers: 124 has a row but no handler, while 87 has no row. ZoomALL takes no
// arguments, so the empty parameters fit it and only the missing handler is left to report.
TEST(Contract, UnattachedMethodsAnswerNotImplemented)
{
    vsys::DispatchTable table = makeDispatchTable();
    vsys::DispParams none{};
    EXPECT_EQ(table.invoke(124, vsys::DISPATCH_METHOD, none, nullptr, nullptr), vsys::E_NOTIMPL);
    EXPECT_EQ(table.invoke(87, vsys::DISPATCH_METHOD, none, nullptr, nullptr), vsys::DISP_E_MEMBERNOTFOUND);
}

TEST(Contract, TypeLibraryCoverageOrderAndSpelling)
{
    const vsys::TypeLibDescription& lib = typeLibDescription();
    EXPECT_EQ(lib.name, "TESSELLib");
    EXPECT_EQ(lib.help, "Tessel ActiveX Control module");
    EXPECT_EQ(lib.coclassHelp, "Tessel Control");
    EXPECT_EQ(lib.major, 1);
    EXPECT_EQ(lib.minor, 0);
    const vsys::TypeInterfaceDescription* d = lib.findInterface("_DVelum");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->help, "Dispatch interface for Tessel Control");
    EXPECT_EQ(lib.findInterface("_DVelumEvents")->help, "Event interface for Tessel Control");
    EXPECT_EQ(lib.findInterface("_DVelumEvents")->members.size(), 7u);

    // These 42 names are kept by hand, apart from the inTypeLib flags, so that the flags and the
    // library's real contents are both tested against them. 164 rows less 42 leave 122 members.
    const std::set<std::string> omitted = {"SetDrawPoint", "SetDrawDist", "SetDrawAngle", "SetDisplayToolBar",
        "ToObjColor", "ToDeleteSelect", "Pan", "Orbit", "WindowZoom", "ReSet", "DynamicZoom", "DrawLine", "DrawArc",
        "DrawRect", "DrawEllipse", "DrawTrimElips", "DrawCircle", "DrawPolyLine", "DrawSPline", "DrawPoint",
        "Draw2DText", "DrawImage", "DrawBox", "DrawCylinder", "DrawSphere", "DrawCone", "DrawTorus", "DrawWedge",
        "ToMirror", "ToUnion", "ToIntersect", "ToCopy", "ToMove", "ToRotate", "ToScale", "ToOffset", "ToPipe", "ToFace",
        "ToRevol", "ToPrism", "ToThruSections", "ToSubtract"};
    std::set<std::string> listed;
    // Filled in the same pass over the members as the set of names, so a position in this list is
    // also the index of that member in d->members.
    std::vector<int32_t> order;
    for (const vsys::TypeMemberDescription& m : d->members) {
        listed.insert(m.name);
        order.push_back(m.dispid);
    }
    for (const DispatchRow& r : dispatchRows()) {
        bool shouldList = omitted.count(r.name) == 0;
        EXPECT_EQ(r.inTypeLib, shouldList) << r.name;
        // Method 25 is left out because its row says "Scale" and the library says "scale"; the
        // comparison here is exact. Two separate lines below check its spelling.
        if (r.dispid != 25) {
            EXPECT_EQ(listed.count(r.name) == 1, shouldList) << r.name;
        }
    }
    EXPECT_EQ(d->members.size(), dispatchRows().size() - omitted.size());
    EXPECT_EQ(listed.count("scale"), 1u);
    EXPECT_EQ(listed.count("Scale"), 0u);

    // Position of an identifier in the library's order. An identifier that is not listed gives
    // order.size(), one past the last member, so member() below may be used only for listed
    // identifiers.
    auto at = [&](int32_t id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_EQ(order.front(), 115);
    // The library does not follow the identifiers: ZoomALL, 124, comes directly after
    // SetPointType, 22. The lines below pin other methods that sit out of numeric order in the
    // same way.
    EXPECT_EQ(at(124), at(22) + 1);
    EXPECT_EQ(at(113), at(25) + 1);
    EXPECT_EQ(at(52), at(28) + 1);
    EXPECT_EQ(at(114), at(36) + 1);
    EXPECT_EQ(at(106), at(51) + 1);
    EXPECT_LT(at(1), at(2));
    EXPECT_LT(at(163), at(164));

    auto member = [&](int32_t id) { return &d->members[static_cast<size_t>(at(id))]; };
    // Only the layer names of methods 1 and 2 are wide-character pointers; SetCurLayer, 83, takes
    // the same kind of name as a BSTR.
    EXPECT_EQ(member(1)->params[0].type, vsys::VT_LPWSTR);
    EXPECT_EQ(member(2)->params[0].type, vsys::VT_LPWSTR);
    EXPECT_EQ(member(83)->params[0].type, vsys::VT_BSTR);
    EXPECT_EQ(member(28)->params[4].name, "Rotate");
    EXPECT_EQ(member(160)->params[4].name, "Rotate");
    EXPECT_EQ(member(45)->params[0].name, "Offset");
    // Index 1 is the first of the six values handed back, because index 0 is the entity's
    // identifier. The by-reference flag is combined with the type of the value.
    EXPECT_EQ(member(82)->params[1].type, vsys::VT_BYREF | vsys::VT_R8);
    EXPECT_EQ(member(159)->params[0].type, vsys::VT_BYREF | vsys::VT_I2);
    EXPECT_EQ(member(2)->result, vsys::VT_BOOL);
}
