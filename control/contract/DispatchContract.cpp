/*
 * Turns two row tables, one for methods and one for events, into a dispatch table and a
 * type-library description. The method rows feed both: makeDispatchTable takes their signatures,
 * while typeLibDescription reorders them and maps their kinds to VT_ codes. The event rows go into
 * the library description only. The tables and the description are function-local statics, built
 * on first use and shared afterwards, so the references and row pointers handed out stay valid
 * between calls.
 */
#include "control/contract/DispatchContract.h"

#include "control/contract/VelumIds.h"

#include <algorithm>
#include <string>

namespace velum {

// The dispatch rows are written once, in DispatchRows.inc, which names the
// identifiers too; the event rows are a table here, one row a line.
// clang-format off
using P = vsys::ParamKind;
using R = vsys::ResultKind;

const std::vector<DispatchRow>& dispatchRows()
{
    // A row wraps its parameter and name lists in parentheses so that their commas do not split
    // the macro's arguments. VELUM_UNPAREN strips them again, so (P::I2, P::I4) ends up as the
    // braced list {P::I2, P::I4}.
    static const std::vector<DispatchRow> rows = {
#define VELUM_UNPAREN(...) __VA_ARGS__
#define VELUM_DISPATCH_ROW(identifier, name, params, result, inTypeLib, paramNames) \
    {identifier, #name, {VELUM_UNPAREN params}, result, inTypeLib, {VELUM_UNPAREN paramNames}},
#include "control/contract/DispatchRows.inc"
#undef VELUM_DISPATCH_ROW
#undef VELUM_UNPAREN
    };
    return rows;
}

const DispatchRow* findDispatchRow(int32_t dispid)
{
    // Linear search; the first row with the identifier wins, and an unknown identifier gives null.
    for (const DispatchRow& r : dispatchRows())
        if (r.dispid == dispid)
            return &r;
    return nullptr;
}

const std::vector<EventRow>& eventRows()
{
    static const std::vector<EventRow> rows = {
        {DISPID_CLICK, "Click", {}, {}},
        {DISPID_DBLCLICK, "DblClick", {}, {}},
        {DISPID_KEYDOWN, "KeyDown", {P::I2, P::I2, P::I2}, {"KeyCode", "nRep", "Shift"}},
        {DISPID_KEYUP, "KeyUp", {P::I2, P::I2, P::I2}, {"KeyCode", "nRep", "Shift"}},
        {DISPID_MOUSEDOWN, "MouseDown", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
        {DISPID_MOUSEMOVE, "MouseMove", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
        {DISPID_MOUSEUP, "MouseUp", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
    };
    return rows;
}
// clang-format on

namespace {

uint16_t vtOf(P kind)
{
    switch (kind) {
    case P::I2: return vsys::VT_I2;
    case P::I4: return vsys::VT_I4;
    case P::R8: return vsys::VT_R8;
    case P::Bool: return vsys::VT_BOOL;
    case P::Bstr: return vsys::VT_BSTR;
    case P::Variant: return vsys::VT_VARIANT;
    case P::RefR8: return vsys::VT_BYREF | vsys::VT_R8;
    case P::RefI2: return vsys::VT_BYREF | vsys::VT_I2;
    }
    return vsys::VT_EMPTY;
}

uint16_t vtOf(R kind)
{
    switch (kind) {
    case R::None: return vsys::VT_EMPTY;
    case R::I2: return vsys::VT_I2;
    case R::I4: return vsys::VT_I4;
    case R::R8: return vsys::VT_R8;
    case R::Bool: return vsys::VT_BOOL;
    case R::Bstr: return vsys::VT_BSTR;
    }
    return vsys::VT_EMPTY;
}

vsys::TypeMemberDescription describe(const DispatchRow& row)
{
    vsys::TypeMemberDescription m;
    m.dispid = row.dispid;
    // The library spells Scale in lower case; look-up ignores case anyway.
    m.name = row.dispid == dispid::Scale ? "scale" : row.name;
    m.result = vtOf(row.result);
    for (size_t i = 0; i < row.params.size(); ++i) {
        vsys::TypeParamDescription p;
        // A row may carry fewer names than parameters; the surplus parameters are still described,
        // with an empty name.
        p.name = i < row.paramNames.size() ? row.paramNames[i] : "";
        p.type = vtOf(row.params[i]);
        m.params.push_back(p);
    }
    // The library declares these two layer names as wide-character pointers.
    if ((row.dispid == dispid::SetLayerOn || row.dispid == dispid::AddLayer) && !m.params.empty())
        m.params[0].type = vsys::VT_LPWSTR;
    return m;
}

// Library order: identifier order, with a few members listed elsewhere.
std::vector<int32_t> typeLibOrder()
{
    std::vector<int32_t> order;
    for (const DispatchRow& r : dispatchRows())
        if (r.inTypeLib && r.dispid != DISPID_ABOUTBOX)
            order.push_back(r.dispid);
    // Takes id out and puts it back right after the other member: with 1, 2, 3, 4, moveAfter(2, 4)
    // gives 1, 3, 4, 2. The second search has to follow the erase, which shifts the elements. Both
    // identifiers must be in the list, since neither search result is tested; a row named below
    // therefore has to keep inTypeLib set.
    auto moveAfter = [&](int32_t id, int32_t after) {
        order.erase(std::find(order.begin(), order.end(), id));
        order.insert(std::find(order.begin(), order.end(), after) + 1, id);
    };
    // This member goes to the very front, where there is no predecessor to hand to moveAfter.
    order.erase(std::find(order.begin(), order.end(), dispid::SetViewCondition));
    order.insert(order.begin(), dispid::SetViewCondition);
    moveAfter(dispid::ZoomALL, dispid::SetPointType);
    moveAfter(dispid::Delete, dispid::Scale);
    moveAfter(dispid::Pipe, dispid::Text);
    moveAfter(dispid::EntToFace, dispid::Prism);
    moveAfter(dispid::AddSectionID, dispid::Wedge);
    // The loop above skipped AboutBox, so it is listed last and once, whatever its row says in
    // inTypeLib.
    order.push_back(DISPID_ABOUTBOX);
    return order;
}

} // namespace

const vsys::TypeLibDescription& typeLibDescription()
{
    static const vsys::TypeLibDescription lib = [] {
        vsys::TypeLibDescription d;
        d.libid = LIBID_TESSELLib;
        d.major = 1;
        d.minor = 0;
        d.name = "TESSELLib";
        d.help = "Tessel ActiveX Control module";
        d.coclassId = CLSID_Tessel;
        d.coclassName = "Tessel";
        d.coclassHelp = "Tessel Control";

        vsys::TypeInterfaceDescription dispatch;
        dispatch.iid = DIID__DVelum;
        dispatch.name = "_DVelum";
        dispatch.help = "Dispatch interface for Tessel Control";
        // These identifiers were collected from dispatchRows, so the look-up finds a row and its
        // result can be dereferenced untested.
        for (int32_t id : typeLibOrder())
            dispatch.members.push_back(describe(*findDispatchRow(id)));

        vsys::TypeInterfaceDescription events;
        events.iid = DIID__DVelumEvents;
        events.name = "_DVelumEvents";
        events.help = "Event interface for Tessel Control";
        for (const EventRow& e : eventRows()) {
            vsys::TypeMemberDescription m;
            m.dispid = e.dispid;
            m.name = e.name;
            // Unlike describe, this indexes the names without a bound check, so an event row needs
            // at least as many names as parameters.
            for (size_t i = 0; i < e.params.size(); ++i)
                m.params.push_back({e.paramNames[i], vtOf(e.params[i])});
            events.members.push_back(m);
        }
        d.interfaces = {dispatch, events};
        return d;
    }();
    return lib;
}

vsys::DispatchTable makeDispatchTable()
{
    vsys::DispatchTable table;
    // Rows that the type library omits are added as well, and names keep the row's own spelling,
    // without the lower-case exception made in describe.
    for (const DispatchRow& r : dispatchRows())
        table.add(vsys::MethodSignature{r.dispid, r.name, r.params, r.result});
    return table;
}

} // namespace velum
