// The display: viewer, view, context and the paced redraw.
#include "control/scene/SceneDisplay.h"

#include "control/legacy/LegacyColors.h"
#include "control/scene/CameraGuard.h"
#include "control/scene/KernelView.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneGlobals.h"

#include <V3d_Light.hxx>

#include <QWidget>

#include <algorithm>

namespace {

Quantity_Color legacy(int index)
{
    // Every number used here is in the table; black is the safe answer otherwise.
    return velum::legacyColor(index).value_or(Quantity_Color(Quantity_NOC_BLACK));
}

} // namespace

void SceneDisplay::Release()
{
    if (m_hContext)
        m_hContext->RemoveAll(false);
    m_hContext.Nullify();
    if (m_hView)
        m_hView->Remove();
    m_hView.Nullify();
    m_hViewer.Nullify();
}

bool SceneDisplay::buildViewer()
{
    Handle(Graphic3d_GraphicDriver) driver = velum::sharedGraphicDriver();
    Handle(Xw_Window) window = velum::kernelWindowFor(static_cast<unsigned long>(m_window.winId()));
    if (driver.IsNull() || window.IsNull())
        return false;

    m_hViewer = new V3d_Viewer(driver);
    m_hViewer->SetDefaultViewSize(1000.0);
    m_hViewer->SetDefaultViewProj(V3d_XposYnegZpos);
    m_hViewer->SetDefaultBackgroundColor(legacy(158));
    m_hViewer->SetDefaultVisualization(V3d_ZBUFFER);
    m_hViewer->SetDefaultShadingModel(V3d_GOURAUD);
    m_hViewer->SetComputedMode(true);
    m_hViewer->SetDefaultComputedMode(true);

    m_hViewer->SetDefaultLights();
    if (!m_hViewer->ActiveLights().IsEmpty())
        m_hViewer->ActiveLights().First()->SetColor(Quantity_Color(1.0, 1.0, 1.0, Quantity_TOC_sRGB));
    m_hViewer->SetLightOn();

    m_hView = m_hViewer->CreateView();
    // The kernel's "degenerate" drawing: no hidden-line computation in this view.
    m_hView->SetComputedMode(false);

    window->SetBackground(legacy(133));
    m_hView->SetWindow(window);
    if (!window->IsMapped())
        window->Map();
    m_hView->SetBackgroundColor(legacy(0));

    m_hContext = new AIS_InteractiveContext(m_hViewer);
    g_hTrihedron = new User_CMPOSITION(User_CMPOSITION::AxisPolylines());

    const int side = velum::largestViewSide(driver);
    m_window.widget()->setMaximumSize(side, side);

    m_hView->SetZSize(1.0e8);
    m_hView->ZFitAll(1.0);
    m_hView->FitAll(0.01, true);
    m_hView->SetProj(V3d_Zpos);
    ++m_viewerBuilds;
    return true;
}

void SceneDisplay::Refresh(bool fitAll)
{
    if (!m_window.exists())
        return;
    velum::guarded("view refresh", [&] {
        if (!m_bViewerBuilt) {
            if (!buildViewer()) {
                m_hView.Nullify();
                m_hContext.Nullify();
                m_hViewer.Nullify();
                return;
            }
        }
        if (fitAll)
            velum::MoveCamera("fit", m_hView, [&] {
                m_hView->FitAll(0.01, true);
                m_hView->ZFitAll(1.0);
            });
        // This frame shows whatever a waiting request asked for.
        if (m_bRedrawPending) {
            m_bRedrawPending = false;
            m_window.killTimer(kFrameTimer);
        }
        QElapsedTimer took;
        took.start();
        m_hView->Redraw();
        // The frame is drawn on the kernel's own X connection: see it through.
        velum::syncDisplay();
        m_bViewerBuilt = 1;
        ++m_redraws;
        m_redrawMs = took.elapsed();
        m_sinceRedraw.start();
    });
}

int SceneDisplay::FrameInterval() const
{
    return static_cast<int>(std::clamp<qint64>(m_redrawMs, kMinFrameMs, kMaxFrameMs));
}

void SceneDisplay::RequestRedraw()
{
    if (!m_window.exists() || m_bRedrawPending)
        return;
    m_bRedrawPending = true;
    const qint64 wait = m_sinceRedraw.isValid() ? FrameInterval() - m_sinceRedraw.elapsed() : 0;
    if (wait <= 0)
        // The window's own paint: every request made before the event loop
        // runs again becomes one paint, which redraws the view.
        m_window.widget()->update();
    else
        m_window.setTimer(kFrameTimer, static_cast<int>(wait));
}

void SceneDisplay::FrameTimerFired()
{
    if (m_bRedrawPending)
        m_window.widget()->update();
}
