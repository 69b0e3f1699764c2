#pragma once
// Line looks given to presentable objects. Each object gets line and wire
// aspects of its own: an object's drawer otherwise hands out the context's
// defaults, and changing those in place would restyle every object.
#include "control/scene/LayerRecord.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_InteractiveObject.hxx>
#include <Aspect_TypeOfMarker.hxx>
#include <Prs3d_LineAspect.hxx>

namespace velum {

// Line types 0 to 4 (solid, dash, dot, dot-dash, user-defined).
bool isValidLineType(int lineType);
// A width the kernel draws: finite and above zero as a single-precision value.
bool isValidLineWidth(double width);

// The largest marker scale a point is drawn with. The kernel draws no
// standard marker larger than at scale 7, but builds its rings and balls in
// steps of a tenth of the scale: past this the work only grows.
constexpr double kMaxMarkerScale = 100.0;
// A marker the kernel draws at that scale: a standard marker (not the
// user-defined one), a finite scale above zero and at most kMaxMarkerScale,
// and at least 1 for the rings, of which the kernel makes no image below
// that and then fails as it draws them.
bool isDrawableMarker(Aspect_TypeOfMarker marker, double scale);

} // namespace velum

// The object's line look takes the record's colour, line type and width, and
// the object is redisplayed (current mode, viewer updated). False, nothing
// changed, for a null object or a value the kernel does not know.
bool ApplyLayerLineStyle(const Handle(AIS_InteractiveObject) & object, const CLAYERRECORD& record,
    const Handle(AIS_InteractiveContext) & context);

// The object's line look becomes a copy of the aspect (later changes of the
// aspect touch no object), and the object is redisplayed as above.
bool ApplyLineAspect(const Handle(AIS_InteractiveObject) & object, const Handle(Prs3d_LineAspect) & aspect,
    const Handle(AIS_InteractiveContext) & context);
