/*
 * Creates the control, feeds it a reproducible random plan of calls, input, resizes and waits, and
 * compares each call's answer with the oracle's prediction. runEpisode sets up Qt and the
 * watchdog; Runner::run then builds the method table, draws the plan and takes each kept step
 * through runStep and probe. Identifiers returned by successful calls collect in a pool that later
 * entity arguments draw from, so steps depend on the ones before them. A breach found in a step
 * ends the process inside fail, so the loop goes on only when a step has passed.
 */
#include "Episode.h"

#include "FuzzOracle.h"
#include "FuzzRandom.h"
#include "Watchdog.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/VelumIds.h"
#include "platform/automation/ChangeType.h"
#include "platform/com/ClassLoader.h"
#include "platform/com/OleControl.h"
#include "platform/runtime/CNumbers.h"
#include "platform/ui/HostSetup.h"
#include "platform/ui/ModalService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <unistd.h>

using namespace vsys;

namespace dispatchfuzz {
namespace {

// Storage for by-reference arguments: addresses stay put while a call runs.
struct RefStorage {
    // A deque keeps references to its elements valid across push_back; a vector could move them
    // and leave pointers already put into arguments dangling.
    std::deque<int16_t> i2;
    std::deque<int32_t> i4;
    std::deque<double> r8;
    std::deque<float> r4;
    std::deque<Variant> var;
};

// Counters in the order of the "done" and "counts" lines.
enum Counter { Calls, Ok, Refused, NotBuilt, Unknown, Probes, CounterCount };
// Kept outside Runner so that fail can print it from anywhere and the watchdog can be given its
// address.
long g_counts[CounterCount] = {};

// Ends the episode at its first breach. The signature groups like breaches, while the detail
// carries the particulars; step -1 stands for setup. _exit flushes no stdio buffers, so the fflush
// before it is what gets these lines out, and it runs no destructors, so the control is not taken
// down.
[[noreturn]] void fail(int step, const std::string& signature, const std::string& detail)
{
    std::printf("counts %ld %ld %ld %ld %ld %ld\n", g_counts[Calls], g_counts[Ok], g_counts[Refused],
        g_counts[NotBuilt], g_counts[Unknown], g_counts[Probes]);
    std::printf("fail %d %s | %s\n", step, signature.c_str(), detail.c_str());
    std::fflush(stdout);
    ::_exit(kExitFailure);
}

std::string hex(HRESULT hr) { return cfmt("0x%08X", static_cast<unsigned>(hr)); }

// Holds the state of one episode. The order is fixed: create, the method table, the plan, activate
// unless windowless, the steps, then the teardown at the end of run.
class Runner {
public:
    Runner(const EpisodeOptions& o) : opt_(o) { }

    int run();

private:
    // --- the control ---
    bool create();
    void activate();
    QWidget* viewWidget() const;
    void settle(int ms = 0);

    // --- values ---
    Variant realise(const FuzzValue& v, RefStorage& refs);
    // Turns an arbitrary number into an identifier the control returned earlier. With three
    // identifiers in the pool, 7 picks index 7 % 3 = 1. While the pool is empty the result is 0,
    // which also avoids a remainder by zero.
    int32_t poolId(int64_t k) const
    {
        return pool_.empty() ? 0 : pool_[static_cast<size_t>(k % static_cast<int64_t>(pool_.size()))];
    }

    // --- steps ---
    void runStep(int i, const FuzzStep& s);
    void runCall(int i, const FuzzStep& s);
    void runInput(const FuzzStep& s);
    void probe(int i, const FuzzStep& s);

    // A probe call: a method the invariants read; false when it is not built.
    bool probeCall(int step, const char* name, std::vector<Variant> args, Variant& result);
    const FuzzMethod* byName(const std::string& name) const
    {
        auto it = names_.find(name);
        return it == names_.end() ? nullptr : &methods_[it->second];
    }
    const FuzzMethod* byId(int32_t id) const
    {
        auto it = ids_.find(id);
        return it == ids_.end() ? nullptr : &methods_[it->second];
    }
    ModalAnswer respond(const ModalRequest& r);

