#include "control/shell/CVelumCtrl.h"
#include "control/scene/ViewMethodBinding.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"
#include "control/contract/MethodBinder.h"
#include "control/contract/Resources.h"
#include "control/contract/VelumIds.h"
#include "control/files/FilesMethods.h"
#include "control/interaction/CToolBarDlg.h"
#include "control/interaction/InteractionMethods.h"
#include "control/interaction/MouseCommands.h"
#include "control/modelling/ModellingMethods.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CSceneView.h"
#include "control/scene/SceneMethods.h"
#include "control/shell/CVelumPropPage.h"
#include "control/shell/ControlGlobals.h"
#include "control/text/TextMethods.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiConstants.h"

#include <QWidget>

#include <cstdio>

using vsys::HRESULT;

namespace {
// Both flag sets leave the stacking order of the children alone; only this one also makes the
// placed window visible.
constexpr unsigned kShowKeepZ = vsys::PLACE_NOZORDER | vsys::PLACE_SHOW;
constexpr unsigned kKeepZ = vsys::PLACE_NOZORDER;

// Command numbers that onCommand handles. 0x804a is not among them, so it falls through to the
// base window like any unknown command.
enum ContextCommand {
    ID_PAN = 0x8045,
    ID_ZOOM = 0x8046,
    ID_ORBIT = 0x8047,
    ID_ZOOMALL = 0x8048,
    ID_ZOOMWINDOW = 0x8049,
    ID_DELETE = 0x804b,
    ID_DELETEALL = 0x804c,
    ID_ABOUT = 0x804d,
};
} // namespace

// The list is built on the first call and lives until the process ends, so the returned reference
// stays valid.
const std::vector<std::string>& CVelumCtrl::DefaultFontNames()
{
    static const std::vector<std::string> names = {"Terminal", "Fixedsys", "Roman", "Script", "Modern", "WST_Ital",
        "WST_Span", "WST_Swed", "WST_Czec", "WST_Engl", "WST_Fren", "WST_Germ", "Marlett", "Arial", "Arial CE",
        "Arial CYR", "Arial Greek", "Arial TUR", "Courier New", "Courier New CE", "Courier New CYR",
        "Courier New Greek", "Courier New TUR", "Lucida Console", "Lucida Sans Unicode", "Times New Roman",
        "Times New Roman CE", "Times New Roman CYR", "Times New Roman Greek", "Times New Roman TUR", "Wingdings",
        "Symbol", "Verdana", "Arial Black", "Comic Sans MS", "Impact", "Georgia", "Palatino Linotype", "Tahoma",
        "Trebuchet MS", "Webdings", "Microsoft Sans Serif", "Kingsoft Phonetic Plain", "PMingLiU", "Arial Narrow",
        "Book Antiqua", "Bookman Old Style", "Century Gothic", "Haettenschweiler", "MS Outlook", "Wingdings 2",
        "Wingdings 3", "BankGothic Lt BT", "BankGothic Md BT", "CityBlueprint", "CommercialPi BT", "CountryBlueprint",
        "Dutch801 XBd BT", "Swis721 BT", "SansSerif", "Stylus BT", "RomanS", "Romantic", "Swis721 Cn BT",
        "Swis721 BlkCn BT", "Swis721 LtCn BT", "SuperFrench", "EuroRoman", "Swis721 Ex BT", "Monospac821 BT",
        "PanRoman", "Swis721 BlkEx BT", "Swis721 LtEx BT", "Swis721 Blk BT", "Swis721 Lt BT", "TechnicBold", "Technic",
        "UniversalMath1 BT", "TechnicLite", "ISOCTEUR", "ISOCPEUR", "DFPhonetic", "Proxy 3", "Proxy 4", "Proxy 5",
        "Proxy 6", "Proxy 7", "Proxy 8", "Proxy 9", "cajcd fnta6", "cajcd fntra", "cajcd fntst", "cajcd fntaa",
        "cajcd fnttab", "cajcd fntae", "cajcd fnta1", "cajcd fnthx", "cajcd fnta7", "cajcd fntbz", "cajcd fntdg",
        "cajcd fnta0", "cajcd fntbd", "cajcd fntac", "cajcd fnta8", "cajcd fnta4", "VisualUI"};
    return names;
}

