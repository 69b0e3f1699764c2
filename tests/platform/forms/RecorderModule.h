#pragma once
// A stand-in control registered under the real class identifier in a test
// registry: it records every call it gets, with the type code of every
// argument, and hands the record back through its own dispatch interface.
#include <cstdint>

namespace recorder {

// Members beyond the control's own numbers.
constexpr int32_t kTakeLog = 9000;  // () -> BSTR: the calls so far, one a line; clears the record
constexpr int32_t kFailWith = 9001; // (I4 code): answers that result code
constexpr int32_t kWriteRef = 9002; // (byref I4): writes 77 into it
constexpr int32_t kEcho = 9003;     // (any): gives its argument back as the result
// (): from now on every other call answers I4 n, its running number from 1,
// so a script's use of the identifiers it got back shows in the record.
constexpr int32_t kNumberResults = 9004;

} // namespace recorder
