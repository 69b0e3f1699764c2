#pragma once
// The child window that fills the control and shows the 3D scene: its input
// frames, sizes, timers and handlers. It holds the drawing (SceneDrawing), the
// display (SceneDisplay) and, opaquely, the mouse commands' state, which the
// interaction layer registers.
#include "control/geometry/PointRecord.h"
#include "control/scene/CommandStateOwner.h"
#include "control/scene/EntityRecord.h"
#include "control/scene/LayerRecord.h"
#include "control/scene/SceneDisplay.h"
#include "control/scene/SceneDrawing.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_RubberBand.hxx>
#include <AIS_Shape.hxx>
#include <AIS_TexturedShape.hxx>
#include <Prs3d_PointAspect.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <V3d_View.hxx>
#include <V3d_Viewer.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <QtCore/QElapsedTimer>
#include <QtCore/QPoint>

#include <memory>
#include <string>

// The pen of the window-zoom rectangle: dashed, one pixel, black.
struct CTrackPen {
    int lineType = 1;
    int width = 1;
    int color = 0;
};

class CSceneView : public vsys::Panel, private DrawingSite {
public:
    CSceneView();
    ~CSceneView() override;

    bool Create(vsys::Window* parent);

    bool onInitDialog() override;
    // The display's Refresh: draws now, building the viewer on the first call.
    void RefreshView(bool fitAll);
    // The window system's paint: the paints of one pass of the event loop (a
    // request's own, and those of every resize since) come one after
    // another, and make one frame, drawn once the events at hand are handled.
    void RedrawAfterEvents();
    // The point of the view plane under a window pixel.
    static gp_Pnt WindowToModelPoint(double xPixel, double yPixel, const Handle(V3d_View) & view);

    void onSize(int cx, int cy) override;
    void onPaint() override;
    void onScroll(int bar, int code, int position) override;
    bool onMouseWheel(unsigned flags, int delta, int screenX, int screenY) override;
    void onTimer(int id) override;

    // The window's state: resize, lock, selection mode and the cursor.
    unsigned char m_bFitOnResize = 1;
    unsigned char m_bLocked = 0;
    unsigned char m_bSingleSelect = 0;
    // The single-selection mode the host set (SetSingleSelect): a pick-first
    // command that ends gives it back.
    unsigned char m_bHostSingleSelect = 0;
    // Until the first mouse move the cursor point is the origin.
    gp_Pnt m_ptCursor{0.0, 0.0, 0.0};
    int m_nCommandState = 0;

    // --- input state of the window's own handlers (CSceneView_Input.cpp) ---
    unsigned m_nMouseFlags = 0;
    std::unique_ptr<CTrackPen> m_pTrackPen;
    int m_nDragState = 0;
    QPoint m_ptDown{0, 0};
    QPoint m_ptLast{0, 0};
    // The rubber rectangle as the kernel draws it (an overlay, not XOR).
    Handle(AIS_RubberBand) m_hTrackBand;

    // Input handlers: the Qt widget forwards to these, and the typed input
    // calls the left button-down and the mouse move directly.
    void onLButtonDown(unsigned flags, int x, int y) override;
    void onLButtonUp(unsigned flags, int x, int y) override;
    void onRButtonUp(unsigned flags, int x, int y) override;
    void onMouseMove(unsigned flags, int x, int y) override;
    void onKeyDown(int vk, int repeat, unsigned flags) override;
    void onKeyUp(int vk, int repeat, unsigned flags) override;
    void onLButtonDblClk(unsigned flags, int x, int y) override;
    void onRButtonDblClk(unsigned flags, int x, int y) override;
    void onDestroy() override;
    // Draws (draw) or erases the rubber rectangle of window zoom (style 3) or
    // area selection (style 4); g_trackRect keeps the last one.
    void DrawTrackRect(int x1, int y1, int x2, int y2, bool draw, int style);
    // The command state as the widget's "commandState" property, for hosts
    // that can only look at the window (the test host).
    void PublishCommandState();

