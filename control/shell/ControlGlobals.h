#pragma once
// The process-wide, non-owning pointer to the control, beside the pointers to
// its windows that the lower layers keep. One control per process.
#include "control/interaction/CToolBarDlg.h"
#include "control/scene/SceneWindows.h"

class CVelumCtrl;

extern CVelumCtrl* g_pVelumCtrl;
