/*
 * Resolves a method name to its dispatch row by linear search, wraps the handler so that a throw
 * becomes a line on stderr, and attaches the wrapper to the borrowed table under the row's dispid.
 */
#include "control/contract/MethodBinder.h"

#include "control/contract/DispatchContract.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace velum {

bool MethodBinder::bind(std::string_view name, vsys::MethodHandler handler)
{
    const DispatchRow* row = nullptr;
    for (const DispatchRow& r : dispatchRows())
        if (name == r.name) {
            row = &r;
            break;
        }
    if (!row) {
        m_errors.push_back("no row named " + std::string(name));
        return false;
    }
    if (std::find(m_bound.begin(), m_bound.end(), row->dispid) != m_bound.end()) {
        m_errors.push_back("row " + std::string(name) + " bound twice");
        return false;
    }
    // The wrapper keeps its own copy of the name, because the text behind the string_view may be
    // gone by the time a host calls.
    vsys::MethodHandler guardedHandler = [name = std::string(name), handler = std::move(handler)](
                                             const vsys::CallArgs& a, vsys::CallResult& r) {
        try {
            handler(a, r);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Velum: %s failed: %s\n", name.c_str(), e.what());
        } catch (...) {
            // Kernel failures and anything else a layer above may throw.
            std::fprintf(stderr, "Velum: %s failed\n", name.c_str());
        }
    };
    if (!m_table.attach(row->dispid, std::move(guardedHandler))) {
        m_errors.push_back("row " + std::string(name) + " is not in the table");
        return false;
    }
    // Noted only after a successful attach, so a failed one does not make a later bind count as a
    // repeat.
    m_bound.push_back(row->dispid);
    return true;
}

} // namespace velum
