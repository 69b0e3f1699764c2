#pragma once
#include "platform/ui/ModalService.h"

#include <QtCore/QPoint>

#include <string>
#include <vector>

namespace vsys {

class Window;

// A context menu. track() runs it modally through the ModalService and sends
// the chosen command to the owner (and on up its parents) as onCommand.
class PopupMenu {
public:
    void add(const std::string& text, int id);
    void addSeparator();
    void clear() { m_entries.clear(); }
    const std::vector<MenuEntry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

    // The chosen id, 0 when the menu was dismissed. An answer that names no
    // item of the menu counts as dismissed.
    int track(QPoint screenPos, Window* owner) const;

private:
    std::vector<MenuEntry> m_entries;
};

} // namespace vsys
