/*
 * Types whole constants by range and packs coordinates into points: 32767 becomes a 2-byte
 * integer, 32768 a 4-byte one.
 */
#include "platform/forms/ScriptArgs.h"

namespace vsys {

ScriptArg::ScriptArg(int whole)
    : value_(whole >= INT16_MIN && whole <= INT16_MAX ? Variant::i2(static_cast<int16_t>(whole)) : Variant::i4(whole))
{
}

Variant point(const ScriptArg& x, const ScriptArg& y, const ScriptArg& z)
{
    // Lower bound 0, three elements.
    auto array = SafeArray::createVector(VT_VARIANT, 0, 3);
    array->variantAt(0) = x.variant();
    array->variantAt(1) = y.variant();
    array->variantAt(2) = z.variant();
    return Variant::array(std::move(array));
}

} // namespace vsys
