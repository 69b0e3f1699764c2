// Every creation method through the dispatch table: the identifier, the type
// code, the geometry against closed forms, the current layer's look, and for
// each refused call no identifier, no record and nothing displayed.
#include "CreationFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/legacy/LegacyColors.h"
#include "control/modelling/CreationPipeline.h"

#include <BRepPrimAPI_MakeBox.hxx>

#include <BRep_Tool.hxx>
#include <Graphic3d_AspectLine3d.hxx>
#include <Prs3d_Drawer.hxx>
#include <Prs3d_LineAspect.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace creationtest;
using namespace shapetest;
namespace dispid = velum::dispid;

namespace {

// kPi stops after ten decimals, about 9e-11 below M_PI, and kDeg is this kPi / 180. The volume
// checks mix both constants, which their relative tolerance of 1e-6 absorbs.
constexpr double kPi = 3.1415926535;
constexpr double kDeg = 0.017453292519444445;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Selects the look checks: curves by their line aspects, solids by colour, material and shading,
// points by the style set with SetPointStyle instead of the layer's.
enum class Look { Line, Solid, Point };

// One creation and what it must leave. The unnamed namespace keeps this type apart from the Made
// of the host test, which has other members.
struct Made {
    const char* method;
    std::vector<Variant> args;
    int type;
    Look look;
    std::function<void(const TopoDS_Shape&)> check;
};

void near3(const gp_Pnt& p, double x, double y, double z, double tol = 1e-6)
{
    // EXPECT_NEAR passes when the difference is at most the tolerance, so a tol of 0 demands
    // exactly equal coordinates.
    EXPECT_NEAR(p.X(), x, tol);
    EXPECT_NEAR(p.Y(), y, tol);
    EXPECT_NEAR(p.Z(), z, tol);
}

std::function<void(const TopoDS_Shape&)> hasLength(double l)
{
    // The tolerance scales with the value: a length of 13 may be off by 1.3e-5. The value is
    // captured by copy because the lambda outlives this call, and it must be positive or the
    // tolerance would be zero or negative.
    return [l](const TopoDS_Shape& s) { EXPECT_NEAR(length(s), l, 1e-6 * l); };
}
std::function<void(const TopoDS_Shape&)> hasVolume(double v)
{
    return [v](const TopoDS_Shape& s) { EXPECT_NEAR(volume(s), v, 1e-6 * v); };
}
std::function<void(const TopoDS_Shape&)> hasBox(std::array<double, 6> expected)
{
    // The six values are the three minima, then the three maxima: a box at (60, 70.1, 20.3) with
    // sides of 20 ends at (80, 90.1, 40.3). The tolerance is absolute because a bound can be 0,
    // where a relative one would allow no error.
    return [expected](const TopoDS_Shape& s) {
        const auto b = box(s);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(b[static_cast<size_t>(i)], expected[static_cast<size_t>(i)], 1e-6) << i;
    };
}

using Creation = CreationFixture;

} // namespace

