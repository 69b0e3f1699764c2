// Automation methods that make one solid primitive, shaded in the current
// layer's colour. Point and vector arguments are read first, in parameter
// order; a number that is not finite refuses the call before anything is built.
#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/SolidShapes.h"

namespace velum {
namespace {

using vsys::CallArgs;

// The frame of the point at `p` and the vector at `v`; empty when either is refused.
std::optional<gp_Ax2> frameArgs(const CallArgs& a, size_t p, size_t v)
{
    // The indices are passed in because the vector's place differs between methods: directly after
    // the point for Wedge, after the numbers for the others that take one.
    const auto origin = ReadPoint(a.variant(p));
    // The vector is read only once the point has been accepted, which keeps the reading in
    // parameter order and stops at the first refusal.
    const auto direction = origin ? ReadVector(a.variant(v)) : std::nullopt;
    if (!direction)
        return std::nullopt;
    return FrameOf(*origin, *direction);
}

} // namespace

// Each binding follows one pattern: a callable turns the arguments into a shape, with a null shape
// as its refusal, and the look and type code beside it describe the entity to be made. Argument
// indices count from 0 in the order of the method's parameters, so changing a parameter list means
// changing the indices here too.
void bindSolidMethods(MethodBinder& m)
{
    bindCreationMethod(m, "Box", EntityLook::Solid, ENTITY_BOX, [](const CallArgs& a, CSceneView&) {
        const auto p = ReadPoint(a.variant(0));
        // Only finiteness is tested here; sizes that are finite but too small are left to
        // BuildBoxShape. The return below spells out TopoDS_Shape() because the lambda declares no
        // return type, and all its returns must agree on one.
        if (!p || !AllFinite(a.r8(1), a.r8(2), a.r8(3)))
            return TopoDS_Shape();
        return BuildBoxShape(*p, a.r8(1), a.r8(2), a.r8(3));
    });
    bindCreationMethod(m, "Box2P", EntityLook::Solid, ENTITY_BOX, [](const CallArgs& a, CSceneView&) {
        const auto p1 = ReadPoint(a.variant(0));
        // The second corner is not read when the first is refused, and an empty p2 then stands for
        // either refusal.
        const auto p2 = p1 ? ReadPoint(a.variant(1)) : std::nullopt;
        return p2 ? BuildBox2PShape(*p1, *p2) : TopoDS_Shape();
    });
    bindCreationMethod(m, "BoxDirect", EntityLook::Solid, ENTITY_BOX, [](const CallArgs& a, CSceneView&) {
        // Point at 0, three sizes at 1 to 3, vector at 4.
        const auto frame = frameArgs(a, 0, 4);
        if (!frame || !AllFinite(a.r8(1), a.r8(2), a.r8(3)))
            return TopoDS_Shape();
        return BuildBoxDirectShape(*frame, a.r8(1), a.r8(2), a.r8(3));
    });
    bindCreationMethod(m, "Sphere", EntityLook::Solid, ENTITY_SPHERE, [](const CallArgs& a, CSceneView&) {
        const auto c = ReadPoint(a.variant(0));
        if (!c || !AllFinite(a.r8(1)))
            return TopoDS_Shape();
        return BuildSphereShape(*c, a.r8(1));
    });
    bindCreationMethod(m, "SphereAngle", EntityLook::Solid, ENTITY_SPHERE, [](const CallArgs& a, CSceneView&) {
        const auto c = ReadPoint(a.variant(0));
        // One radius and three angles. The angles go on in degrees as the caller gave them; the
        // builder checks their ranges and converts them.
        if (!c || !AllFinite(a.r8(1), a.r8(2), a.r8(3), a.r8(4)))
            return TopoDS_Shape();
        return BuildSphereAngleShape(*c, a.r8(1), a.r8(2), a.r8(3), a.r8(4));
    });
    bindCreationMethod(m, "Cylinder", EntityLook::Solid, ENTITY_CYLINDER, [](const CallArgs& a, CSceneView&) {
        // The vector comes at 3, behind the radius and the height.
        const auto frame = frameArgs(a, 0, 3);
        if (!frame || !AllFinite(a.r8(1), a.r8(2)))
            return TopoDS_Shape();
        return BuildCylinderShape(*frame, a.r8(1), a.r8(2));
    });
    bindCreationMethod(m, "CylinderAngle", EntityLook::Solid, ENTITY_CYLINDER, [](const CallArgs& a, CSceneView&) {
        // The added angle at 3 pushes the vector to 4, so the frame indices differ from those of
        // Cylinder.
        const auto frame = frameArgs(a, 0, 4);
        if (!frame || !AllFinite(a.r8(1), a.r8(2), a.r8(3)))
            return TopoDS_Shape();
        return BuildCylinderAngleShape(*frame, a.r8(1), a.r8(2), a.r8(3));
    });
    bindCreationMethod(m, "Cone", EntityLook::Solid, ENTITY_CONE, [](const CallArgs& a, CSceneView&) {
        // Two radii and a height fill 1 to 3.
        const auto frame = frameArgs(a, 0, 4);
        if (!frame || !AllFinite(a.r8(1), a.r8(2), a.r8(3)))
            return TopoDS_Shape();
        return BuildConeShape(*frame, a.r8(1), a.r8(2), a.r8(3));
    });
    bindCreationMethod(m, "ConeAngle", EntityLook::Solid, ENTITY_CONE, [](const CallArgs& a, CSceneView&) {
        // The sweep angle takes place 4 and moves the vector on to 5.
        const auto frame = frameArgs(a, 0, 5);
        if (!frame || !AllFinite(a.r8(1), a.r8(2), a.r8(3), a.r8(4)))
            return TopoDS_Shape();
        return BuildConeAngleShape(*frame, a.r8(1), a.r8(2), a.r8(3), a.r8(4));
    });
    bindCreationMethod(m, "Torus", EntityLook::Solid, ENTITY_TORUS, [](const CallArgs& a, CSceneView&) {
        const auto frame = frameArgs(a, 0, 3);
        if (!frame || !AllFinite(a.r8(1), a.r8(2)))
            return TopoDS_Shape();
        return BuildTorusShape(*frame, a.r8(1), a.r8(2));
    });
    bindCreationMethod(m, "TorusAngle", EntityLook::Solid, ENTITY_TORUS, [](const CallArgs& a, CSceneView&) {
        // Two radii and three angles fill 1 to 5. The builder takes the first two angles as limits
        // of the tube's section and the last as the sweep about the axis.
        const auto frame = frameArgs(a, 0, 6);
        if (!frame || !AllFinite(a.r8(1), a.r8(2), a.r8(3), a.r8(4), a.r8(5)))
            return TopoDS_Shape();
        return BuildTorusAngleShape(*frame, a.r8(1), a.r8(2), a.r8(3), a.r8(4), a.r8(5));
    });
    bindCreationMethod(m, "Wedge", EntityLook::Solid, ENTITY_WEDGE, [](const CallArgs& a, CSceneView&) {
        // Here the vector directly follows the point, so the seven numbers start at 2 rather than
        // 1.
        const auto frame = frameArgs(a, 0, 1);
        if (!frame || !AllFinite(a.r8(2), a.r8(3), a.r8(4), a.r8(5), a.r8(6), a.r8(7), a.r8(8)))
            return TopoDS_Shape();
        // The order is dx, dy, dz, then xmin, zmin, xmax, zmax: both minima come before the
        // maxima.
        return BuildWedgeShape(*frame, a.r8(2), a.r8(3), a.r8(4), a.r8(5), a.r8(6), a.r8(7), a.r8(8));
    });
}

} // namespace velum
