/*
 * Returns the VELUM_VERSION text, so callers need not see that macro.
 */
#include "platform/runtime/Version.h"

namespace vsys {

const char* velumVersion() { return VELUM_VERSION; }

} // namespace vsys
