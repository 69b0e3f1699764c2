/*
 * Checks line and marker values before they reach the kernel, and gives an object line aspects of
 * its own. Both entry points refuse bad input before any kernel step, then meet in
 * giveOwnLineAspects, which sets the drawer's line and wire aspects and redisplays the object.
 * They differ in who owns the look: a layer record yields a fresh one that can be used directly,
 * while a caller's aspect is copied.
 */
#include "control/scene/LineStyle.h"

#include "control/kernel/KernelGuard.h"
#include "control/legacy/LegacyColors.h"

#include <Graphic3d_AspectLine3d.hxx>
#include <Prs3d_Drawer.hxx>

#include <cfloat>
#include <cmath>

namespace velum {

bool isValidLineType(int lineType) { return lineType >= 0 && lineType <= 4; }

bool isValidLineWidth(double width)
{
    // The range test must precede the cast, since converting a double beyond float's range is
    // undefined. A width of 1e-60 passes it but becomes 0.0f, so it is refused.
    return std::isfinite(width) && width <= FLT_MAX && static_cast<float>(width) > 0.0f;
}

bool isDrawableMarker(Aspect_TypeOfMarker marker, double scale)
{
    if (marker == Aspect_TOM_USERDEFINED || marker == Aspect_TOM_EMPTY)
        return false;
    // The kernel keeps the scale in single precision.
    if (!std::isfinite(scale) || !(static_cast<float>(scale) > 0.0f) || scale > kMaxMarkerScale)
        return false;
    const bool ring = marker == Aspect_TOM_RING1 || marker == Aspect_TOM_RING2 || marker == Aspect_TOM_RING3;
    return !ring || scale >= 1.0;
}

} // namespace velum

namespace {

Handle(Prs3d_LineAspect) copyOf(const Handle(Graphic3d_AspectLine3d) & src)
{
    Handle(Graphic3d_AspectLine3d) line = new Graphic3d_AspectLine3d(src->Color(), src->Type(), src->Width());
    // The constructor takes only colour, type and width; without these two calls a custom stipple
    // would be lost in the copy.
    line->SetLinePattern(src->LinePattern());
    line->SetLineStippleFactor(src->LineStippleFactor());
    return new Prs3d_LineAspect(line);
}

// ownLook: the look was made for this object alone and may be its line aspect itself.
bool giveOwnLineAspects(const Handle(AIS_InteractiveObject) & object, const Handle(Graphic3d_AspectLine3d) & look,
    const Handle(AIS_InteractiveContext) & context, bool ownLook = false)
{
    Handle(Prs3d_Drawer) drawer = object->Attributes();
    if (drawer.IsNull())
        return false;
    // Line and wire never share one aspect object, so changing either in place later leaves the
    // other alone.
    drawer->SetLineAspect(ownLook ? new Prs3d_LineAspect(look) : copyOf(look));
    // Free edges and wires of a shape are drawn with the wire aspect.
    drawer->SetWireAspect(copyOf(look));
    object->SetAttributes(drawer);
    // Without a context the new aspects are still set and the result is true; only the redraw is
    // left out.
    if (!context.IsNull())
        context->Redisplay(object, true, false);
    return true;
}

} // namespace

bool ApplyLayerLineStyle(const Handle(AIS_InteractiveObject) & object, const CLAYERRECORD& record,
    const Handle(AIS_InteractiveContext) & context)
{
    if (object.IsNull() || !velum::isValidLineType(record.lineType) || !velum::isValidLineWidth(record.width))
        return false;
    std::optional<Quantity_Color> color = velum::legacyColor(record.color);
    if (!color)
        return false;
    return velum::KernelGuardValue(velum::KernelCatch::AndStd, [&] {
        Handle(Graphic3d_AspectLine3d) look =
            new Graphic3d_AspectLine3d(*color, static_cast<Aspect_TypeOfLine>(record.lineType), record.width);
        return giveOwnLineAspects(object, look, context, true);
    });
}

bool ApplyLineAspect(const Handle(AIS_InteractiveObject) & object, const Handle(Prs3d_LineAspect) & aspect,
    const Handle(AIS_InteractiveContext) & context)
{
    if (object.IsNull() || aspect.IsNull() || aspect->Aspect().IsNull())
        return false;
    return velum::KernelGuardValue(
        velum::KernelCatch::AndStd, [&] { return giveOwnLineAspects(object, aspect->Aspect(), context); });
}