// The table must exist before attachHandlers binds into it. The reference count starts at one, so
// the creator already owns a reference and must release it.
CVelumCtrl::CVelumCtrl() : m_dispatch(velum::makeDispatchTable())
{
    FontNameList = DefaultFontNames();
    attachHandlers();
}

CVelumCtrl::~CVelumCtrl()
{
    // The window is destroyed here and not left to the base destructor, because by then virtual
    // calls would no longer reach this class's onDestroy.
    destroy();
    // Covers a control whose onDestroy did not run. After a normal destroy the members are already
    // null and the deletes do nothing.
    destroyChildren();
    // Cleared only when it still names this object, so the end of one control can't wipe a pointer
    // that another has since set.
    if (g_pVelumCtrl == this)
        g_pVelumCtrl = nullptr;
    if (g_pControlSite == this)
        g_pControlSite = nullptr;
    FontNameList.clear();
}

// Binds every handler once, during construction, so the table is complete before a host can call
// invoke. A binding error does not stop construction: it is kept for BindErrors() and printed.
void CVelumCtrl::attachHandlers()
{
    velum::MethodBinder m(m_dispatch);
    m.bind(
        "SetDisplayToolBar", [this](const vsys::CallArgs& a, vsys::CallResult&) { SetDisplayToolBar(a.boolean(0)); });
    m.bind("AboutBox", [this](const vsys::CallArgs&, vsys::CallResult&) { AboutBox(); });
    velum::bindLayerMethods(m);
    velum::bindViewMethods(m);
    velum::bindInteractionMethods(m);
    velum::bindDeletionMethods(m);
    velum::bindCurveMethods(m);
    velum::bindBufferMethods(m, *this);
    velum::bindSolidMethods(m);
    velum::bindSurfaceMethods(m, *this);
    velum::bindEntityTypeMethod(m);
    velum::bindDxfImportMethods(m);
    velum::bindExchangeMethods(m);
    velum::bindAttributeMethods(m);
    velum::bindBooleanMethods(m);
    velum::bindTransformMethods(m);
    velum::bindTextMethods(m);
    velum::bindSweepMethods(m, *this);
    velum::bindSolidModificationMethods(m, *this);
    velum::bindOffsetMethod(m);
    velum::bindArchiveMethods(m);
    // Read after the last group, since an earlier copy would miss the errors of the groups bound
    // later.
    m_bindErrors = m.errors();
    for (const std::string& e : m_bindErrors)
        std::fprintf(stderr, "Velum: %s\n", e.c_str());
}

HRESULT CVelumCtrl::queryInterface(const vsys::Guid& iid, void** out)
{
    if (!out)
        return vsys::E_POINTER;
    // IUnknown is answered with the Dispatch base, so a client comparing IUnknown pointers always
    // sees one identity. The casts matter: with several base classes each has its own address, and
    // a void pointer can't be adjusted afterwards.
    if (iid == vsys::IID_IUnknown || iid == vsys::IID_IDispatch || iid == velum::DIID__DVelum) {
        *out = static_cast<vsys::Dispatch*>(this);
    } else if (iid == vsys::IID_IOleControlHost) {
        *out = static_cast<vsys::OleControl*>(this);
    } else {
        *out = nullptr;
        return vsys::E_NOINTERFACE;
    }
    // The caller receives its own reference and must release it; the failure paths above add none.
    addRef();
    return vsys::S_OK;
}

uint32_t CVelumCtrl::addRef() { return ++m_refs; }

