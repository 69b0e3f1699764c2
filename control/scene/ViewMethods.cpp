#include "control/shell/MethodGroups.h"

namespace velum {

void attachViewMethods(vsys::DispatchTable&) {}

} // namespace velum