TEST_F(Creation, EveryMethodMakesItsEntityInTheCurrentLayersLook)
{
    useLookLayer(412, 2.5, 2);
    // The point style differs from the layer in colour and width, 22 and 3.0 against 412 and 2.5,
    // so a point recorded with the layer's look would fail below.
    ASSERT_EQ(call(dispid::SetPointStyle, {I(2), I(22), R(3.0)}), vsys::S_OK); // marker, colour, scale
    // Some expected values: the 90-degree sphere slice is a quarter of 4188.79, about 1047.2, and
    // the 30-degree cylinder slice is 0.5236 / 2 * 25 * 10, about 65.45. The ellipse keeps 20
    // along x and 30 along y, although the kernel's own ellipse wants the larger radius first. The
    // wedge's -10 takes its lower z bound below the base, while 80 sets the top.
    const std::vector<Made> cases = {
        {"Point", {P(1, 2, 3)}, ENTITY_POINT, Look::Point,
            [](const TopoDS_Shape& s) {
                ASSERT_EQ(s.ShapeType(), TopAbs_VERTEX);
                near3(BRep_Tool::Pnt(TopoDS::Vertex(s)), 1, 2, 3, 0);
            }},
        {"Line", {P(0, 0, 0), P(3, 4, 12)}, ENTITY_LINE, Look::Line, hasLength(13)},
        {"Arc", {P(5, 5, 0), R(10), R(0), R(90), Z}, ENTITY_ARC, Look::Line,
            [](const TopoDS_Shape& s) {
                // The long factor is 1 / 180, so the quarter circle is about 15.70796 long. With
                // M_PI it would differ by 4.5e-10, still inside the tolerance. From the centre (5,
                // 5), angle 0 gives (15, 5) and 90 gives (5, 15).
                EXPECT_NEAR(length(s), 10 * 90 * 0.005555555555555556 * kPi, 1e-9);
                near3(startOf(s), 15, 5, 0);
                near3(endOf(s), 5, 15, 0);
            }},
        {"Arc3P", {P(10, 0, 0), P(0, 10, 0), P(-10, 0, 0)}, ENTITY_ARC, Look::Line, hasLength(M_PI * 10)},
        {"Circle", {P(1, 1, 1), R(50), Z}, ENTITY_CIRCLE, Look::Line, hasLength(314.1592653589793)},
        {"Circle3P", {P(10, 0, 0), P(0, 10, 0), P(-10, 0, 0)}, ENTITY_CIRCLE, Look::Line, hasLength(2 * M_PI * 10)},
        {"Ellipse", {P(0, 0, 0), R(20), R(30), Z}, ENTITY_ELLIPSE, Look::Line, hasBox({-20, -30, 0, 20, 30, 0})},
        {"ArcOfEllipse", {P(0, 0, 0), R(30), R(20), R(0), R(90), Z}, ENTITY_ELLIPTIC_ARC, Look::Line,
            [](const TopoDS_Shape& s) {
                near3(startOf(s), 30, 0, 0);
                near3(endOf(s), 0, 20, 0);
            }},
        {"Polygon", {I(5), P(0, 0, 0), R(50), Z, I(0)}, ENTITY_POLYGON, Look::Line,
            [](const TopoDS_Shape& s) {
                EXPECT_EQ(count(s, TopAbs_EDGE), 5);
                TopTools_IndexedMapOfShape vertices;
                // The map holds a corner shared by two edges once, so five corners are measured.
                // With the last argument 0, the corners themselves lie at distance 50, not the
                // middles of the sides.
                TopExp::MapShapes(s, TopAbs_VERTEX, vertices);
                for (int i = 1; i <= vertices.Extent(); ++i)
                    EXPECT_NEAR(BRep_Tool::Pnt(TopoDS::Vertex(vertices(i))).Distance(gp::Origin()), 50, 1e-9);
            }},
        {"Box", {P(60, 70.1, 20.3), R(20), R(20), R(20)}, ENTITY_BOX, Look::Solid,
            hasBox({60, 70.1, 20.3, 80, 90.1, 40.3})},
        {"Box2P", {P(60, 70.1, 20.3), P(80, 90.1, 40.3)}, ENTITY_BOX, Look::Solid,
            hasBox({60, 70.1, 20.3, 80, 90.1, 40.3})},
        {"BoxDirect", {P(60, 70.1, 20.3), R(20), R(20), R(20), Z}, ENTITY_BOX, Look::Solid,
            hasBox({60, 70.1, 20.3, 80, 90.1, 40.3})},
        {"Sphere", {P(0, 0, 0), R(20)}, ENTITY_SPHERE, Look::Solid, hasVolume(4.0 / 3 * M_PI * 8000)},
        {"SphereAngle", {P(0, 0, 0), R(10), R(-90), R(90), R(90)}, ENTITY_SPHERE, Look::Solid,
            hasVolume(4.0 / 3 * M_PI * 1000 * (90 * kDeg / (2 * M_PI)) * std::sin(90 * kDeg))},
        {"Cylinder", {P(0, 0, 0), R(5), R(10), P(1, 0, 0)}, ENTITY_CYLINDER, Look::Solid,
            hasBox({0, -5, -5, 10, 5, 5})},
        {"CylinderAngle", {P(0, 0, 0), R(5), R(10), R(30), Z}, ENTITY_CYLINDER, Look::Solid,
            hasVolume(30 * kDeg / 2 * 25 * 10)},
        {"Cone", {P(0, 0, 0), R(6), R(0), R(9), Z}, ENTITY_CONE, Look::Solid, hasVolume(M_PI * 36 * 9 / 3)},
        {"ConeAngle", {P(0, 0, 0), R(6), R(3), R(9), R(120), Z}, ENTITY_CONE, Look::Solid,
            hasVolume((120 * kDeg / (2 * M_PI)) * M_PI * 9 / 3 * (36 + 18 + 9))},
        {"Torus", {P(0, 0, 0), R(20), R(5), Z}, ENTITY_TORUS, Look::Solid, hasVolume(2 * M_PI * M_PI * 20 * 25)},
        {"TorusAngle", {P(0, 0, 0), R(20), R(5), R(-180), R(180), R(60), Z}, ENTITY_TORUS, Look::Solid,
            hasVolume((60 * kDeg / (2 * M_PI)) * 2 * M_PI * M_PI * 20 * 25)},
        {"Wedge", {P(100, 100, 0), Z, R(60), R(50), R(80), R(25), R(-10), R(40), R(70)}, ENTITY_WEDGE, Look::Solid,
            hasBox({100, 100, -10, 160, 150, 80})},
    };
    const std::optional<Quantity_Color> red = velum::legacyColor(412);
    // Fatal, because the loop dereferences red, which is undefined on an empty optional.
    ASSERT_TRUE(red);
    std::vector<int32_t> ids;
    for (const Made& c : cases) {
        SCOPED_TRACE(c.method);
        const int32_t id = create(c.method, c.args);
        ASSERT_NE(id, 0);
        for (int32_t other : ids)
            EXPECT_NE(id, other);
        ids.push_back(id);
        EXPECT_EQ(entType(id), c.type);
        const CENTITYRECORD* r = recordOf(id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->layer, "look");
        EXPECT_EQ(r->textured, 0);
        // The newest entity is the drawing's current object. Handles are compared, so it has to be
        // the same object, not one of equal shape.
        EXPECT_EQ(view().Drawing().m_hCurObject, r->object);
        EXPECT_EQ(context()->DisplayStatus(r->object), PrsMgr_DisplayStatus_Displayed);
        c.check(r->object->Shape());
        if (c.look == Look::Point) {
            // The recorded point style, and the view's point aspect on the object.
            EXPECT_EQ(r->color, 22);
            EXPECT_EQ(r->lineType, 2);
            EXPECT_EQ(r->width, 3.0);
            // The object must share the view's aspect handle; an equal copy would fail.
            EXPECT_EQ(r->object->Attributes()->PointAspect(), view().Display().m_hPointAspect);
            continue;
        }
        EXPECT_EQ(r->color, 412);
        EXPECT_EQ(r->lineType, 2);
        EXPECT_EQ(r->width, 2.5);
        if (c.look == Look::Line) {
            // Free wires are drawn with the wire aspect; both carry the layer's look.
            for (const Handle(Prs3d_LineAspect) & a :
                {r->object->Attributes()->WireAspect(), r->object->Attributes()->LineAspect()}) {
                ASSERT_FALSE(a.IsNull());
                EXPECT_TRUE(a->Aspect()->Color().IsEqual(*red));
                EXPECT_EQ(a->Aspect()->Type(), Aspect_TOL_DOT);
                EXPECT_FLOAT_EQ(a->Aspect()->Width(), 2.5f);
            }
        } else {
            Quantity_Color shown;
            context()->Color(r->object, shown);
            EXPECT_TRUE(shown.IsEqual(*red));
            EXPECT_EQ(r->object->Material(), Graphic3d_NameOfMaterial_DEFAULT);
            EXPECT_EQ(r->object->DisplayMode(), AIS_Shaded);
        }
    }
    // Each case adds exactly one record, and no type stays pending that a later entity could pick
    // up.
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), static_cast<int>(cases.size()));
    EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE);
}

