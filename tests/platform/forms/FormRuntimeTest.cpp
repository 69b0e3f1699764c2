// The forms runtime against the recording stand-in: what a call puts on the
// wire, what a script stores, and what a click does when a call fails.
#include "FormsFixture.h"
#include "RecorderModule.h"

#include "control/contract/DispatchIds.h"
#include "control/contract/VelumIds.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormUnits.h"
#include "platform/forms/ScriptCalls.h"
#include "platform/forms/ScriptError.h"
#include "platform/ui/UiConstants.h"

#include <QPushButton>
#include <QWidget>

#include <stdexcept>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

// At 96 dpi a pixel is 1440 / 96 = 15 twips, rounded to the nearest: 7 twips are 0.47 pixels and
// give 0, 8 are 0.53 and give 1.
TEST(FormUnits, TwipsAndHimetricBecomePixelsAt96Dpi)
{
    struct Case {
        int twips, pixels;
    } twips[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {735, 49}, {375, 25}, {720, 48}, {10575, 705}, {5295, 353},
        {6795, 453}, {11175, 745}, {-15, -1}};
    for (const Case& c : twips)
        EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips << " twips";
    // HIMETRIC counts 2540 to the inch, so 13 * 96 / 2540 = 0.49 gives 0 and 14 gives 0.53, hence
    // 1. The field named twips holds HIMETRIC in this table.
    Case himetric[] = {{2540, 96}, {18653, 705}, {19711, 745}, {9340, 353}, {13, 0}, {14, 1}};
    for (const Case& c : himetric)
        EXPECT_EQ(himetricToPixels(c.twips), c.pixels) << c.twips << " HIMETRIC";
}

TEST(ScriptArgs, ConstantsAreTypedAsTheScriptWritesThem)
{
    // Each coordinate keeps the type of its own literal, so one array mixes I2 and R8 elements.
    Variant p = point(59, 50, 30.2);
    ASSERT_EQ(p.vt(), VT_ARRAY | VT_VARIANT);
    SafeArray* a = p.asArray();
    ASSERT_EQ(a->dims(), 1);
    int32_t lo = -1, hi = -1;
    a->lowerBound(1, lo);
    a->upperBound(1, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 2);
    EXPECT_EQ(a->elementAt(0).vt(), VT_I2);
    EXPECT_EQ(a->elementAt(0).asI2(), 59);
    EXPECT_EQ(a->elementAt(1).vt(), VT_I2);
    EXPECT_EQ(a->elementAt(2).vt(), VT_R8);
    EXPECT_DOUBLE_EQ(a->elementAt(2).asR8(), 30.2);

    // A whole number is I2 while it fits in -32768 to 32767 and I4 beyond that, so 32768 is the
    // first positive value to change type. 20.0 stays R8 although it has no fraction.
    struct Case {
        ScriptArg arg;
        uint16_t vt;
    } cases[] = {{5, VT_I2}, {-32768, VT_I2}, {32767, VT_I2}, {32768, VT_I4}, {-40000, VT_I4}, {20.0, VT_R8},
        {true, VT_BOOL}, {"Arial", VT_BSTR}, {std::string("c:\\Test.vlx"), VT_BSTR}};
    for (const Case& c : cases)
        EXPECT_EQ(c.arg.variant().vt(), c.vt);
    EXPECT_EQ(ScriptArg(true).variant().asBool(), VARIANT_TRUE);
    EXPECT_EQ(ScriptArg(32768).variant().asI4(), 32768);

    int32_t id = 5;
    int16_t colour = 3;
    double scale = 2.0;
    // A reference carries the variable's own address, which is what lets a callee change it.
    // byValue keeps the variable's declared type: the 5 in id goes as I4, while a literal 5 goes
    // as I2.
    EXPECT_EQ(ref(id).vt(), VT_BYREF | VT_I4);
    EXPECT_EQ(ref(id).refI4(), &id);
    EXPECT_EQ(ref(colour).refI2(), &colour);
    EXPECT_EQ(ref(scale).refR8(), &scale);
    EXPECT_EQ(byValue(id).vt(), VT_I4);
    EXPECT_EQ(byValue(id).asI4(), 5);
}

