// A host for trying the control from the command line: it creates the control
// by class identifier, places it in a window and runs a script of dispatch
// calls (see Script.h), printing each result, each by-reference output, each
// event and each modal request with the scripted answer.
//
//   velum-testhost [--size WxH] [--save out.png] [--stay] script.txt
//   (--stay keeps the window open after the script until it is closed)
//   velum-testhost --list | --help | --version
#include "CallText.h"
#include "Input.h"
#include "Script.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"
#include "control/contract/VelumIds.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/EnvironmentHelp.h"
#include "platform/com/OleControl.h"
#include "platform/runtime/CNumbers.h"
#include "platform/runtime/Version.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DisplayCheck.h"
#include "platform/ui/HostSetup.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/PictureFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>

using namespace vsys;

namespace {

// The type is printed with the value, so a script's output shows whether a method gave I2 1 or I4
// 1. Types without a case here, by-reference variants and arrays among them, print only their type
// number.
std::string describe(const Variant& v)
{
    switch (v.vt()) {
    case VT_EMPTY: return "EMPTY";
    case VT_I2: return cfmt("I2 %d", v.asI2());
    case VT_I4: return cfmt("I4 %d", v.asI4());
    case VT_R8: return cfmt("R8 %f", v.asR8());
    case VT_BOOL: return cfmt("BOOL %d", v.asBool());
    case VT_BSTR: return "BSTR \"" + v.asBstr().toUtf8() + "\"";
    default: return cfmt("VT %d", v.vt());
    }
}

// A script variable: a value the host owns, so it can be passed by reference.
struct Slot {
    // Selects which of the members below holds the current value; the others may keep leftovers
    // from an earlier assignment. A slot nobody has typed is an R8 of 0.
    uint16_t type = VT_R8;
    int16_t i2 = 0;
    int32_t i4 = 0;
    double r8 = 0.0;
    Variant value; // results that are not numbers

    Variant byValue() const
    {
        switch (type) {
        case VT_I2: return Variant::i2(i2);
        case VT_I4: return Variant::i4(i4);
        case VT_R8: return Variant::r8(r8);
        default: return value;
        }
    }
    // The variant points into this slot, so the control writes straight into the script's
    // variable. The slot must stay where it is until the call is over, and type must already name
    // the number the control is to write.
    Variant byRef()
    {
        switch (type) {
        case VT_I2: return Variant::refI2(&i2);
        case VT_I4: return Variant::refI4(&i4);
        default: return Variant::refR8(&r8);
        }
    }
    // The variable takes the type of the result, whatever it was before: after "id := ..." with an
    // I4 result, a later &id is passed as a reference to I4.
    void assign(const Variant& v)
    {
        type = v.vt();
        if (type == VT_I2)
            i2 = v.asI2();
        else if (type == VT_I4)
            i4 = v.asI4();
        else if (type == VT_R8)
            r8 = v.asR8();
        else
            value = v;
    }
    std::string text() const { return describe(byValue()); }
};

// Prints the control's events as they are fired.
class EventPrinter final : public Dispatch {
public:
    // The sink is a local of main, so its lifetime does not hang on a reference count: addRef and
    // release return fixed numbers and nothing is deleted. Only invoke does any work.
    HRESULT queryInterface(const Guid&, void**) override { return E_NOINTERFACE; }
    uint32_t addRef() override { return 2; }
    uint32_t release() override { return 1; }
    HRESULT idOfName(std::string_view, int32_t&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT invoke(int32_t dispid, uint16_t, DispParams& p, Variant*, uint32_t*) override
    {
        const char* name = "?";
        // An identifier that is not in the contract's event table is still printed, under the name
        // "?".
        for (const velum::EventRow& e : velum::eventRows())
            if (e.dispid == dispid)
                name = e.name;
        std::string line = std::string("event: ") + name + "(";
        // Event arguments arrive last first, so they are walked from the end to print in parameter
        // order. With a count of 2 this gives args[1], a comma, then args[0]; i is already lowered
        // inside the body, and 0 marks the final argument.
        for (uint32_t i = p.count; i-- > 0;)
            line += describe(p.args[i]) + (i ? ", " : "");
        std::printf("%s)\n", line.c_str());
        return S_OK;
    }
};

// The state of one script run. main fills in the control, its window and the input driver, then
// passes each parsed line to call or directive, where false means one more error. Modal requests
// come back in through respond while such a line is running, and take the answers that earlier
// respond lines queued.
struct Host {
    Dispatch* control = nullptr;
    // A second interface of the same object as control, with a reference of its own; main releases
    // both.
    OleControl* ole = nullptr;
    QWidget* frame = nullptr;
    // By-reference arguments hold addresses inside these slots. A std::map leaves its elements in
    // place when others are added, so a call may create several variables while its arguments are
    // built; a container that moves its elements would leave the earlier references dangling.
    std::map<std::string, Slot> vars;
    // One queue for each kind, first in, first out: an answer waits for the next request of its
    // own kind, whatever requests of other kinds come between.
    std::map<ModalKind, std::deque<std::string>> answers;
    std::unique_ptr<testhost::InputDriver> input;
    // Item identifiers and texts to put into a dialog, one list for each queued answer, empty when
    // the respond line named no items.
    std::map<ModalKind, std::deque<std::vector<std::pair<int, std::string>>>> dialogFills;

