#pragma once
// What a call must answer, as far as the contract says without knowing the
// control's state: the dispatch layer's refusals (unknown member, wrong count,
// an argument that does not convert, with its position), E_NOTIMPL for a row
// without a method, the result's type, and the documented failure values of
// calls on entities that do not exist and of getters by index.
#include "FuzzPlan.h"

#include "platform/automation/HResult.h"
#include "platform/automation/Variant.h"

#include <optional>
#include <string>
#include <vector>

namespace dispatchfuzz {

struct ExpectedDispatch {
    vsys::HRESULT hr = vsys::S_OK;
    // For a refused argument: its position as the caller laid the arguments out.
    std::optional<uint32_t> argErr;
};

// `laidOut` are the arguments as passed to invoke (last parameter first).
ExpectedDispatch expectedDispatch(
    const FuzzMethod* method, const FuzzStep& step, const std::vector<vsys::Variant>& laidOut);

// The variant type a successful call's result must have.
uint16_t resultVarType(vsys::ResultKind kind);

// The failure value of a method called on an entity that does not exist, or
// nullopt when the method has none (or its answer does not depend on the entity).
std::optional<vsys::Variant> missingEntityResult(const std::string& method);

// A getter by 1-based index and the method that counts its items; its result
// outside 1..count is `failure`.
struct IndexGetter {
    const char* getter;
    const char* counter;
    vsys::Variant failure;
};
const std::vector<IndexGetter>& indexGetters();

// Methods whose by-reference outputs a failing call leaves as the host passed them.
bool keepsOutputsOnFailure(const std::string& method);

bool sameValue(const vsys::Variant& a, const vsys::Variant& b);
std::string describeVariant(const vsys::Variant& v);

} // namespace dispatchfuzz
