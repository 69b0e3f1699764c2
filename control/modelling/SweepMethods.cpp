// Automation methods that sweep, fill and loft existing entities into new
// ones: Prism, Revol, Pipe, EntToFace, AddSectionID and ThruSections. The
// sources stay entities of their own (EntToFace deletes its wire only when
// asked, after the face is registered); every result is shaded in the current
// layer's colour and registered untextured.
#include "control/geometry/PointArgument.h"
#include "control/modelling/ModellingMethods.h"
#include "control/modelling/SweepEntities.h"
#include "control/scene/ControlSite.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

using vsys::CallArgs;
using vsys::CallResult;

void bindSweepMethods(MethodBinder& m, ControlSite& control)
{
    bindViewMethod(m, "Prism", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        v.Drawing().m_bCarryTexture = 0;
        const std::optional<gp_Dir> direction = ReadVector(a.variant(2));
        if (!direction || !AllFinite(a.r8(1)))
            return;
        r.setI4(MakePrismEntity(v, a.i4(0), gp_Vec(*direction) * a.r8(1)));
    });
    bindViewMethod(m, "Revol", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        v.setFocus();
        r.setI4(MakeRevolEntity(v, a.i4(0), a.i4(1)));
    });
    bindViewMethod(m, "Pipe",
        [](const CallArgs& a, CallResult& r, CSceneView& v) { r.setI4(MakePipeEntity(v, a.i4(0), a.i4(1))); });
    bindViewMethod(m, "EntToFace", [](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setI4(MakeFaceEntity(v, a.i4(0), a.boolean(1), false));
    });
    // Stored as given: an identifier of no entity, or of no wire, is skipped by the loft.
    m.bind("AddSectionID", [&control](const CallArgs& a, CallResult&) { control.SectionIdList.push_back(a.i4(0)); });
    bindViewMethod(m, "ThruSections", [&control](const CallArgs& a, CallResult& r, CSceneView& v) {
        r.setI4(MakeLoftEntity(v, control.SectionIdList, a.boolean(0), a.boolean(1)));
    });
}

} // namespace velum