uint32_t CVelumCtrl::release()
{
    // The new count is kept in a local because the member is gone after the delete. The atomic
    // decrement lets exactly one caller see zero.
    uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CVelumCtrl::idOfName(std::string_view name, int32_t& dispid) { return m_dispatch.idOfName(name, dispid); }

// Arguments and result code pass through unchanged, so a host call and CallMethod end in the same
// handler.
HRESULT CVelumCtrl::invoke(
    int32_t dispid, uint16_t flags, vsys::DispParams& params, vsys::Variant* result, uint32_t* argErr)
{
    return m_dispatch.invoke(dispid, flags, params, result, argErr);
}

const vsys::TypeLibDescription* CVelumCtrl::typeLib() const { return &velum::typeLibDescription(); }

HRESULT CVelumCtrl::activate(QWidget* parent, int x, int y, int width, int height)
{
    // A second activation succeeds without doing anything: the new parent and rectangle are
    // ignored.
    if (exists())
        return vsys::S_OK;
    vsys::WindowOptions options;
    options.visible = true;
    if (!create(parent, QRect(x, y, width, height), options))
        return vsys::E_FAIL;
    widget()->setObjectName("VelumControl");
    return vsys::S_OK;
}

// Only the window goes. The object, its bindings and its event sinks remain until the last
// reference is released.
HRESULT CVelumCtrl::deactivate()
{
    destroy();
    return vsys::S_OK;
}

QWidget* CVelumCtrl::window() { return widget(); }

// Sinks are kept in m_events, the same source that Events() hands to the lower layers.
HRESULT CVelumCtrl::adviseEvents(vsys::Dispatch* sink, uint32_t& cookie) { return m_events.advise(sink, cookie); }
HRESULT CVelumCtrl::unadviseEvents(uint32_t cookie) { return m_events.unadvise(cookie); }

HRESULT CVelumCtrl::showProperties()
{
    vsys::ComPtr<CVelumPropPage> page(new CVelumPropPage);
    page->DoModal(this);
    return vsys::S_OK;
}

// Without a toolbar the prompt bar gets the last pixel row and the view the rest. At a height of
// 600 the view covers rows 0 to 598 and the bar row 599.
int CVelumCtrl::onCreate()
{
    const QSize size = clientSize();
    const int w = size.width(), h = size.height();

    m_promptBar = new CPromptBarDlg;
    // The global is set before Create, so code that runs during creation already finds the window.
    g_pPromptBar = m_promptBar;
    m_promptBar->Create(this);
    m_promptBar->show();
    m_promptBar->place(0, h - 1, w, 1, kShowKeepZ);

    m_view = new CSceneView;
    g_pSceneView = m_view;
    m_view->Create(this);
    m_view->show();
    m_view->place(0, 0, w, h - 1, kShowKeepZ);

    m_view->RefreshView(false);
    // The control is published only once both children exist, so code reaching it through these
    // pointers finds a view and a prompt bar.
    g_pVelumCtrl = this;
    g_pControlSite = this;
    velum::InstallMouseCommands();
    return 0;
}

namespace {
// Destroys a child window and clears the process-wide pointer that named it.
template <class T> void destroyChild(T*& member, T*& global)
{
    T* child = member;
    // Both pointers are cleared before the delete, so code that runs while the window is being
    // destroyed sees null and not a dying object. A null member is fine, as deleting null does
    // nothing.
    member = nullptr;
    if (global == child)
        global = nullptr;
    delete child;
}
} // namespace

void CVelumCtrl::destroyChildren()
{
    // The mouse commands go first, while the view still exists.
    velum::RemoveMouseCommands();
    destroyChild(m_view, g_pSceneView);
    destroyChild(m_promptBar, g_pPromptBar);
    // The toolbar goes with the control too, so a later control starts without one.
    destroyChild(m_toolBar, g_pToolBarDlg);
}

void CVelumCtrl::onDestroy() { destroyChildren(); }

void CVelumCtrl::onSize(int cx, int cy)
{
    if (m_view) {
        // With a toolbar this placement is provisional; the block below moves the view under the
        // toolbar.
        m_view->place(0, 0, cx, m_toolBar ? cy - 19 : cy - 1, kShowKeepZ);
        m_view->RefreshView(false);
    }
    if (m_toolBar) {
        m_toolBar->place(0, 0, cx, 96, kKeepZ);
        if (m_promptBar)
            m_promptBar->place(0, cy - 19, cx, 19, kKeepZ);
        if (m_view) {
            // 115 is the toolbar's 96 plus the prompt bar's 19. At cy = 600 the view starts at 96
            // and is 485 high, ending at 581 where the prompt bar begins.
            m_view->place(0, 96, cx, cy - 115, kKeepZ);
            m_view->RefreshView(false);
        }
    }
    Window::onSize(cx, cy);
}

// Switches between the two layouts. Both bars are destroyed first, so asking for the toolbar twice
// replaces it and never stacks a second one; ToolBarShown() follows m_toolBar.
void CVelumCtrl::SetDisplayToolBar(bool show)
{
    const QSize size = clientSize();
    const int w = size.width(), h = size.height();

    destroyChild(m_toolBar, g_pToolBarDlg);
    destroyChild(m_promptBar, g_pPromptBar);

    if (show) {
        m_toolBar = new CToolBarDlg;
        g_pToolBarDlg = m_toolBar;
        m_toolBar->Create(this);
        m_toolBar->show();
        m_toolBar->place(0, 0, w, 96, kShowKeepZ);
        if (m_view)
            m_view->place(0, 96, w, h - 115, kShowKeepZ);
        m_promptBar = new CPromptBarDlg;
        g_pPromptBar = m_promptBar;
        m_promptBar->Create(this);
        m_promptBar->show();
        // The prompt bar is 19 pixels high in this layout, against one in the layout onCreate
        // makes. SetDisplayToolBar and onSize share these numbers and must change together.
        m_promptBar->place(0, h - 19, w, 19, kShowKeepZ);
    } else if (m_view) {
        m_view->place(0, 0, w, h - 1, kShowKeepZ);
    }
}

void CVelumCtrl::AboutBox()
{
    vsys::Dialog about(velum::dialogTemplate(velum::IDD_ABOUTBOX), this);
    about.doModal();
}

void CVelumCtrl::OnDraw()
{
    // With the view's own paints of the same pass, one frame.
    if (m_view)
        m_view->RedrawAfterEvents();
}

void CVelumCtrl::onPaint() { OnDraw(); }

void CVelumCtrl::onActivate(bool active)
{
    Window::onActivate(active);
    if (m_view) {
        m_view->RefreshView(false);
        m_view->setFocus();
    }
}

bool CVelumCtrl::onMouseWheel(unsigned, int, int, int)
{
    // The wheel belongs to the view: give it the focus; the view window
    // receives the wheel itself.
    if (m_view)
        m_view->setFocus();
    return false;
}

// A handler that returns a success code other than S_OK also yields false, since the result is
// compared with S_OK exactly.
bool CVelumCtrl::CallMethod(int32_t dispid)
{
    if (!m_dispatch.hasHandler(dispid))
        return false;
    // Value-initialised, so the handler sees zero arguments.
    vsys::DispParams none{};
    return m_dispatch.invoke(dispid, vsys::DISPATCH_METHOD, none, nullptr, nullptr) == vsys::S_OK;
}

bool CVelumCtrl::onCommand(int id)
{
    switch (id) {
    case ID_PAN: CallMethod(velum::dispid::Pan); return true;
    case ID_ZOOM: CallMethod(velum::dispid::DynamicZoom); return true;
    case ID_ZOOMALL: CallMethod(velum::dispid::ZoomALL); return true;
    case ID_ZOOMWINDOW: CallMethod(velum::dispid::WindowZoom); return true;
    case ID_ORBIT: CallMethod(velum::dispid::Orbit); return true;
    case ID_DELETE: CallMethod(velum::dispid::ToDeleteSelect); return true;
    case ID_DELETEALL: CallMethod(velum::dispid::DeleteAll); return true;
    case ID_ABOUT: AboutBox(); return true;
    default: return Window::onCommand(id);
    }
}