TEST_F(Creation, RefusedCallsLeaveNothingBehind)
{
    int32_t object = 0;
    // The rows cover unreadable coordinates ("1e999" is too large for a double), shapes without
    // extent, zero normals, negative or non-finite sizes, and side counts of 2 and 1025. Three
    // points on one line define no arc or circle. A plain number as a circle's normal reads as (0,
    // 0, 0), a normal without direction. SphereAngle from 45 to -45 has its latitudes in the wrong
    // order.
    const std::vector<std::pair<const char*, std::vector<Variant>>> cases = {
        {"Point", {Pv({R(1), Variant::date(2), R(3)})}},
        {"Point", {Pv({Variant::dispatch(&object)})}},
        {"Point", {Pv({R(1), Variant::error(4)})}},
        {"Point", {Pv({Variant::str("1e999"), R(0), R(0)})}},
        {"Line", {P(1, 1, 1), P(1, 1, 1)}},
        {"Line", {P(0, 0, 0), P(kNaN, 0, 0)}},
        {"Arc", {P(0, 0, 0), R(-1), R(0), R(90), Z}},
        {"Arc", {P(0, 0, 0), R(10), R(0), R(HUGE_VAL), Z}},
        {"Arc3P", {P(0, 0, 0), P(1, 1, 1), P(2, 2, 2)}},
        {"Circle", {P(0, 0, 0), R(-1), Z}},
        {"Circle", {P(0, 0, 0), R(10), P(0, 0, 0)}},
        {"Circle", {P(0, 0, 0), R(10), R(1.0)}},
        {"Circle", {P(0, 0, 0), R(kNaN), Z}},
        {"Circle3P", {P(1, 0, 0), P(1, 0, 0), P(2, 2, 2)}},
        {"Ellipse", {P(0, 0, 0), R(-30), R(20), Z}},
        {"Ellipse", {P(0, 0, 0), R(30), R(20), P(0, 0, 0)}},
        {"ArcOfEllipse", {P(0, 0, 0), R(30), R(-20), R(0), R(90), Z}},
        {"Polygon", {I(2), P(0, 0, 0), R(50), Z, I(0)}},
        {"Polygon", {I(1025), P(0, 0, 0), R(50), Z, I(0)}},
        {"Polygon", {I(5), P(0, 0, 0), R(-50), Z, I(1)}},
        {"Box", {P(0, 0, 0), R(0), R(1), R(1)}},
        {"Box", {Pv({Variant::date(1)}), R(1), R(1), R(1)}},
        {"Box2P", {P(1, 2, 3), P(1, 2, 3)}},
        {"Box2P", {P(1, 2, 3), P(1 + 1e-8, 2, 3)}},
        {"BoxDirect", {P(0, 0, 0), R(1), R(1), R(1), P(0, 0, 0)}},
        {"Sphere", {P(0, 0, 0), R(0)}},
        {"Sphere", {P(0, 0, 0), R(-HUGE_VAL)}},
        {"SphereAngle", {P(0, 0, 0), R(5), R(45), R(-45), R(90)}},
        {"Cylinder", {P(0, 0, 0), R(5), R(0), Z}},
        {"CylinderAngle", {P(0, 0, 0), R(5), R(5), R(30), P(0, 0, 0)}},
        {"Cone", {P(0, 0, 0), R(3), R(1), R(0), Z}},
        {"ConeAngle", {P(0, 0, 0), R(0), R(0), R(5), R(30), Z}},
        {"Torus", {P(0, 0, 0), R(0), R(0), Z}},
        {"TorusAngle", {P(0, 0, 0), R(20), R(5), R(0), R(0), R(60), Z}},
        {"Wedge", {P(0, 0, 0), P(0, 0, 0), R(1), R(1), R(1), R(0), R(0), R(1), R(1)}},
        {"Wedge", {P(0, 0, 0), Z, R(1), R(1), R(kNaN), R(0), R(0), R(1), R(1)}},
        // Beyond the drawing's bounds: the kernel's display would mesh these for minutes.
        {"Line", {P(0, 0, 0), P(2e10, 0, 0)}},
        {"ArcOfEllipse", {P(0, 0, 0), R(1e272), R(0.5), R(0.5), R(4.8688535400883959), P(1e100, 0, -1e204)}},
        {"CylinderAngle", {P(1.7976931348623157e308, -1, 10), R(360), R(4.9406564584124654e-324), R(1e300), Z}},
        {"Sphere", {P(0, 0, 0), R(1e11)}},
        {"CylinderAngle", {P(0, 0, 0), R(360), R(4.9406564584124654e-324), R(10), Z}},
    };
    // The context is compared with this count, while the entity table must be empty, since no call
    // in the list succeeds.
    const int shown = displayed();
    for (const auto& [method, args] : cases) {
        EXPECT_EQ(create(method, args), 0) << method;
        EXPECT_EQ(displayed(), shown) << method;
        EXPECT_TRUE(view().Drawing().m_entities.IsEmpty()) << method;
        EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE) << method;
    }
}

