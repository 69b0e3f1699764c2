#pragma once
// The environment a host of the control reads, for the tools' and programs'
// --help texts: each variable, what it names and the value it has now.
#include <string>

namespace vsys {

// "environment:" and the lines for VELUM_REGISTRY and, with `drives`,
// VELUM_DRIVE_C (and its fellows), each line ending in '\n'.
std::string environmentHelp(bool drives);

} // namespace vsys
