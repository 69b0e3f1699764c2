#pragma once
// The display of the drawing: the kernel viewer, its one view and the
// interactive context, the view's standard-view code and grid, and the paced
// redraw. The window it draws into is the view class's (CSceneView); the
// display builds the viewer on that window's first refresh.
#include "platform/ui/Panel.h"

#include <AIS_InteractiveContext.hxx>
#include <Prs3d_PointAspect.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>

#include <QtCore/QElapsedTimer>

// The largest grid SetGridOn draws: lines on each side of an axis, and
// crossings in the point form.
constexpr double kMaxGridLinesPerSide = 10000.0;
constexpr double kMaxGridPoints = 1000000.0;

struct CGridSettings {
    double xvalue = 1.0;
    double yvalue = 1.0;
    // No size until SetGridValue gives one; these keep a grid drawable before that.
    double xlength = 100.0;
    double ylength = 100.0;
    int drawMode = 0;
};

// The single shot that draws a redraw request made too soon after the last redraw.
constexpr int kFrameTimer = 3;
// The frame time of the paced redraw.
constexpr int kMinFrameMs = 20;
constexpr int kMaxFrameMs = 60;

class SceneDisplay {
public:
    explicit SceneDisplay(vsys::Panel& window) : m_window(window) { }
    SceneDisplay(const SceneDisplay&) = delete;
    SceneDisplay& operator=(const SceneDisplay&) = delete;

    Handle(V3d_Viewer) m_hViewer;
    Handle(V3d_View) m_hView;
    Handle(AIS_InteractiveContext) m_hContext;
    Handle(Prs3d_PointAspect) m_hPointAspect;
    unsigned char m_bViewerBuilt = 0;
    // The standard view shown (SetViewCondition); it also names the working plane.
    int m_nViewCode = 0;
    CGridSettings m_grid;

    // Draws the view now, building the viewer on the window first if it has
    // none, and refitting it when asked. A kernel failure is caught; a viewer
    // that cannot be built leaves the handles null.
    void Refresh(bool fitAll);
    // Redraws the viewer once the host's event loop next runs, and no sooner
    // than one frame time after the last redraw: requests in between fold
    // into one redraw at the frame's time. A script of many automation calls
    // then redraws a few times a second whatever its host does between
    // calls, instead of once per call at a cost that grows with everything
    // already shown; the screen is never more than a frame behind.
    void RequestRedraw();
    bool RedrawPending() const { return m_bRedrawPending; }
    // The least time between redraws, in milliseconds: the last redraw's own
    // time within kMinFrameMs and kMaxFrameMs, so that redraws of a large
    // drawing take at most about half of a busy host's time, and one slow
    // frame (the first after a large import) holds back the next no longer
    // than kMaxFrameMs.
    int FrameInterval() const;
    // The frame timer fired: the waiting request is drawn by the window's paint.
    void FrameTimerFired();
    // How often Refresh has drawn the view.
    int RedrawCount() const { return m_redraws; }
    // How often the viewer was built (it must be once per window).
    int ViewerBuildCount() const { return m_viewerBuilds; }
    // Takes everything off the context and the view off its window; the
    // window calls it before it is destroyed.
    void Release();

private:
    bool buildViewer();
    vsys::Panel& m_window;
    bool m_bRedrawPending = false;
    int m_viewerBuilds = 0;
    int m_redraws = 0;
    // When the last redraw ended and how long it took (invalid before the first).
    QElapsedTimer m_sinceRedraw;
    qint64 m_redrawMs = 0;
};
