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
    int32_t idOf(const char* name) const
    {
        int32_t id = 0;
        ctrl->idOfName(name, id);
        return id;
    }
    // By number, for timed loops that look the name up once.
    vsys::Variant call(int32_t dispid, std::vector<vsys::Variant> args)
    {
        vsys::Variant r;
        testsupport::invokeMethod(*ctrl, dispid, std::move(args), &r);
        return r;
    }
    vsys::Variant call(const char* name, std::vector<vsys::Variant> args) { return call(idOf(name), std::move(args)); }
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
