#pragma once
#include "platform/ui/ModalService.h"

class QWidget;

namespace vsys {

// The real dialogs behind ModalService; each runs a nested event loop.
int qtMessageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned flags);
std::optional<std::string> qtFileDialog(bool open, QWidget* parent, const ModalRequest& request);
std::optional<uint32_t> qtColorDialog(QWidget* parent, uint32_t initial);
std::unique_ptr<PrintTarget> qtPrintDialog(QWidget* parent, const PrintOptions& options);
int qtTrackMenu(const std::vector<MenuEntry>& entries, QPoint screenPos, QWidget* parent);

} // namespace vsys
