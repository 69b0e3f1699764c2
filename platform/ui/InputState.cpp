/*
 * Translates Qt's mouse, modifier and wheel state into message-style flags and counts. File-level
 * state holds the modifiers of the message being handled, set by ModifierScope and read by
 * currentShiftMask(), and an optional replacement for the cursor position.
 */
#include "platform/ui/InputState.h"

#include "platform/ui/UiConstants.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace vsys {

namespace {
bool g_inMessage = false;
Qt::KeyboardModifiers g_messageModifiers;
std::function<QPoint()> g_cursorProvider;
} // namespace

unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned f = 0;
    if (buttons & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (buttons & Qt::XButton1)
        f |= MK_XBUTTON1;
    if (buttons & Qt::XButton2)
        f |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

int shiftMaskOf(Qt::KeyboardModifiers modifiers)
{
    int m = 0;
    if (modifiers & Qt::ShiftModifier)
        m |= SHIFT_MASK;
    if (modifiers & Qt::ControlModifier)
        m |= CTRL_MASK;
    if (modifiers & Qt::AltModifier)
        m |= ALT_MASK;
    return m;
}

int currentShiftMask()
{
    // The message's own modifiers win over the live keyboard, which may have changed since the
    // event was queued.
    if (g_inMessage)
        return shiftMaskOf(g_messageModifiers);
    if (!QGuiApplication::instance())
        return 0;
    return shiftMaskOf(QGuiApplication::keyboardModifiers());
}

// Both the flag and the modifiers are saved before the body overwrites them, so an inner scope
// gives the outer message its state back. Scopes must end in reverse order of creation.
ModifierScope::ModifierScope(Qt::KeyboardModifiers modifiers) : m_saved(g_messageModifiers), m_hadSaved(g_inMessage)
{
    g_inMessage = true;
    g_messageModifiers = modifiers;
}

ModifierScope::~ModifierScope()
{
    g_inMessage = m_hadSaved;
    g_messageModifiers = m_saved;
}

int WheelAccumulator::add(int angleDelta)
{
    if ((angleDelta > 0 && m_rest < 0) || (angleDelta < 0 && m_rest > 0))
        m_rest = 0;
    m_rest += angleDelta;
    // Steps of 50 and 80 add up to 130: one notch of 120, with 10 kept. A following -120 first
    // drops that 10 and gives -1.
    int notches = m_rest / WHEEL_DELTA; // truncates toward zero
    m_rest -= notches * WHEEL_DELTA;
    return notches;
}

QPoint cursorScreenPos()
{
    // Setting an empty provider brings back the real cursor position.
    if (g_cursorProvider)
        return g_cursorProvider();
    return QCursor::pos();
}

void setCursorPosProvider(std::function<QPoint()> provider) { g_cursorProvider = std::move(provider); }

} // namespace vsys