TEST_F(Creation, MissingCoordinatesAreZeroAndTheHostsArrayIsKept)
{
    // Strings with blanks and junk, a short array, lower bound -5.
    Variant from = Pv({Variant::str(" 12.5abc"), Variant::str("-2")}, -5);
    // " 12.5abc" reads as 12.5 and "-2" as -2, and the absent third element gives z = 0. The
    // second point is a plain number instead of an array: it gives (0, 0, 0), and its 7 is not
    // used as a coordinate.
    const int32_t id = create("Line", {from, Variant::r8(7.0)});
    ASSERT_NE(id, 0);
    near3(startOf(shapeOf(id)), 12.5, -2, 0, 0);
    near3(endOf(shapeOf(id)), 0, 0, 0, 0);
    const vsys::SafeArray* a = from.asArray();
    ASSERT_NE(a, nullptr);
    // Reading the strings as numbers must not write the numbers back into the host's array. The
    // lock count of 0 shows that the locks taken while reading were released again.
    EXPECT_EQ(a->variantAt(0).asBstr().toUtf8(), " 12.5abc");
    EXPECT_EQ(a->variantAt(1).asBstr().toUtf8(), "-2");
    EXPECT_EQ(a->lockCount(), 0);
}

TEST_F(Creation, AnEntityMadeAfterATexturedLookupIsNotTextured)
{
    const int32_t first = create("Sphere", {P(0, 0, 0), R(5)});
    ASSERT_NE(first, 0);
    // As the archive reader or a texture leaves a record.
    view().Drawing().m_entities[view().Drawing().m_entities.FindFirst(first)].textured = 1;
    view().Drawing().m_entities[view().Drawing().m_entities.FindFirst(first)].textureFile = "wood.bmp";
    EXPECT_EQ(entType(first), ENTITY_SPHERE); // the lookup carries the texture
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 1);
    // The lookup left the carry flag at 1. The new wedge has to clear it instead of taking over
    // wood.bmp, or an unrelated lookup would decide whether the next entity is textured.
    const int32_t wedge = create("Wedge", {P(0, 0, 0), Z, R(1), R(1), R(1), R(0), R(0), R(1), R(1)});
    ASSERT_NE(wedge, 0);
    EXPECT_EQ(recordOf(wedge)->textured, 0);
    EXPECT_TRUE(recordOf(wedge)->textureFile.empty());
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
    // An unknown identifier gives -1 because 0 is already the type code of a point.
    EXPECT_EQ(entType(first + 40000), -1);
    EXPECT_EQ(entType(0), -1);
}

