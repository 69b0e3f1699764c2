#pragma once
// The narrow interface through which the view's input handlers reach the mouse
// commands, which live in a layer above the scene. The interaction layer
// registers its one site in g_pCommandSite when the control is made; with no
// site registered the view still navigates, selects and fires its events.
//
// The view calls the site only for the drawing and editing states (every
// CommandState but CMD_IDLE and the four navigation modes), inside its own
// handler frames: the frame has stored the flags and the pixel, taken the
// focus and, for a move, set m_ptCursor; it fires the events afterwards.
class CSceneView;

class CommandSite {
public:
    // One step of the running command for a left button-down.
    virtual void LeftButtonStep(CSceneView& view, unsigned flags, int x, int y) = 0;
    // The preview of the running command for a mouse move.
    virtual void MovePreview(CSceneView& view, unsigned flags, int x, int y) = 0;
    // The right button-up's part for the running command: finishing a
    // polyline or spline, ending the point command, cancelling the rest. The
    // view is in CMD_IDLE afterwards.
    virtual void RightButtonUp(CSceneView& view, unsigned flags, int x, int y) = 0;
    // The right button-up's part for a pending pick-first command, in every
    // state: the loft of the picked sections, the pick counters and the
    // pending pick-first command reset.
    virtual void RightButtonPicks(CSceneView& view) = 0;
    // Whether a pick-first command waits for its picks.
    virtual bool PickPending(const CSceneView& view) const = 0;
    // One tick of the pick timer: the selection moves the pending pick-first
    // command on.
    virtual void PickTick(CSceneView& view) = 0;

protected:
    CommandSite() = default;
    ~CommandSite() = default;
};

extern CommandSite* g_pCommandSite;
