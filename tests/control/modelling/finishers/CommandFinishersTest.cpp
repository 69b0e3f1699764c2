// Each finisher as its caller calls it, after a starter's reservation: the
// entity under the reserved identifier with the finisher's type code and the
// shaded look, also when the host created entities in between; the failures
// with their prompts, which stay, and nothing else changed.
#include "tests/control/modelling/sweeps/SweepFixture.h"

#include "control/modelling/CommandFinishers.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"

#include <cmath>

using namespace sweeptest;
using namespace shapetest;
using namespace velum;

namespace {

// Plays the part of a command starter and then calls a finisher directly. reserve() puts an
// identifier on hold, the finisher is called with picks or dimensions, and a success must return
// that same identifier, while a refusal returns 0. Results are read back through the entity
// record, its type code and the measured volume or area. Groups of refused calls are mostly
// bracketed by an Unchanged object, created before them and checked after. The prompt bar is
// global state, so tests that look at it first write a known text.
struct Finishers : SweepFixture {
    // What a command starter does: a new identifier, returned to the host and held.
    int32_t reserve()
    {
        // The order matters: the new identifier has to be stored as the next one before Reserve
        // reads it back through NextId().
        view().Drawing().SetNextId(view().Drawing().NewEntityId());
        view().Drawing().Reserve(view().Drawing().NextId());
        return view().Drawing().ReservedId();
    }
    // Without a prompt bar the fallback text makes a comparison fail readably instead of
    // dereferencing null; setPrompt has no such fallback and needs the bar to exist.
    std::string prompt() { return g_pPromptBar ? g_pPromptBar->GetPrompt() : std::string("(no prompt bar)"); }
    void setPrompt(const std::string& text) { g_pPromptBar->SetPrompt(text); }
    int32_t box(double x, double y, double z, double d) { return create("Box", {P(x, y, z), R(d), R(d), R(d)}); }
    // The shaded look of the current layer, untextured.
    void expectSolidLook(int32_t id)
    {
        // ASSERT, because the lines below dereference the record. It leaves this helper only, so
        // the calling test carries on after the failure.
        ASSERT_NE(recordOf(id), nullptr);
        EXPECT_EQ(recordOf(id)->object->DisplayMode(), 1);
        // Compared with the layer that is current now, so a test must not switch layers between
        // the finisher and this check.
        EXPECT_EQ(recordOf(id)->color, view().Drawing().m_curLayer.color);
        EXPECT_EQ(recordOf(id)->textured, 0);
        EXPECT_TRUE(context()->IsDisplayed(recordOf(id)->object));
    }
};

TEST_F(Finishers, UnionTakesTheReservedIdentifierWhateverTheHostCreatedMeanwhile)
{
    const int32_t a = create("Sphere", {P(0, 0, 0), R(10.0)});
    // Centres 12 apart with radii of 10 overlap, so the union has a real intersection to work on.
    const int32_t b = create("Sphere", {P(12, 0, 0), R(10.0)});
    const int32_t reserved = reserve();
    // Host calls while the command waits for its picks.
    std::vector<int32_t> between;
    // Radius 1 at x = 100 to 670, well clear of both operands.
    for (int i = 0; i < 20; ++i)
        between.push_back(create("Sphere", {P(100 + 30 * i, 0, 0), R(1.0)}));
    for (int32_t id : between)
        EXPECT_NE(id, reserved);
    // The creations have moved NextId on, so a finisher that used it instead of the reservation
    // would fail the next check.
    EXPECT_NE(view().Drawing().NextId(), reserved);
    EXPECT_EQ(FinishUnionCommand(b, a), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_UNION);
    EXPECT_EQ(view().Drawing().m_entities.PositionsOf(reserved).size(), 1u);
    EXPECT_EQ(recordOf(a), nullptr);
    EXPECT_EQ(recordOf(b), nullptr);
    expectSolidLook(reserved);
    // Success consumes the reservation; 0 means nothing is held.
    EXPECT_EQ(view().Drawing().ReservedId(), 0);
}

TEST_F(Finishers, UnionRefusalsAndTheirPrompts)
{
    const int32_t a = box(0, 0, 0, 10);
    const int32_t l = line(0, 0, 0, 5, 5, 5);
    const int32_t reserved = reserve();
    // Created after reserve(), so the reservation itself does not count as a change.
    const Unchanged before(*this);
    setPrompt("Select objects");
    EXPECT_EQ(FinishUnionCommand(a, a), 0);
    EXPECT_EQ(prompt(), "Select objects") << "the same entity twice: no prompt";
    EXPECT_EQ(FinishUnionCommand(a, 777777), 0);
    EXPECT_EQ(prompt(), "Select objects");
    EXPECT_EQ(FinishUnionCommand(l, a), 0);
    EXPECT_EQ(prompt(), "Can't union") << "a line's wire is refused";
    before.check("refused unions");
    EXPECT_FALSE(view().Drawing().m_entities.Contains(reserved));
    EXPECT_EQ(view().Drawing().ReservedId(), reserved) << "still held until the command ends";
}

TEST_F(Finishers, IntersectAndSubtractKeepTheirOperandsWhenEmpty)
{
    const int32_t a = box(0, 0, 0, 10);
    // Cubes of edge 10 shifted by 5 on each axis share a cube of edge 5, hence the volume of 125
    // expected below.
    const int32_t b = box(5, 5, 5, 10);
    const int32_t far = box(100, 0, 0, 5);
    const int32_t inside = box(2, 2, 2, 2);
    int32_t reserved = reserve();
    {
        const Unchanged before(*this);
        EXPECT_EQ(FinishIntersectCommand(a, far), 0);
        EXPECT_EQ(FinishSubtractCommand(inside, a), 0) << "inside minus its container is empty";
        before.check("empty booleans");
    }
    // The two refusals above left the reservation in place, so it is still the identifier to use.
    EXPECT_EQ(FinishIntersectCommand(a, b), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_INTERSECTION);
    EXPECT_NEAR(volume(shapeOf(reserved)), 125, 1e-6);
    EXPECT_FALSE(view().Drawing().m_entities.Contains(a));
    reserved = reserve();
    // The first argument is what remains and the second is the tool. These two boxes do not touch,
    // so the whole 5 x 5 x 5 box is left, again 125.
    EXPECT_EQ(FinishSubtractCommand(far, inside), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_SUBTRACTION);
    EXPECT_NEAR(volume(shapeOf(reserved)), 125, 1e-6);
}

TEST_F(Finishers, FaceOfAClosedPolylineDeletesItOpenAndNonWiresPromptAndStay)
{
    const int32_t closed = rectangle(0, 0, 10, 5);
    const int32_t open = polyline({{0, 0}, {10, 0}, {10, 5}}, false);
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(2.0)});
    int32_t reserved = reserve();
    {
        const Unchanged before(*this);
        setPrompt("Select objects");
        EXPECT_EQ(FinishFaceCommand(open, true), 0);
        EXPECT_EQ(prompt(), "Can't make a face.");
        // Set again before each refusal; otherwise the text left by the previous call would
        // satisfy the next check.
        setPrompt("Select objects");
        EXPECT_EQ(FinishFaceCommand(ball, true), 0);
        EXPECT_EQ(prompt(), "Can't make a face.");
        setPrompt("Select objects");
        EXPECT_EQ(FinishFaceCommand(8888888, true), 0);
        EXPECT_EQ(prompt(), "Select objects") << "a vanished entity: no prompt";
        before.check("refused faces");
    }
    // With true as second argument the source polyline is removed, which the null record below
    // confirms.
    EXPECT_EQ(FinishFaceCommand(closed, true), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_FACE);
    EXPECT_NEAR(area(shapeOf(reserved)), 50, 1e-9);
    EXPECT_EQ(recordOf(closed), nullptr);
    expectSolidLook(reserved);
}