    // A reference, so the caller's options must outlive the Runner.
    const EpisodeOptions& opt_;
    // control_ and ole_ are two interfaces of the same object, each with a reference of its own
    // that run releases.
    Dispatch* control_ = nullptr;
    OleControl* ole_ = nullptr;
    std::unique_ptr<QWidget> frame_;
    bool windowless_ = false;
    std::vector<FuzzMethod> methods_;
    // The maps hold positions, not pointers, because methods_ still grows while run fills them.
    // Pointers from byName and byId stay good afterwards, as the table no longer changes once the
    // plan is made.
    std::map<std::string, size_t> names_;
    std::map<int32_t, size_t> ids_;
    std::vector<FuzzStep> plan_;
    std::vector<int32_t> pool_;
    std::unique_ptr<FuzzRandom> modal_;
    // Description of the running step, quoted in probe failures because the step before a probe is
    // what led to the state it finds.
    std::string lastStep_;
    int sinceLayerCheck_ = 0;
};

// Prints its own failure line instead of calling fail, so no counts line comes before it; run
// turns the false into kExitFailure.
bool Runner::create()
{
    std::string why;
    const HRESULT hr =
        createInstanceByClsid(velum::CLSID_Tessel, IID_IDispatch, reinterpret_cast<void**>(&control_), &why);
    if (failed(hr)) {
        std::printf("fail -1 setup:create | cannot create the control: %s %s\n", hex(hr).c_str(), why.c_str());
        return false;
    }
    if (failed(control_->queryInterface(IID_IOleControlHost, reinterpret_cast<void**>(&ole_)))) {
        std::printf("fail -1 setup:create | the object is not a control\n");
        return false;
    }
    return true;
}

// Needs create to have succeeded, since ole_ is used unchecked. The 50 ms of event handling let
// the first show, resize and paint events run before step 0.
void Runner::activate()
{
    frame_ = std::make_unique<QWidget>();
    frame_->setWindowTitle("Velum dispatch fuzzer");
    frame_->resize(opt_.width, opt_.height);
    frame_->show();
    if (failed(ole_->activate(frame_.get(), 0, 0, opt_.width, opt_.height)))
        fail(-1, "setup:activate", "the control could not be activated");
    settle(50);
}

// Null when the control has no window or no child of that name, which callers test for.
QWidget* Runner::viewWidget() const
{
    QWidget* c = ole_ ? ole_->window() : nullptr;
    return c ? c->findChild<QWidget*>("SceneView") : nullptr;
}

// The do-while handles pending events once even for 0 ms, which is how runStep uses it after each
// step. With a longer time it goes round until that many milliseconds have passed; the 20 caps a
// single pass, not the whole wait.
void Runner::settle(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (t.elapsed() < ms);
}

// Builds the Variant a planned value stands for. By-reference kinds first park their target in
// refs and point at it, so refs must outlive every use of the result. Whole numbers are narrowed
// by cast: 300 as UI1 becomes 44.
Variant Runner::realise(const FuzzValue& v, RefStorage& refs)
{
    using V = FuzzValue;
    switch (v.kind) {
    case V::Empty: return Variant();
    case V::Null: return Variant::null();
    case V::I1: return Variant::i1(static_cast<int8_t>(v.whole));
    case V::UI1: return Variant::ui1(static_cast<uint8_t>(v.whole));
    case V::I2: return Variant::i2(static_cast<int16_t>(v.whole));
    case V::UI2: return Variant::ui2(static_cast<uint16_t>(v.whole));
    case V::I4: return Variant::i4(static_cast<int32_t>(v.whole));
    case V::UI4: return Variant::ui4(static_cast<uint32_t>(v.whole));
    case V::I8: return Variant::i8(v.whole);
    case V::Int: return Variant::intVal(static_cast<int32_t>(v.whole));
    case V::R4: return Variant::r4(static_cast<float>(v.real));
    case V::R8: return Variant::r8(v.real);
    case V::Cy: return Variant::cy(Currency{v.whole});
    case V::Date: return Variant::date(v.real);
    case V::Bool: return Variant::boolean(v.whole != 0);
    case V::Bstr: return Variant::bstr(Bstr(v.text));
    case V::NullBstr: return Variant::bstr(Bstr());
    case V::Error: return Variant::error(static_cast<int32_t>(v.whole));
    case V::Decimal:
        return Variant::decimal(
            Decimal{static_cast<uint8_t>(v.real), v.whole % 3 == 0, 0, static_cast<uint64_t>(v.whole)});
    case V::NullDispatch: return Variant::dispatch(nullptr);
    case V::NullUnknown: return Variant::unknown(nullptr);
    case V::BadType: return Variant::raw(static_cast<uint16_t>(v.whole));
    case V::NullArray: return Variant::raw(VT_ARRAY | VT_VARIANT);
    case V::NullRef: return Variant::raw(VT_BYREF | VT_R8);
    // Resolved when the step runs, not when the plan is made, so the identifier depends on which
    // earlier calls ran. Leaving out steps that fill the pool can change it.
    case V::EntityRef: return Variant::i4(poolId(v.whole));
    case V::MissingId: return Variant::i4(static_cast<int32_t>(v.whole));
    case V::RefI2: refs.i2.push_back(static_cast<int16_t>(v.whole)); return Variant::refI2(&refs.i2.back());
    case V::RefI4: refs.i4.push_back(static_cast<int32_t>(v.whole)); return Variant::refI4(&refs.i4.back());
    case V::RefR8: refs.r8.push_back(v.real); return Variant::refR8(&refs.r8.back());
    case V::RefR4: refs.r4.push_back(static_cast<float>(v.real)); return Variant::byRef(VT_R4, &refs.r4.back());
    case V::RefVariant:
        // The inner value is built before this push_back takes place, so a nested reference enters
        // the deque first and back() is the outer element.
        refs.var.push_back(v.items.empty() ? Variant() : realise(v.items[0], refs));
        return Variant::refVariant(&refs.var.back());
    case V::Array: {
        const VarType et = static_cast<VarType>(v.elementType);
        const uint32_t n = static_cast<uint32_t>(v.items.size());
        // A two-dimensional array has two elements in the first dimension, starting at lowerBound,
        // and n / 2 in the second, starting at 0. Five items give 2 by 2, and the elementCount
        // test in the loop leaves out the fifth.
        std::unique_ptr<SafeArray> a = v.dims == 2 ? SafeArray::create(et, {{2, v.lowerBound}, {n / 2, 0}})
                                                   : SafeArray::createVector(et, v.lowerBound, n);
        if (!a)
            return Variant();
        for (uint32_t i = 0; i < n && i < a->elementCount(); ++i) {
            if (et == VT_VARIANT) {
                a->variantAt(i) = realise(v.items[i], refs);
            } else {
                // The first index runs fastest: with lowerBound 1, items 0 to 3 go to (1,0),
                // (2,0), (1,1) and (2,1).
                std::vector<int32_t> idx = v.dims == 2
                    ? std::vector<int32_t>{static_cast<int32_t>(v.lowerBound + i % 2), static_cast<int32_t>(i / 2)}
                    : std::vector<int32_t>{static_cast<int32_t>(v.lowerBound + i)};
                a->putElement(idx, realise(v.items[i], refs));
            }
        }
        return Variant::array(std::move(a));
    }
    }
    return Variant();
}

// Answers from a random stream of its own, so the number of dialogs a call opens never shifts the
// plan. Each draw advances that stream, so an answer depends on the requests before it.
ModalAnswer Runner::respond(const ModalRequest& r)
{
    FuzzRandom& g = *modal_;
    switch (r.kind) {
    case ModalKind::OpenFile:
    case ModalKind::SaveFile: {
        static const char* names[] = {
            "pick.vlx", "pick.dxf", "pick.bmp", "pick.step", "c:\\pick.igs", "missing/x.brep"};
        return g.chance(0.4) ? ModalAnswer::code(2) : ModalAnswer::file(names[g.below(6)]);
    }
    case ModalKind::Color:
        return g.chance(0.3) ? ModalAnswer::code(2) : ModalAnswer::colour(static_cast<uint32_t>(g.next() & 0xFFFFFF));
    case ModalKind::Print: return g.chance(0.7) ? ModalAnswer::code(2) : ModalAnswer::file("print.pdf");
    case ModalKind::Menu: {
        // The empty test comes first, so below is never asked for a number under 0.
        if (r.menu.empty() || g.chance(0.3))
            return ModalAnswer::menuChoice(0);
        return ModalAnswer::menuChoice(r.menu[g.below(r.menu.size())].id);
    }
    default: return g.chance(0.5) ? ModalService::defaultAnswer(r) : ModalAnswer::code(g.chance(0.5) ? 1 : 2);
    }
}

// Arguments come in declaration order and are reversed here, as IDispatch wants the last one
// first. False means only that the method is unknown or not built; an answer other than S_OK ends
// the process, so callers may read result after true. Probes have their own counter and stay out
// of the call counts.
bool Runner::probeCall(int step, const char* name, std::vector<Variant> args, Variant& result)
{
    const FuzzMethod* m = byName(name);
    if (!m || !m->implemented)
        return false;
    std::vector<Variant> laid(args.rbegin(), args.rend());
    DispParams p{laid.data(), static_cast<uint32_t>(laid.size()), nullptr, 0};
    result.clear();
    ++g_counts[Probes];
    const HRESULT hr = control_->invoke(m->dispid, DISPATCH_METHOD, p, &result, nullptr);
    if (hr != S_OK)
        fail(step, std::string("probe:") + name, cfmt("%s answered ", name) + hex(hr) + " after " + lastStep_);
    return true;
}

// Sends events straight to the view with sendEvent, which returns once they are handled, so the
// real pointer and keyboard focus play no part. Without a view the step does nothing.
void Runner::runInput(const FuzzStep& s)
{
    QWidget* w = viewWidget();
    if (!w)
        return;
    const QPointF local(s.x, s.y);
    const QPointF global = w->mapToGlobal(QPoint(s.x, s.y));
    // The button that changed and the buttons held afterwards are separate: a press reports its
    // button as held, a release reports none.
    auto mouse = [&](QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(t, local, global, b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    switch (s.input) {
    case FuzzStep::Move: mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); break;
    case FuzzStep::LeftClick:
    case FuzzStep::RightClick: {
        const Qt::MouseButton b = s.input == FuzzStep::LeftClick ? Qt::LeftButton : Qt::RightButton;
        mouse(QEvent::MouseButtonPress, b, b);
        mouse(QEvent::MouseButtonRelease, b, Qt::NoButton);
        break;
    }
    // Qt reports a double click as press, release, double-click, release, with the double-click
    // event in place of the second press.
    case FuzzStep::DoubleClick:
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        break;
    case FuzzStep::Wheel: {
        QWheelEvent e(
            local, global, QPoint(), QPoint(0, s.delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case FuzzStep::KeyPress: {
        static const int keys[] = {Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return, Qt::Key_A, Qt::Key_Space};
        // x doubles as the key choice: 7 gives 7 % 5 = 2, Return. The unsigned cast keeps a
        // negative x from giving a negative index.
        const int k = keys[static_cast<unsigned>(s.x) % 5];
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &down);
        QCoreApplication::sendEvent(w, &up);
        break;
    }
    }
}

// Makes one planned call and judges it in stages: first the HRESULT and the refused argument
// against the oracle, then, for S_OK only, the result type and the rules tied to particular
// methods. m is null for an identifier outside the table, and the name is then # and the number.
void Runner::runCall(int i, const FuzzStep& s)
{
    const FuzzMethod* m = byId(s.dispid);
    const std::string name = m ? m->name : cfmt("#%d", s.dispid);
    RefStorage refs;
    std::vector<Variant> args;
    for (const FuzzValue& v : s.args)
        args.push_back(realise(v, refs));
    // IDispatch takes arguments last to first: a, b, c become c, b, a. laid.back() is therefore
    // the first parameter, which the index and colour checks below rely on.
    std::vector<Variant> laid(args.rbegin(), args.rend());
    // What the laid-out by-reference targets held before the call.
    const std::deque<double> r8Before = refs.r8;

    // Getters by index: the count they are checked against.
    const IndexGetter* getter = nullptr;
    int64_t countBefore = 0;
    if (m) {
        for (const IndexGetter& g : indexGetters())
            if (m->name == g.getter)
                getter = &g;
        Variant n;
        // The count is read before the call, so it describes the state the index is applied to. If
        // the counter is not built, getter goes back to null and the index check is dropped.
        if (getter && probeCall(i, getter->counter, {}, n))
            countBefore = n.vt() == VT_I2 ? n.asI2() : n.asI4();
        else
            getter = nullptr;
    }

    // Worked out before invoke, as the call may overwrite by-reference arguments, which could then
    // convert differently.
    const ExpectedDispatch want = expectedDispatch(m, s, laid);
    static const int32_t putId = -3; // DISPID_PROPERTYPUT
    DispParams p{laid.data(), static_cast<uint32_t>(laid.size()), s.named ? &putId : nullptr, s.named ? 1u : 0u};
    Variant result;
    // A value no argument position takes, so a call that refuses an argument without setting
    // argErr shows up as a mismatch.
    uint32_t argErr = 0xFFFFFFFFu;
    ++g_counts[Calls];
    const HRESULT hr = control_->invoke(s.dispid, s.flags, p, &result, &argErr);

    const std::string what = describeStep(s, methods_);
    // Tested ahead of the general comparison so that an escaped exception gets a signature of its
    // own.
    if (hr == DISP_E_EXCEPTION)
        fail(i, "exception:" + name, "an exception escaped " + what);
    if (hr != want.hr)
        fail(i, "dispatch:" + name, "answered " + hex(hr) + ", the contract says " + hex(want.hr) + " for " + what);
    if (want.argErr && argErr != *want.argErr)
        fail(i, "argerr:" + name,
            cfmt("refused argument at %u, the contract says %u for ", argErr, *want.argErr) + what);
    // Reached only when the answer matched the oracle, so these count expected refusals, not
    // breaches.
    if (hr == E_NOTIMPL)
        ++g_counts[NotBuilt];
    else if (!m)
        ++g_counts[Unknown];
    else if (hr != S_OK)
        ++g_counts[Refused];
    // Past this point m is not null: hr equals want.hr, and the oracle gives S_OK only for a
    // method that is in the table and built. The uses of m below depend on that.
    if (hr != S_OK)
        return;
    ++g_counts[Ok];

    if (result.vt() != resultVarType(m->result))
        fail(i, "result-type:" + name, cfmt("result of type %u for ", static_cast<unsigned>(result.vt())) + what);

    // An entity that does not exist gets the method's failure value.
    if (std::optional<Variant> failure = missingEntityResult(m->name)) {
        // s.args is in declaration order, unlike laid, so k is the parameter's position. A
        // MissingId in a parameter that is not an entity says nothing about missing entities and
        // is passed over.
        for (size_t k = 0; k < s.args.size(); ++k)
            if (s.args[k].kind == FuzzValue::MissingId && isEntityParameter(*m, k) && !sameValue(result, *failure))
                fail(i, "missing-entity:" + name,
                    "gave " + describeVariant(result) + ", not " + describeVariant(*failure) + ", for " + what);
    }
    if (getter) {
        Variant index;
        changeType(index, laid.back(), VT_I4);
        const int64_t k = index.asI4();
        // Indices count from 1: with three items, 0 and 4 must give the getter's failure value,
        // while the values for 1 to 3 are not judged here.
        if ((k < 1 || k > countBefore) && !sameValue(result, getter->failure))
            fail(i, "index:" + name,
                cfmt("index %lld of %lld gave ", static_cast<long long>(k), static_cast<long long>(countBefore)) +
                    describeVariant(result) + " for " + what);
    }
    // Failing calls leave their outputs as the host passed them.
    if (keepsOutputsOnFailure(m->name) && result.vt() == VT_BOOL && result.asBool() == VARIANT_FALSE &&
        refs.r8 != r8Before)
        fail(i, "outputs:" + name, "a failing call wrote its outputs: " + what);
    if (!windowless_) {
        if (m->name == "SetBackGroundColor") {
            Variant c;
            changeType(c, laid.back(), VT_I2);
            // Only 0 to 516 are required to succeed; the result for other numbers is left
            // unjudged.
            if (c.asI2() >= 0 && c.asI2() <= 516 && result.asBool() != VARIANT_TRUE)
                fail(i, "background", "a listed colour was refused: " + what);
        }
        if ((m->name == "GetCoordinate" || m->name == "CovertWinXYToPt") && refs.r8 == r8Before && !refs.r8.empty())
            fail(i, "outputs:" + name, "no output written: " + what);
    }
    // Identifiers of new entities feed later calls.
    if (m->result == ResultKind::I4 && result.asI4() != 0 && m->name.compare(0, 3, "Get") != 0 &&
        m->name != "AddEntToExp" && pool_.size() < 4096)
        pool_.push_back(result.asI4());
}

// Runs after each step, whatever its kind, and checks what must hold in any state: at least one
// layer, a current layer that is among them, and a view that maps its centre to finite
// coordinates. When GetLayerSize is not built, the other two checks fall away too.
void Runner::probe(int i, const FuzzStep& s)
{
    if (windowless_)
        return;
    Variant size;
    if (!probeCall(i, "GetLayerSize", {}, size))
        return;
    const int n = size.asI2();
    // -1: more layers than the 16-bit result can count.
    if (n < 1 && n != -1)
        fail(i, "invariant:layer-count", cfmt("GetLayerSize gave %d after ", n) + lastStep_);

    const FuzzMethod* m = s.kind == FuzzStep::Call ? byId(s.dispid) : nullptr;
    const bool layerCall = m && m->name.find("Layer") != std::string::npos;
    // Walking the layers costs up to n calls, so it follows a layer call or else the eighth other
    // step since the last walk. The || skips the increment for layer calls. The count keeps rising
    // while n is out of range, so the walk comes as soon as n allows it. The 4096 limit also keeps
    // k within int16_t.
    if ((layerCall || ++sinceLayerCheck_ >= 8) && n >= 1 && n <= 4096) {
        sinceLayerCheck_ = 0;
        Variant current;
        if (probeCall(i, "GetCurLayerName", {}, current)) {
            const std::string want = current.asBstr().toUtf8();
            bool found = false;
            for (int k = 1; k <= n && !found; ++k) {
                Variant name;
                probeCall(i, "GetLayerName", {Variant::i2(static_cast<int16_t>(k))}, name);
                found = name.asBstr().toUtf8() == want;
            }
            if (!found)
                fail(i, "invariant:current-layer",
                    "the current layer \"" + want.substr(0, 60) + "\" is not among the layers after " + lastStep_);
        }
    }

    // The camera must still turn a pixel into a model point.
    QWidget* view = viewWidget();
    if (view && view->width() > 1 && view->height() > 1) {
        double x = 0, y = 0, z = 0;
        Variant none;
        // The && has x, y and z read only after probeCall has returned true.
        if (probeCall(i, "CovertWinXYToPt",
                {Variant::r8(view->width() / 2), Variant::r8(view->height() / 2), Variant::refR8(&x),
                    Variant::refR8(&y), Variant::refR8(&z)},
                none) &&
            !(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)))
            fail(i, "invariant:camera", cfmt("the view's centre pixel gives (%g, %g, %g) after ", x, y, z) + lastStep_);
    }
}

// The closing settle delivers events the step has queued, so their effects fall under this step's
// watchdog entry and come before probe looks.
void Runner::runStep(int i, const FuzzStep& s)
{
    switch (s.kind) {
    case FuzzStep::Call: runCall(i, s); break;
    case FuzzStep::Resize:
        // The control's window takes any size; the host's own frame stays
        // about screen-sized, as its backing store is the host's affair.
        if (frame_) {
            // A step of 5000 by 300 gives a frame of 1600 by 300 and a control window of 5000 by
            // 300. A windowless episode has no frame, and the step then does nothing.
            frame_->resize(std::min(s.width, 1600), std::min(s.height, 1200));
            if (QWidget* c = ole_->window())
                c->resize(s.width, s.height);
        }
        break;
    case FuzzStep::Repaint:
        // repaint draws at once, where update would only queue a paint event.
        if (QWidget* c = ole_->window())
            c->repaint();
        if (QWidget* v = viewWidget())
            v->repaint();
        break;
    case FuzzStep::Pump: settle(s.ms); break;
    case FuzzStep::Input: runInput(s); break;
    }
    settle();
}

int Runner::run()
{
    if (!create())
        return kExitFailure;
    // The control must exist by now, because isImplemented is asked of it for each row of the
    // contract.
    for (const velum::DispatchRow& r : velum::dispatchRows()) {
        FuzzMethod m{r.dispid, r.name, r.params, {}, r.result, control_->isImplemented(r.dispid)};
        for (const char* n : r.paramNames)
            m.paramNames.push_back(n);
        // size() before the push_back is the position m is about to take, and the keys are read
        // before m is moved from.
        ids_[m.dispid] = methods_.size();
        names_[m.name] = methods_.size();
        methods_.push_back(std::move(m));
    }
    int built = 0;
    for (const FuzzMethod& m : methods_)
        built += m.implemented ? 1 : 0;
    std::printf("methods %d %d\n", built, static_cast<int>(methods_.size()));

    Watchdog::setCounters(g_counts, CounterCount);
    // The order of draws is part of what a seed means: the window choice comes off rng first, the
    // plan second. Swapping them or adding a draw would give another episode for the same seed and
    // number.
    const uint64_t seed = episodeSeed(opt_.seed, static_cast<uint64_t>(opt_.episode));
    FuzzRandom rng(seed);
    // One episode in sixteen runs without a window: every method must then do nothing safely.
    windowless_ = rng.below(16) == 0;
    plan_ = makePlan(methods_, opt_.plan, rng);
    modal_ = std::make_unique<FuzzRandom>(seed ^ 0x5BD1E9955BD1E995ull);
    // Set before activation, so that requests raised from then on are answered. The callback
    // captures this, and the teardown takes it away again.
    ModalService::setResponder([this](const ModalRequest& r) { return respond(r); });
    std::printf("plan %d%s\n", static_cast<int>(plan_.size()), windowless_ ? " windowless" : "");
    std::fflush(stdout);
    // Filters which steps run, while the plan is still made in full, so step numbers and planned
    // values match the unfiltered episode. Ranges 0-2 and 7-7 run steps 0, 1, 2 and 7.
    auto kept = [this](int i) {
        if (opt_.keep.empty())
            return true;
        for (const auto& r : opt_.keep)
            if (i >= r.first && i <= r.second)
                return true;
        return false;
    };
    // Listing still needs the control, as the method table handed to makePlan records which
    // methods are built, but it returns before activation. The zero counts give it the same
    // closing line as a real run.
    if (opt_.list) {
        int refs = 0;
        for (int i = 0; i < static_cast<int>(plan_.size()); ++i) {
            if (!kept(i))
                continue;
            const FuzzStep& s = plan_[static_cast<size_t>(i)];
            std::printf("step %d: %s\nscript %s\n", i, describeStep(s, methods_).c_str(),
                testHostLine(s, methods_, refs).c_str());
        }
        if (windowless_)
            std::printf("step -: (the episode runs without giving the control a window)\nscript \n");
        std::printf("done calls 0 ok 0 refused 0 notbuilt 0 unknown 0 probes 0\n");
        std::fflush(stdout);
        return 0;
    }

    Watchdog::enter(-1, "activate", "activation");
    if (!windowless_)
        activate();
    Watchdog::leave();

    for (int i = 0; i < static_cast<int>(plan_.size()); ++i) {
        if (!kept(i))
            continue;
        const FuzzStep& s = plan_[static_cast<size_t>(i)];
        // Set before the step runs, since the count probe inside runCall may already quote it.
        lastStep_ = cfmt("step %d: ", i) + describeStep(s, methods_);
        if (opt_.trace) {
            std::printf("step %d %s\n", i, describeStep(s, methods_).c_str());
            std::fflush(stdout);
        }
        const FuzzMethod* m = s.kind == FuzzStep::Call ? byId(s.dispid) : nullptr;
        // Indexed by s.kind, so the order must follow the FuzzStep kinds.
        static const char* kinds[] = {"call", "resize", "repaint", "events", "input"};
        // A wait waits on purpose, and a software renderer takes seconds to
        // set up and draw a frame thousands of pixels a side.
        double allowance = s.kind == FuzzStep::Pump ? s.ms / 1000.0 : 0.0;
        // One long side is enough: 3000 by 200 gets the extra 30 seconds, 2048 by 2048 does not.
        if (s.kind == FuzzStep::Resize && std::max(s.width, s.height) > 2048)
            allowance += 30.0;
        Watchdog::enter(i, m ? m->name : std::string(kinds[s.kind]), lastStep_, allowance);
        runStep(i, s);
        probe(i, s);
        Watchdog::leave();
    }

    const int end = static_cast<int>(plan_.size());
    // The step number is one past the last, so with 200 steps the teardown is reported as 200.
    Watchdog::enter(end, "teardown", "taking the control down");
    ModalService::clearResponder();
    if (ole_) {
        // The control is deactivated while still referenced, then both references are dropped, and
        // the frame it was placed in goes last.
        ole_->deactivate();
        ole_->release();
    }
    control_->release();
    frame_.reset();
    settle();
    Watchdog::leave();
    std::printf("done calls %ld ok %ld refused %ld notbuilt %ld unknown %ld probes %ld\n", g_counts[Calls],
        g_counts[Ok], g_counts[Refused], g_counts[NotBuilt], g_counts[Unknown], g_counts[Probes]);
    std::fflush(stdout);
    return 0;
}

} // namespace

// Does not return to its caller: the process ends inside with run's code. argc is a reference
// because QApplication keeps one to it for its whole life, and the application object must exist
// before Runner makes a widget.
int runEpisode(const EpisodeOptions& options, int& argc, char** argv)
{
    prepareHostEnvironment();
    QApplication app(argc, argv);
    applyHostDefaults();
    Watchdog::start(options.stepLimitSeconds);
    Runner runner(options);
    const int code = runner.run();
    std::fflush(stdout);
    // Kernel and window-system objects of a fuzzed control are not worth a
    // careful shutdown: the process ends here.
    ::_exit(code);
}

} // namespace dispatchfuzz
