/*
 * Turns a host's variant array into a kernel point or unit direction. ReadPoint and ReadVector
 * both go through ReadPointArgument, which fetches each element with GetVariantArrayItem and
 * converts it with VariantToDouble. A missing element and an unconvertible one are kept apart: the
 * first counts as zero, the second fails the whole read.
 */
#include "control/geometry/PointArgument.h"

#include "platform/automation/ChangeType.h"
#include "platform/runtime/CNumbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace velum {

using namespace vsys;

bool GetVariantArrayItem(const Variant& argument, int32_t index, Variant& out)
{
    if (argument.vt() != (VT_ARRAY | VT_VARIANT))
        return false;
    SafeArray* array = argument.asArray();
    if (!array || index < 0)
        return false;
    int32_t lower = 0, upper = 0;
    if (failed(array->lowerBound(1, lower)) || failed(array->upperBound(1, upper)))
        return false;
    // Counted in 64 bits because the bounds may span the whole 32-bit range. Bounds 1 and 3 give a
    // count of 3, so indexes 0 to 2 pass.
    const int64_t count = static_cast<int64_t>(upper) - lower + 1;
    if (index >= count)
        return false;
    // Dimension 1 varies fastest, so its element k (the others at their lower
    // bounds) is flat element k.
    if (failed(array->lock()))
        return false;
    out = static_cast<const SafeArray*>(array)->variantAt(static_cast<uint32_t>(index));
    array->unlock();
    return true;
}

bool VariantToDouble(const Variant& element, double& out)
{
    switch (element.vt()) {
    case VT_EMPTY:
    case VT_NULL: out = 0.0; return true;
    case VT_I1: out = element.asI1(); return true;
    case VT_UI1: out = element.asUI1(); return true;
    case VT_I2: out = element.asI2(); return true;
    case VT_UI2: out = element.asUI2(); return true;
    case VT_BOOL: out = element.asBool(); return true;
    case VT_I4:
    case VT_INT: out = element.asI4(); return true;
    case VT_UI4: out = element.asUI4(); return true;
    case VT_R4: out = element.asR4(); return true;
    case VT_R8: out = element.asR8(); return true;
    case VT_CY:
    case VT_DECIMAL: {
        Variant converted;
        // The conversion goes into a variant of its own, which leaves the caller's element as it
        // was.
        if (failed(changeType(converted, element, VT_R8)))
            return false;
        out = converted.asR8();
        return true;
    }
    case VT_BSTR: out = cAtof(element.asBstr().toUtf8()); return true;
    default:
        // LPSTR and LPWSTR cannot travel in a variant here; they fail with the rest.
        return false;
    }
}

bool ReadPointArgument(const Variant& argument, double& x, double& y, double& z)
{
    double* coords[3] = {&x, &y, &z};
    // Values collect here first, so a failure at z leaves the caller's x and y untouched; the
    // zeros are the defaults for missing elements.
    double read[3] = {0.0, 0.0, 0.0};
    for (int32_t i = 0; i < 3; ++i) {
        Variant element;
        // When there is no such element the conversion is skipped and read[i] stays 0. An array
        // holding 4 and 5 therefore reads as (4, 5, 0).
        if (GetVariantArrayItem(argument, i, element) && !VariantToDouble(element, read[i]))
            return false;
        if (!std::isfinite(read[i]))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        *coords[i] = read[i];
    return true;
}

std::optional<gp_Pnt> ReadPoint(const Variant& argument)
{
    double x = 0, y = 0, z = 0;
    if (!ReadPointArgument(argument, x, y, z))
        return std::nullopt;
    return gp_Pnt(x, y, z);
}

std::optional<gp_Dir> ReadVector(const Variant& argument)
{
    double x = 0, y = 0, z = 0;
    if (!ReadPointArgument(argument, x, y, z))
        return std::nullopt;
    // Scaled first, so a very long vector keeps its direction instead of
    // overflowing to an infinite length.
    const double m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    // Also keeps the divisions below from dividing by zero.
    if (m == 0.0)
        return std::nullopt;
    // For (3e200, 4e200, 0) m is 4e200, the ratios are 0.75, 1 and 0, and the length is 4e200 *
    // 1.25 = 5e200; squaring the raw values would have overflowed.
    const double ux = x / m, uy = y / m, uz = z / m;
    const double length = m * std::sqrt(ux * ux + uy * uy + uz * uz);
    // The product may still overflow to infinity for values near the largest double; that passes
    // this test, and the direction is unaffected because it uses the ratios.
    if (length <= DBL_MIN)
        return std::nullopt;
    // The largest ratio is 1 in size, so the vector given to gp_Dir has a length between 1 and the
    // square root of 3.
    return gp_Dir(ux, uy, uz);
}

} // namespace velum