TEST(ScriptResults, StoredAsAScriptStoresThem)
{
    // True has all bits set, so it becomes -1 and not 1. An empty result counts as 0 or False, and
    // 2.5 gives 2, so halves are not simply rounded up.
    EXPECT_EQ(toI4(Variant::boolean(true)), -1);
    EXPECT_EQ(toI4(Variant::boolean(false)), 0);
    EXPECT_EQ(toI4(Variant::i2(-5)), -5);
    EXPECT_EQ(toI4(Variant()), 0);
    EXPECT_EQ(toI4(Variant::r8(2.5)), 2);
    EXPECT_EQ(toI2(Variant::i4(300)), 300);
    EXPECT_TRUE(toBool(Variant::i4(3)));
    EXPECT_FALSE(toBool(Variant()));
    EXPECT_DOUBLE_EQ(toR8(Variant::i2(4)), 4.0);

    // 70000 is a number but exceeds the I2 maximum of 32767, which is an overflow; text without a
    // number and an array are type mismatches.
    struct Bad {
        Variant value;
        HRESULT code;
    } bad[] = {{Variant::i4(70000), DISP_E_OVERFLOW}, {Variant::str("abc"), DISP_E_TYPEMISMATCH},
        {point(1, 2, 3), DISP_E_TYPEMISMATCH}};
    for (const Bad& b : bad) {
        try {
            toI2(b.value);
            ADD_FAILURE() << "stored " << b.value.vt();
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.code(), b.code);
        }
    }
}

TEST(ScriptCalls, NoTargetIsAScriptError) { EXPECT_THROW(callMember(nullptr, 1, {}), ScriptError); }

struct RecordedForm : formstest::RegisteredControl {
    std::unique_ptr<Form> form;

    void SetUp() override
    {
        RegisteredControl::SetUp();
        form = std::make_unique<Form>("Recorded", 10575, 6795);
        form->hostControl(velum::CLSID_Tessel, {0, 360, 10575, 5295}, {18653, 9340});
        ASSERT_TRUE(form->control()->ready()) << form->control()->failure();
        takeLog();
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, the reverse of the order in SetUp.
        form.reset();
        RegisteredControl::TearDown();
    }
    std::string takeLog() { return form->call(recorder::kTakeLog).asBstr().toUtf8(); }
};

TEST_F(RecordedForm, TheControlWindowSitsAtItsRectangleOnTheForm)
{
    QWidget* w = form->control()->window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), form->widget());
    // The rectangle {0, 360, 10575, 5295} in twips divided by 15 gives 0, 24, 705, 353. Equal
    // minimum and maximum sizes below keep the form from being resized.
    EXPECT_EQ(w->geometry(), QRect(0, 24, 705, 353));
    EXPECT_EQ(form->widget()->minimumSize(), QSize(705, 453));
    EXPECT_EQ(form->widget()->maximumSize(), QSize(705, 453));
    EXPECT_EQ(form->widget()->windowTitle(), "Recorded");
}

TEST_F(RecordedForm, CallsGoByIdentifierWithArgumentsInParameterOrder)
{
    form->call(dispid::Sphere, {point(100, -100, 100), 20.0});
    form->call(dispid::Line, {point(59, 50, 30.2), point(150, 200, 400)});
    form->call(dispid::Text, {"tessel", "Arial", point(0, 0, 0), 50.0, 90.0});
    form->call(dispid::PolyLine2D, {true});
    form->call(dispid::ZoomALL);
    // Each line starts with the member's number, and the arguments follow in the order the script
    // wrote them. The types show how they travelled: 30.2 is R8 beside I2 neighbours, 20.0 is
    // printed as "R8 20", and true as -1.
    EXPECT_EQ(takeLog(),
        "20/1([0..2: I2 100, I2 -100, I2 100], R8 20)\n"
        "9/1([0..2: I2 59, I2 50, R8 30.2], [0..2: I2 150, I2 200, I2 400])\n"
        "28/1(BSTR \"tessel\", BSTR \"Arial\", [0..2: I2 0, I2 0, I2 0], R8 50, R8 90)\n"
        "13/1(BOOL -1)\n"
        "124/1()\n");
}

TEST_F(RecordedForm, VariablesGoByReferenceAndTheCalleeWritesThem)
{
    form->id = 12;
    int16_t colour = 4;
    form->call(dispid::SetEntColor, {ref(form->id), ref(colour)});
    form->call(recorder::kWriteRef, {ref(form->id)});
    EXPECT_EQ(form->id, 77);
    form->call(dispid::Delete, {byValue(form->id)});
    EXPECT_EQ(takeLog(), "54/1(&I4 12, &I2 4)\n9002/1(&I4 12)\n113/1(I4 77)\n");

    // The echoed Boolean passes through toI4, so the variable ends up as -1.
    form->id = toI4(form->call(recorder::kEcho, {true}));
    EXPECT_EQ(form->id, -1);
    form->ok = toBool(form->call(recorder::kEcho, {0}));
    EXPECT_FALSE(form->ok);
}

