#pragma once
#include <QtCore/QPoint>
#include <QtCore/Qt>

#include <functional>

namespace vsys {

// MK_ flags of a mouse message from Qt's button and modifier state.
unsigned mouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// Shift 1, Ctrl 2, Alt 4.
int shiftMaskOf(Qt::KeyboardModifiers modifiers);

// The modifier mask of the input message being handled: handlers ask for the
// state "when the message arrived". Outside any message it is the current
// keyboard state.
int currentShiftMask();

// Marks the modifiers of the message being dispatched; nests.
class ModifierScope {
public:
    explicit ModifierScope(Qt::KeyboardModifiers modifiers);
    ~ModifierScope();
    ModifierScope(const ModifierScope&) = delete;
    ModifierScope& operator=(const ModifierScope&) = delete;

private:
    Qt::KeyboardModifiers m_saved;
    bool m_hadSaved;
};

// Turns Qt's wheel deltas (120 per notch on a mouse wheel, smaller steps on
// touchpads) into whole notches. A change of direction drops what was kept.
class WheelAccumulator {
public:
    // Returns the number of whole notches now complete, signed.
    int add(int angleDelta);
    int pending() const { return m_rest; }
    void reset() { m_rest = 0; }

private:
    int m_rest = 0;
};

// Cursor position in screen pixels; tests can replace its source.
QPoint cursorScreenPos();
void setCursorPosProvider(std::function<QPoint()> provider);

} // namespace vsys