    // --- entity table and registration ---
    // The viewer, view and context, and the paced redraw (SceneDisplay.h).
    SceneDisplay& Display() { return m_display; }
    const SceneDisplay& Display() const { return m_display; }
    // The drawing the view shows: tables, identifiers, registration (SceneDrawing.h).
    SceneDrawing& Drawing() { return m_drawing; }
    const SceneDrawing& Drawing() const { return m_drawing; }
    // Copies of the records of the selected entities; false (and a prompt) when none.
    bool CollectSelectedEntities(CEntityArray& list);
    // The first selected entity: its identifier and a copy of its record
    // appended to the list; false, nothing written, when no entity is selected.
    bool FirstSelectedEntity(CEntityArray& list, int32_t& id);
    // Removes every record with the identifier and its object; false when none.
    // The viewer is updated unless the caller redraws once for several changes.
    bool DeleteEntityById(int32_t id, bool updateViewer = true);
    void DeleteSelectedEntities();
    // Record colours of the selected entities; false, nothing changed, for an unknown colour.
    bool SetSelectedEntitiesColor(int color);
    // Record colour and shown colour; false, nothing changed, for an unknown
    // identifier or colour or a colour the kernel fails to show.
    bool SetEntityColorById(int32_t id, int color);
    // Removes every entity and erases whatever else is shown; layers stay.
    // The table and the context agree afterwards even when a kernel step
    // fails: only records whose objects left the context are removed.
    void DeleteAll();
    // What registration does for the first entity of an empty table: the view at
    // the control's full size and back to the layout of the present state,
    // without a refit (the archive reader does the same).
    void ResizeForFirstEntity();

    // --- layers ---
    // Shows or erases the entities on the layer, then records the layer's state.
    void SetLayerVisible(const std::string& name, bool on);

    // --- view, selection and point-style methods ---
    // Standard views, fits and navigation. Kernel failures are caught: the
    // methods with a result report them as false, the others change nothing.
    void SetViewCondition(int con);
    void ZoomALL();
    void ReSet();
    // Pan, Orbit, WindowZoom and DynamicZoom: the mouse does the rest.
    void StartNavigation(int commandState);
    void ViewPan(int dx, int dy);
    void ZoomWin(int minX, int minY, int maxX, int maxY);
    void Zoom(int x1, int y1, int x2, int y2);
    // axis 0 X, 1 Y, 2 Z through (x, y, z), angle in degrees.
    bool ViewRotate(int axis, double angleDegrees, double x, double y, double z);
    void SetViewDisplayMode(int mode);
    bool SetBackGroundColor(int color);
    void SetGridValue(double xvalue, double yvalue, double xlength, double ylength, int gridType);
    // Shows the grid of the stored settings; settings the kernel refuses or
    // that ask for more than kMaxGridLinesPerSide or kMaxGridPoints change nothing.
    void SetGridOn(bool on);
    void DisplayTrihedron(bool show);
    // The print dialog, then the view rendered to the chosen printer or file;
    // false when cancelled or when nothing could be printed.
    bool PrintView();
    void ClearSelected();
    // The identifiers of the selected entities, in selection order (an object
    // held by several records gives each of their identifiers).
    std::vector<int32_t> SelectedEntityIds() const;
    // Point aspect only (colour, marker, scale) and aspect plus recorded style
    // (marker, colour, scale); false, nothing changed, for a value the kernel
    // does not know or a scale past kMaxMarkerScale (LineStyle.h).
    bool SetPointType(int color, int marker, double scale);
    bool SetPointStyle(int marker, int color, double scale);
    // The working plane of the current view code.
    gp_Dir WorkPlaneNormal() const;
    gp_Vec WorkPlaneVector(double h) const;

    // Right button: the context menu in the idle state of an unlocked view.
    void onRButtonDown(unsigned flags, int x, int y) override;
    std::unique_ptr<vsys::PopupMenu> m_pContextMenu;

    // The mouse commands' state, which the interaction layer makes and
    // registers (MouseCommandState.h); null until a command first runs.
    CommandStateOwner* CommandState() const { return m_pCommandState.get(); }
    void SetCommandState(std::unique_ptr<CommandStateOwner> state) { m_pCommandState = std::move(state); }

private:
    void BeforeFirstEntity() override { ResizeForFirstEntity(); }
    bool BackgroundIs(const char* name) const override;
    SceneDrawing m_drawing{*this};
    SceneDisplay m_display{*this};
    std::unique_ptr<CommandStateOwner> m_pCommandState;
    bool m_bPaintQueued = false;
};

// Timers of the view window.
constexpr int kPickTimer = 1;
constexpr int kRefreshTimer = 2;
