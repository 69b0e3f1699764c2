#pragma once
// Runs the body of an automation method against the view window. Without a
// view nothing runs, and after a kernel or library failure the method's result
// keeps the failure value its handler set before.
#include "control/scene/CSceneView.h"
#include "control/shell/ControlGlobals.h"

#include <Standard_Failure.hxx>

#include <cstdio>
#include <exception>

namespace velum {

template <class F>
void withView(const char* name, F&& body)
{
    CSceneView* view = g_pSceneView;
    if (!view)
        return;
    try {
        body(*view);
    } catch (const Standard_Failure& e) {
        std::fprintf(stderr, "Velum: %s failed: %s\n", name, e.GetMessageString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Velum: %s failed: %s\n", name, e.what());
    }
}

} // namespace velum
