// Automation methods that restyle, measure, texture, move, copy and combine existing entities.
// Point arguments are read first, in parameter order; one that cannot be read leaves the
// failure value and changes nothing.
#include "control/geometry/PointArgument.h"
#include "control/modelling/Booleans.h"
#include "control/modelling/EntityAttributes.h"
#include "control/modelling/EntityMeasures.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/Textures.h"
#include "control/modelling/TransformMethods.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

// Failure values handed to bindViewMethod for the getters whose own answer for an unknown
// identifier is also -1, so a caller has one value to test for.
void minusOneI2(CallResult& r) { r.setI2(-1); }
void minusOneR8(CallResult& r) { r.setR8(-1.0); }

} // namespace

// Argument indexes follow the parameter order of the automation call. In each method here that
// works on one entity, argument 0 is its identifier and the values to set start at 1.
void bindAttributeMethods(MethodBinder& m)
{
    bindViewMethod(m, "SetEntColor",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setBool(SetEntColor(v, a.i4(0), a.i2(1))); });
    bindViewMethod(m, "GetEntColor", minusOneI2, [](const CallArgs& a, CallResult& r, CSceneView& v) {
        // The getter answers an int while the method answers 16 bits; the failure value -1 keeps
        // its value through the cast.
        r.setI2(static_cast<int16_t>(GetEntColor(v, a.i4(0))));
    });
    // Needs no view.
    m.bind("RGBToIndex", [](const CallArgs& a, CallResult& r) {
        // Set before the guarded call, so that -1 stands if the work ends before it has an answer.
        // This method is bound directly and so has no bindViewMethod to take a failure handler.
        r.setI2(-1);
        guarded("RGBToIndex", [&] { r.setI2(static_cast<int16_t>(RGBToIndex(a.r8(0), a.r8(1), a.r8(2)))); });
    });
    bindViewMethod(m, "SetTransparency",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setBool(SetTransparency(v, a.i4(0), a.r8(1))); });
    bindViewMethod(m, "GetTransparency", minusOneR8,
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setR8(GetTransparency(v, a.i4(0))); });
    bindViewMethod(m, "SetEntLineType",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setBool(SetEntLineType(v, a.i4(0), a.i2(1))); });
    bindViewMethod(m, "SetEntLineWidth",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setBool(SetEntLineWidth(v, a.i4(0), a.r8(1))); });
    bindViewMethod(m, "GetEntLineType", minusOneI2, [](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setI2(static_cast<int16_t>(GetEntLineType(v, a.i4(0))));
    });
    bindViewMethod(m, "GetEntWidth", minusOneR8,
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setR8(GetEntWidth(v, a.i4(0))); });
    bindViewMethod(m, "ToObjColor", [](const CallArgs&, CallResult& r, CSceneView& v) { r.setI4(ToObjColor(v)); });

    // The three measures pass no -1 handler, since their own answer for an unknown identifier is
    // 0.0.
    bindViewMethod(
        m, "GetEntLength", [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setR8(GetEntLength(v, a.i4(0))); });
    bindViewMethod(
        m, "GetEntArea", [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setR8(GetEntArea(v, a.i4(0))); });
    bindViewMethod(
        m, "GetEntVolume", [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setR8(GetEntVolume(v, a.i4(0))); });
    bindViewMethod(m, "GetEntBoundingBox", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        // The values are collected in a local array, and the caller's arguments are written only
        // after success. An early return leaves all six as they were and sets no result.
        std::array<double, 6> box{};
        if (!GetEntBoundingBox(v, a.i4(0), box))
            return;
        for (size_t i = 0; i < box.size(); ++i)
            a.refR8(1 + i) = box[i];
        r.setBool(true);
    });
    bindViewMethod(m, "SetEntTexture", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setBool(SetEntTexture(v, a.i4(0), a.str(1), a.r8(2), a.r8(3), a.r8(4), a.r8(5), a.r8(6), a.r8(7)));
    });
}

void bindBooleanMethods(MethodBinder& m)
{
    bindViewMethod(
        m, "Union", [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setI4(Union(v, a.i4(0), a.i4(1))); });
    // The operands are passed on in the caller's order. That order matters here, because a
    // difference, unlike a union or an intersection, is not symmetric.
    bindViewMethod(
        m, "Subtract", [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setI4(Subtract(v, a.i4(0), a.i4(1))); });
    bindViewMethod(m, "Intersect",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setI4(Intersect(v, a.i4(0), a.i4(1))); });
}

void bindTransformMethods(MethodBinder& m)
{
    bindViewMethod(m, "MoveTo", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const auto from = ReadPoint(a.variant(1));
        // The second point is read only when the first was readable. A filled `to` therefore
        // implies a filled `from`, and the single test below covers both dereferences. Copy,
        // Rotate and Mirror rely on the same chain.
        const auto to = from ? ReadPoint(a.variant(2)) : std::nullopt;
        if (to)
            r.setI4(MoveTo(v, a.i4(0), *from, *to));
    });
    bindViewMethod(m, "Copy", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const auto from = ReadPoint(a.variant(1));
        const auto to = from ? ReadPoint(a.variant(2)) : std::nullopt;
        if (to)
            r.setI4(Copy(v, a.i4(0), *from, *to));
    });
    bindViewMethod(m, "Scale", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        // Only the centre needs decoding; the factor is a plain real and is passed on unchanged.
        // An unreadable centre skips the call, so no result is set here.
        if (const auto cen = ReadPoint(a.variant(1)))
            r.setI4(Scale(v, a.i4(0), *cen, a.r8(2)));
    });
    bindViewMethod(m, "Rotate", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const auto cen = ReadPoint(a.variant(1));
        // The vector arrives in the same form as a point, and its coordinates are taken as
        // components: (0, 0, 1) stands for the Z direction. The angle in argument 3 is handed on
        // without conversion.
        const auto vec = cen ? ReadPoint(a.variant(2)) : std::nullopt;
        if (vec)
            r.setI4(Rotate(v, a.i4(0), *cen, vec->XYZ(), a.r8(3)));
    });
    bindViewMethod(m, "Mirror", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        const auto cen = ReadPoint(a.variant(1));
        // As in Rotate, the second argument is read as a point and used through XYZ() as a vector.
        const auto vec = cen ? ReadPoint(a.variant(2)) : std::nullopt;
        if (vec)
            r.setI4(Mirror(v, a.i4(0), *cen, vec->XYZ()));
    });
}

} // namespace velum
