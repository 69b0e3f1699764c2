/*
 * Gives tests one assertion for variants that explains itself when it fails. sameValue requires
 * equal type codes before it reads either value, then picks the accessor for that code and leaves
 * reals and dates to sameReal. When the two differ, describe turns both into text for the gtest
 * message.
 */
#pragma once
// Compares two variants by type code and stored value (reals bit-for-bit equal or both NaN).
#include "platform/automation/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vtest {

inline std::string describe(const vsys::Variant& v)
{
    using namespace vsys;
    std::string s = "vt=" + std::to_string(v.vt()) + " ";
    switch (v.vt()) {
    // std::to_string promotes 8-bit values to int, so -5 prints as a number and not as a
    // character.
    case VT_I1: return s + std::to_string(v.asI1());
    case VT_UI1: return s + std::to_string(v.asUI1());
    case VT_I2: return s + std::to_string(v.asI2());
    case VT_UI2: return s + std::to_string(v.asUI2());
    case VT_I4:
    case VT_INT: return s + std::to_string(v.asI4());
    case VT_UI4:
    case VT_UINT: return s + std::to_string(v.asUI4());
    case VT_I8: return s + std::to_string(v.asI8());
    case VT_UI8: return s + std::to_string(v.asUI8());
    case VT_R4: return s + std::to_string(v.asR4());
    case VT_R8: return s + std::to_string(v.asR8());
    case VT_BOOL: return s + std::to_string(v.asBool());
    case VT_CY: return s + std::to_string(v.asCy().value);
    case VT_DECIMAL: {
        // With negative set, hi32 1, lo64 2 and scale 3 this prints "-1:2e-3".
        const Decimal d = v.asDecimal();
        return s + (d.negative ? "-" : "+") + std::to_string(d.hi32) + ":" + std::to_string(d.lo64) + "e-" +
            std::to_string(d.scale);
    }
    // A null string prints as <null> and an empty one as "", so the message tells them apart.
    case VT_BSTR: return s + (v.asBstr().isNull() ? std::string("<null>") : "\"" + v.asBstr().toUtf8() + "\"");
    default: return s;
    }
}

// The sign check separates 0.0 from -0.0, which == calls equal. NaN needs its own test because it
// never equals itself.
inline bool sameReal(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

inline ::testing::AssertionResult sameValue(const vsys::Variant& got, const vsys::Variant& want)
{
    using namespace vsys;
    // No conversion happens here: an i4 of 9 and an intVal of 9 differ, although both are read
    // with asI4.
    bool same = got.vt() == want.vt();
    if (same) {
        switch (want.vt()) {
        case VT_I1: same = got.asI1() == want.asI1(); break;
        case VT_UI1: same = got.asUI1() == want.asUI1(); break;
        case VT_I2: same = got.asI2() == want.asI2(); break;
        case VT_UI2: same = got.asUI2() == want.asUI2(); break;
        case VT_I4:
        case VT_INT: same = got.asI4() == want.asI4(); break;
        case VT_UI4:
        case VT_UINT: same = got.asUI4() == want.asUI4(); break;
        case VT_I8: same = got.asI8() == want.asI8(); break;
        case VT_UI8: same = got.asUI8() == want.asUI8(); break;
        case VT_R4: same = sameReal(got.asR4(), want.asR4()); break;
        case VT_R8: same = sameReal(got.asR8(), want.asR8()); break;
        case VT_DATE: same = sameReal(got.asDate(), want.asDate()); break;
        case VT_BOOL: same = got.asBool() == want.asBool(); break;
        case VT_CY: same = got.asCy() == want.asCy(); break;
        case VT_DECIMAL: same = got.asDecimal() == want.asDecimal(); break;
        case VT_ERROR: same = got.asError() == want.asError(); break;
        case VT_BSTR: same = got.asBstr() == want.asBstr(); break;
        // Other codes, such as VT_EMPTY and VT_NULL, match on the type code alone.
        default: break;
        }
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << describe(got) << ", want " << describe(want);
}

} // namespace vtest
