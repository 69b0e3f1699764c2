/*
 * Pins down how a Variant stores, copies, moves and exposes its value. The tests build variants
 * through the static factories and read them back through the typed accessors, first for plain
 * values and then for mismatched types, references and arrays. The ownership tests compare array
 * pointers and change copies, which shows whether storage is shared, duplicated or handed over. A
 * last table checks which type codes isValidVarType accepts.
 */
#include "platform/automation/Variant.h"

#include "VariantMatch.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vsys;
using vtest::sameValue;

// Several inputs sit at the edge of their type, such as -32768 for i2 and 65535 for ui2, so
// storage that is too narrow or has the wrong sign would show up.
TEST(Variant, FactoriesSetTypeCodeAndValue)
{
    EXPECT_EQ(Variant().vt(), VT_EMPTY);
    EXPECT_EQ(Variant::null().vt(), VT_NULL);
    EXPECT_EQ(Variant::i1(-5).asI1(), -5);
    EXPECT_EQ(Variant::ui1(250).asUI1(), 250);
    EXPECT_EQ(Variant::i2(-32768).asI2(), -32768);
    EXPECT_EQ(Variant::ui2(65535).asUI2(), 65535);
    EXPECT_EQ(Variant::i4(-7).asI4(), -7);
    EXPECT_EQ(Variant::ui4(4000000000u).asUI4(), 4000000000u);
    // This value needs more than 32 bits, so a cut to 32 bits would lose it.
    EXPECT_EQ(Variant::i8(-(int64_t(1) << 40)).asI8(), -(int64_t(1) << 40));
    EXPECT_EQ(Variant::ui8(~uint64_t(0)).asUI8(), ~uint64_t(0));
    // intVal and uintVal keep type codes of their own, although intVal is read with the same
    // accessor as i4.
    EXPECT_EQ(Variant::intVal(9).vt(), VT_INT);
    EXPECT_EQ(Variant::intVal(9).asI4(), 9);
    EXPECT_EQ(Variant::uintVal(9).vt(), VT_UINT);
    EXPECT_EQ(Variant::r4(1.5f).asR4(), 1.5f);
    EXPECT_EQ(Variant::r8(2.25).asR8(), 2.25);
    // Automation's true is -1, not 1, so the test compares with the named constant.
    EXPECT_EQ(Variant::boolean(true).asBool(), VARIANT_TRUE);
    EXPECT_EQ(Variant::boolean(false).asBool(), VARIANT_FALSE);
    EXPECT_EQ(Variant::cy(Currency{12345}).asCy().value, 12345);
    EXPECT_EQ(Variant::decimal(Decimal{3, true, 1, 2}).asDecimal(), (Decimal{3, true, 1, 2}));
    EXPECT_EQ(Variant::date(45000.25).vt(), VT_DATE);
    EXPECT_EQ(Variant::date(45000.25).asDate(), 45000.25);
    EXPECT_EQ(Variant::error(static_cast<int32_t>(DISP_E_PARAMNOTFOUND)).asError(), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(Variant::str("abc").vt(), VT_BSTR);
    EXPECT_EQ(Variant::str("abc").asBstr().toUtf8(), "abc");
    int object = 0;
    EXPECT_EQ(Variant::dispatch(&object).asDispatch(), &object);
    EXPECT_EQ(Variant::unknown(&object).asUnknown(), &object);
    // raw sets a type code without supplying a value, which lets tests build variants that the
    // typed factories don't produce.
    EXPECT_EQ(Variant::raw(VT_LPSTR).vt(), VT_LPSTR);
}

// Reading a variant of another type gives a neutral value, never a reinterpreted pointer.
TEST(Variant, AccessorsOfAnotherTypeAreNeutral)
{
    // Had the accessors below not checked the type code, these bits could come back as a pointer.
    const Variant n = Variant::i4(0x1234);
    EXPECT_TRUE(n.asBstr().isNull());
    EXPECT_EQ(n.asArray(), nullptr);
    EXPECT_EQ(n.asRef(), nullptr);
    EXPECT_EQ(n.refI4(), nullptr);
    EXPECT_EQ(n.asR8(), 0.0);
    // Accessors don't convert: the result is 0 and not 0x1234, although that number would fit in
    // 16 bits.
    EXPECT_EQ(n.asI2(), 0);
    int32_t id = 3;
    const Variant r = Variant::refI4(&id);
    EXPECT_EQ(r.refI2(), nullptr);
    // Reading by value doesn't follow the reference, so the result is 0 and not the 3 held in id.
    EXPECT_EQ(r.asI4(), 0);
    // The type code matches in this case and the next, but no string or array was supplied, so the
    // result is still null.
    EXPECT_TRUE(Variant::raw(VT_BSTR).asBstr().isNull());
    EXPECT_EQ(Variant::raw(VT_ARRAY | VT_VARIANT).asArray(), nullptr);
    // A null array gives an empty variant, not an array variant without an array.
    EXPECT_EQ(Variant::array(nullptr).vt(), VT_EMPTY);
}

// Each reference is written through a copy of the variant, and the check then reads the local
// variable itself.
TEST(Variant, ByReferenceKeepsThePointer)
{
    int16_t colour = 5;
    int32_t id = 7;
    double x = 1.5;
    Variant boxed = Variant::i2(3);
    const Variant r2 = Variant::refI2(&colour), r4 = Variant::refI4(&id), r8 = Variant::refR8(&x),
                  rv = Variant::refVariant(&boxed);
    EXPECT_EQ(r2.vt(), VT_BYREF | VT_I2);
    EXPECT_EQ(r4.vt(), VT_BYREF | VT_I4);
    EXPECT_EQ(r8.vt(), VT_BYREF | VT_R8);
    EXPECT_EQ(rv.vt(), VT_BYREF | VT_VARIANT);
    EXPECT_TRUE(r8.isByRef());
    EXPECT_FALSE(r8.isArray());

    // A copy refers to the same storage: writing through it reaches the host's variable.
    Variant copy = r8;
    *copy.refR8() = 9.75;
    EXPECT_EQ(x, 9.75);
    *Variant(r2).refI2() = -1;
    EXPECT_EQ(colour, -1);
    *Variant(r4).refI4() = 99;
    EXPECT_EQ(id, 99);
    *Variant(rv).refVariant() = Variant::r8(4.0);
    // The write replaces the whole referenced variant, type code included: boxed goes from VT_I2
    // to VT_R8.
    EXPECT_TRUE(sameValue(boxed, Variant::r8(4.0)));

    // Clearing a reference leaves the referenced value alone.
    copy.clear();
    EXPECT_EQ(copy.vt(), VT_EMPTY);
    EXPECT_EQ(x, 9.75);
}

// The data is nested, an array of variants that holds another array, because a copy that stopped
// at the first level would still share the inner one.
TEST(Variant, CopiesAreDeep)
{
    Variant text = Variant::str("layer");
    Variant textCopy = text;
    textCopy = Variant::str("other");
    EXPECT_EQ(text.asBstr().toUtf8(), "layer");

    std::unique_ptr<SafeArray> inner = SafeArray::createVector(VT_I2, 0, 2);
    ASSERT_TRUE(inner);
    std::unique_ptr<SafeArray> outer = SafeArray::createVector(VT_VARIANT, 0, 2);
    ASSERT_TRUE(outer);
    outer->variantAt(0) = Variant::str("x");
    // The move hands the inner array to the outer one, so inner must not be used after this.
    outer->variantAt(1) = Variant::array(std::move(inner));
    const Variant original = Variant::array(std::move(outer));
    EXPECT_EQ(original.vt(), VT_ARRAY | VT_VARIANT);

    Variant copy = original;
    ASSERT_NE(copy.asArray(), original.asArray());
    copy.asArray()->variantAt(0) = Variant::str("y");
    // Element 0 of the copy is changed twice, directly through variantAt and then through
    // putElement, and neither may reach the original.
    ASSERT_EQ(copy.asArray()->putElement({0}, Variant::str("changed")), S_OK);
    SafeArray* copiedInner = copy.asArray()->variantAt(1).asArray();
    ASSERT_NE(copiedInner, nullptr);
    ASSERT_EQ(copiedInner->putElement({1}, Variant::i2(77)), S_OK);

    EXPECT_EQ(original.asArray()->variantAt(0).asBstr().toUtf8(), "x");
    Variant e;
    ASSERT_EQ(original.asArray()->variantAt(1).asArray()->getElement({1}, e), S_OK);
    // Element 1 was never set in the original, so it still has its initial 0, while the copy's has
    // become 77.
    EXPECT_TRUE(sameValue(e, Variant::i2(0)));

    // Assignment over a value that owns data, and self-assignment.
    copy = original;
    EXPECT_EQ(copy.asArray()->variantAt(0).asBstr().toUtf8(), "x");
    // Self-assignment through an alias must not free the array before it has been copied.
    const Variant& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.asArray()->variantAt(0).asBstr().toUtf8(), "x");
}

