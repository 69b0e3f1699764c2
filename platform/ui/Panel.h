#pragma once
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <string>
#include <utility>
#include <vector>

namespace vsys {

// A window built from a dialog template: a modeless child panel (the view,
// the prompt bar, the toolbar window) or, through Dialog, a modal dialog.
// Creation runs onCreate(), reports the first size, makes the controls and
// then runs onInitDialog(), all inside create().
class Panel : public Window {
public:
    Panel() = default;

    bool create(const DialogTemplate& tmpl, Window* parent);
    bool create(const DialogTemplate& tmpl, QWidget* hostParent);

    // Return value: true to let the system place the focus (kept for shape).
    virtual bool onInitDialog() { return true; }

    const DialogTemplate& dialogTemplate() const { return m_template; }
    DialogBaseUnits baseUnits() const { return m_base; }
    QRect mapDialogRect(const QRect& dlu) const;

    // Controls by id; the first control with that id when ids repeat.
    QWidget* item(int id) const;
    ControlKind itemKind(int id) const;
    // Text of a static, edit, button, check box or group box; for a combo or
    // list the selected entry (setting selects the entry with that text).
    bool setItemText(int id, const std::string& text);
    std::string itemText(int id) const;
    bool showItem(int id, bool show);
    bool enableItem(int id, bool enable);
    bool setItemChecked(int id, bool checked);
    bool isItemChecked(int id) const;
    // Combo and list entries: index of the new entry, -1 on failure.
    int addItemString(int id, const std::string& text);
    int itemCount(int id) const;
    int selectedIndex(int id) const;
    bool setSelectedIndex(int id, int index);
    bool setItemImage(int id, const QImage& image);

protected:
    bool build(const DialogTemplate& tmpl, Window* parent, QWidget* hostParent, bool popup);
    int defaultButtonId() const;

private:
    struct Item {
        int id;
        ControlKind kind;
        unsigned style;
        QPointer<QWidget> widget;
    };
    const Item* findItem(int id) const;
    void makeControls();

    DialogTemplate m_template;
    DialogBaseUnits m_base;
    std::vector<Item> m_items;
};

} // namespace vsys
