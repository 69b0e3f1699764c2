#pragma once
#include "platform/automation/HResult.h"

namespace vsys {

// The symbolic name of a result code the platform knows ("DISP_E_BADPARAMCOUNT"),
// or null for any other.
const char* hresultName(HRESULT hr);

} // namespace vsys
