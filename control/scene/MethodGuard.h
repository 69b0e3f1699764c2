#pragma once
// The failure guard of the control's methods and handlers, over the kernel guard.
//
// guarded() runs a step; a kernel or library failure is reported on stderr
// (and, given a prompt, in the prompt bar) and gives false. A method's result
// holds its failure value before the body runs, so a failure or a missing view
// leaves that value in place.
#include "control/kernel/KernelGuard.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneWindows.h"

#include <cstdio>

namespace velum {

template <class F> bool guarded(const char* name, F&& body, const char* prompt = nullptr)
{
    KernelFault fault;
    if (KernelGuard(KernelCatch::AndStd, body, &fault))
        return true;
    std::fprintf(stderr, "Velum: %s failed: %s\n", name, fault.text.c_str());
    if (prompt && g_pPromptBar)
        g_pPromptBar->SetPrompt(prompt);
    return false;
}

// Runs body(view) under the guard when the control has a view.
template <class F> bool withView(const char* name, F&& body)
{
    CSceneView* view = g_pSceneView;
    if (!view)
        return false;
    return guarded(name, [&] { body(*view); });
}

} // namespace velum
