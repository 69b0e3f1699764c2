#pragma once
// The process-wide, non-owning pointers to the scene's windows: the view and
// the prompt bar below it. The control sets them as it makes its children and
// clears them as it destroys them. One control per process.
class CSceneView;
class CPromptBarDlg;

extern CSceneView* g_pSceneView;
extern CPromptBarDlg* g_pPromptBar;
