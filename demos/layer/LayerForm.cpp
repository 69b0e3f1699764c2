#include "demos/frame/DemoFrame.h"
#include "demos/frame/Programs.h"

namespace demos {

std::unique_ptr<vsys::Form> makeLayerForm()
{
    // The program's own buttons are added to this frame.
    return makeFrame(Program::Layer);
}

} // namespace demos
