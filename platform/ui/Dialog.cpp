/*
 * Runs a template panel as a modal dialog with an end code. doModal() builds the window, lets
 * ModalService drive it through runLoop() or applyAnswer(), then destroys it. Both ways finish in
 * endDialog(), which stores the code, sets m_ended and stops the loop if one is running.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace vsys {

Dialog::Dialog(const DialogTemplate& tmpl, Window* owner) : m_source(tmpl), m_owner(owner)
{
    // The template is a copy, so it can be forced to a top-level style here; the window stays
    // hidden until runLoop() has placed it.
    m_source.style |= DLG_CAPTION;
    m_source.style &= ~(DLG_CHILD | DLG_VISIBLE);
}

Dialog::~Dialog()
{
    if (m_loop)
        m_loop->exit();
}

int Dialog::doModal()
{
    if (m_running)
        return -1;
    // Reset before build(), so that an endDialog() made while the window is being built still
    // counts: runLoop() then returns without showing it.
    m_ended = false;
    m_result = IDCANCEL;
    setDialogKeys(true);
    const bool made = m_owner && m_owner->widget() ? build(m_source, m_owner, nullptr, true)
                                                   : build(m_source, nullptr, nullptr, true);
    if (!made)
        return -1;
    m_running = true;
    int r = ModalService::runDialog(*this);
    m_running = false;
    destroy();
    return r;
}

void Dialog::endDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->exit();
    if (QWidget* w = widget())
        w->hide();
}

void Dialog::runLoop()
{
    if (m_ended || !widget())
        return;
    QWidget* w = widget();
    w->setWindowModality(Qt::ApplicationModal);
    // Centred on the owner's window, or on the screen.
    QRect area;
    if (m_owner && m_owner->widget())
        area = QRect(m_owner->widget()->window()->mapToGlobal(QPoint(0, 0)), m_owner->widget()->window()->size());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    w->show();
    w->raise();
    w->activateWindow();
    QEventLoop loop;
    QPointer<QWidget> guard(w);
    // A window deleted from outside ends the dialog as a cancel.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    m_loop = &loop;
    // Showing and activating can run handlers that end the dialog, hence the second look at
    // m_ended before blocking.
    if (!m_ended)
        loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    // The loop stopped without endDialog(), for instance because the window was destroyed; the
    // guard is then null and hide() is skipped.
    if (!m_ended) {
        m_ended = true;
        m_result = IDCANCEL;
    }
    if (guard)
        guard->hide();
}

void Dialog::applyAnswer(int result)
{
    if (result == IDOK)
        guarded([this] { onOK(); });
    else if (result == IDCANCEL)
        guarded([this] { onCancel(); });
    // An onOK() or onCancel() override may leave the dialog open, but a given answer has to end
    // it, so the code is applied here.
    if (!m_ended)
        endDialog(result);
}

bool Dialog::onCommand(int id)
{
    if (id == IDOK) {
        onOK();
        return true;
    }
    if (id == IDCANCEL) {
        onCancel();
        return true;
    }
    return false;
}

bool Dialog::onClose()
{
    sendCommand(IDCANCEL);
    return false;
}

void Dialog::onDialogKey(bool escape)
{
    if (escape) {
        sendCommand(IDCANCEL);
        return;
    }
    const int def = defaultButtonId();
    // Without a default button (id 0) Return acts as OK.
    sendCommand(def != 0 ? def : IDOK);
}

} // namespace vsys
