// The cost of the guarded path's isolation: Fillet3DSolid of a box and Union
// of two spheres through the control's dispatch table in a real control with
// its viewer, once with the kernel work in the worker process (as the control
// runs it) and once with the same work, checks and display mesh in this
// process (the call without isolation); prints the median of each and the
// ratio. Run with a display:
//   xvfb-run -s "-screen 0 1280x1024x24" build/bench/modelling/bench_guard
#include "bench/support/BenchControl.h"
#include "tests/support/QtApp.h"

#include "control/kernel/GuardedWork.h"
#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/automation/SafeArray.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using vsys::Variant;

constexpr int kRounds = 40;

using Control = benchsupport::BenchControl;
using benchsupport::point;

// The median time of the timed call; prepare() and cleanUp() are not timed.
double median(const std::function<std::vector<int32_t>()>& prepare,
    const std::function<bool(const std::vector<int32_t>&)>& timed,
    const std::function<void(const std::vector<int32_t>&)>& cleanUp)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const std::vector<int32_t> ids = prepare();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = timed(ids);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!ok)
            std::fprintf(stderr, "a timed call failed\n");
        cleanUp(ids);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    Control c;
    const auto fillet = [&] {
        return median(
            [&] {
                return std::vector<int32_t>{
                    c.call("Box", {point(0, 0, 0), Variant::r8(40), Variant::r8(30), Variant::r8(20)}).asI4()};
            },
            [&](const std::vector<int32_t>& ids) {
                const bool ok =
                    c.call("Fillet3DSolid", {Variant::i4(ids[0]), Variant::r8(3.0), Variant::i2(0)}).asBool() != 0;
                testsupport::settle();
                return ok;
            },
            [&](const std::vector<int32_t>& ids) { g_pSceneView->DeleteEntityById(ids[0]); });
    };
    const auto fuse = [&] {
        return median(
            [&] {
                return std::vector<int32_t>{c.call("Sphere", {point(0, 0, 0), Variant::r8(10)}).asI4(),
                    c.call("Sphere", {point(8, 3, 2), Variant::r8(7)}).asI4()};
            },
            [&](const std::vector<int32_t>& ids) {
                const int32_t made = c.call("Union", {Variant::i4(ids[0]), Variant::i4(ids[1])}).asI4();
                testsupport::settle();
                if (made != 0)
                    g_pSceneView->DeleteEntityById(made);
                return made != 0;
            },
            [&](const std::vector<int32_t>& ids) {
                g_pSceneView->DeleteEntityById(ids[0]);
                g_pSceneView->DeleteEntityById(ids[1]);
            });
    };
    // One round each first, so neither side pays for the first display.
    fillet();
    fuse();
    velum::SetKernelIsolation(false);
    const double filletHere = fillet(), fuseHere = fuse();
    velum::SetKernelIsolation(true);
    const double filletChild = fillet(), fuseChild = fuse();
    std::printf("Fillet3DSolid of a box: %.2f ms isolated, %.2f ms in process, ratio %.2f\n", filletChild * 1e3,
        filletHere * 1e3, filletChild / filletHere);
    std::printf("Union of two spheres:   %.2f ms isolated, %.2f ms in process, ratio %.2f\n", fuseChild * 1e3,
        fuseHere * 1e3, fuseChild / fuseHere);
    return 0;
}
