// Automation methods that make one point or one curve entity from explicit
// arguments. Point arguments are read first, in parameter order; a number
// that is not finite refuses the call before anything is built.
#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/CurveShapes.h"
#include "control/modelling/ModellingMethods.h"

namespace velum {
namespace {

using vsys::CallArgs;

} // namespace

// Each lambda answers a refused argument with a null shape, which bindCreationMethod turns into a
// result of 0. The lambdas capture nothing, so a call depends on its own arguments alone.
void bindCurveMethods(MethodBinder& m)
{
    bindCreationMethod(m, "Point", EntityLook::Point, ENTITY_POINT, [](const CallArgs& a, CSceneView&) {
        const auto p = ReadPoint(a.variant(0));
        return p ? BuildPointShape(*p) : TopoDS_Shape();
    });
    bindCreationMethod(m, "Line", EntityLook::Line, ENTITY_LINE, [](const CallArgs& a, CSceneView&) {
        const auto p1 = ReadPoint(a.variant(0));
        // Read only if the first point was accepted, so testing p2 alone vouches for both points.
        const auto p2 = p1 ? ReadPoint(a.variant(1)) : std::nullopt;
        return p2 ? BuildLineShape(*p1, *p2) : TopoDS_Shape();
    });
    bindCreationMethod(m, "Arc", EntityLook::Line, ENTITY_ARC, [](const CallArgs& a, CSceneView&) {
        const auto cen = ReadPoint(a.variant(0));
        const auto vec = cen ? ReadVector(a.variant(4)) : std::nullopt;
        // An empty cen leaves vec empty too, so this one test makes both dereferences below valid.
        // Arguments 1 to 3 are the radius and the start and end angles, still in degrees;
        // BuildArcShape converts them.
        if (!vec || !AllFinite(a.r8(1), a.r8(2), a.r8(3)))
            return TopoDS_Shape();
        return BuildArcShape(FrameOf(*cen, *vec), a.r8(1), a.r8(2), a.r8(3));
    });
    bindCreationMethod(m, "Arc3P", EntityLook::Line, ENTITY_ARC, [](const CallArgs& a, CSceneView&) {
        const auto p1 = ReadPoint(a.variant(0));
        const auto p2 = p1 ? ReadPoint(a.variant(1)) : std::nullopt;
        // The chain stops at the first refused point, and p3 has a value only when all three were
        // read.
        const auto p3 = p2 ? ReadPoint(a.variant(2)) : std::nullopt;
        return p3 ? BuildArc3PShape(*p1, *p2, *p3) : TopoDS_Shape();
    });
    bindCreationMethod(m, "Circle", EntityLook::Line, ENTITY_CIRCLE, [](const CallArgs& a, CSceneView&) {
        const auto cen = ReadPoint(a.variant(0));
        const auto vec = cen ? ReadVector(a.variant(2)) : std::nullopt;
        // BuildCircleShape refuses a radius below 0, a comparison that is false for NaN, so NaN
        // has to be stopped here.
        if (!vec || !AllFinite(a.r8(1)))
            return TopoDS_Shape();
        return BuildCircleShape(FrameOf(*cen, *vec), a.r8(1));
    });
    // Registers under the same type code as Circle, so the code does not tell which method made
    // the entity.
    bindCreationMethod(m, "Circle3P", EntityLook::Line, ENTITY_CIRCLE, [](const CallArgs& a, CSceneView&) {
        const auto p1 = ReadPoint(a.variant(0));
        const auto p2 = p1 ? ReadPoint(a.variant(1)) : std::nullopt;
        const auto p3 = p2 ? ReadPoint(a.variant(2)) : std::nullopt;
        return p3 ? BuildCircle3PShape(*p1, *p2, *p3) : TopoDS_Shape();
    });
    bindCreationMethod(m, "Ellipse", EntityLook::Line, ENTITY_ELLIPSE, [](const CallArgs& a, CSceneView&) {
        const auto cen = ReadPoint(a.variant(0));
        const auto vec = cen ? ReadVector(a.variant(3)) : std::nullopt;
        if (!vec || !AllFinite(a.r8(1), a.r8(2)))
            return TopoDS_Shape();
        // The two radii may come in either order; BuildEllipseShape swaps them when the first is
        // not the larger.
        return BuildEllipseShape(FrameOf(*cen, *vec), a.r8(1), a.r8(2));
    });
    bindCreationMethod(m, "ArcOfEllipse", EntityLook::Line, ENTITY_ELLIPTIC_ARC, [](const CallArgs& a, CSceneView&) {
        const auto cen = ReadPoint(a.variant(0));
        const auto vec = cen ? ReadVector(a.variant(5)) : std::nullopt;
        // Arguments 3 and 4 are the arc's angles in degrees, which moves the vector to position 5.
        if (!vec || !AllFinite(a.r8(1), a.r8(2), a.r8(3), a.r8(4)))
            return TopoDS_Shape();
        return BuildArcOfEllipseShape(FrameOf(*cen, *vec), a.r8(1), a.r8(2), a.r8(3), a.r8(4));
    });
    bindCreationMethod(m, "Polygon", EntityLook::Line, ENTITY_POLYGON, [](const CallArgs& a, CSceneView&) {
        const auto cen = ReadPoint(a.variant(1));
        const auto vec = cen ? ReadVector(a.variant(3)) : std::nullopt;
        if (!vec || !AllFinite(a.r8(2)))
            return TopoDS_Shape();
        // The side count comes first, so the centre is argument 1. The two integers need no
        // finiteness test; BuildPolygonShape checks the range of the count and treats a type other
        // than 1 as the plain radius case.
        return BuildPolygonShape(a.i2(0), FrameOf(*cen, *vec), a.r8(2), a.i2(4));
    });
}

} // namespace velum
