#pragma once
// What the five demonstration programs share: the form of each program with
// its hosted control, and the row of ten view buttons.
#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace demos {

enum class Program { Plovik, Gravon, Stemra, View, Layer };

constexpr Program kAllPrograms[] = {Program::Plovik, Program::Gravon, Program::Stemra, Program::View, Program::Layer};

// Buttons are this size (twips) unless a program's own table says otherwise.
constexpr int kButtonWidth = 735;
constexpr int kButtonHeight = 375;

struct FrameLayout {
    const char* name;    // the program's name
    const char* caption; // the form's caption
    int clientWidth;     // twips
    int clientHeight;
    vsys::TwipRect control;
    vsys::HimetricSize extent;
    int viewRowLeft; // twips
    int viewRowTop;
    int viewRowStep;
};

const FrameLayout& frameLayout(Program program);

struct ViewButton {
    const char* caption;
    int16_t code; // the SetViewCondition argument
};

// The program's ten view buttons, left to right.
std::vector<ViewButton> viewButtons(Program program);

// The program's form with its control and view-button row; the program's
// own buttons are added by its own builder.
std::unique_ptr<vsys::Form> makeFrame(Program program);

// One of the program's own buttons (twips; 375 high unless given).
void addOwnButton(vsys::Form& form, const char* caption, int left, int top, int width, vsys::Form::Script script,
    int height = kButtonHeight);

} // namespace demos