TEST_F(Finishers, WedgeFromTheDialogsDefaults)
{
    const int32_t reserved = reserve();
    // The last four numbers bound the top face: x from 25 to 40 gives its width of 15, z from -10
    // to 70 its depth of 80. The depth equals the base's, so the shift in z does not alter the
    // volume of 150,000.
    EXPECT_EQ(FinishWedgeCommand(1, 2, 3, 0, 0, 1, 60.0, 50.0, 80.0, 25.0, -10.0, 40.0, 70.0), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_WEDGE);
    // Base 60 x 80 at y = 0, top 15 x 80 at y = 50: a prism of trapezoids along z.
    EXPECT_NEAR(volume(shapeOf(reserved)), (60.0 + 15.0) / 2 * 50 * 80, 1e-6);
    expectSolidLook(reserved);
    const int32_t next = reserve();
    // A direction of zero length, then a negative width: both give 0 and leave the reserved
    // identifier without an entity.
    EXPECT_EQ(FinishWedgeCommand(0, 0, 0, 0, 0, 0, 60.0, 50.0, 80.0, 25.0, -10.0, 40.0, 70.0), 0);
    EXPECT_EQ(FinishWedgeCommand(0, 0, 0, 0, 0, 1, -60.0, 50.0, 80.0, 25.0, -10.0, 40.0, 70.0), 0);
    EXPECT_FALSE(view().Drawing().m_entities.Contains(next));
}

