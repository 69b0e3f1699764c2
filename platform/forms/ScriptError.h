#pragma once
// A failure raised by a script statement: it ends the click that runs the
// script; the form reports it and goes on.
#include "platform/automation/HResult.h"

#include <stdexcept>
#include <string>

namespace vsys {

class ScriptError : public std::runtime_error {
public:
    ScriptError(HRESULT code, const std::string& text) : std::runtime_error(text), code_(code) { }
    HRESULT code() const { return code_; }

private:
    HRESULT code_;
};

// A short description of a result code ("Not implemented", "Type mismatch"),
// or an empty text for one we have no words for.
std::string resultCodeText(HRESULT code);

// "<what>: 0x80004001 (Not implemented)".
std::string describeFailure(const std::string& what, HRESULT code);

} // namespace vsys
