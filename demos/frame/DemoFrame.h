#pragma once
// What the five demonstration programs share: the form of each program with
// its hosted control, and the row of ten view buttons.
#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>
#include <string>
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
    const char* summary; // one line on what the program's buttons show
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

// One of a program's own buttons: its caption, place and size (twips), and
// the script its click runs on the program's form.
struct OwnButton {
    const char* caption;
    int left;
    int top;
    int width;
    void (*script)(vsys::Form& form);
    int height = kButtonHeight;
};

// The program's own buttons, in the order its form places them.
const std::vector<OwnButton>& ownButtons(Program program);

// The program's frame with the buttons of `own` added in order.
std::unique_ptr<vsys::Form> makeProgramForm(Program program, const std::vector<OwnButton>& own);

// Every button's caption, the view row first, as the program's form has them.
std::vector<std::string> buttonCaptions(Program program);

} // namespace demos
