#pragma once
// A reader run in a child process of its own. Some kernel readers dereference
// null or run past their arrays on broken files while they parse them (the
// IGES reader does, in its entity readers), or throw what cannot unwind (the
// CSFDB storage reader, on a cut file): a crash there is no exception and
// would take the host down. The IGES, STEP and CSFDB reads run here. In a child it only ends the child: the parent gets
// the shapes back (in the kernel's binary shape form, exactly) or a failure.
// The mechanism is the kernel layer's RunInChildProcess.
#include "control/files/exchange/ShapeList.h"

#include <functional>

namespace velum {

// read() in a forked child; its shapes in order, or its error; a failure when
// the child was ended by a signal or gave no complete answer.
ShapeReadResult ReadInChildProcess(const std::function<ShapeReadResult()>& read);

} // namespace velum
