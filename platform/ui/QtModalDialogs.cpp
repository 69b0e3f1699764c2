/*
 * Shows the real Qt dialogs behind ModalService and translates between its flags, ids and
 * structures and those of Qt. Each function blocks in a nested event loop until the user is done,
 * then reports cancellation in its own way: nullopt, null, or an id. The message box works from a
 * table of buttons that drives creation, the default, Escape and the final result, so those stay
 * consistent.
 */
#include "platform/ui/QtModalDialogs.h"

#include "platform/ui/ColorRef.h"
#include "platform/ui/UiConstants.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace vsys {

namespace {

struct BoxButton {
    QMessageBox::StandardButton qt;
    int id;
};

// The order matters: qtMessageBox() picks the default button by position in this list. An empty
// list marks an unknown button set.
std::vector<BoxButton> buttonsOf(unsigned type)
{
    switch (type) {
    case MB_OK: return {{QMessageBox::Ok, IDOK}};
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {};
    }
}

QMessageBox::Icon iconOf(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int qtMessageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned flags)
{
    const std::vector<BoxButton> buttons = buttonsOf(flags & MB_TYPEMASK);
    // Also protects the size() - 1 below, which would wrap around on an empty list.
    if (buttons.empty())
        return 0;
    QMessageBox box(
        iconOf(flags), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton, parent);
    // Text that looks like markup is shown literally instead of being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    for (const BoxButton& b : buttons)
        box.addButton(b.qt);
    // The default button's number sits in bits 8 and up: MB_DEFBUTTON2 (0x100) shifts to index 1.
    // A number past the end is limited to the last button, so MB_DEFBUTTON3 on an OK/Cancel box
    // selects Cancel.
    const size_t def = std::min<size_t>((flags & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[def].qt);
    // Escape answers Cancel where there is one, OK on an OK-only box, else nothing.
    for (const BoxButton& b : buttons) {
        if (b.id == IDCANCEL || (buttons.size() == 1 && b.id == IDOK))
            box.setEscapeButton(b.qt);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Compares button objects rather than exec()'s value; a null pointer falls through to the
    // rules for closing without a button.
    for (const BoxButton& b : buttons) {
        if (clicked && clicked == box.button(b.qt))
            return b.id;
    }
    // Closed without a button: Cancel where offered, else the box's only way out.
    for (const BoxButton& b : buttons) {
        if (b.id == IDCANCEL)
            return IDCANCEL;
    }
    // An OK-only box gives IDOK here; Yes/No and Abort/Retry/Ignore give 0, as neither has a
    // button that stands for closing.
    return buttons.size() == 1 ? buttons[0].id : 0;
}

std::optional<std::string> qtFileDialog(bool open, QWidget* parent, const ModalRequest& request)
{
    QFileDialog dlg(parent, open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // OFN_FILEMUSTEXIST matters only when opening and OFN_OVERWRITEPROMPT only when saving. Qt
    // asks before overwriting by default, so a save without that flag has to switch the question
    // off.
    if (open)
        dlg.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    else if (!(request.flags & OFN_OVERWRITEPROMPT))
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList names;
    for (const FileFilter& f : request.filters)
        names << QString::fromStdString(qtNameFilter(f));
    // With no filters Qt's default, which shows all files, is left in place.
    if (!names.isEmpty())
        dlg.setNameFilters(names);
    if (!request.initialName.empty())
        dlg.selectFile(QString::fromStdString(request.initialName));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dlg.selectedFiles();
    const std::string path = chosen.isEmpty() ? std::string() : chosen.front().toStdString();
    return applyDefaultExtension(path, request.defaultExt);
}

std::optional<uint32_t> qtColorDialog(QWidget* parent, uint32_t initial)
{
    const QColor c =
        QColorDialog::getColor(colorFromRef(initial), parent, QString(), QColorDialog::DontUseNativeDialog);
    // getColor() returns an invalid colour when the user cancels.
    if (!c.isValid())
        return std::nullopt;
    return colorRefOf(c);
}

std::unique_ptr<PrintTarget> qtPrintDialog(QWidget* parent, const PrintOptions& options)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The dialog works on this printer through a raw pointer and writes the user's choices into
    // it. The printer is declared first so that it outlives the dialog.
    QPrintDialog dlg(printer.get(), parent);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, options.selection);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, options.pageRange);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, options.printToFile);
    if (dlg.exec() != QDialog::Accepted)
        return nullptr;
    // Moving the unique_ptr hands over ownership but leaves the QPrinter where it is, so the
    // dialog's pointer stays valid until the dialog is destroyed.
    return std::make_unique<PrintTarget>(std::move(printer));
}

int qtTrackMenu(const std::vector<MenuEntry>& entries, QPoint screenPos, QWidget* parent)
{
    QMenu menu(parent);
    for (const MenuEntry& e : entries) {
        if (e.separator) {
            menu.addSeparator();
        } else {
            QAction* a = menu.addAction(QString::fromStdString(e.text));
            // The command id rides on the action, so the choice can be read back without matching
            // texts, which may repeat.
            a->setData(e.id);
        }
    }
    QAction* chosen = menu.exec(screenPos);
    // exec() returns null when the menu is dismissed, which becomes id 0.
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace vsys
