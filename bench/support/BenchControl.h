#pragma once
// A real control with its viewer in a 640 x 480 frame, called by method name
// through its dispatch table, for the benchmarks that time dispatch calls.
#include "tests/support/ModuleEntry.h"
#include "tests/support/QtApp.h"

#include "control/shell/CVelumCtrl.h"
#include "platform/automation/SafeArray.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace benchsupport {

struct BenchControl {
    std::unique_ptr<QWidget> frame;
    CVelumCtrl* ctrl = nullptr;
    BenchControl()
    {
        testsupport::qtApp();
        frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->show();
        ctrl = new CVelumCtrl;
        ctrl->activate(frame.get(), 0, 0, 640, 480);
        testsupport::settle();
    }
    vsys::Variant call(const char* name, std::vector<vsys::Variant> args)
    {
        int32_t id = 0;
        ctrl->idOfName(name, id);
        vsys::Variant r;
        testsupport::invokeMethod(*ctrl, id, std::move(args), &r);
        return r;
    }
};

// A point argument as hosts pass it: an array of three variant reals.
inline vsys::Variant point(double x, double y, double z)
{
    auto a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    a->variantAt(0) = vsys::Variant::r8(x);
    a->variantAt(1) = vsys::Variant::r8(y);
    a->variantAt(2) = vsys::Variant::r8(z);
    return vsys::Variant::array(std::move(a));
}

} // namespace benchsupport