TEST_F(Finishers, PipeSweepsTheFirstPickAlongTheSecondAndPromptsOnlyForKernelFailures)
{
    const int32_t disc = face(circle(40, 40, 0, 5));
    const int32_t path = line(0, 0, 0, 0, 0, 30);
    const int32_t ball = create("Sphere", {P(50, 0, 0), R(2.0)});
    int32_t reserved = reserve();
    {
        const Unchanged before(*this);
        setPrompt("Select objects");
        // The path is the first argument and the profile the second, so here the sphere is refused
        // as a path and in the next call as a profile.
        EXPECT_EQ(FinishPipeCommand(ball, disc), 0);
        EXPECT_EQ(prompt(), "Select objects") << "a path that is no wire: no prompt";
        EXPECT_EQ(FinishPipeCommand(path, ball), 0);
        EXPECT_EQ(prompt(), "Can't create the object.") << "the kernel refuses a solid profile";
        before.check("refused pipes");
    }
    EXPECT_EQ(FinishPipeCommand(path, disc), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_PIPE);
    // A disc of radius 5 swept along a straight 30: pi * 25 * 30, although the disc lies away from
    // the path.
    EXPECT_NEAR(volume(shapeOf(reserved)), M_PI * 25 * 30, 1e-3);
    expectSolidLook(reserved);
}

TEST_F(Finishers, RevolAndPrismAlongTheWorkingPlaneNormal)
{
    const int32_t profile = face(rectangle(0, 0, 10, 5));
    const int32_t axis = line(0, 0, 0, 0, 5, 0);
    int32_t reserved = reserve();
    // A circle gives no axis. The refusal keeps the reservation, which the next call then uses.
    EXPECT_EQ(FinishRevolCommand(profile, circle(0, 0, 0, 3)), 0);
    EXPECT_EQ(FinishRevolCommand(profile, axis), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_REVOL);
    // The 10 x 5 rectangle has one side on the Y axis, so a full turn makes a cylinder of radius
    // 10 and height 5.
    EXPECT_NEAR(volume(shapeOf(reserved)), M_PI * 100 * 5, 1e-6);

    // In the front view the working-plane normal is +Y: a disc in the XZ plane grows along Y.
    const int32_t upright = face(circle(0, 0, 0, 2, P(0, 1, 0)));
    ASSERT_EQ(callByName("SetViewCondition", {I(5)}).vt(), vsys::VT_EMPTY);
    reserved = reserve();
    EXPECT_EQ(FinishPrismCommand(upright, -7.0), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_PRISM);
    EXPECT_NEAR(volume(shapeOf(reserved)), M_PI * 4 * 7, 1e-6);
    // Qualified because the fixture's own box() hides the measuring function. Index 1 is the
    // lowest y, which is -7 when the disc at y = 0 grows downwards.
    EXPECT_NEAR(shapetest::box(shapeOf(reserved))[1], -7, 1e-6) << "a negative height extrudes the other way";
    reserved = reserve();
    EXPECT_EQ(FinishPrismCommand(upright, NAN), 0);
    EXPECT_EQ(FinishPrismCommand(123456, 5.0), 0);
}

TEST_F(Finishers, LoftAnsweredNoYesIsARuledShellInPickOrderAndKeepsTheList)
{
    const int32_t c0 = circle(0, 0, 0, 10);
    const int32_t c1 = circle(0, 0, 10, 6);
    const int32_t e2 = create("Ellipse", {P(0, 0, 30), R(12.0), R(4.0), Z});
    ASSERT_NE(e2, 0);
    // Fills the section list directly; its order is the order in which the loft joins the wires.
    ctrl->SectionIdList = {c0, c1, e2};
    const int32_t reserved = reserve();
    EXPECT_EQ(FinishThruSectionsCommand(false, true), reserved);
    EXPECT_EQ(entType(reserved), ENTITY_LOFT);
    EXPECT_EQ(shapeOf(reserved).ShapeType(), TopAbs_SHELL);
    // Three sections leave two spans, and a closed single-edge section gives one ruled face per
    // span.
    EXPECT_EQ(count(shapeOf(reserved), TopAbs_FACE), 2);
    EXPECT_EQ(ctrl->SectionIdList.size(), 3u) << "the right button empties it afterwards";
    ctrl->SectionIdList.clear();
    reserve();
    // The list is empty now, so there is nothing to loft and the result is 0.
    EXPECT_EQ(FinishThruSectionsCommand(true, false), 0);
}

TEST_F(Finishers, AReservedIdentifierAnEntityAlreadyHoldsIsNeverShared)
{
    const int32_t a = box(0, 0, 0, 10);
    const int32_t b = box(5, 0, 0, 10);
    // An archive read while the command waited brought in an entity under the reserved identifier.
    const int32_t reserved = reserve();
    // A second object with the shape of a takes the identifier while it is still reserved.
    view().Drawing().Register(new AIS_Shape(shapeOf(a)), ENTITY_SPHERE, reserved);
    const Unchanged before(*this);
    EXPECT_EQ(FinishUnionCommand(a, b), 0);
    before.check("taken identifier");
    // One position means the refused union added no second record under this identifier.
    EXPECT_EQ(view().Drawing().m_entities.PositionsOf(reserved).size(), 1u);
    EXPECT_NE(recordOf(a), nullptr);
}

} // namespace
