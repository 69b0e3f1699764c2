/*
 * Result codes for the automation layer, held as signed 32-bit values so that the sign alone
 * separates success from failure. Functions return one of these and callers test it with succeeded
 * or failed. Comparing with S_OK is a narrower test, because S_FALSE is also a success.
 */
#pragma once
#include <cstdint>

namespace vsys {

// Result codes of the automation layer, with the reference platform's numeric values
// (hosts and tests compare the numbers).
using HRESULT = int32_t;

// Reinterprets the unsigned bit pattern as signed; a set top bit makes the result negative. For
// example, 0x80004005 becomes -2147467259, which failed() recognises.
constexpr HRESULT hresultOf(uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
// Positive, so succeeded() holds for it just as it does for S_OK.
constexpr HRESULT S_FALSE = 1;

constexpr HRESULT E_NOTIMPL = hresultOf(0x80004001u);
constexpr HRESULT E_NOINTERFACE = hresultOf(0x80004002u);
constexpr HRESULT E_POINTER = hresultOf(0x80004003u);
constexpr HRESULT E_FAIL = hresultOf(0x80004005u);
constexpr HRESULT E_UNEXPECTED = hresultOf(0x8000FFFFu);
constexpr HRESULT E_INVALIDARG = hresultOf(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = hresultOf(0x8007000Eu);

constexpr HRESULT CLASS_E_NOAGGREGATION = hresultOf(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultOf(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = hresultOf(0x80040154u);

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultOf(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultOf(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultOf(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = hresultOf(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = hresultOf(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = hresultOf(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = hresultOf(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = hresultOf(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = hresultOf(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = hresultOf(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = hresultOf(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultOf(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresultOf(0x8002000Fu);

constexpr HRESULT SELFREG_E_TYPELIB = hresultOf(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = hresultOf(0x80040201u);

// Zero and positive codes both count as success, so a new failure code must have its top bit set.
inline bool succeeded(HRESULT h) { return h >= 0; }
inline bool failed(HRESULT h) { return h < 0; }

} // namespace vsys
