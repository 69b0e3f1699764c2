#pragma once
// The dispatch identifiers by method name, made from the contract's rows:
// velum::dispid::Box is the identifier of Box. Callers name the member they
// mean; the number lives in one row only.
#include <cstdint>

namespace velum::dispid {

#define VELUM_DISPATCH_ROW(identifier, name, ...) constexpr int32_t name = identifier;
#include "control/contract/DispatchRows.inc"
#undef VELUM_DISPATCH_ROW

} // namespace velum::dispid
