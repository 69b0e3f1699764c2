/*
 * Routes modal requests either to an installed responder or to the real Qt dialog. The request
 * methods share one pattern: they fill a ModalRequest, pass it to ask(), and take nullopt as the
 * signal to run the Qt version. The responder slot is shared by all callers, so code that installs
 * one temporarily has to put back what was there before. Scripted answers are checked or
 * normalised before they are returned: a box gives a code it has a button for or 0, a colour keeps
 * its low 24 bits, and a menu gives an id it holds or 0.
 */
#include "platform/ui/ModalService.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/QtModalDialogs.h"
#include "platform/ui/UiConstants.h"
#include "platform/ui/Window.h"

#include <QtWidgets/QWidget>

namespace vsys {

namespace {

ModalResponder& responder()
{
    // Built on first use, so a responder can be installed even while other static objects are
    // still being constructed.
    static ModalResponder r;
    return r;
}

QWidget* parentWidgetOf(Window* owner)
{
    // Boxes and dialogs are parented to the top-level window, not to the child panel that asked.
    // Without an owner or its widget they run parentless.
    if (owner && owner->widget())
        return owner->widget()->window();
    return nullptr;
}

// Relies on the six button sets being numbered from 0 (MB_OK) to 5 (MB_RETRYCANCEL) without gaps;
// defaultAnswer() indexes its tables by the same numbers.
bool knownButtons(unsigned flags) { return (flags & MB_TYPEMASK) <= MB_RETRYCANCEL; }

// Result codes a box of these buttons can give.
bool boxCanAnswer(unsigned flags, int result)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OK: return result == IDOK;
    case MB_OKCANCEL: return result == IDOK || result == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return result == IDABORT || result == IDRETRY || result == IDIGNORE;
    case MB_YESNOCANCEL: return result == IDYES || result == IDNO || result == IDCANCEL;
    case MB_YESNO: return result == IDYES || result == IDNO;
    case MB_RETRYCANCEL: return result == IDRETRY || result == IDCANCEL;
    default: return false;
    }
}

ModalRequest fileRequest(bool open, Window* owner, const std::string& filter, const std::string& defaultExt,
    const std::string& initialName, unsigned flags)
{
    ModalRequest r;
    r.kind = open ? ModalKind::OpenFile : ModalKind::SaveFile;
    r.owner = owner;
    r.caption = open ? "Open" : "Save As";
    r.flags = flags;
    r.filter = filter;
    // The raw string and its parsed form travel together: a responder can look at either, while
    // the Qt dialog uses the parsed list.
    r.filters = parseFileFilter(filter);
    r.defaultExt = defaultExt;
    r.initialName = initialName;
    return r;
}

} // namespace