namespace {
// An object whose presentation fails once it is in the context, as a kernel
// failure inside a display does.
struct FailingShape : AIS_Shape {
    using AIS_Shape::AIS_Shape;
    void Compute(
        const Handle(PrsMgr_PresentationManager) &, const Handle(Prs3d_Presentation) &, const Standard_Integer) override
    {
        // This is not a Standard_Failure, so a handler for kernel failures alone would let it
        // through and leave the object in the context.
        throw std::runtime_error("no presentation");
    }
};
} // namespace

TEST_F(Creation, AFailureAfterTheDisplayTakesTheObjectOffAgain)
{
    const int shown = displayed();
    Handle(AIS_Shape) failing = new FailingShape(BRepPrimAPI_MakeBox(1, 2, 3).Shape());
    // Goes straight to CreateEntity, because the creators build their own objects and cannot be
    // given one that fails. The status None asked for below means the context no longer knows the
    // object; one that was merely hidden would be Erased.
    EXPECT_EQ(velum::CreateEntity(view(), failing, velum::EntityLook::Prepared, ENTITY_BOX), 0);
    EXPECT_EQ(context()->DisplayStatus(failing), PrsMgr_DisplayStatus_None);
    EXPECT_EQ(displayed(), shown);
    EXPECT_TRUE(view().Drawing().m_entities.IsEmpty());
    EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE);

    // A layer look the kernel cannot draw refuses curves and solids alike.
    view().Drawing().m_curLayer.color = 9999;
    EXPECT_EQ(create("Line", {P(0, 0, 0), P(1, 0, 0)}), 0);
    EXPECT_EQ(create("Sphere", {P(0, 0, 0), R(1)}), 0);
    // The colour is made drawable again first, so that the NaN width alone can cause the next
    // refusal.
    view().Drawing().m_curLayer.color = 412;
    view().Drawing().m_curLayer.width = kNaN;
    EXPECT_EQ(create("Circle", {P(0, 0, 0), R(1), Z}), 0);
    EXPECT_EQ(displayed(), shown);
    EXPECT_TRUE(view().Drawing().m_entities.IsEmpty());
}

