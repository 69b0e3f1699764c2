#pragma once
// The control's automation contract: every dispatch identifier with its name,
// parameters and result, the events, and the type-library description. The
// control's handlers attach to these rows; hosts and tests read them too.
#include "control/contract/DispatchIds.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/TypeLib.h"

#include <vector>

namespace velum {

struct DispatchRow {
    int32_t dispid;
    const char* name;
    std::vector<vsys::ParamKind> params;
    vsys::ResultKind result;
    bool inTypeLib;
    std::vector<const char*> paramNames; // the type library's names; empty when it omits the method
};

constexpr int32_t DISPID_ABOUTBOX = dispid::AboutBox;

// The dispatch interface, in identifier order (AboutBox last).
const std::vector<DispatchRow>& dispatchRows();
const DispatchRow* findDispatchRow(int32_t dispid);

struct EventRow {
    int32_t dispid;
    const char* name;
    std::vector<vsys::ParamKind> params;
    std::vector<const char*> paramNames;
};
const std::vector<EventRow>& eventRows();

// Stock event identifiers.
constexpr int32_t DISPID_CLICK = -600;
constexpr int32_t DISPID_DBLCLICK = -601;
constexpr int32_t DISPID_KEYDOWN = -602;
constexpr int32_t DISPID_KEYUP = -604;
constexpr int32_t DISPID_MOUSEDOWN = -605;
constexpr int32_t DISPID_MOUSEMOVE = -606;
constexpr int32_t DISPID_MOUSEUP = -607;

// The type library TESSELLib 1.0 with _DVelum, _DVelumEvents and the class Tessel.
const vsys::TypeLibDescription& typeLibDescription();

// A dispatch table with every row and no handlers; the control attaches them.
vsys::DispatchTable makeDispatchTable();

} // namespace velum
