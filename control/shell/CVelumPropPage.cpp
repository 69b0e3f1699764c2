/*
 * Answers identity queries for the property page and shows its dialog modally over an owner
 * window, returning when the dialog closes.
 */
#include "control/shell/CVelumPropPage.h"

#include "control/contract/Resources.h"
#include "platform/ui/Dialog.h"

vsys::HRESULT CVelumPropPage::queryInterface(const vsys::Guid& iid, void** out)
{
    if (!out)
        return vsys::E_POINTER;
    // Any other interface is refused with a null result, so a caller never keeps a stale pointer.
    if (iid != vsys::IID_IUnknown) {
        *out = nullptr;
        return vsys::E_NOINTERFACE;
    }
    *out = static_cast<vsys::Unknown*>(this);
    addRef();
    return vsys::S_OK;
}

std::string CVelumPropPage::Caption() { return velum::stringResource(velum::IDS_PROPPAGECAPTION); }

int CVelumPropPage::DialogId() { return velum::IDD_PROPPAGE; }

void CVelumPropPage::DoModal(vsys::Window* owner)
{
    vsys::Dialog frame(velum::dialogTemplate(velum::IDD_PROPPAGE), owner);
    frame.doModal();
}
