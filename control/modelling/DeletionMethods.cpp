#include "control/shell/MethodGroups.h"

namespace velum {

void attachDeletionMethods(vsys::DispatchTable&) {}

} // namespace velum
