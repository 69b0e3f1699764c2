#pragma once
#include <QtCore/Qt>

namespace vsys {

// Virtual-key code of a Qt key, 0 for keys that have none. Shifted symbols
// give the code of their unshifted key ("!" is '1'), as key codes name keys,
// not characters; KeypadModifier selects the numeric-pad codes.
int vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Flags word of a key message: scan code in bits 0-7, then the KF_ bits.
// X11 key codes are the PC scan code plus 8.
// Keys the reference keyboard sends with the extended prefix: the navigation
// block (not the numeric-pad keys that share its functions) and pad Enter, pad /.
bool isExtendedKey(int qtKey, Qt::KeyboardModifiers modifiers);

unsigned keyMessageFlags(unsigned nativeScanCode, bool extended, bool altDown, bool autoRepeat, bool keyUp);

} // namespace vsys
