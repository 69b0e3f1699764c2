/*
 * Checks how DispatchTable turns an automation call into a typed call of a C++ handler. The
 * fixture fills a table with small members, and its call helper reverses the arguments into caller
 * order before it invokes one. The handlers record or return what they receive, so the tests can
 * follow conversion, reference outputs and results, and can prove that a refused call never
 * reached a handler. Failed calls are checked for both the error code and the position of the
 * argument at fault.
 */
#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vsys;

namespace {

// A table with one member of every parameter kind, the shape of the control's methods.
struct Fixture : ::testing::Test {
    DispatchTable table;
    // Counts the calls that reach "Mixed". It must stay 0 while arguments are being refused.
    int calls = 0;
    // The arguments of the last "Mixed" call as text, after conversion.
    std::vector<std::string> seen;

    Fixture()
    {
        table.add({10, "Mixed", {ParamKind::I2, ParamKind::I4, ParamKind::R8, ParamKind::Bool, ParamKind::Bstr},
                      ResultKind::I4},
            [this](const CallArgs& a, CallResult& r) {
                ++calls;
                // Reading each argument through the accessor for its declared kind shows the
                // converted value, not the variant the caller passed.
                seen = {std::to_string(a.i2(0)), std::to_string(a.i4(1)), std::to_string(a.r8(2)),
                    a.boolean(3) ? "T" : "F", a.str(4)};
                r.setI4(a.i4(1) * 2);
            });
        table.add({11, "Outputs", {ParamKind::I4, ParamKind::RefR8, ParamKind::RefI2}, ResultKind::Bool},
            [](const CallArgs& a, CallResult& r) {
                // The reference accessors return the caller's own variable, so these assignments
                // are the outputs.
                a.refR8(1) = a.i4(0) + 0.5;
                a.refI2(2) = static_cast<int16_t>(a.i4(0));
                r.setBool(a.i4(0) > 0);
            });
        // Returns the type code it sees, which reveals whether a Variant parameter was converted
        // or unwrapped on the way.
        table.add({12, "Raw", {ParamKind::Variant}, ResultKind::I2},
            [](const CallArgs& a, CallResult& r) { r.setI2(static_cast<int16_t>(a.variant(0).vt())); });
        table.add(
            {13, "Throws", {}, ResultKind::None}, [](const CallArgs&, CallResult&) { throw std::runtime_error("x"); });
        // Declared without a handler: the name and id are known, but a call gives E_NOTIMPL until
        // attach supplies one.
        table.add({14, "Unbuilt", {ParamKind::I2}, ResultKind::I4});
        table.add({15, "Name", {}, ResultKind::Bstr}, [](const CallArgs&, CallResult& r) { r.setStr("Layer ä"); });
    }

    // Arguments in parameter order; reversed here as a caller lays them out.
    HRESULT call(int32_t id, std::vector<Variant> args, Variant* result = nullptr, uint32_t* argErr = nullptr,
        uint16_t flags = DISPATCH_METHOD)
    {
        // Automation callers put the last parameter first, so f(a, b, c) arrives as c, b, a.
        std::reverse(args.begin(), args.end());
        reversed = std::move(args);
        DispParams p;
        p.args = reversed.data();
        p.count = static_cast<uint32_t>(reversed.size());
        return table.invoke(id, flags, p, result, argErr);
    }
    // Holds the arguments that DispParams points to, so it must stay unchanged while invoke runs.
    std::vector<Variant> reversed;
};

} // namespace

TEST_F(Fixture, ArgumentsArriveInParameterOrderAndConvert)
{
    Variant result;
    int16_t colour = 7;
    int32_t id = 21;
    // By-reference values reach by-value parameters, as the demonstration programs pass them.
    ASSERT_EQ(
        call(10, {Variant::refI2(&colour), Variant::refI4(&id), Variant::i2(3), Variant::i4(1), Variant::str("név")},
            &result),
        S_OK);
    // Each value was converted to its parameter's kind: the i2 3 became a real, and the i4 1
    // became true.
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "21", "3.000000", "T", "név"}));
    EXPECT_EQ(result.vt(), VT_I4);
    // The handler doubles its second argument, and 21 gives 42.
    EXPECT_EQ(result.asI4(), 42);

    ASSERT_EQ(call(10,
                  {Variant::r8(2.5), Variant::str(" 12 "), Variant::str("1.25"), Variant::boolean(false),
                      Variant::bstr(Bstr())},
                  &result),
        S_OK);
    // The real 2.5 becomes 2, the spaces around "12" are ignored, and a null string arrives as an
    // empty one.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "12", "1.250000", "F", ""}));
}

