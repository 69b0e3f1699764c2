/*
 * Collects menu entries in display order and passes them to ModalService, then forwards a chosen
 * command to the owner.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/Window.h"

namespace vsys {

void PopupMenu::add(const std::string& text, int id)
{
    MenuEntry e;
    e.text = text;
    e.id = id;
    m_entries.push_back(std::move(e));
}

void PopupMenu::addSeparator()
{
    MenuEntry e;
    e.separator = true;
    m_entries.push_back(std::move(e));
}

int PopupMenu::track(QPoint screenPos, Window* owner) const
{
    const int id = ModalService::trackMenu(*this, screenPos, owner);
    // Sent only after the menu has closed; dismissal sends nothing.
    if (id != 0 && owner)
        owner->sendCommand(id);
    return id;
}

} // namespace vsys
