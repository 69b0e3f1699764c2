#include "control/shell/MethodGroups.h"

namespace velum {

void attachLayerMethods(vsys::DispatchTable&) {}

} // namespace velum
