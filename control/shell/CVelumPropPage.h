#pragma once
// The control's one property page, "General": dialog 200 with a single static
// note and no controls, nothing to exchange. Hosts make it by its class
// identifier from the module's class factory; the control's Properties verb
// shows it in the property frame.
#include "platform/com/Unknown.h"
#include "platform/ui/Window.h"

#include <string>

class CVelumPropPage final : public vsys::Unknown, public vsys::RefCounted<CVelumPropPage> {
public:
    // IUnknown only: the page has no automation interface of its own.
    vsys::HRESULT queryInterface(const vsys::Guid& iid, void** out) override;
    uint32_t addRef() override { return addRefImpl(); }
    uint32_t release() override { return releaseImpl(); }

    // The page's caption and its dialog resource.
    static std::string Caption();
    static int DialogId();

    // The property frame with this page, modal over `owner`.
    void DoModal(vsys::Window* owner);
};
