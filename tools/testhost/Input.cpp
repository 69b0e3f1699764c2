/*
 * Plays one scripted input command against the view, as Qt mouse and key events sent straight to
 * the widget. run() takes the command split into words: it serves state, tick and the key commands
 * first and treats the rest as mouse commands, whose place pixelOf() reads before readMods() takes
 * the remaining words. A place is a pixel or a model point; the latter goes through
 * modelToPixel(), which asks the control for the points under three pixels and inverts the
 * mapping. run() returns false with the reason in error when a command cannot be carried out.
 */
#include "Input.h"

#include "platform/runtime/CNumbers.h"
#include "platform/ui/KeyCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <map>

using namespace vsys;

namespace testhost {

namespace {

const std::map<std::string, int> kNamedKeys = {
    {"Delete", Qt::Key_Delete}, {"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Space", Qt::Key_Space}};

struct Mods {
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;
};

// Takes every word from index from to the end; the first unknown one fails the command, so a
// misspelt modifier is not silently dropped.
bool readMods(const std::vector<std::string>& w, size_t from, Mods& m, std::string& error)
{
    for (size_t i = from; i < w.size(); ++i) {
        const std::string& s = w[i];
        if (s == "shift")
            m.keys |= Qt::ShiftModifier;
        else if (s == "ctrl")
            m.keys |= Qt::ControlModifier;
        else if (s == "alt")
            m.keys |= Qt::AltModifier;
        else if (s == "left")
            m.buttons |= Qt::LeftButton;
        else if (s == "right")
            m.buttons |= Qt::RightButton;
        else if (s == "middle")
            m.buttons |= Qt::MiddleButton;
        else {
            error = "unknown modifier " + s;
            return false;
        }
    }
    return true;
}

void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// The Qt key whose virtual key is vk.
int qtKeyOf(int vk)
{
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        if (vsys::vkFromQtKey(k) == vk)
            return k;
    for (int k = Qt::Key_Escape; k <= Qt::Key_Launch0; ++k)
        if (vsys::vkFromQtKey(k) == vk)
            return k;
    return 0;
}

} // namespace

// Must agree with run(): a word run() does not know falls through to its mouse part, which reads a
// place and then sends nothing.
bool InputDriver::handles(const std::string& d) const
{
    static const char* const names[] = {"move", "ldown", "lup", "lclick", "rdown", "rup", "rclick", "dblclick",
        "keydown", "keyup", "key", "tick", "state"};
    for (const char* n : names)
        if (d == n)
            return true;
    return false;
}

QWidget* InputDriver::view() const { return m_window ? m_window->findChild<QWidget*>("SceneView") : nullptr; }

bool InputDriver::windowToModel(double px, double py, double& x, double& y, double& z)
{
    int32_t id = 0;
    if (failed(m_control->idOfName("CovertWinXYToPt", id)))
        return false;
    // Dispatch arguments go in reverse order, so px, the first parameter, is last in the array.
    // The call writes the model point through the three references.
    Variant args[5] = {Variant::refR8(&z), Variant::refR8(&y), Variant::refR8(&x), Variant::r8(py), Variant::r8(px)};
    DispParams p{args, 5, nullptr, 0};
    return succeeded(m_control->invoke(id, DISPATCH_METHOD, p, nullptr, nullptr));
}

bool InputDriver::modelToPixel(double x, double y, double z, int& px, int& py, std::string& error)
{
    // The view plane is an affine image of the window: probe three pixels and
    // solve for the pixel of the point (least squares in the plane).
    double o[3], u[3], v[3];
    if (!windowToModel(0, 0, o[0], o[1], o[2]) || !windowToModel(100, 0, u[0], u[1], u[2]) ||
        !windowToModel(0, 100, v[0], v[1], v[2])) {
        error = "the view cannot convert points";
        return false;
    }
    double a[3], b[3], d[3] = {x - o[0], y - o[1], z - o[2]};
    for (int i = 0; i < 3; ++i) {
        a[i] = (u[i] - o[i]) / 100.0;
        b[i] = (v[i] - o[i]) / 100.0;
    }
    auto dot = [](const double* p, const double* q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    // Normal equations for d = px*a + py*b, where a and b are the model steps of one pixel across
    // and down; a point off the plane gets the pixel nearest to it. With o at the origin, a =
    // (0.5,0,0) and b = (0,-0.5,0), the point (10,-20,0) gives ad = 5, bd = 10, det = 0.0625,
    // hence pixel 20, 40.
    const double aa = dot(a, a), ab = dot(a, b), bb = dot(b, b), ad = dot(a, d), bd = dot(b, d);
    const double det = aa * bb - ab * ab;
    // The negated comparison refuses a NaN determinant as well as zero, before the division.
    if (!(std::fabs(det) > 0.0)) {
        error = "the view has no plane";
        return false;
    }
    px = static_cast<int>(std::lround((ad * bb - bd * ab) / det));
    py = static_cast<int>(std::lround((bd * aa - ad * ab) / det));
    return true;
}

// Reads a place at w[next] and moves next past it, one word for @x,y,z and two for a pixel, so
// that the caller can take what follows as modifiers.
bool InputDriver::pixelOf(const std::vector<std::string>& w, size_t& next, int& x, int& y, std::string& error)
{
    if (next < w.size() && !w[next].empty() && w[next][0] == '@') {
        std::string s = w[next].substr(1);
        double c[3] = {0, 0, 0};
        size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            size_t used = 0;
            c[i] = cParseDouble(s.substr(pos), &used);
            if (used == 0) {
                error = "expected @x,y,z";
                return false;
            }
            pos += used;
            if (i < 2) {
                if (pos >= s.size() || s[pos] != ',') {
                    error = "expected @x,y,z";
                    return false;
                }
                ++pos;
            }
        }
        ++next;
        return modelToPixel(c[0], c[1], c[2], x, y, error);
    }
    if (next + 1 >= w.size()) {
        error = "expected a pixel or @x,y,z";
        return false;
    }
    // Fractions are cut toward zero here, so 12.9 becomes 12, whereas a model point is rounded to
    // the nearest pixel.
    size_t u1 = 0, u2 = 0;
    x = static_cast<int>(cParseDouble(w[next], &u1));
    y = static_cast<int>(cParseDouble(w[next + 1], &u2));
    if (u1 == 0 || u2 == 0) {
        error = "expected a pixel or @x,y,z";
        return false;
    }
    next += 2;
    return true;
}

bool InputDriver::run(const std::vector<std::string>& w, std::string& error)
{
    QWidget* target = view();
    if (!target) {
        error = "no view";
        return false;
    }
    const std::string& d = w[0];
    if (d == "state") {
        QWidget* prompt = m_window->findChild<QWidget*>("Prompt");
        std::printf("state: %d prompt: \"%s\"\n", target->property("commandState").toInt(),
            prompt ? prompt->property("text").toString().toStdString().c_str() : "(none)");
        return true;
    }
    // Real time has to pass for timers to come due, so events are pumped for the period plus a 20
    // ms margin: 2020 ms for id 2, 220 ms for any other id or none.
    if (d == "tick") {
        const int id = w.size() > 1 ? cAtoi(w[1]) : 1;
        QElapsedTimer t;
        t.start();
        const int period = id == 2 ? 2000 : 200;
        while (t.elapsed() < period + 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return true;
    }
    if (d == "keydown" || d == "keyup" || d == "key") {
        if (w.size() < 2) {
            error = "expected a key";
            return false;
        }
        int qt = 0;
        // A name is tried first, then a single letter or digit as itself, then a decimal virtual
        // key code: 5 is the digit key, 13 is code 13. The case of a letter does not matter; shift
        // has to be given as a modifier.
        auto named = kNamedKeys.find(w[1]);
        if (named != kNamedKeys.end())
            qt = named->second;
        else if (w[1].size() == 1 && std::isalnum(static_cast<unsigned char>(w[1][0])))
            qt = std::toupper(static_cast<unsigned char>(w[1][0]));
        else
            qt = qtKeyOf(cAtoi(w[1]));
        Mods m;
        if (!qt || !readMods(w, 2, m, error)) {
            // An error already set comes from readMods() and is kept, which needs error to be
            // empty on entry.
            if (error.empty())
                error = "unknown key " + w[1];
            return false;
        }
        if (d != "keyup") {
            QKeyEvent press(QEvent::KeyPress, qt, m.keys);
            QCoreApplication::sendEvent(target, &press);
        }
        if (d != "keydown") {
            QKeyEvent release(QEvent::KeyRelease, qt, m.keys);
            QCoreApplication::sendEvent(target, &release);
        }
        settle();
        return true;
    }
    size_t next = 1;
    int x = 0, y = 0;
    if (!pixelOf(w, next, x, y, error))
        return false;
    Mods m;
    if (!readMods(w, next, m, error))
        return false;
    const QPointF local(x, y);
    const QPointF global = target->mapToGlobal(QPoint(x, y));
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, local, global, button, held, m.keys);
        QCoreApplication::sendEvent(target, &e);
    };
    // Qt counts the button among the held ones on its press and no longer on its release; other
    // buttons named as modifiers stay held through both.
    auto press = [&](Qt::MouseButton b) { send(QEvent::MouseButtonPress, b, m.buttons | b); };
    auto release = [&](Qt::MouseButton b) { send(QEvent::MouseButtonRelease, b, m.buttons & ~Qt::MouseButtons(b)); };
    if (d == "move")
        send(QEvent::MouseMove, Qt::NoButton, m.buttons);
    else if (d == "ldown")
        press(Qt::LeftButton);
    else if (d == "lup")
        release(Qt::LeftButton);
    else if (d == "rdown")
        press(Qt::RightButton);
    else if (d == "rup")
        release(Qt::RightButton);
    else if (d == "lclick" || d == "rclick") {
        const Qt::MouseButton b = d == "lclick" ? Qt::LeftButton : Qt::RightButton;
        send(QEvent::MouseMove, Qt::NoButton, m.buttons);
        press(b);
        release(b);
    } else if (d == "dblclick") {
        // Follows Qt's own order for a double click: the second press arrives as
        // MouseButtonDblClick in place of MouseButtonPress, and its release follows.
        send(QEvent::MouseMove, Qt::NoButton, m.buttons);
        press(Qt::LeftButton);
        release(Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton, m.buttons | Qt::LeftButton);
        release(Qt::LeftButton);
    }
    settle();
    return true;
}

} // namespace testhost
