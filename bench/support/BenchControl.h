#pragma once
// A real control with its viewer in a 640 x 480 frame, called by method name
// through its dispatch table, for the benchmarks that time dispatch calls.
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
        std::vector<vsys::Variant> reversed(args.rbegin(), args.rend());
        vsys::DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
        vsys::Variant r;
        ctrl->invoke(id, vsys::DISPATCH_METHOD, p, &r, nullptr);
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
