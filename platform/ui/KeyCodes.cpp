/*
 * Translates Qt keys into virtual-key codes and builds the flags word of a key message. The lookup
 * tries numeric-pad codes first, then the letter, digit and function-key ranges, and last a table.
 * Keys that share one code, such as Return and pad Enter, differ only in the extended bit, which
 * is worked out separately and passed in when the flags are built. No state is kept between calls.
 */
#include "platform/ui/KeyCodes.h"

#include "platform/ui/UiConstants.h"

namespace vsys {

namespace {

// Several qt values may share one vk, so the table cannot be inverted to get a Qt key back.
struct KeyPair {
    int qt;
    int vk;
};

// Keys whose Qt code differs from their virtual-key code.
const KeyPair kKeyTable[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    // Shifted digits (US layout) name the digit key.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    // Punctuation keys, both levels.
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
};

// Numeric-pad keys report the character they type; these are their codes.
int keypadVk(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    // Some keyboard layouts type a comma with the pad's decimal key, so both characters give the
    // same code.
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    // Zero makes the caller go on to the general lookup, which is how pad Enter and the pad's
    // navigation keys get their codes.
    default: return 0;
    }
}

} // namespace

int vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // This must come before the digit range and the table: there a pad 5 would give '5' instead of
    // VK_NUMPAD0 + 5, and a pad asterisk would give '8', the key that types it when shifted.
    if (modifiers & Qt::KeypadModifier) {
        if (int vk = keypadVk(qtKey))
            return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // Relies on both sides numbering the function keys without gaps: F5 is VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& p : kKeyTable) {
        if (p.qt == qtKey)
            return p.vk;
    }
    return 0;
}

bool isExtendedKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    switch (qtKey) {
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    // With the keypad modifier, Home is the pad's 7 key, which has the same virtual-key code as
    // the separate Home key but no prefix.
    case Qt::Key_Down: return !keypad;
    // Qt reports the main key as Key_Return, so Key_Enter already means the pad and needs no
    // modifier test.
    case Qt::Key_Enter: return true;
    case Qt::Key_Slash: return keypad;
    default: return false;
    }
}

unsigned keyMessageFlags(unsigned nativeScanCode, bool extended, bool altDown, bool autoRepeat, bool keyUp)
{
    // Codes below 8 give 0, since the unsigned subtraction would otherwise wrap to a huge value.
    // Key code 38 becomes scan code 30.
    unsigned scan = nativeScanCode >= 8 ? nativeScanCode - 8 : 0;
    // The mask keeps a large scan code out of the KF_ bits: 292 is cut to 36.
    unsigned flags = scan & 0xFF;
    if (extended)
        flags |= KF_EXTENDED;
    if (altDown)
        flags |= KF_ALTDOWN;
    // A key-up always had the key down before; a repeat had it down too.
    if (autoRepeat || keyUp)
        flags |= KF_REPEAT;
    if (keyUp)
        flags |= KF_UP;
    return flags;
}

} // namespace vsys
