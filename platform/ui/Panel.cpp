/*
 * Builds a window and its controls from a dialog template, then gives access to those controls by
 * id. build() stores the template and base units first, creates the window, makes the controls and
 * runs onInitDialog(), so that hook can already use the item methods. The item list made by
 * makeControls() is what the lookups go through. Item methods work out the control's type with
 * qobject_cast, and report an unknown id or unsuitable control through their return value.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/DialogControls.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace vsys {

bool Panel::create(const DialogTemplate& tmpl, Window* parent)
{
    // A template with a caption becomes a popup window; one without becomes an embedded child.
    return build(tmpl, parent, nullptr, (tmpl.style & DLG_CAPTION) != 0);
}

bool Panel::create(const DialogTemplate& tmpl, QWidget* hostParent)
{
    return build(tmpl, nullptr, hostParent, (tmpl.style & DLG_CAPTION) != 0);
}

bool Panel::build(const DialogTemplate& tmpl, Window* parent, QWidget* hostParent, bool popup)
{
    // A panel that already has its window refuses a second build and keeps its template and items.
    if (exists())
        return false;
    m_template = tmpl;
    // Needed before any size or rectangle is mapped, because dialog units depend on the template's
    // font.
    m_base = dialogBaseUnits(tmpl.fontFace, tmpl.pointSize);
    // Drops entries left from an earlier window when the same object is created again.
    m_items.clear();

    // The template gives the client area; an edge lies outside it.
    const QSize client = mapDialogSize(tmpl.size, m_base);
    const int edge = (tmpl.style & DLG_STATICEDGE) ? 1 : 0;
    WindowOptions o;
    o.staticEdge = edge != 0;
    o.kernelView = (tmpl.style & DLG_KERNELVIEW) != 0;
    o.popup = popup;
    o.title = tmpl.caption;
    // The edge adds one pixel on each side: a 200 x 100 client area with DLG_STATICEDGE gives a
    // 202 x 102 window.
    const QRect r(0, 0, client.width() + 2 * edge, client.height() + 2 * edge);
    const bool made = parent ? Window::create(parent, r, o) : Window::create(hostParent, r, o);
    if (!made)
        return false;
    // Set before the controls are made, so child widgets can inherit it.
    widget()->setFont(dialogFont(tmpl.fontFace, tmpl.pointSize));
    makeControls();
    guarded([this] { onInitDialog(); });
    // onInitDialog() may have destroyed the window, so its existence is tested again here and in
    // the return value. The hook's own return value is not used.
    if (exists() && (tmpl.style & DLG_VISIBLE))
        show();
    return exists();
}

void Panel::makeControls()
{
    const int edge = (m_template.style & DLG_STATICEDGE) ? 1 : 0;
    for (const DialogControl& c : m_template.controls) {
        // Moves each control inward by the edge, so template position 0,0 lands on the first
        // client pixel instead of on the border.
        QRect px = vsys::mapDialogRect(c.rect, m_base).translated(edge, edge);
        const int id = c.id;
        // The callback captures the id by value because it outlives the loop; it must not refer to
        // c.
        QWidget* w = makeDialogControl(c, px, widget(), [this, id] { sendCommand(id); });
        // A control that could not be made is left out, so its id later behaves as unknown.
        if (w)
            m_items.push_back(Item{c.id, c.kind, c.style, w});
    }
}

QRect Panel::mapDialogRect(const QRect& dlu) const { return vsys::mapDialogRect(dlu, m_base); }

const Panel::Item* Panel::findItem(int id) const
{
    // The QPointer turns null when Qt deletes the widget, so a dead control is skipped and a later
    // one with the same id can be found.
    for (const Item& i : m_items) {
        if (i.id == id && i.widget)
            return &i;
    }
    return nullptr;
}

QWidget* Panel::item(int id) const
{
    const Item* i = findItem(id);
    return i ? i->widget.data() : nullptr;
}

ControlKind Panel::itemKind(int id) const
{
    const Item* i = findItem(id);
    // Static also stands for an unknown id; use item() to tell the two apart.
    return i ? i->kind : ControlKind::Static;
}

int Panel::defaultButtonId() const
{
    // Takes the first enabled button marked CTL_DEFAULT in template order. A disabled one is
    // passed over, and 0 means there is none.
    for (const Item& i : m_items) {
        if (i.kind == ControlKind::Button && (i.style & CTL_DEFAULT) && i.widget && i.widget->isEnabled())
            return i.id;
    }
    return 0;
}

bool Panel::setItemText(int id, const std::string& text)
{
    const Item* i = findItem(id);
    if (!i)
        return false;
    const QString s = QString::fromStdString(text);
    QWidget* w = i->widget;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(s);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(s);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(s);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(s);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Matches the whole entry without regard to case, so "red" selects "Red". When nothing
        // matches, the selection stays as it was and the call fails.
        const int k = c->findText(s, Qt::MatchFixedString);
        if (k < 0)
            return false;
        c->setCurrentIndex(k);
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        const auto found = lw->findItems(s, Qt::MatchFixedString);
        if (found.isEmpty())
            return false;
        lw->setCurrentItem(found.front());
    } else {
        return false;
    }
    return true;
}

// An empty string can mean an unknown id, an unsupported control, no selection, or text that
// really is empty.
std::string Panel::itemText(int id) const
{
    const Item* i = findItem(id);
    if (!i)
        return {};
    QWidget* w = i->widget;
    QString s;
    if (auto* l = qobject_cast<QLabel*>(w))
        s = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        s = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        s = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        s = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        s = c->currentIndex() >= 0 ? c->currentText() : QString();
    else if (auto* lw = qobject_cast<QListWidget*>(w))
        s = lw->currentItem() ? lw->currentItem()->text() : QString();
    return s.toStdString();
}

bool Panel::showItem(int id, bool show)
{
    QWidget* w = item(id);
    if (!w)
        return false;
    w->setVisible(show);
    return true;
}

bool Panel::enableItem(int id, bool enable)
{
    QWidget* w = item(id);
    if (!w)
        return false;
    w->setEnabled(enable);
    return true;
}

bool Panel::setItemChecked(int id, bool checked)
{
    // item() may return null, which qobject_cast passes through, so the one test below covers a
    // missing id, a control that is no button and a plain push button.
    auto* b = qobject_cast<QAbstractButton*>(item(id));
    if (!b || !b->isCheckable())
        return false;
    b->setChecked(checked);
    return true;
}

bool Panel::isItemChecked(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(item(id));
    return b && b->isCheckable() && b->isChecked();
}

int Panel::addItemString(int id, const std::string& text)
{
    const Item* i = findItem(id);
    if (!i)
        return -1;
    const QString s = QString::fromStdString(text);
    const bool sorted = (i->style & CTL_SORTED) != 0;
    if (auto* c = qobject_cast<QComboBox*>(i->widget.data())) {
        int at = c->count();
        // Walks past entries that compare less or equal, ignoring case, so equal texts keep their
        // order of arrival: adding "pear" to "Apple", "Pear", "Plum" gives index 2. This finds the
        // right place only while the existing entries are in order.
        if (sorted) {
            at = 0;
            while (at < c->count() && QString::compare(c->itemText(at), s, Qt::CaseInsensitive) <= 0)
                ++at;
        }
        c->insertItem(at, s);
        return at;
    }
    if (auto* lw = qobject_cast<QListWidget*>(i->widget.data())) {
        int at = lw->count();
        if (sorted) {
            at = 0;
            while (at < lw->count() && QString::compare(lw->item(at)->text(), s, Qt::CaseInsensitive) <= 0)
                ++at;
        }
        lw->insertItem(at, s);
        return at;
    }
    return -1;
}

int Panel::itemCount(int id) const
{
    QWidget* w = item(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->count();
    if (auto* lw = qobject_cast<QListWidget*>(w))
        return lw->count();
    // -1 means the control has no entries to count, while an empty combo or list gives 0.
    return -1;
}

int Panel::selectedIndex(int id) const
{
    QWidget* w = item(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex();
    if (auto* lw = qobject_cast<QListWidget*>(w))
        return lw->currentRow();
    return -1;
}

bool Panel::setSelectedIndex(int id, int index)
{
    QWidget* w = item(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // -1 is allowed and clears the selection. With three entries -1 to 2 pass; with none, only
        // -1 does.
        if (index < -1 || index >= c->count())
            return false;
        c->setCurrentIndex(index);
        return true;
    }
    if (auto* lw = qobject_cast<QListWidget*>(w)) {
        if (index < -1 || index >= lw->count())
            return false;
        lw->setCurrentRow(index);
        return true;
    }
    return false;
}

bool Panel::setItemImage(int id, const QImage& image)
{
    auto* l = qobject_cast<QLabel*>(item(id));
    if (!l)
        return false;
    // A label shows either text or a pixmap, so this replaces any text it had.
    l->setPixmap(QPixmap::fromImage(image));
    return true;
}

} // namespace vsys