    // Runs the event loop for at least ms milliseconds. The test comes after the body, so the
    // default of 0 still makes one pass over the pending events.
    void settle(int ms = 0)
    {
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        } while (t.elapsed() < ms);
    }

    // Turns one parsed argument into the variant to pass. False comes with a message in error when
    // a plain variable is unknown, also from inside a point.
    bool buildArg(const testhost::Arg& a, Variant& out, std::string& error)
    {
        using testhost::Arg;
        switch (a.kind) {
        case Arg::Empty: out = Variant(); return true;
        // The smallest type that fits is used: 32767 goes out as I2 and 32768 as I4. A method that
        // takes R8 therefore sees an integer variant unless the script writes the point.
        case Arg::Whole:
            out = (a.whole >= -32768 && a.whole <= 32767) ? Variant::i2(static_cast<int16_t>(a.whole))
                                                          : Variant::i4(static_cast<int32_t>(a.whole));
            return true;
        case Arg::Real: out = Variant::r8(a.real); return true;
        case Arg::Text: out = Variant::str(a.text); return true;
        case Arg::Bool: out = Variant::boolean(a.whole != 0); return true;
        case Arg::Point: {
            // The elements are variants built by the same rules, so (0, 0, 5.5) becomes an array
            // of I2, I2 and R8 with lower bound 0.
            auto array = SafeArray::createVector(VT_VARIANT, 0, static_cast<uint32_t>(a.point.size()));
            for (size_t i = 0; i < a.point.size(); ++i)
                if (!buildArg(a.point[i], array->variantAt(static_cast<uint32_t>(i)), error))
                    return false;
            out = Variant::array(std::move(array));
            return true;
        }
        case Arg::Var: {
            auto it = vars.find(a.text);
            if (it == vars.end()) {
                error = "unknown variable " + a.text;
                return false;
            }
            out = it->second.byValue();
            return true;
        }
        case Arg::RefVar: {
            // Unlike a plain variable, a reference creates the slot when the name is new, since
            // the control is to fill it. The type suffix is read only then; on an existing
            // variable it is ignored. The reference is taken from the slot in the map, not from
            // the local s, which is gone by the time of the call.
            auto it = vars.find(a.text);
            if (it == vars.end()) {
                Slot s;
                s.type = a.refType == "I2" ? VT_I2 : a.refType == "I4" ? VT_I4 : VT_R8;
                it = vars.emplace(a.text, s).first;
            }
            out = it->second.byRef();
            return true;
        }
        }
        // Reached only for a kind without a case above, as each case returns.
        return false;
    }

