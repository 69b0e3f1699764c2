#pragma once
// Runs one kernel step of a reader or writer: a kernel or library failure
// becomes false and its text, so no exception leaves the exchange layer.
#include <Standard_Failure.hxx>

#include <exception>
#include <string>

namespace velum {

template <class F> bool kernelCall(F&& step, std::string& error)
{
    try {
        step();
        return true;
    } catch (const Standard_Failure& e) {
        error = std::string("kernel failure: ") + e.DynamicType()->Name() + ": " + e.GetMessageString();
    } catch (const std::exception& e) {
        error = std::string("failure: ") + e.what();
    }
    return false;
}

} // namespace velum