TEST(CreationWithoutAWindow, CreatorsGiveZeroWhileBuffersStillWork)
{
    testsupport::qtApp();
    // Without a window the control has no view for entities, but the point buffers belong to the
    // control itself and go on working. It is let go with release() at the end, not with delete.
    CVelumCtrl* ctrl = new CVelumCtrl;
    auto invoke = [&](int32_t id, std::vector<Variant> args) {
        Variant r;
        EXPECT_EQ(testsupport::invokeMethod(*ctrl, id, std::move(args), &r), vsys::S_OK) << id;
        return r;
    };
    EXPECT_EQ(invoke(dispid::Sphere, {P(0, 0, 0), R(5)}).asI4(), 0);
    invoke(dispid::AddOne3DVertex, {R(1), R(2), R(3)});
    EXPECT_EQ(invoke(dispid::Get3DPtBufSize, {}).asI4(), 1);
    EXPECT_EQ(invoke(dispid::PolyLine3D, {B(false)}).asI4(), 0);
    // One point fills the 1 x 1 grid, so an empty cell cannot be the reason for the 0 below. The
    // point stays because the creator returns before any attempt, unlike a kernel refusal, which
    // empties the grid.
    invoke(dispid::SetSurfaceGrid, {I(1), I(1)});
    invoke(dispid::SetSurfacePoint, {I(1), I(1), P(1, 1, 1)});
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 1);
    EXPECT_EQ(invoke(dispid::BSPlineSurface, {}).asI4(), 0);
    EXPECT_EQ(ctrl->SurfaceGridPoints.GetSize(), 1) << "no view: nothing tried, nothing emptied";
    EXPECT_EQ(invoke(dispid::GetEntType, {Variant::i4(1)}).asI2(), -1);
    ctrl->release();
}

namespace {
struct PaintCount : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints; true would swallow the paint and
        // the redraw it should carry out.
        return false;
    }
};
} // namespace

TEST_F(Creation, TheViewIsDrawnOnceTheHostsEventLoopRuns)
{
    // The first entity resizes the view, which paints it: start past that.
    ASSERT_NE(create("Point", {P(1000, 1000, 0)}), 0);
    // Lets the paints of the first entity finish before the filter goes in, so they are not
    // counted against the calls that follow.
    testsupport::settle(50);
    EXPECT_FALSE(view().Display().RedrawPending());
    PaintCount count;
    view().widget()->installEventFilter(&count);
    // Many creations in one go: no paint while the calls run, one request
    // pending afterwards, and the paint that draws them once the loop runs.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(create("Sphere", {P(0, 0, 0), R(10 + i)}), 0);
    EXPECT_EQ(count.paints, 0);
    EXPECT_TRUE(view().Display().RedrawPending());
    testsupport::settle(50);
    EXPECT_FALSE(view().Display().RedrawPending());
    // Only a lower bound, since the window system may ask for further paints.
    EXPECT_GE(count.paints, 1);
    view().widget()->removeEventFilter(&count);
}

