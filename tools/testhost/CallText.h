#pragma once
// The test host's words for the contract: a method's signature for --list,
// and what a failed call did wrong, from the method's row in the contract.
#include "control/contract/DispatchContract.h"
#include "platform/automation/Variant.h"

#include <string>
#include <vector>

namespace testhost {

// "Sphere(VARIANT cen, R8 radius) -> I4"; the type library's parameter names
// where it has them.
std::string signatureText(const velum::DispatchRow& row);

// A variant's type as a script writes it: "I2", "R8", "BSTR", "&R8", "array".
std::string typeText(const vsys::Variant& v);

// The failure of a call of `name` (row null when the contract has no such
// identifier) with `args` in parameter order; `argErr` is the position the
// control gave, counted from the last argument. For example
// "Sphere: wrong number of arguments (takes 2, given 3) [DISP_E_BADPARAMCOUNT 0x8002000E]".
std::string callFailureText(const std::string& name, const velum::DispatchRow* row, vsys::HRESULT hr,
    const std::vector<vsys::Variant>& args, uint32_t argErr);

// "[NAME 0x........]", or "[0x........]" for a code without a name.
std::string resultCodeText(vsys::HRESULT hr);

} // namespace testhost
