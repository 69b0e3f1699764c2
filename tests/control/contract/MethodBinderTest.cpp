// Handlers bound to the contract's rows by name.
#include "control/contract/MethodBinder.h"
#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace velum;

namespace {
// The handler keeps a reference to the caller's counter, so the counter must outlive any
// invocation. It leaves the result untouched.
vsys::MethodHandler counting(int& calls)
{
    return [&calls](const vsys::CallArgs&, vsys::CallResult&) { ++calls; };
}
} // namespace

TEST(MethodBinder, BindsTheRowOfTheNameAndNoOther)
{
    vsys::DispatchTable table = makeDispatchTable();
    MethodBinder m(table);
    int calls = 0;
    ASSERT_TRUE(m.bind("ZoomALL", counting(calls)));
    EXPECT_TRUE(m.errors().empty());
    EXPECT_TRUE(table.hasHandler(dispid::ZoomALL));
    EXPECT_FALSE(table.hasHandler(dispid::ReSet));
    vsys::DispParams none{};
    // ZoomALL takes no arguments and returns nothing, so zeroed parameters and a null result
    // pointer are enough for the call.
    EXPECT_EQ(table.invoke(dispid::ZoomALL, vsys::DISPATCH_METHOD, none, nullptr, nullptr), vsys::S_OK);
    EXPECT_EQ(calls, 1);
}

TEST(MethodBinder, UnknownNamesAndSecondBindingsAreErrorsThatChangeNothing)
{
    vsys::DispatchTable table = makeDispatchTable();
    MethodBinder m(table);
    int first = 0, second = 0;
    ASSERT_TRUE(m.bind("Sphere", counting(first)));
    const int32_t sphere = dispid::Sphere;
    // Ties the constant to the row of that name, so that the handler checks at the end look at the
    // row that was really bound.
    ASSERT_STREQ(findDispatchRow(sphere)->name, "Sphere");

    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"Sphere", "row Sphere bound twice"},
        {"NoSuchMethod", "no row named NoSuchMethod"},
        {"sphere", "no row named sphere"}, // exact spelling only
        {"", "no row named "},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(m.bind(c.name, counting(second))) << c.name;
    // Four errors for four refused calls: the successful bind above added none. The loop below
    // relies on this count for its indexing.
    ASSERT_EQ(m.errors().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(m.errors()[i], cases[i].error);

    // The first binding survives the refused second one.
    EXPECT_TRUE(table.hasHandler(sphere));
    EXPECT_FALSE(table.hasHandler(dispid::Torus));
    EXPECT_EQ(second, 0);
}

TEST(MethodBinder, AHandlerThatThrowsReturnsItsFailureValue)
{
    vsys::DispatchTable table = makeDispatchTable();
    MethodBinder m(table);
    ASSERT_TRUE(m.bind("GetEntType", [](const vsys::CallArgs&, vsys::CallResult& r) {
        // The failure value is set before the throw; the caller must receive it together with
        // S_OK.
        r.setI2(-1);
        throw std::runtime_error("kernel gone");
    }));
    ASSERT_TRUE(m.bind("Sphere", [](const vsys::CallArgs&, vsys::CallResult& r) {
        r.setI4(0);
        // An int is not caught by a handler for std::exception, so this case needs a catch for
        // everything.
        throw 42; // not even an exception class
    }));
    std::vector<vsys::Variant> args = {vsys::Variant::i4(5)};
    vsys::DispParams p{args.data(), 1, nullptr, 0};
    vsys::Variant result;
    EXPECT_EQ(table.invoke(dispid::GetEntType, vsys::DISPATCH_METHOD, p, &result, nullptr), vsys::S_OK);
    EXPECT_EQ(result.vt(), vsys::VT_I2);
    EXPECT_EQ(result.asI2(), -1);

    // Arguments stand in reverse order, as in COM's DISPPARAMS: the radius comes first, then an
    // empty Variant for the centre.
    std::vector<vsys::Variant> sphere = {vsys::Variant::r8(1), vsys::Variant()};
    vsys::DispParams q{sphere.data(), 2, nullptr, 0};
    EXPECT_EQ(table.invoke(dispid::Sphere, vsys::DISPATCH_METHOD, q, &result, nullptr), vsys::S_OK);
    // result still held the I2 from the call before, so the type shows that it was replaced.
    EXPECT_EQ(result.vt(), vsys::VT_I4);
    EXPECT_EQ(result.asI4(), 0);
}
