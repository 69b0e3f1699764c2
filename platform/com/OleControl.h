#pragma once
#include "platform/com/Dispatch.h"

class QWidget;

namespace vsys {

// In-place activation of a control in a host window, and its event
// connection point. A host asks a control object for this interface next to
// its dispatch interface.
constexpr Guid IID_IOleControlHost =
    makeGuid(0x6A1C2B3D, 0x4E5F, 0x4A6B, 0x9C, 0x7D, 0x8E, 0x9F, 0xA0, 0xB1, 0xC2, 0xD3);

class OleControl : public Unknown {
public:
    // Gives the control its window, a child of `parent` at the given client
    // rectangle; the control creates its own child windows inside this call.
    virtual HRESULT activate(QWidget* parent, int x, int y, int width, int height) = 0;
    // Destroys the control's window and everything in it.
    virtual HRESULT deactivate() = 0;
    // The control's window, or null before activation.
    virtual QWidget* window() = 0;
    virtual HRESULT adviseEvents(Dispatch* sink, uint32_t& cookie) = 0;
    virtual HRESULT unadviseEvents(uint32_t cookie) = 0;
    // The standard Properties verb: the property frame, modally.
    virtual HRESULT showProperties() = 0;
};

} // namespace vsys
