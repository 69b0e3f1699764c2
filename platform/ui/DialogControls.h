#pragma once
#include "platform/ui/DialogTemplate.h"

#include <functional>

class QWidget;

namespace vsys {

// Makes the Qt widget for one template control at pixel rectangle px.
// Buttons and check boxes call clicked when pressed. Null for a kind that
// cannot be made.
QWidget* makeDialogControl(
    const DialogControl& control, const QRect& px, QWidget* parent, std::function<void()> clicked);

} // namespace vsys
