#pragma once
// Attaches the control's handlers to the contract's rows by method name, so a
// method's name is written once, where its handler is bound. A name that no row
// carries, or a row bound twice, is kept as an error for the control's start-up
// check; neither changes the table.
#include "platform/com/DispatchTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace velum {

class MethodBinder {
public:
    explicit MethodBinder(vsys::DispatchTable& table) : m_table(table) { }

    // The handler for the row named `name` (exact spelling); false on an error.
    // Whatever the handler throws is reported and ends the call with the
    // result the handler had written (its failure value, which every handler
    // writes first), so no failure reaches the host as an automation exception.
    bool bind(std::string_view name, vsys::MethodHandler handler);

    const std::vector<std::string>& errors() const { return m_errors; }

private:
    vsys::DispatchTable& m_table;
    std::vector<int32_t> m_bound;
    std::vector<std::string> m_errors;
};

} // namespace velum