TEST(Variant, MoveLeavesTheSourceEmpty)
{
    Variant a = Variant::str("moved");
    Variant b = std::move(a);
    EXPECT_EQ(a.vt(), VT_EMPTY); // NOLINT(bugprone-use-after-move): the moved-from state is defined
    EXPECT_EQ(b.asBstr().toUtf8(), "moved");
    Variant c = Variant::array(SafeArray::createVector(VT_R8, 0, 3));
    // The address is noted before the move. Finding it again in b, and later in taken, proves that
    // the array was handed over and not copied.
    SafeArray* p = c.asArray();
    // b still owns the string "moved" here, so this also covers a move over a value that owns
    // data.
    b = std::move(c);
    EXPECT_EQ(b.asArray(), p);
    EXPECT_EQ(c.vt(), VT_EMPTY); // NOLINT(bugprone-use-after-move)
    // releaseArray passes ownership to the caller and leaves the variant empty.
    std::unique_ptr<SafeArray> taken = b.releaseArray();
    EXPECT_EQ(taken.get(), p);
    EXPECT_EQ(b.vt(), VT_EMPTY);
}

// A code can be valid alone but not with a flag, or the reverse: VT_EMPTY and VT_NULL are refused
// with VT_BYREF, while VT_VARIANT is accepted only with VT_BYREF or VT_ARRAY. The two flags may be
// combined, but VT_VECTOR is refused.
TEST(Variant, ValidTypeCodes)
{
    struct Case {
        uint16_t vt;
        bool valid;
    };
    const Case cases[] = {{VT_EMPTY, true}, {VT_NULL, true}, {VT_I2, true}, {VT_DECIMAL, true}, {VT_UINT, true},
        {VT_VARIANT, false}, {15, false}, {VT_VOID, false}, {VT_USERDEFINED, false}, {VT_LPSTR, false},
        {VT_LPWSTR, false}, {36, false}, {VT_BYREF | VT_I4, true}, {VT_BYREF | VT_VARIANT, true},
        {VT_BYREF | VT_EMPTY, false}, {VT_BYREF | VT_NULL, false}, {VT_ARRAY | VT_VARIANT, true},
        {VT_ARRAY | VT_BSTR, true}, {VT_ARRAY | VT_EMPTY, false}, {VT_ARRAY | VT_LPSTR, false},
        {VT_BYREF | VT_ARRAY | VT_VARIANT, true}, {VT_VECTOR | VT_I4, false}, {0x8000 | VT_I4, false}};
    for (const Case& c : cases)
        EXPECT_EQ(isValidVarType(c.vt), c.valid) << c.vt;
}