    // Resolves the method, builds the arguments, invokes and prints the outcome. False, with the
    // reason printed, if the name is unknown, an argument cannot be built or the control returns a
    // failure.
    bool call(int lineNo, const testhost::Statement& st)
    {
        int32_t id = st.dispid;
        std::string name = st.method;
        if (!st.byId) {
            HRESULT hr = control->idOfName(st.method, id);
            if (failed(hr)) {
                std::printf("line %d: error: no method %s %s\n", lineNo, st.method.c_str(),
                    testhost::resultCodeText(hr).c_str());
                return false;
            }
        }
        // Null for an identifier outside the contract. The call is made all the same: the row only
        // supplies the name for "#121" style calls and the parameter types for a failure message.
        const velum::DispatchRow* row = velum::findDispatchRow(id);
        if (st.byId)
            name = row ? row->name : cfmt("#%d", id);
        std::vector<Variant> args(st.args.size());
        for (size_t i = 0; i < st.args.size(); ++i) {
            std::string error;
            if (!buildArg(st.args[i], args[i], error)) {
                std::printf("line %d: error: %s\n", lineNo, error.c_str());
                return false;
            }
        }
        // Dispatch calls take their arguments last first: for Sphere((0, 0, 0), 10.0) element 0 is
        // the 10.0 and element 1 the point. args stays in parameter order for callFailureText. A
        // copied by-reference variant still points to the same slot, so outputs reach vars either
        // way.
        std::vector<Variant> reversed(args.rbegin(), args.rend());
        DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
        Variant result;
        uint32_t argErr = 0;
        HRESULT hr = control->invoke(id, DISPATCH_METHOD, p, &result, &argErr);
        if (failed(hr)) {
            std::printf("line %d: error: %s\n", lineNo, testhost::callFailureText(name, row, hr, args, argErr).c_str());
            return false;
        }
        std::printf("line %d: %s -> %s\n", lineNo, name.c_str(), describe(result).c_str());
        if (!st.target.empty()) {
            vars[st.target].assign(result);
        }
        // Outputs are printed only after a successful call, since a failed one has already
        // returned. They are read back from the slots the control wrote to.
        for (const testhost::Arg& a : st.args)
            if (a.kind == testhost::Arg::RefVar)
                std::printf("  &%s = %s\n", a.text.c_str(), vars[a.text].text().c_str());
        return true;
    }

    // Runs one directive line. Several branches also test the number of words, so a known
    // directive with the wrong count, such as "wait" alone, falls through to the unknown directive
    // error at the end.
    bool directive(int lineNo, const std::vector<std::string>& w)
    {
        // Blank lines and comments arrive as a directive with no words and count as done.
        if (w.empty())
            return true;
        const std::string& d = w[0];
        // Mouse, key and timer directives are offered to the driver first, so a name it handles
        // never reaches the branches below.
        if (input && input->handles(d)) {
            std::string error;
            if (!input->run(w, error)) {
                std::printf("line %d: error: %s\n", lineNo, error.c_str());
                return false;
            }
            return true;
        }
        if (d == "respond" && w.size() >= 3) {
            static const std::map<std::string, ModalKind> kinds = {{"MessageBox", ModalKind::MessageBox},
                {"OpenFile", ModalKind::OpenFile}, {"SaveFile", ModalKind::SaveFile}, {"Color", ModalKind::Color},
                {"Print", ModalKind::Print}, {"Dialog", ModalKind::Dialog}, {"Menu", ModalKind::Menu}};
            auto k = kinds.find(w[1]);
            if (k == kinds.end()) {
                std::printf("line %d: error: unknown modal kind %s\n", lineNo, w[1].c_str());
                return false;
            }
            answers[k->second].push_back(w[2]);
            // A dialog's answer may fill its items first: <item id>=<text> ...
            std::vector<std::pair<int, std::string>> fills;
            for (size_t i = 3; i < w.size(); ++i) {
                // The first equals sign splits the word, so the text may hold more of them:
                // 203=a=b sets item 203 to "a=b".
                const size_t eq = w[i].find('=');
                if (eq == std::string::npos) {
                    std::printf("line %d: error: expected <item>=<text>, not %s\n", lineNo, w[i].c_str());
                    return false;
                }
                fills.emplace_back(cAtoi(w[i].substr(0, eq)), w[i].substr(eq + 1));
            }
            // An empty list is queued as well, because respond takes one answer and one list
            // together; skipping it would hand a later answer's texts to this one.
            dialogFills[k->second].push_back(fills);
            return true;
        }
        if (d == "resize" && w.size() == 3) {
            int width = cAtoi(w[1]), height = cAtoi(w[2]);
            frame->resize(width, height);
            // The control's window is given the same size directly, and the pending events are run
            // so that a layout line after this one sees the result.
            if (QWidget* c = ole->window())
                c->resize(width, height);
            settle();
            return true;
        }
        if (d == "wait" && w.size() == 2) {
            settle(cAtoi(w[1]));
            return true;
        }
        if (d == "layout") {
            printLayout();
            return true;
        }
        if (d == "prompt") {
            std::printf("prompt: \"%s\" readout: \"%s\"\n", childText("Prompt").c_str(), childText("Readout").c_str());
            return true;
        }
        if (d == "save" && w.size() == 2) {
            return save(w[1]);
        }
        if (d == "grab" && w.size() == 2) {
            return save(w[1], false);
        }
        if (d == "print" && w.size() == 2) {
            auto it = vars.find(w[1]);
            // A variable that was never set prints as "(unset)" and is not an error.
            std::printf("%s = %s\n", w[1].c_str(), it == vars.end() ? "(unset)" : it->second.text().c_str());
            return true;
        }
        std::printf("line %d: error: unknown directive %s\n", lineNo, d.c_str());
        return false;
    }

