#pragma once
#include "platform/ui/FileFilter.h"
#include "platform/ui/PrintTarget.h"

#include <QtCore/QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vsys {

class Dialog;
class PopupMenu;
class Window;

enum class ModalKind { MessageBox, OpenFile, SaveFile, Color, Print, Dialog, Menu };

const char* modalKindName(ModalKind kind);

struct MenuEntry {
    std::string text; // empty for a separator
    int id = 0;       // 0 for a separator
    bool separator = false;
};

// One modal request, as a responder sees it.
struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    Window* owner = nullptr;
    std::string text;    // message box text
    std::string caption; // message box or dialog caption
    unsigned flags = 0;  // MB_ flags of a box, OFN_ flags of a file dialog
    // File dialogs.
    std::string filter; // as the caller gave it
    std::vector<FileFilter> filters;
    std::string defaultExt;
    std::string initialName;
    // Colour dialog: the initial colour, 0x00BBGGRR.
    uint32_t color = 0;
    // Print dialog.
    PrintOptions print;
    // Custom dialog: the dialog itself, made and initialised; a responder may
    // read and set its items before answering. Valid during the call only.
    Dialog* dialog = nullptr;
    int templateId = 0;
    // Popup menu.
    std::vector<MenuEntry> menu;
    QPoint screenPos;
};

struct ModalAnswer {
    // IDOK, IDCANCEL, IDYES, IDNO ... for boxes and dialogs (IDOK on a file,
    // colour or print dialog means "chosen"); the chosen command id of a
    // menu, 0 when dismissed.
    int result = 0;
    std::string path;   // chosen file; PDF file of a print answer
    uint32_t color = 0; // chosen colour, 0x00BBGGRR
    // Let the real dialog run after all (a responder that only records).
    bool showReal = false;

    static ModalAnswer code(int result);
    static ModalAnswer file(const std::string& path);
    static ModalAnswer colour(uint32_t ref);
    static ModalAnswer menuChoice(int id);
    static ModalAnswer real();
};

using ModalResponder = std::function<ModalAnswer(const ModalRequest&)>;

// The one entry point for everything modal: message boxes, file, colour and
// print dialogs, custom dialogs and popup menus. By default each request shows
// the real Qt dialog in a nested event loop (timers keep firing). With a
// responder installed, the responder gets every request instead and its
// answer is returned as the user's.
class ModalService {
public:
    static void setResponder(ModalResponder responder);
    static void clearResponder();
    static bool hasResponder();
    static ModalResponder currentResponder();

    // IDOK, IDCANCEL, IDYES, IDNO, IDABORT, IDRETRY, IDIGNORE; 0 when the
    // button set in flags is not one of the six.
    static int messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags);
    // The chosen path (default extension applied), nullopt when cancelled.
    static std::optional<std::string> openFile(Window* owner, const std::string& filter,
        const std::string& defaultExt = {}, const std::string& initialName = {}, unsigned flags = 0);
    static std::optional<std::string> saveFile(Window* owner, const std::string& filter,
        const std::string& defaultExt = {}, const std::string& initialName = {}, unsigned flags = 0);
    // The chosen colour, nullopt when cancelled.
    static std::optional<uint32_t> chooseColor(Window* owner, uint32_t initial);
    // A print target, null when cancelled.
    static std::unique_ptr<PrintTarget> printDialog(Window* owner, const PrintOptions& options = {});
    // Used by Dialog::doModal and PopupMenu::track.
    static int runDialog(Dialog& dialog);
    static int trackMenu(const PopupMenu& menu, QPoint screenPos, Window* owner);

    // What the user gets by pressing Enter on a box (its default button) and
    // by dismissing any other dialog or menu.
    static ModalAnswer defaultAnswer(const ModalRequest& request);

private:
    static std::optional<ModalAnswer> ask(const ModalRequest& request);
    static std::optional<std::string> fileDialog(bool open, Window* owner, const std::string& filter,
        const std::string& defaultExt, const std::string& initialName, unsigned flags);
};

// The free form of the message box.
int messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags);

} // namespace vsys
