#include "demos/frame/DemoFrame.h"
#include "demos/frame/Programs.h"

namespace demos {

std::unique_ptr<vsys::Form> makePlovikForm()
{
    // The program's own buttons are added to this frame.
    return makeFrame(Program::Plovik);
}

} // namespace demos