TEST_F(Creation, TheFirstEntitysResizesAndTheirPaintsMakeOneFrame)
{
    // The first entity of an empty table resizes the view twice; once the
    // loop runs, the paints of both resizes, the request's own and the
    // control's draw the view once. (The frame stands apart from the windows
    // of other tests, whose moves would ask for paints of their own.)
    frame->move(620, 520);
    testsupport::settle(100);
    CSceneView& v = view();
    // The periodic refresh would add redraws of its own and spoil the exact count. It is started
    // again at the end of the test.
    v.killTimer(kRefreshTimer);
    ASSERT_TRUE(v.Drawing().m_entities.IsEmpty());
    const int before = v.Display().RedrawCount();
    for (int i = 0; i < 50; ++i)
        ASSERT_NE(create("Line", {P(i, 0, 0), P(i, 10, 0)}), 0);
    // The creations only leave a request behind: the event loop has not run since the count was
    // taken, so no frame may have been drawn yet.
    EXPECT_EQ(v.Display().RedrawCount(), before);
    // Waits the longest frame time plus a short frame of slack. Exactly one more redraw then shows
    // that the 50 lines and both resizes shared a frame.
    testsupport::settle(kMaxFrameMs + kMinFrameMs);
    EXPECT_FALSE(v.Display().RedrawPending());
    EXPECT_EQ(v.Display().RedrawCount(), before + 1);
    v.setTimer(kRefreshTimer, 2000);
}

TEST_F(Creation, AHostThatRunsItsLoopAfterEveryCallGetsPacedRedrawsAndTheLastStateWithinAFrame)
{
    // Gets the first entity's resizes over with, so they do not add to the redraws counted below.
    ASSERT_NE(create("Point", {P(1000, 1000, 0)}), 0);
    testsupport::settle(100);
    CSceneView& v = view();
    // The view's own periodic refresh would draw whatever waits.
    v.killTimer(kRefreshTimer);
    // Short lines near the upper left corner, clear of the window's middle row.
    const gp_Pnt corner = CSceneView::WindowToModelPoint(20, 20, v.Display().m_hView);
    // One pixel further along the diagonal, so the vector from corner to step is a one-pixel move
    // in model units at the current zoom.
    const gp_Pnt step = CSceneView::WindowToModelPoint(21, 21, v.Display().m_hView);
    constexpr int kCalls = 400;
    const int before = v.Display().RedrawCount();
    QElapsedTimer took;
    took.start();
    for (int i = 0; i < kCalls; ++i) {
        // The factor runs from 0 to 9 pixels. At 0 the end would fall on the corner, and a line
        // without length is refused; the 1.0 added to z below keeps those lines valid.
        const gp_Pnt end = corner.Translated(gp_Vec(corner, step) * (i % 10));
        ASSERT_NE(create("Line", {P(corner.X(), corner.Y(), corner.Z()), P(end.X(), end.Y(), end.Z() + 1.0)}), 0);
        // As a script host does between calls.
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = took.elapsed();
    const int redraws = v.Display().RedrawCount() - before;
    // One redraw a frame at most (and a few paints the window system asks for).
    EXPECT_LE(redraws, elapsed / kMinFrameMs + 5) << elapsed << " ms";
    // The bound above loosens when the calls are slow, so this one holds regardless of time: fewer
    // than 100 redraws for 400 calls.
    EXPECT_LT(redraws, kCalls / 4) << elapsed << " ms";

    // The last call, right after a redraw, waits for the frame time; one
    // frame time later (with a short frame's slack) it is drawn, and nothing
    // waits any more.
    testsupport::settle(kMaxFrameMs + kMinFrameMs);
    ASSERT_FALSE(v.Display().RedrawPending());
    // Draws at once, so the next creation falls inside a fresh frame time and has to wait. The
    // count is read after this, or this redraw would pass for the awaited one.
    v.RefreshView(false);
    const int drawn = v.Display().RedrawCount();
    ASSERT_NE(create("Line", {P(0, 0, 0), P(10, 10, 0)}), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(v.Display().RedrawPending());
    EXPECT_EQ(v.Display().RedrawCount(), drawn);
    // Waits for the interval the display reports now, plus slack. Only a larger count is asked
    // for, because the window system may add paints.
    testsupport::settle(v.Display().FrameInterval() + kMinFrameMs);
    EXPECT_FALSE(v.Display().RedrawPending());
    EXPECT_GT(v.Display().RedrawCount(), drawn);
    v.setTimer(kRefreshTimer, 2000);
}
