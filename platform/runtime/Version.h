#pragma once

namespace vsys {

// The release the tools and programs print for --version ("1.0.0").
const char* velumVersion();

} // namespace vsys