TEST_F(RecordedForm, AFailingCallEndsTheClickShowsTheErrorAndTheFormGoesOn)
{
    form->addButton("Fail", {0, 5760, 735, 375}, [this] {
        // kFailWith answers with the code it is given. E_NOTIMPL is 0x80004001, which is
        // -2147467263 as a signed I4, so the box and the log below show the same value in two
        // forms.
        form->call(recorder::kFailWith, {byValue(E_NOTIMPL)});
        form->call(dispid::SetLayerOn);
    });
    form->addButton("Next", {840, 5760, 735, 375}, [this] { form->id = toI4(form->call(recorder::kEcho, {42})); });

    // click() tells whether a button with that caption exists, not whether its script succeeded;
    // the failure shows only in the box, lastError() and errorCount().
    ASSERT_TRUE(form->click("Fail"));
    ASSERT_EQ(boxes->count(), 1u);
    const ModalRequest& box = boxes->last();
    EXPECT_EQ(box.kind, ModalKind::MessageBox);
    EXPECT_EQ(box.caption, "Recorded");
    EXPECT_EQ(box.flags & MB_TYPEMASK, MB_OK);
    EXPECT_NE(box.text.find("9001"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("0x80004001"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("Not implemented"), std::string::npos) << box.text;
    EXPECT_EQ(form->lastError(), box.text);
    // The statement after the failing one never ran.
    EXPECT_EQ(takeLog(), "9001/1(I4 -2147467263)\n");

    ASSERT_TRUE(form->click("Next"));
    EXPECT_EQ(form->id, 42);
    // A click that succeeds adds no box and leaves the error count as it was.
    EXPECT_EQ(boxes->count(), 1u);
    EXPECT_EQ(form->errorCount(), 1);

    // The same button fails the same way again.
    ASSERT_TRUE(form->click("Fail"));
    EXPECT_EQ(boxes->count(), 2u);
}

TEST_F(RecordedForm, AStoreThatCannotBeMadeAndAnyOtherExceptionEndTheClickToo)
{
    form->addButton("Store", {0, 5760, 735, 375}, [this] {
        // The echo call succeeds and is logged, but toI2 throws on the text before the assignment,
        // so id2 keeps its 9 and SetLayerOn is not reached.
        form->id2 = toI2(form->call(recorder::kEcho, {"abc"}));
        form->call(dispid::SetLayerOn);
    });
    // Not a ScriptError, yet it must end in a box too and not escape through the click.
    form->addButton("Throw", {840, 5760, 735, 375}, [] { throw std::runtime_error("boom"); });
    form->id2 = 9;
    ASSERT_TRUE(form->click("Store"));
    EXPECT_EQ(form->id2, 9);
    ASSERT_TRUE(form->click("Throw"));
    ASSERT_EQ(boxes->count(), 2u);
    EXPECT_NE(boxes->requests()[0].text.find("Type mismatch"), std::string::npos) << boxes->requests()[0].text;
    EXPECT_NE(boxes->requests()[1].text.find("boom"), std::string::npos);
    EXPECT_EQ(takeLog(), "9003/1(BSTR \"abc\")\n");
}

TEST_F(RecordedForm, ButtonsAreFoundByCaptionAndPlacedInPixels)
{
    int runs = 0;
    QPushButton* b = form->addButton("Offset3DSloid", {8640, 5760, 1575, 375}, [&] { ++runs; });
    // In pixels 8640 / 15 = 576, 5760 / 15 = 384, 1575 / 15 = 105 and 375 / 15 = 25. The lookup
    // below compares captions exactly, including case.
    EXPECT_EQ(b->geometry(), QRect(576, 384, 105, 25));
    EXPECT_EQ(form->button("Offset3DSloid"), b);
    EXPECT_EQ(form->button("offset3dsloid"), nullptr);
    EXPECT_FALSE(form->click("Nothing"));
    EXPECT_TRUE(form->click("Offset3DSloid"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(RecordedForm, AClassThatIsNotRegisteredFailsEveryCallWithItsReason)
{
    Form other("Other", 10575, 6240);
    Guid unknown = makeGuid(0x01234567, 0x89AB, 0xCDEF, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF);
    // Hosting an unknown class does not throw. The site keeps the status and has no window, and
    // the error surfaces when a script makes a call, so the form and its buttons still work.
    HostedControl& site = other.hostControl(unknown, {0, 360, 10575, 5295}, {18653, 9340});
    EXPECT_FALSE(site.ready());
    EXPECT_EQ(site.status(), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(site.window(), nullptr);
    int after = 0;
    other.addButton("Top", {0, 0, 735, 375}, [&] {
        other.call(dispid::SetViewCondition, {1});
        ++after;
    });
    ASSERT_TRUE(other.click("Top"));
    // The second click shows that the failure lasts: each click gives its own box, and the
    // increment after the call is never reached.
    ASSERT_TRUE(other.click("Top"));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(boxes->count(), 2u);
    EXPECT_EQ(boxes->last().caption, "Other");
    EXPECT_NE(boxes->last().text.find("Class not registered"), std::string::npos) << boxes->last().text;
}

} // namespace
