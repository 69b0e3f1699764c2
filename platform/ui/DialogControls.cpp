/*
 * Turns one template control into a placed, styled Qt widget. makeDialogControl() picks the widget
 * by kind, using small helpers for labels, edits and combos, then applies geometry, enabled state,
 * focus policy and visibility in one common tail. The parent owns the result.
 */
#include "platform/ui/DialogControls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace vsys {

namespace {

Qt::Alignment horizontalAlignment(unsigned style)
{
    // Centre wins when both the centre and right bits are set; with neither, text is left aligned.
    if (style & CTL_CENTER)
        return Qt::AlignHCenter;
    if (style & CTL_RIGHT)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QWidget* makeStatic(const DialogControl& c, QWidget* parent)
{
    auto* l = new QLabel(QString::fromStdString(c.text), parent);
    l->setAlignment(horizontalAlignment(c.style) | Qt::AlignTop);
    l->setWordWrap((c.style & CTL_WORDWRAP) != 0);
    // Plain text keeps Qt from reading markup in a label, so "<b>" shows as typed.
    l->setTextFormat(Qt::PlainText);
    if (c.style & CTL_SUNKEN)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

QWidget* makeEdit(const DialogControl& c, QWidget* parent)
{
    auto* e = new QLineEdit(QString::fromStdString(c.text), parent);
    e->setFrame((c.style & CTL_BORDER) != 0);
    e->setReadOnly((c.style & CTL_READONLY) != 0);
    e->setAlignment(horizontalAlignment(c.style) | Qt::AlignVCenter);
    return e;
}

QWidget* makeCombo(const QRect& px, QWidget* parent)
{
    auto* b = new QComboBox(parent);
    // The template height is that of the dropped list; the closed box takes
    // the height its font needs.
    const int closed = std::min(px.height(), b->sizeHint().height());
    b->resize(px.width(), closed);
    // With a template height of 100, a closed box of 22 and a font height of 14, a row is 16
    // pixels and (100 - 22) / 16 shows 4 rows. The inner max avoids a zero divisor, the outer one
    // keeps at least one row.
    const int itemHeight = std::max(1, b->fontMetrics().height() + 2);
    b->setMaxVisibleItems(std::max(1, (px.height() - closed) / itemHeight));
    return b;
}

} // namespace

QWidget* makeDialogControl(const DialogControl& c, const QRect& px, QWidget* parent, std::function<void()> clicked)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Picture: w = makeStatic(c, parent); break;
    case ControlKind::Edit: w = makeEdit(c, parent); break;
    case ControlKind::Button: {
        auto* b = new QPushButton(QString::fromStdString(c.text), parent);
        b->setDefault((c.style & CTL_DEFAULT) != 0);
        // With auto-default on, a push button in a dialog can become the default just by taking
        // focus; only the template's style bit may decide that.
        b->setAutoDefault(false);
        // The lambda holds its own copy of the callback, and the button as context object ends the
        // connection with the button.
        QObject::connect(b, &QPushButton::clicked, b, [clicked] { clicked(); });
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(QString::fromStdString(c.text), parent);
        QObject::connect(b, &QCheckBox::clicked, b, [clicked] { clicked(); });
        w = b;
        break;
    }
    case ControlKind::Combo: w = makeCombo(px, parent); break;
    case ControlKind::List: w = new QListWidget(parent); break;
    case ControlKind::GroupBox: w = new QGroupBox(QString::fromStdString(c.text), parent); break;
    }
    if (!w)
        return nullptr;
    // makeCombo() has already sized the closed box; setGeometry() would stretch it to the height
    // of the dropped list.
    if (c.kind == ControlKind::Combo)
        w->move(px.topLeft());
    else
        w->setGeometry(px);
    w->setEnabled((c.style & CTL_DISABLED) == 0);
    // Buttons and check boxes without the tab-stop bit still take focus on a click but leave the
    // Tab chain. Other kinds without it keep Qt's own policy.
    if (c.style & CTL_TABSTOP)
        w->setFocusPolicy(Qt::StrongFocus);
    else if (c.kind == ControlKind::Button || c.kind == ControlKind::CheckBox)
        w->setFocusPolicy(Qt::ClickFocus);
    w->setVisible((c.style & CTL_HIDDEN) == 0);
    return w;
}

} // namespace vsys