    // Searches the whole tree below the control's window by object name and reads the "text"
    // property, so it need not know the widget's class. "(none)" means there is no such widget; an
    // empty string means it has no text.
    std::string childText(const char* name)
    {
        QWidget* c = ole->window();
        QWidget* w = c ? c->findChild<QWidget*>(name) : nullptr;
        return w ? w->property("text").toString().toStdString() : std::string("(none)");
    }

    void printLayout()
    {
        QWidget* c = ole->window();
        if (!c)
            return;
        std::printf("control: %d x %d\n", c->width(), c->height());
        // Only direct children are looked at, so the positions printed are all relative to the
        // control's window.
        for (const char* name : {"ToolBar", "SceneView", "PromptBar"}) {
            QWidget* w = c->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            if (w)
                std::printf("%s: %d %d %d %d\n", name, w->x(), w->y(), w->width(), w->height());
            else
                std::printf("%s: none\n", name);
        }
    }

    // Asks for a redraw through the same dispatch call a script would use, and leaves it out when
    // the control does not implement it. The synchronising and the 100 ms of events follow in both
    // cases.
    void redrawView()
    {
        if (control->isImplemented(velum::dispid::ReDrawView)) {
            DispParams none{};
            control->invoke(velum::dispid::ReDrawView, DISPATCH_METHOD, none, nullptr, nullptr);
        }
        syncWindowSystem();
        settle(100);
    }

    // With redraw false the picture is what the screen shows, the view left to repaint itself:
    // how a call that forgets to repaint is seen.
    bool save(const std::string& path, bool redraw = true)
    {
        QWidget* c = ole->window();
        QWidget* view = c ? c->findChild<QWidget*>("SceneView") : nullptr;
        if (!view) {
            std::printf("save: no view\n");
            return false;
        }
        // The view is drawn on the kernel's own connection to the X server; grab
        // until two grabs around a redraw agree, so the picture is the settled one.
        auto settleView = [&] {
            if (redraw) {
                redrawView();
            } else {
                syncWindowSystem();
                settle(100);
            }
        };
        settleView();
        // The pixels are read from the screen rather than painted again by Qt, so another window
        // lying over the view would show up in the picture.
        QImage shot = QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage();
        // At most five more grabs are made, and the loop ends at the first that equals the one
        // before it. A view that keeps changing is not an error: the last grab is saved.
        for (int attempt = 0; attempt < 5; ++attempt) {
            settleView();
            QImage again = QGuiApplication::primaryScreen()->grabWindow(view->winId()).toImage();
            bool same = again == shot;
            shot = again;
            if (same)
                break;
        }
        std::string why;
        const bool ok = savePicture(shot, path, why);
        std::printf("save %s: %s\n", path.c_str(), ok ? "ok" : ("failed: " + why).c_str());
        return ok;
    }

