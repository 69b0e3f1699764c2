#pragma once
// The control: the object a host creates by class identifier, its window, and
// the automation interface through which the host drives it.
#include "control/scene/ControlSite.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/EventSource.h"
#include "platform/com/OleControl.h"
#include "platform/ui/Window.h"

#include <atomic>
#include <string>
#include <vector>

class CSceneView;
class CPromptBarDlg;
class CToolBarDlg;

class CVelumCtrl : public vsys::Window, public vsys::Dispatch, public vsys::OleControl, public ControlSite {
public:
    CVelumCtrl();
    ~CVelumCtrl() override;

    // Unknown (one object, two interfaces).
    vsys::HRESULT queryInterface(const vsys::Guid& iid, void** out) override;
    uint32_t addRef() override;
    uint32_t release() override;

    // Dispatch.
    vsys::HRESULT idOfName(std::string_view name, int32_t& dispid) override;
    vsys::HRESULT invoke(
        int32_t dispid, uint16_t flags, vsys::DispParams& params, vsys::Variant* result, uint32_t* argErr) override;
    bool isImplemented(int32_t dispid) const override { return m_dispatch.hasHandler(dispid); }
    const vsys::TypeLibDescription* typeLib() const override;

    // OleControl.
    vsys::HRESULT activate(QWidget* parent, int x, int y, int width, int height) override;
    vsys::HRESULT deactivate() override;
    QWidget* window() override;
    vsys::HRESULT adviseEvents(vsys::Dispatch* sink, uint32_t& cookie) override;
    vsys::HRESULT unadviseEvents(uint32_t cookie) override;
    vsys::HRESULT showProperties() override;

    // Window messages.
    int onCreate() override;
    void onDestroy() override;
    void onSize(int cx, int cy) override;
    void onPaint() override;
    void onActivate(bool active) override;
    bool onMouseWheel(unsigned flags, int delta, int screenX, int screenY) override;
    bool onCommand(int id) override;

    // Automation methods of the control itself.
    void SetDisplayToolBar(bool show);
    void AboutBox();
    void OnDraw();

    // The control as the site the lower layers reach.
    vsys::EventSource& Events() override { return m_events; }
    QSize ClientSize() const override { return clientSize(); }
    bool ToolBarShown() const override { return m_toolBar != nullptr; }
    // Calls a method of the dispatch table by identifier with no arguments;
    // false when it has no handler yet.
    bool CallMethod(int32_t dispid);
    const vsys::DispatchTable& DispatchMap() const { return m_dispatch; }
    vsys::DispatchTable& DispatchMap() { return m_dispatch; }

    // Handlers bound to no row or to a row twice, found as the control was made.
    const std::vector<std::string>& BindErrors() const { return m_bindErrors; }

    static const std::vector<std::string>& DefaultFontNames();
    // Misc status the control registers: recompose on resize, can't link
    // inside, inside-out, activate when visible, set client site first.
    static constexpr uint32_t kMiscStatus = 0x20191;

private:
    void attachHandlers();
    void destroyChildren();

    vsys::DispatchTable m_dispatch;
    std::vector<std::string> m_bindErrors;
    vsys::EventSource m_events;
    std::atomic<uint32_t> m_refs{1};
    CSceneView* m_view = nullptr;
    CPromptBarDlg* m_promptBar = nullptr;
    CToolBarDlg* m_toolBar = nullptr;
};
