#pragma once
// The one road by which a new entity enters the scene: the shape wrapped in a
// presentable object held in m_hCurObject, its look, display, an identifier,
// the carried texture cleared, the type code, registration, and the
// identifier as the result. Every method that makes one new entity goes this
// way, and so do commands that register under an identifier they reserved.
//
// A failure at any step (an exception of the kernel or the library, a look
// the kernel refuses) gives 0 and leaves nothing behind: an object already
// displayed is taken off again, and no record is made.
#include "control/contract/MethodBinder.h"
#include "control/scene/CSceneView.h"
#include "control/scene/LayerRecord.h"
#include "control/scene/MethodGuard.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_InteractiveObject.hxx>
#include <AIS_Shape.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>
#include <optional>

namespace velum {

enum class EntityLook {
    Solid,    // solids, surfaces and faces: ApplySolidLook with the current layer's colour
    Line,     // curves and wires: the current layer's colour, line type and width
    Point,    // point entities: the view's point aspect
    Prepared, // the caller gave the object its look; it is displayed as it is
};

struct CreationOptions {
    // Register under this identifier (one a command reserved and returned to
    // the host) instead of drawing a new one.
    std::optional<int32_t> reservedId;
    // Keep the texture the view carries (copies and images) instead of clearing it.
    bool keepCarriedTexture = false;
    // Register with this transparency, and without the point style.
    std::optional<double> transparency;
    // Redraw the viewer for the new entity (once the host's event loop runs,
    // together with every other entity made meanwhile); importers of many
    // entities redraw once at the end themselves.
    bool updateViewer = true;
};

// The shaded solid look: the legacy colour, the default material (legacy
// number 19), shaded display mode, then the object is displayed (with a
// viewer update unless told otherwise). False, nothing displayed, for a
// colour the table does not know.
bool ApplySolidLook(const Handle(AIS_InteractiveObject) & object, int legacyColor,
    const Handle(AIS_InteractiveContext) & context, bool updateViewer = true);

// The pipeline for a shape, or for an object made elsewhere (a textured
// shape, a kept preview). The identifier, or 0 with nothing left behind.
// The object is displayed at once; the viewer is redrawn by RequestRedraw,
// so many creations in one script cost one redraw, not one each.
int32_t CreateEntity(
    CSceneView& view, const TopoDS_Shape& shape, EntityLook look, int typeCode, const CreationOptions& options = {});
int32_t CreateEntity(CSceneView& view, const Handle(AIS_Shape) & object, EntityLook look, int typeCode,
    const CreationOptions& options = {});

// Binds a creation method: its result starts at 0 and stays 0 without a
// view, when build(args, view) gives a null shape (an argument refused, the
// kernel refusing the shape) or when the pipeline fails.
template <class Build>
void bindCreationMethod(MethodBinder& binder, const char* name, EntityLook look, int typeCode, Build build)
{
    binder.bind(name, [name, look, typeCode, build](const vsys::CallArgs& a, vsys::CallResult& r) {
        r.setI4(0);
        withView(name, [&](CSceneView& v) {
            const TopoDS_Shape shape = build(a, v);
            if (!shape.IsNull())
                r.setI4(CreateEntity(v, shape, look, typeCode));
        });
    });
}

} // namespace velum
