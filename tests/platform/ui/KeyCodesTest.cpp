/*
 * Checks the functions that turn Qt key, button and wheel values into Windows-style codes and flag
 * bits, without opening a window. Key translation is table driven: each KeyCase row passes through
 * one parameterised test, while the other tests compare against bit patterns worked out by hand.
 * Two helpers hold state. WheelAccumulator keeps a remainder between calls, so the order of the
 * lines in its test matters, and ModifierScope sets the mask that currentShiftMask reads until the
 * scope ends.
 */
#include "platform/ui/KeyCodes.h"
#include "platform/ui/InputState.h"
#include "platform/ui/UiConstants.h"

#include <gtest/gtest.h>

using namespace vsys;

struct KeyCase {
    int qt;
    // The modifiers are part of the key's identity: Key_0 gives 0x30 alone but 0x60 with
    // KeypadModifier.
    Qt::KeyboardModifiers mods;
    int vk;
};

class QtKeyToVk : public ::testing::TestWithParam<KeyCase> { };

TEST_P(QtKeyToVk, GivesTheReferenceCode)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(vkFromQtKey(c.qt, c.mods), c.vk) << "Qt key 0x" << std::hex << c.qt;
}

// Test names must be unique, and the code alone is not: Return and Enter both give 13, so the
// index is added, as in vk13_9 and vk13_10.
INSTANTIATE_TEST_SUITE_P(Table, QtKeyToVk,
    ::testing::Values(
        // Letters and digits are their upper-case ASCII codes, with or without Shift.
        KeyCase{Qt::Key_A, Qt::NoModifier, 0x41}, KeyCase{Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        KeyCase{Qt::Key_M, Qt::ControlModifier, 0x4D}, KeyCase{Qt::Key_0, Qt::NoModifier, 0x30},
        KeyCase{Qt::Key_9, Qt::NoModifier, 0x39},
        // Shift+1 types '!' but is still the '1' key.
        KeyCase{Qt::Key_Exclam, Qt::ShiftModifier, 0x31}, KeyCase{Qt::Key_ParenRight, Qt::ShiftModifier, 0x30},
        KeyCase{Qt::Key_Delete, Qt::NoModifier, 46}, KeyCase{Qt::Key_Escape, Qt::NoModifier, 0x1B},
        KeyCase{Qt::Key_Return, Qt::NoModifier, 0x0D}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        KeyCase{Qt::Key_Backspace, Qt::NoModifier, 0x08}, KeyCase{Qt::Key_Tab, Qt::NoModifier, 0x09},
        KeyCase{Qt::Key_Backtab, Qt::ShiftModifier, 0x09}, KeyCase{Qt::Key_Space, Qt::NoModifier, 0x20},
        KeyCase{Qt::Key_Left, Qt::NoModifier, 0x25}, KeyCase{Qt::Key_Up, Qt::NoModifier, 0x26},
        KeyCase{Qt::Key_Right, Qt::NoModifier, 0x27}, KeyCase{Qt::Key_Down, Qt::NoModifier, 0x28},
        KeyCase{Qt::Key_PageUp, Qt::NoModifier, 0x21}, KeyCase{Qt::Key_PageDown, Qt::NoModifier, 0x22},
        KeyCase{Qt::Key_Home, Qt::NoModifier, 0x24}, KeyCase{Qt::Key_End, Qt::NoModifier, 0x23},
        KeyCase{Qt::Key_Insert, Qt::NoModifier, 0x2D}, KeyCase{Qt::Key_F1, Qt::NoModifier, 0x70},
        KeyCase{Qt::Key_F12, Qt::NoModifier, 0x7B}, KeyCase{Qt::Key_F24, Qt::NoModifier, 0x87},
        KeyCase{Qt::Key_Shift, Qt::ShiftModifier, 0x10}, KeyCase{Qt::Key_Control, Qt::NoModifier, 0x11},
        KeyCase{Qt::Key_Alt, Qt::NoModifier, 0x12},
        // The numeric pad has codes of its own.
        KeyCase{Qt::Key_0, Qt::KeypadModifier, 0x60}, KeyCase{Qt::Key_7, Qt::KeypadModifier, 0x67},
        KeyCase{Qt::Key_Plus, Qt::KeypadModifier, 0x6B}, KeyCase{Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        KeyCase{Qt::Key_Period, Qt::KeypadModifier, 0x6E}, KeyCase{Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
        // Punctuation keys of the main block.
        KeyCase{Qt::Key_Minus, Qt::NoModifier, 0xBD}, KeyCase{Qt::Key_Underscore, Qt::ShiftModifier, 0xBD},
        KeyCase{Qt::Key_Semicolon, Qt::NoModifier, 0xBA}, KeyCase{Qt::Key_Period, Qt::NoModifier, 0xBE},
        KeyCase{Qt::Key_BracketLeft, Qt::NoModifier, 0xDB},
        // Keys without a code.
        KeyCase{Qt::Key_unknown, Qt::NoModifier, 0}, KeyCase{Qt::Key_Adiaeresis, Qt::NoModifier, 0}),
    [](const auto& info) { return "vk" + std::to_string(info.param.vk) + "_" + std::to_string(info.index); });

TEST(KeyMessageFlags, ScanCodeRepeatAndUpBits)
{
    // X11 key code 38 is scan code 30 ('A').
    EXPECT_EQ(keyMessageFlags(38, false, false, false, false), 30u);
    EXPECT_EQ(keyMessageFlags(38, false, false, true, false), 30u | KF_REPEAT);
    // A release carries KF_REPEAT although the repeat argument is false, because the key was down
    // before it came up.
    EXPECT_EQ(keyMessageFlags(38, false, false, false, true), 30u | KF_REPEAT | KF_UP);
    // X11 key codes lie 8 above scan codes, so 119 becomes 111. The two true arguments add the
    // extended and Alt bits on top.
    EXPECT_EQ(keyMessageFlags(119, true, true, false, false), 111u | KF_EXTENDED | KF_ALTDOWN);
    // Zero must skip the subtraction of 8, which would go negative and set stray flag bits.
    EXPECT_EQ(keyMessageFlags(0, false, false, false, false), 0u); // synthesized: no scan code
}

TEST(KeyMessageFlags, ExtendedKeys)
{
    EXPECT_TRUE(isExtendedKey(Qt::Key_Delete, Qt::NoModifier));
    // The same Qt key is extended in the separate block and not on the numeric pad, so the
    // modifier has to be looked at.
    EXPECT_FALSE(isExtendedKey(Qt::Key_Delete, Qt::KeypadModifier));
    EXPECT_TRUE(isExtendedKey(Qt::Key_Left, Qt::NoModifier));
    // The slash goes the other way round: the pad's key is the extended one.
    EXPECT_TRUE(isExtendedKey(Qt::Key_Slash, Qt::KeypadModifier));
    EXPECT_FALSE(isExtendedKey(Qt::Key_Slash, Qt::NoModifier));
    EXPECT_FALSE(isExtendedKey(Qt::Key_A, Qt::NoModifier));
}

TEST(MouseFlags, ButtonsAndModifiers)
{
    EXPECT_EQ(mouseKeyFlags(Qt::LeftButton, Qt::NoModifier), MK_LBUTTON);
    EXPECT_EQ(mouseKeyFlags(Qt::RightButton | Qt::MiddleButton, Qt::ShiftModifier), MK_RBUTTON | MK_MBUTTON | MK_SHIFT);
    // Alt has no MK bit.
    EXPECT_EQ(mouseKeyFlags(Qt::NoButton, Qt::ControlModifier | Qt::AltModifier), MK_CONTROL);
    // Shift counts 1, Ctrl 2 and Alt 4, so Shift with Alt gives 1 + 4 = 5. Unlike the MK flags,
    // this mask does include Alt.
    EXPECT_EQ(shiftMaskOf(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(shiftMaskOf(Qt::ControlModifier), 2);
}

TEST(MouseFlags, ShiftMaskOfTheMessageBeingHandled)
{
    {
        ModifierScope outer(Qt::ShiftModifier);
        EXPECT_EQ(currentShiftMask(), SHIFT_MASK);
        {
            ModifierScope inner(Qt::AltModifier | Qt::ControlModifier);
            // The inner scope replaces the mask instead of adding to it: Shift from the outer
            // scope is absent here and returns when the inner scope ends.
            EXPECT_EQ(currentShiftMask(), ALT_MASK | CTRL_MASK);
        }
        EXPECT_EQ(currentShiftMask(), SHIFT_MASK);
    }
}

TEST(WheelAccumulator, WholeNotchesOnly)
{
    WheelAccumulator w;
    EXPECT_EQ(w.add(120), 1);
    EXPECT_EQ(w.add(-240), -2);
    EXPECT_EQ(w.add(60), 0); // direction changed: the rest was dropped
    // The 60 held back by the call before and this 60 make 120, which is one notch with nothing
    // left over.
    EXPECT_EQ(w.add(60), 1);
    EXPECT_EQ(w.add(15), 0);
    EXPECT_EQ(w.pending(), 15);
    EXPECT_EQ(w.add(-15), 0); // reverses: counts afresh from -15
    EXPECT_EQ(w.add(-100), 0);
    // The sum is now -15 - 100 - 20 = -135: one notch backwards, with -15 left waiting.
    EXPECT_EQ(w.add(-20), -1);
    EXPECT_EQ(w.add(0), 0);
}