const char* modalKindName(ModalKind kind)
{
    switch (kind) {
    case ModalKind::MessageBox: return "MessageBox";
    case ModalKind::OpenFile: return "OpenFile";
    case ModalKind::SaveFile: return "SaveFile";
    case ModalKind::Color: return "Color";
    case ModalKind::Print: return "Print";
    case ModalKind::Dialog: return "Dialog";
    case ModalKind::Menu: return "Menu";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

ModalAnswer ModalAnswer::code(int result)
{
    ModalAnswer a;
    a.result = result;
    return a;
}

ModalAnswer ModalAnswer::file(const std::string& path)
{
    ModalAnswer a;
    // IDOK has to be set along with the path, because fileDialog() and printDialog() read any
    // other result as cancelled and ignore the path.
    a.result = IDOK;
    a.path = path;
    return a;
}

ModalAnswer ModalAnswer::colour(uint32_t ref)
{
    ModalAnswer a;
    a.result = IDOK;
    a.color = ref;
    return a;
}

ModalAnswer ModalAnswer::menuChoice(int id)
{
    ModalAnswer a;
    a.result = id;
    return a;
}

ModalAnswer ModalAnswer::real()
{
    ModalAnswer a;
    // The other fields keep their defaults; ask() drops the whole answer once it sees this flag.
    a.showReal = true;
    return a;
}

void ModalService::setResponder(ModalResponder r) { responder() = std::move(r); }

void ModalService::clearResponder() { responder() = nullptr; }

// Returns a copy, so a caller can keep it, install its own responder and later hand the copy back
// to setResponder().
ModalResponder ModalService::currentResponder() { return responder(); }

bool ModalService::hasResponder() { return static_cast<bool>(responder()); }

std::optional<ModalAnswer> ModalService::ask(const ModalRequest& request)
{
    // A copy: the responder may replace itself while it answers.
    ModalResponder r = responder();
    if (!r)
        return std::nullopt;
    ModalAnswer a = r(request);
    // The responder has seen the request but declines to answer it. The caller gets the same
    // nullopt as with no responder and shows the real dialog.
    if (a.showReal)
        return std::nullopt;
    return a;
}

ModalAnswer ModalService::defaultAnswer(const ModalRequest& request)
{
    if (request.kind == ModalKind::MessageBox) {
        // Each table is indexed by button set and gives the first, second or third button. A set
        // with fewer buttons repeats its last one: MB_YESNOCANCEL (3) with MB_DEFBUTTON3 gives
        // thirds[3], IDCANCEL, and MB_OKCANCEL (1) with MB_DEFBUTTON3 also gives IDCANCEL.
        static const int firsts[] = {IDOK, IDOK, IDABORT, IDYES, IDYES, IDRETRY};
        static const int seconds[] = {IDOK, IDCANCEL, IDRETRY, IDNO, IDNO, IDCANCEL};
        static const int thirds[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
        const unsigned type = request.flags & MB_TYPEMASK;
        // Keeps the index inside the six-entry tables, and matches the 0 that messageBox() returns
        // for such flags.
        if (type > MB_RETRYCANCEL)
            return ModalAnswer::code(0);
        switch (request.flags & MB_DEFMASK) {
        case MB_DEFBUTTON2: return ModalAnswer::code(seconds[type]);
        case MB_DEFBUTTON3: return ModalAnswer::code(thirds[type]);
        default: return ModalAnswer::code(firsts[type]);
        }
    }
    if (request.kind == ModalKind::Menu)
        return ModalAnswer::menuChoice(0);
    return ModalAnswer::code(IDCANCEL);
}

int ModalService::messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    // Tested before ask(), so a responder is not consulted about a box that could not be shown.
    if (!knownButtons(flags))
        return 0;
    ModalRequest r;
    r.kind = ModalKind::MessageBox;
    r.owner = owner;
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    if (std::optional<ModalAnswer> a = ask(r)) {
        // An answer the box cannot give is refused, not passed on.
        return boxCanAnswer(flags, a->result) ? a->result : 0;
    }
    return qtMessageBox(parentWidgetOf(owner), text, caption, flags);
}

std::optional<std::string> ModalService::fileDialog(bool open, Window* owner, const std::string& filter,
    const std::string& defaultExt, const std::string& initialName, unsigned flags)
{
    const ModalRequest r = fileRequest(open, owner, filter, defaultExt, initialName, flags);
    if (std::optional<ModalAnswer> a = ask(r)) {
        if (a->result != IDOK)
            return std::nullopt;
        // A scripted path gets the default extension here; qtFileDialog() does the same for a path
        // picked by the user, so both routes return the same form.
        return applyDefaultExtension(a->path, defaultExt);
    }
    return qtFileDialog(open, parentWidgetOf(owner), r);
}

std::optional<std::string> ModalService::openFile(Window* owner, const std::string& filter,
    const std::string& defaultExt, const std::string& initialName, unsigned flags)
{
    return fileDialog(true, owner, filter, defaultExt, initialName, flags);
}

std::optional<std::string> ModalService::saveFile(Window* owner, const std::string& filter,
    const std::string& defaultExt, const std::string& initialName, unsigned flags)
{
    return fileDialog(false, owner, filter, defaultExt, initialName, flags);
}

std::optional<uint32_t> ModalService::chooseColor(Window* owner, uint32_t initial)
{
    // Clears the top byte so that the responder and the Qt dialog both start from a plain
    // 0x00BBGGRR value: 0xFF0000FF becomes 0x000000FF.
    initial &= 0x00FFFFFFu;
    ModalRequest r;
    r.kind = ModalKind::Color;
    r.owner = owner;
    r.color = initial;
    if (std::optional<ModalAnswer> a = ask(r)) {
        if (a->result != IDOK)
            return std::nullopt;
        return a->color & 0x00FFFFFFu;
    }
    return qtColorDialog(parentWidgetOf(owner), initial);
}

std::unique_ptr<PrintTarget> ModalService::printDialog(Window* owner, const PrintOptions& options)
{
    ModalRequest r;
    r.kind = ModalKind::Print;
    r.owner = owner;
    r.print = options;
    if (std::optional<ModalAnswer> a = ask(r)) {
        if (a->result != IDOK)
            return nullptr;
        // An accepted scripted answer is turned into a target for its path, so no printer has to
        // be chosen.
        return PrintTarget::pdfFile(a->path);
    }
    return qtPrintDialog(parentWidgetOf(owner), options);
}

int ModalService::runDialog(Dialog& dialog)
{
    ModalRequest r;
    r.kind = ModalKind::Dialog;
    r.owner = dialog.owner();
    r.caption = dialog.sourceTemplate().caption;
    r.dialog = &dialog;
    r.templateId = dialog.sourceTemplate().id;
    // With an answer the dialog's own loop is not run. Both branches leave the outcome in the
    // dialog, which is why it is read back from there.
    if (std::optional<ModalAnswer> a = ask(r))
        dialog.applyAnswer(a->result);
    else
        dialog.runLoop();
    return dialog.result();
}

int ModalService::trackMenu(const PopupMenu& menu, QPoint screenPos, Window* owner)
{
    ModalRequest r;
    r.kind = ModalKind::Menu;
    r.owner = owner;
    r.menu = menu.entries();
    r.screenPos = screenPos;
    int id = 0;
    // Unlike the other dialogs, the menu is parented to the owner's own widget rather than to its
    // top-level window.
    if (std::optional<ModalAnswer> a = ask(r))
        id = a->result;
    else
        id = qtTrackMenu(menu.entries(), screenPos, owner && owner->widget() ? owner->widget() : nullptr);
    if (id == 0)
        return 0;
    // The id must belong to a real entry, whichever route it came by. In a menu with ids 10 and
    // 11, an answer of 12 ends as 0, so PopupMenu::track() sends no command for it.
    for (const MenuEntry& e : menu.entries()) {
        if (!e.separator && e.id == id)
            return id;
    }
    return 0;
}

int messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags)
{
    return ModalService::messageBox(owner, text, caption, flags);
}

} // namespace vsys
