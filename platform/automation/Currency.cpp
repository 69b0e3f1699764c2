/*
 * Converts currency and decimal values to and from double. Currency is scaled by 10000 in floating
 * point, while decimals take the exact route through the decimal digits of ExactNumber. The
 * functions that can fail write their output only on success.
 */
#include "platform/automation/Currency.h"

#include "platform/automation/ExactNumber.h"

#include <charconv>
#include <cmath>

namespace vsys {

double currencyToDouble(Currency c) { return static_cast<double>(c.value) / 10000.0; }

HRESULT currencyFromDouble(double value, Currency& out)
{
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    // 0.03125 scales to 312.5, a tie that goes to the even 312, that is 0.0312.
    const double r = exact::roundHalfEven(value * 10000.0);
    // The upper bound is exclusive because 2^63 is a double but 2^63 - 1 is not. An infinity
    // produced by the multiplication is rejected here too.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        return DISP_E_OVERFLOW;
    out.value = static_cast<int64_t>(r);
    return S_OK;
}

HRESULT decimalToDouble(const Decimal& d, double& out)
{
    if (d.scale > kMaxDecimalScale)
        return E_INVALIDARG;
    out = exact::toDouble(exact::fromDecimal(d));
    return S_OK;
}

// Goes through the shortest text that reads back as the same double, so 0.1 becomes mantissa 1
// with scale 1 instead of a long binary expansion.
HRESULT decimalFromDouble(double value, Decimal& out)
{
    if (!std::isfinite(value))
        return DISP_E_OVERFLOW;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    exact::DigitText t;
    std::string ascii;
    if (res.ec != std::errc() ||
        !exact::parseNumberText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), t, ascii))
        return E_FAIL;
    Decimal d;
    if (!exact::digitsToDecimal(t, d))
        return DISP_E_OVERFLOW;
    out = d;
    return S_OK;
}

} // namespace vsys
