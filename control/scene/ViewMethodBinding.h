#pragma once
// The binding of automation methods that run against the view window, under
// the one failure guard (MethodGuard.h).
#include "control/contract/MethodBinder.h"
#include "control/scene/MethodGuard.h"

#include <utility>

namespace velum {

// Binds `name` to body(args, result, view), run under withView. The result
// starts at the zero value of its kind (FALSE, 0, 0.0, "") or, given a preset,
// at what the preset writes.
template <class Preset, class Body>
void bindViewMethod(MethodBinder& binder, const char* name, Preset preset, Body body)
{
    binder.bind(name, [name, preset, body](const vsys::CallArgs& a, vsys::CallResult& r) {
        preset(r);
        withView(name, [&](CSceneView& v) { body(a, r, v); });
    });
}

template <class Body> void bindViewMethod(MethodBinder& binder, const char* name, Body body)
{
    bindViewMethod(
        binder, name, [](vsys::CallResult&) {}, std::move(body));
}

} // namespace velum