    // Answers a modal request from the script. Without a queued answer of this kind the service's
    // default stands; either way the request and the answer are printed.
    ModalAnswer respond(const ModalRequest& r)
    {
        ModalAnswer a = ModalService::defaultAnswer(r);
        auto& q = answers[r.kind];
        std::string given;
        if (!q.empty()) {
            given = q.front();
            q.pop_front();
            auto& fills = dialogFills[r.kind];
            if (!fills.empty()) {
                // The texts go into the dialog before the answer is returned, so whatever reads
                // its items afterwards finds them filled. The list is dropped even when the
                // request carries no dialog, to stay level with the answers.
                if (r.dialog)
                    for (const auto& f : fills.front())
                        r.dialog->setItemText(f.first, f.second);
                fills.pop_front();
            }
            // The answer's text is read according to the kind: a path or "cancel" for files and
            // printing, a number or "cancel" for a colour, a choice for a menu. Otherwise it is a
            // result code, so "respond MessageBox 6" returns 6.
            switch (r.kind) {
            case ModalKind::OpenFile:
            case ModalKind::SaveFile:
            case ModalKind::Print: a = given == "cancel" ? ModalAnswer::code(2) : ModalAnswer::file(given); break;
            case ModalKind::Color:
                a = given == "cancel" ? ModalAnswer::code(2) : ModalAnswer::colour(static_cast<uint32_t>(cAtoi(given)));
                break;
            case ModalKind::Menu: a = ModalAnswer::menuChoice(cAtoi(given)); break;
            default: a = ModalAnswer::code(cAtoi(given));
            }
        }
        std::printf("modal: %s text=\"%s\" caption=\"%s\" flags=%u -> %d%s\n", modalKindName(r.kind), r.text.c_str(),
            r.caption.c_str(), r.flags, a.result, a.path.empty() ? "" : (" " + a.path).c_str());
        return a;
    }
};

const char kUsage[] = "usage: velum-testhost [--size WxH] [--save FILE.png] [--stay] SCRIPT\n"
                      "       velum-testhost --list | --help | --version\n";

// Returns the exit status for a bad command line, so that main can leave with "return usage()".
int usage()
{
    std::fprintf(stderr, "%s", kUsage);
    return 2;
}

// The long text is a printf format with one %s for the environment section; a literal percent sign
// added to it must be doubled.
void printHelp()
{
    std::printf("%s", kUsage);
    std::printf(
        "Creates the control by class identifier (through the registry), places it in a window, runs\n"
        "SCRIPT, a file of dispatch calls and directives one a line, and prints every result, every\n"
        "by-reference output, event and modal request, and the number of errors.\n"
        "\n"
        "options:\n"
        "  --size WxH       the window's size in pixels (default 640x480)\n"
        "  --save FILE.png  after the script, save a picture of the view\n"
        "  --stay           keep the window open after the script until it is closed\n"
        "  --list           print every method with its parameters and whether it is built\n"
        "  --help           print this help and exit\n"
        "  --version        print the version and exit\n"
        "\n"
        "script lines:\n"
        "  Sphere((0, 0, 0), 10.0)             a call by name: 1 is I2 (I4 past 16 bits), 1.0 R8,\n"
        "                                      \"text\" BSTR, TRUE/FALSE, (x, y, z) an array, empty EMPTY\n"
        "  id := Copy(id, (0,0,0), (5,0,0))    the result kept in a variable, passed by its name\n"
        "  GetPointStyle(&t:I2, &c:I2, &s:R8)  variables by reference (R8 unless typed on first use)\n"
        "  #121()                              a call by dispatch identifier\n"
        "  layout | prompt | state | print VAR | resize W H | wait MS | save FILE.png\n"
        "  respond MessageBox 6 | respond Dialog 1 203=Hello   the answer to the next modal request\n"
        "  move | ldown | lup | lclick | rdown | rup | rclick | dblclick  X Y or @x,y,z, then any of\n"
        "                                      shift ctrl alt left right middle\n"
        "  keydown | keyup | key  KEY          a virtual key: a name (Delete, Escape), number, letter or digit\n"
        "  tick 1                              one period of the view's timer 1 (or 2)\n"
        "  // comment\n"
        "\n"
        "%s"
        "  DISPLAY         the X display the window is shown on; without one, run under\n"
        "                  xvfb-run -a -s \"-screen 0 1280x1024x24\", or through bash scripts/run.sh testhost\n"
        "\n"
        "exit status: 0 no error, 1 a line ended with an error, 2 a bad command line, an unreadable\n"
        "script or no display, 3 the control cannot be created.\n",
        environmentHelp(true).c_str());
}

} // namespace

