#pragma once
// main() of a program made of one form.
#include "platform/forms/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vsys {

struct FormProgramOptions {
    std::vector<std::string> clicks; // --click CAPTION, in order, after the form is shown
    std::string screenshot;          // --save FILE.png: the form's picture after the clicks
    bool quit = false;               // --quit (implied by --save): end after the clicks
    bool help = false;
    bool version = false;
};

// What a program's main runs.
struct FormProgram {
    std::string name;                 // for --help, --version and messages
    std::string summary;              // one line on what its buttons show
    std::vector<std::string> buttons; // every button's caption, as the form places them
    std::function<std::unique_ptr<Form>()> makeForm;
};

// Parses the command line; false (with a line in `error`) on a word it does
// not know.
bool parseFormProgramOptions(int argc, char** argv, FormProgramOptions& options, std::string& error);

// The --help text: usage, options, the buttons, the environment, exit codes.
std::string formProgramHelp(const FormProgram& program);

// Answers --help and --version; refuses a caption no button has (listing the
// buttons) and, with 2, a place without a display the view can draw on.
// Otherwise sets up the host (96 DPI, no scaling), makes the application
// object and the form, shows it and runs it until it is closed. A control that
// cannot be created is reported in an OK box, and the program ends with 3.
// With --quit or --save every message box is answered with OK and printed on
// stdout instead of waiting for a user; a click that ends with an error, an
// unknown caption or a picture that cannot be saved makes the exit status 1.
int runFormProgram(int argc, char** argv, const FormProgram& program);

} // namespace vsys
