#pragma once
// Arguments of a script call, typed the way a script's constants are: a whole
// constant is a 2-byte integer (4-byte beyond that range), a constant with a
// decimal point an 8-byte real, a flag a boolean (true is -1), a text a
// string. Variables go by reference.
#include "platform/automation/Variant.h"

#include <cstdint>
#include <string>

namespace vsys {

class ScriptArg {
public:
    ScriptArg(int whole);
    ScriptArg(double real) : value_(Variant::r8(real)) { }
    ScriptArg(bool flag) : value_(Variant::boolean(flag)) { }
    ScriptArg(const char* text) : value_(Variant::str(text ? text : "")) { }
    ScriptArg(const std::string& text) : value_(Variant::str(text)) { }
    ScriptArg(Variant value) : value_(std::move(value)) { }

    const Variant& variant() const { return value_; }

private:
    Variant value_;
};

// A point: an array of three variants with indices 0 to 2 (x, y, z), each
// typed as its constant, so one point may mix integers and reals.
Variant point(const ScriptArg& x, const ScriptArg& y, const ScriptArg& z);

// A program variable passed by reference: the callee may write it.
inline Variant ref(int32_t& var) { return Variant::refI4(&var); }
inline Variant ref(int16_t& var) { return Variant::refI2(&var); }
inline Variant ref(double& var) { return Variant::refR8(&var); }

// A 32-bit variable passed by value.
inline Variant byValue(int32_t var) { return Variant::i4(var); }

} // namespace vsys
