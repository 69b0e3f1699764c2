/*
 * Runs a one-form program from its command line: it parses the options, gets the form from
 * makeForm, replays the requested clicks, saves a picture if asked, and then ends or enters the
 * event loop. Script errors do not come back as exceptions, so each click is judged by the form's
 * error count. A bad command line ends with 2, and a picture that cannot be saved gives 1, like a
 * failed click.
 */
#include "platform/forms/FormProgram.h"

#include "platform/forms/FormServices.h"
#include "platform/ui/HostSetup.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <QtCore/QElapsedTimer>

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

const char kUsage[] = "usage: %s [--click CAPTION]... [--save FILE.png] [--quit]\n";

} // namespace

bool parseFormProgramOptions(int argc, char** argv, FormProgramOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value, such as a final "--click", falls through to the error
        // branch.
        if (a == "--click" && i + 1 < argc)
            options.clicks.push_back(argv[++i]);
        else if (a == "--save" && i + 1 < argc) {
            options.screenshot = argv[++i];
            options.quit = true;
        } else if (a == "--quit")
            options.quit = true;
        else if (a == "--help" || a == "-h")
            options.help = true;
        else {
            error = "unknown or incomplete option " + a;
            return false;
        }
    }
    return true;
}

int runFormProgram(int argc, char** argv, const std::function<std::unique_ptr<Form>()>& makeForm)
{
    FormProgramOptions options;
    std::string error;
    // With --help the error stays empty and only the usage is printed, with status 0.
    if (!parseFormProgramOptions(argc, argv, options, error) || options.help) {
        if (!error.empty())
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        std::fprintf(stderr, kUsage, argv[0]);
        return options.help ? 0 : 2;
    }

    // Qt reads its platform and scaling variables while the application object is constructed, so
    // the environment has to be prepared first.
    prepareHostEnvironment();
    QApplication app(argc, argv);
    applyHostDefaults();

    // Set before makeForm, so a box opened while the form is being built is answered as well.
    if (options.quit)
        ModalService::setResponder([](const ModalRequest& r) {
            std::printf("message box \"%s\": %s\n", r.caption.c_str(), r.text.c_str());
            // Without the flush, output to a pipe would stay buffered instead of appearing as each
            // box is answered.
            std::fflush(stdout);
            return ModalService::defaultAnswer(r);
        });

    std::unique_ptr<Form> form = makeForm();
    form->widget()->show();
    settle(100);
    // A form that hosts no control passes this check and runs normally.
    if (form->control() && !form->control()->ready()) {
        msgBoxOk(form->control()->failure(), form->caption());
        std::fprintf(stderr, "%s: %s\n", form->caption().c_str(), form->control()->failure().c_str());
        return 3;
    }

    int status = 0;
    for (const std::string& caption : options.clicks) {
        // lastError() keeps the text of earlier failures, so only a changed count shows that this
        // click failed. The loop goes on with the next caption either way.
        int before = form->errorCount();
        if (!form->click(caption)) {
            std::fprintf(stderr, "%s: no button \"%s\"\n", form->caption().c_str(), caption.c_str());
            status = 1;
        } else if (form->errorCount() != before) {
            std::fprintf(
                stderr, "%s: \"%s\": %s\n", form->caption().c_str(), caption.c_str(), form->lastError().c_str());
            status = 1;
        }
        settle(50);
    }
    if (!options.screenshot.empty()) {
        // The picture is taken from the screen, so pending painting gets time to finish first.
        settle(200);
        QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(form->widget()->winId());
        if (!shot.save(QString::fromStdString(options.screenshot))) {
            std::fprintf(stderr, "%s: cannot save %s\n", form->caption().c_str(), options.screenshot.c_str());
            status = 1;
        } else {
            std::printf("screenshot: %s\n", options.screenshot.c_str());
        }
    }
    // A status of 1 from the clicks survives a normal close: exec() returning 0 keeps it.
    if (!options.quit)
        status = app.exec() != 0 ? 1 : status;
    ModalService::clearResponder();
    // The widgets must be destroyed while `app` still exists.
    form.reset();
    return status;
}

} // namespace vsys
