#include "platform/forms/FormProgram.h"

#include "platform/com/EnvironmentHelp.h"
#include "platform/forms/FormServices.h"
#include "platform/runtime/Version.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/HostSetup.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/PictureFile.h"
#include "platform/ui/UiConstants.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace vsys {

namespace {

// Handles events for at least `ms` milliseconds, so that showing and painting can catch up without
// app.exec(). The body runs once even for zero.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

std::string usageLine(const std::string& name)
{
    return "usage: " + name + " [--click CAPTION]... [--save FILE.png] [--quit] | --help | --version\n";
}

// The captions quoted and comma-separated, wrapped after about 100 columns.
std::string captionList(const std::vector<std::string>& captions, const std::string& indent)
{
    std::string text, line = indent;
    for (size_t i = 0; i < captions.size(); ++i) {
        std::string word = "\"" + captions[i] + "\"" + (i + 1 < captions.size() ? "," : "");
        if (line.size() > indent.size() && line.size() + word.size() >= 100) {
            text += line + "\n";
            line = indent;
        } else if (line.size() > indent.size()) {
            line += " ";
        }
        line += word;
    }
    return text + line;
}

} // namespace

bool parseFormProgramOptions(int argc, char** argv, FormProgramOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--click" && i + 1 < argc)
            options.clicks.push_back(argv[++i]);
        else if (a == "--save" && i + 1 < argc) {
            options.screenshot = argv[++i];
            options.quit = true;
        } else if (a == "--quit")
            options.quit = true;
        else if (a == "--help" || a == "-h")
            options.help = true;
        else if (a == "--version")
            options.version = true;
        else {
            error = "unknown or incomplete option " + a;
            return false;
        }
    }
    return true;
}

std::string formProgramHelp(const FormProgram& program)
{
    const std::string& n = program.name;
    return usageLine(n) + n + ", a demonstration program of the Velum control: " + program.summary +
        ".\n"
        "Shows one window with the control and its buttons; each button runs a fixed script of calls.\n"
        "\n"
        "options:\n"
        "  --click CAPTION  click the button CAPTION once the window is shown (repeatable, in order)\n"
        "  --save FILE.png  after the clicks, save a picture of the window and end (implies --quit)\n"
        "  --quit           end after the clicks; message boxes are then answered OK and printed\n"
        "  --help           print this help and exit\n"
        "  --version        print the version and exit\n"
        "\n"
        "buttons (captions for --click):\n" +
        captionList(program.buttons, "  ") +
        "\n"
        "\n" +
        environmentHelp(true) +
        "  DISPLAY         the X display the window is shown on; without one, run the program under\n"
        "                  xvfb-run -a -s \"-screen 0 1280x1024x24\", or through bash scripts/run.sh " +
        n +
        "\n"
        "\n"
        "The control is found through the registry: register it first with velum-regsvr libVelum.so.\n"
        "\n"
        "exit status: 0 done; 1 a click ended with an error, a caption no button has, or a picture not\n"
        "saved; 2 a bad command line or no display; 3 the control cannot be created.\n";
}

int runFormProgram(int argc, char** argv, const FormProgram& program)
{
    // Lines reach a pipe in the order they were written, standard error among them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FormProgramOptions options;
    std::string error;
    if (!parseFormProgramOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", program.name.c_str(), error.c_str(), usageLine(program.name).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", formProgramHelp(program).c_str());
        return 0;
    }
    if (options.version) {
        std::printf("%s (Velum) %s\n", program.name.c_str(), velumVersion());
        return 0;
    }
    for (const std::string& caption : options.clicks)
        if (std::find(program.buttons.begin(), program.buttons.end(), caption) == program.buttons.end()) {
            std::fprintf(stderr, "%s: no button \"%s\"; the buttons are:\n%s\n", program.name.c_str(), caption.c_str(),
                captionList(program.buttons, "  ").c_str());
            return 1;
        }
    if (int refused = refuseWithoutDisplay(program.name.c_str()))
        return refused;

    prepareHostEnvironment();
    QApplication app(argc, argv);
    applyHostDefaults();

    if (options.quit)
        ModalService::setResponder([](const ModalRequest& r) {
            std::printf("message box \"%s\": %s\n", r.caption.c_str(), r.text.c_str());
            std::fflush(stdout);
            return ModalService::defaultAnswer(r);
        });

    std::unique_ptr<Form> form = program.makeForm();
    form->widget()->show();
    settle(100);
    if (form->control() && !form->control()->ready()) {
        msgBoxOk(form->control()->failure(), form->caption());
        std::fprintf(stderr, "%s: %s\n", form->caption().c_str(), form->control()->failure().c_str());
        return 3;
    }

    int status = 0;
    for (const std::string& caption : options.clicks) {
        int before = form->errorCount();
        if (!form->click(caption)) {
            std::vector<std::string> captions;
            for (const QPushButton* b : form->buttons())
                captions.push_back(b->text().toStdString());
            std::fprintf(stderr, "%s: no button \"%s\"; the buttons are:\n%s\n", form->caption().c_str(),
                caption.c_str(), captionList(captions, "  ").c_str());
            status = 1;
        } else if (form->errorCount() != before) {
            std::fprintf(
                stderr, "%s: \"%s\": %s\n", form->caption().c_str(), caption.c_str(), form->lastError().c_str());
            status = 1;
        }
        settle(50);
    }
    if (!options.screenshot.empty()) {
        settle(200);
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(form->widget()->winId());
        std::string why;
        if (!savePicture(shot.toImage(), options.screenshot, why)) {
            std::fprintf(
                stderr, "%s: cannot save %s: %s\n", form->caption().c_str(), options.screenshot.c_str(), why.c_str());
            status = 1;
        } else {
            std::printf("screenshot: %s\n", options.screenshot.c_str());
        }
    }
    if (!options.quit)
        status = app.exec() != 0 ? 1 : status;
    ModalService::clearResponder();
    form.reset();
    return status;
}

} // namespace vsys
