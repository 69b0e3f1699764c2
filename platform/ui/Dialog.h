#pragma once
#include "platform/ui/Panel.h"

class QEventLoop;

namespace vsys {

// A modal dialog from a template. doModal() makes the window, runs
// onInitDialog(), hands the dialog to the ModalService (the real event loop,
// or the test responder), destroys the window and returns the end code.
// Return and the default button give onOK(), Escape and the close box
// onCancel(); the OK and Cancel buttons (ids IDOK, IDCANCEL) the same.
class Dialog : public Panel {
public:
    explicit Dialog(const DialogTemplate& tmpl, Window* owner = nullptr);
    ~Dialog() override;

    // IDOK, IDCANCEL or the code given to endDialog(); -1 when the window
    // cannot be made or the dialog is already running.
    int doModal();
    void endDialog(int result);

    bool isRunning() const { return m_running; }
    bool hasEnded() const { return m_ended; }
    int result() const { return m_result; }
    Window* owner() const { return m_owner; }
    const DialogTemplate& sourceTemplate() const { return m_source; }

    virtual void onOK() { endDialog(1); }
    virtual void onCancel() { endDialog(2); }

    bool onCommand(int id) override;
    bool onClose() override;

    // For the ModalService: run the real loop, or apply a responder's answer.
    void runLoop();
    void applyAnswer(int result);

protected:
    void onDialogKey(bool escape) override;

private:
    DialogTemplate m_source;
    Window* m_owner;
    QEventLoop* m_loop = nullptr;
    bool m_running = false;
    bool m_ended = false;
    int m_result = 2;
};

} // namespace vsys