TEST_F(Fixture, InvokeErrors)
{
    uint32_t argErr = 99;
    EXPECT_EQ(call(999, {}), DISP_E_MEMBERNOTFOUND);
    // Too few arguments and, on the next line, too many are refused with the same code.
    EXPECT_EQ(call(10, {Variant::i2(1)}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call(13, {Variant::i2(1)}), DISP_E_BADPARAMCOUNT);

    // Caller positions count from the last parameter: the 2nd of 5 parameters is position 3.
    EXPECT_EQ(call(10, {Variant::i2(1), Variant::str("abc"), Variant::r8(1), Variant::boolean(true), Variant::str("")},
                  nullptr, &argErr),
        DISP_E_TYPEMISMATCH);
    // Position = count - 1 - index. "abc" has index 1 of 5, so 5 - 1 - 1 = 3.
    EXPECT_EQ(argErr, 3u);
    // 40000 is a number but lies above 32767, the largest I2, so the error is overflow and not a
    // type mismatch. Index 0 of 5 gives position 4.
    EXPECT_EQ(call(10, {Variant::r8(40000.0), Variant::i4(1), Variant::r8(1), Variant::boolean(true), Variant::str("")},
                  nullptr, &argErr),
        DISP_E_OVERFLOW);
    EXPECT_EQ(argErr, 4u);
    EXPECT_EQ(
        call(10, {Variant::i2(1), Variant::i4(1), Variant::raw(VT_DISPATCH), Variant::boolean(true), Variant::str("")},
            nullptr, &argErr),
        DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 2u);
    EXPECT_EQ(calls, 0) << "a refused call must not reach the method";

    // Member 14 has no handler, yet the result isn't E_NOTIMPL: named arguments are refused before
    // the handler matters.
    Variant named[1] = {Variant::i2(1)};
    int32_t ids[1] = {0};
    DispParams p{named, 1, ids, 1};
    EXPECT_EQ(table.invoke(14, DISPATCH_METHOD, p, nullptr, nullptr), DISP_E_NONAMEDARGS);

    EXPECT_EQ(call(13, {}), DISP_E_EXCEPTION);
    EXPECT_EQ(call(14, {Variant::i2(1)}), E_NOTIMPL);
    // Asking for a property write on a method counts as member not found, even though the id
    // exists.
    EXPECT_EQ(call(14, {Variant::i2(1)}, nullptr, nullptr, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
    // Some callers can't tell a method from a property read and set both flags, so the combination
    // must work.
    EXPECT_EQ(call(15, {}, nullptr, nullptr, DISPATCH_METHOD | DISPATCH_PROPERTYGET), S_OK);
}

TEST_F(Fixture, OutputsAreWrittenInPlaceAndMustHaveTheExactType)
{
    double x = -1.0;
    int16_t k = -1;
    Variant result;
    ASSERT_EQ(call(11, {Variant::i4(4), Variant::refR8(&x), Variant::refI2(&k)}, &result), S_OK);
    // The handler stores 4 + 0.5 through the reference.
    EXPECT_DOUBLE_EQ(x, 4.5);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(result.vt(), VT_BOOL);
    EXPECT_EQ(result.asBool(), VARIANT_TRUE);
    ASSERT_EQ(call(11, {Variant::i4(0), Variant::refR8(&x), Variant::refI2(&k)}, &result), S_OK);
    EXPECT_EQ(result.asBool(), VARIANT_FALSE);

    int32_t wide = 0;
    double r = 0;
    uint32_t argErr = 99;
    // A known value, so that the check at the end can show that no refused call wrote to x.
    x = 9.0;
    // Inputs are converted but outputs aren't: a plain real can't receive a result, and the calls
    // below show that references to a wider integer or to a real aren't taken for RefI2 either.
    EXPECT_EQ(call(11, {Variant::i4(1), Variant::r8(1.0), Variant::refI2(&k)}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 1u);
    EXPECT_EQ(
        call(11, {Variant::i4(1), Variant::refR8(&x), Variant::refI4(&wide)}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u);
    EXPECT_EQ(
        call(11, {Variant::i4(1), Variant::refR8(&x), Variant::refR8(&r)}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
    // In the last two calls x was itself a valid output. It stays at 9.0 because the later
    // argument was refused before the handler ran.
    EXPECT_DOUBLE_EQ(x, 9.0) << "nothing is written when the call is refused";
}

TEST_F(Fixture, VariantParametersArriveUntouched)
{
    Variant result;
    Variant inner = Variant::i2(1);
    ASSERT_EQ(call(12, {Variant::refVariant(&inner)}, &result), S_OK);
    // The by-reference flag is still set, so the table did not replace the reference with the i2
    // inside it.
    EXPECT_EQ(result.asI2(), static_cast<int16_t>(VT_BYREF | VT_VARIANT));
    ASSERT_EQ(call(12, {Variant()}, &result), S_OK);
    EXPECT_EQ(result.asI2(), VT_EMPTY);
}

TEST_F(Fixture, StringResultsGoBackAsAutomationStrings)
{
    Variant result;
    ASSERT_EQ(call(15, {}, &result), S_OK);
    ASSERT_EQ(result.vt(), VT_BSTR);
    // The handler supplied UTF-8, and the caller gets UTF-16.
    EXPECT_EQ(result.asBstr().str(), u"Layer ä");
}

TEST_F(Fixture, NameLookUpIgnoresCase)
{
    int32_t id = 0;
    EXPECT_EQ(table.idOfName("mixed", id), S_OK);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(table.idOfName("OUTPUTS", id), S_OK);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(table.idOfName("Outputz", id), DISP_E_UNKNOWNNAME);
    EXPECT_TRUE(table.hasHandler(10));
    EXPECT_FALSE(table.hasHandler(14));
    // attach fills in a member that was declared without a handler and returns false for an id the
    // table doesn't have.
    EXPECT_TRUE(table.attach(14, [](const CallArgs&, CallResult& r) { r.setI4(5); }));
    EXPECT_FALSE(table.attach(77, {}));
    Variant result;
    EXPECT_EQ(call(14, {Variant::i2(1)}, &result), S_OK);
    EXPECT_EQ(result.asI4(), 5);
}
