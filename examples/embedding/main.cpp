// The smallest host of the control: it creates the control by its class
// identifier, places it in a window of its own, calls it by name and by
// dispatch identifier, and prints the events the control fires.
//
//   velum-embed-example [--click] [--quit]
//
// --click presses and releases the left button in the middle of the view once
// the sphere is drawn, as a user would; --quit ends after that instead of
// running until the window is closed.
#include "control/contract/VelumIds.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/OleControl.h"
#include "platform/ui/HostSetup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>

using namespace vsys;

namespace {

// The control's events arrive as calls of this object's invoke: the event's
// dispatch identifier and its arguments. Click is -600, the stock number.
class EventSink final : public Dispatch {
public:
    HRESULT queryInterface(const Guid&, void**) override { return E_NOINTERFACE; }
    uint32_t addRef() override { return 2; } // lives on main()'s stack
    uint32_t release() override { return 1; }
    HRESULT idOfName(std::string_view, int32_t&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT invoke(int32_t dispid, uint16_t, DispParams& params, Variant*, uint32_t*) override
    {
        if (dispid == -600)
            std::printf("event: Click\n");
        else
            std::printf("event: %d with %u arguments\n", dispid, params.count);
        std::fflush(stdout);
        return S_OK;
    }
};

// A call by name: the member's number is looked up first. Arguments go last
// parameter first.
HRESULT callByName(Dispatch* control, const char* name, std::vector<Variant> args, Variant& result)
{
    int32_t dispid = 0;
    HRESULT hr = control->idOfName(name, dispid);
    if (failed(hr))
        return hr;
    std::vector<Variant> reversed(args.rbegin(), args.rend());
    DispParams params;
    params.args = reversed.data();
    params.count = static_cast<uint32_t>(reversed.size());
    return control->invoke(dispid, DISPATCH_METHOD, params, &result, nullptr);
}

// A call by dispatch identifier, with no arguments.
HRESULT callById(Dispatch* control, int32_t dispid)
{
    DispParams none;
    Variant result;
    return control->invoke(dispid, DISPATCH_METHOD, none, &result, nullptr);
}

Variant point(double x, double y, double z)
{
    auto array = SafeArray::createVector(VT_VARIANT, 0, 3);
    array->variantAt(0) = Variant::r8(x);
    array->variantAt(1) = Variant::r8(y);
    array->variantAt(2) = Variant::r8(z);
    return Variant::array(std::move(array));
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

void leftClick(QWidget* control)
{
    const QPoint middle(control->width() / 2, control->height() / 2);
    QWidget* target = control->childAt(middle);
    if (!target)
        target = control;
    const QPointF at = target->mapFrom(control, middle);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char** argv)
{
    bool click = false, quit = false;
    for (int i = 1; i < argc; ++i) {
        click = click || std::strcmp(argv[i], "--click") == 0;
        quit = quit || std::strcmp(argv[i], "--quit") == 0;
    }

    prepareHostEnvironment();
    QApplication app(argc, argv);
    applyHostDefaults();

    // 1. Create it by class identifier (the registry says which module holds it).
    Dispatch* control = nullptr;
    std::string why;
    HRESULT hr = createInstanceByClsid(velum::CLSID_Tessel, IID_IDispatch, reinterpret_cast<void**>(&control), &why);
    if (failed(hr)) {
        std::fprintf(stderr, "cannot create the control: 0x%08X %s\n", static_cast<unsigned>(hr), why.c_str());
        return 3;
    }
    OleControl* ole = nullptr;
    if (failed(control->queryInterface(IID_IOleControlHost, reinterpret_cast<void**>(&ole)))) {
        control->release();
        return 3;
    }

    // 2. Receive its events.
    EventSink events;
    uint32_t cookie = 0;
    ole->adviseEvents(&events, cookie);

    // 3. Place it in a window.
    QWidget window;
    window.setWindowTitle("Velum embedded");
    window.resize(640, 480);
    window.show();
    if (failed(ole->activate(&window, 0, 0, 640, 480))) {
        std::fprintf(stderr, "the control could not be placed in the window\n");
        return 3;
    }
    settle(100);

    // 4. Call it: by name, and by dispatch identifier (124 is ZoomALL).
    Variant id;
    hr = callByName(control, "Sphere", {point(0, 0, 0), Variant::r8(25.0)}, id);
    std::printf("Sphere: 0x%08X, identifier %d\n", static_cast<unsigned>(hr), id.vt() == VT_I4 ? id.asI4() : 0);
    callById(control, 124);
    std::fflush(stdout);
    settle(100);

    if (click) {
        leftClick(ole->window());
        settle(200);
    }
    int status = 0;
    if (!quit)
        status = app.exec();

    ole->unadviseEvents(cookie);
    ole->deactivate();
    ole->release();
    control->release();
    return status;
}