// Checks the command line and the script before anything is created, then creates the control,
// hooks up the modal answers and events, activates the control in a window and runs the script
// line by line.
int main(int argc, char** argv)
{
    // Lines reach a pipe in the order they were written, standard error among them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int width = 640, height = 480;
    std::string script, saveTo;
    bool list = false, stay = false;
    // Options are handled in order, so an unknown one ahead of --help ends in the usage text. An
    // option that lacks its value, and a second script name, also land in the last branch.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printHelp();
            return 0;
        }
        if (a == "--version") {
            std::printf("velum-testhost (Velum) %s\n", velumVersion());
            return 0;
        }
        if (a == "--list")
            list = true;
        else if (a == "--stay")
            stay = true;
        else if (a == "--size" && i + 1 < argc) {
            std::string s = argv[++i];
            // 800x600 splits at index 3 into a width of 800 and a height of 600.
            size_t x = s.find('x');
            if (x == std::string::npos)
                return usage();
            width = cAtoi(s.substr(0, x));
            height = cAtoi(s.substr(x + 1));
        } else if (a == "--save" && i + 1 < argc)
            saveTo = argv[++i];
        else if (!a.empty() && a[0] != '-' && script.empty())
            script = a;
        else
            return usage();
    }
    if (!list && script.empty())
        return usage();
    std::ifstream in;
    if (!list) {
        in.open(script);
        if (!in) {
            std::fprintf(stderr, "velum-testhost: cannot read %s\n", script.c_str());
            return 2;
        }
    }
    // Has to come before the QApplication, whose constructor ends the process when it cannot
    // connect to a display. It applies to --list too.
    if (int refused = refuseWithoutDisplay("velum-testhost"))
        return refused;

    prepareHostEnvironment();
    QApplication app(argc, argv);
    applyHostDefaults();

    Host host;
    std::string why;
    HRESULT hr =
        createInstanceByClsid(velum::CLSID_Tessel, IID_IDispatch, reinterpret_cast<void**>(&host.control), &why);
    if (failed(hr)) {
        std::fprintf(
            stderr, "velum-testhost: cannot create the control: 0x%08X %s\n", static_cast<unsigned>(hr), why.c_str());
        return 3;
    }
    // The list needs a live control only to ask which methods are implemented, so it ends before a
    // window, responder or event sink is set up.
    if (list) {
        for (const velum::DispatchRow& r : velum::dispatchRows())
            std::printf("%d %s %s\n", r.dispid, testhost::signatureText(r).c_str(),
                host.control->isImplemented(r.dispid) ? "implemented" : "missing");
        host.control->release();
        return 0;
    }
    if (failed(host.control->queryInterface(IID_IOleControlHost, reinterpret_cast<void**>(&host.ole)))) {
        std::fprintf(stderr, "velum-testhost: the object is not a control\n");
        return 3;
    }

    // Set before activation, as is the event sink, so requests and events raised while the control
    // starts are handled too. The responder holds a reference to host and must not be called once
    // host is gone.
    ModalService::setResponder([&host](const ModalRequest& r) { return host.respond(r); });
    EventPrinter events;
    uint32_t cookie = 0;
    host.ole->adviseEvents(&events, cookie);

    QWidget frame;
    frame.setWindowTitle("Velum test host");
    frame.resize(width, height);
    frame.show();
    host.frame = &frame;
    if (failed(host.ole->activate(&frame, 0, 0, width, height))) {
        std::fprintf(stderr, "velum-testhost: the control could not be activated\n");
        return 3;
    }
    host.settle(100);
    // Made only now because the driver keeps the pointer to the control's window it is given here.
    host.input = std::make_unique<testhost::InputDriver>(host.control, host.ole->window());

    std::string line;
    int lineNo = 0, errors = 0;
    // An error does not stop the run: it is counted and the next line follows. Blank lines are
    // counted too, so the numbers printed match those of an editor.
    while (std::getline(in, line)) {
        ++lineNo;
        // getline removes only the line feed; this drops the carriage return of a script with CRLF
        // endings.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        testhost::Statement st;
        std::string error;
        if (!testhost::parseLine(line, st, error)) {
            std::printf("line %d: error: %s\n", lineNo, error.c_str());
            ++errors;
            continue;
        }
        bool ok = st.kind == testhost::Statement::Call ? host.call(lineNo, st) : host.directive(lineNo, st.words);
        errors += ok ? 0 : 1;
        // Pending events are run after each line, so their effects are printed before the next
        // line's result.
        host.settle();
        std::fflush(stdout);
    }
    if (!saveTo.empty() && !host.save(saveTo))
        ++errors;
    if (stay)
        app.exec();

    // The sink is disconnected while it still exists, then the control is deactivated while the
    // frame is alive, and only then are the two references released. The frame itself goes at the
    // end of main, ahead of the QApplication.
    host.ole->unadviseEvents(cookie);
    host.ole->deactivate();
    host.ole->release();
    host.control->release();
    ModalService::clearResponder();
    std::printf("%d error%s\n", errors, errors == 1 ? "" : "s");
    return errors ? 1 : 0;
}
