// Text and Text3D. An empty text, or one without outlines (blanks only),
// makes no entity and gives 0 in both. Text keeps the view's next identifier
// when it fails, so an identifier a running command reserved is never
// overwritten with 0.
#include "control/text/TextMethods.h"

#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/scene/ControlSite.h"
#include "control/text/TextEntity.h"
#include "control/text/TextSolid.h"
#include "platform/runtime/AsciiCase.h"

#include <algorithm>

namespace velum {

using vsys::CallArgs;
using vsys::CallResult;

bool IsListedFontName(const std::string& face)
{
    if (!g_pControlSite)
        return false;
    const std::vector<std::string>& names = g_pControlSite->FontNameList;
    return std::any_of(
        names.begin(), names.end(), [&](const std::string& n) { return vsys::asciiEqualNoCase(n, face); });
}

void bindTextMethods(MethodBinder& m)
{
    m.bind("Text", [](const CallArgs& a, CallResult& r) {
        r.setI4(0);
        withView("Text", [&](CSceneView& v) {
            const std::optional<gp_Pnt> p = ReadPoint(a.variant(2));
            if (!p || !AllFinite(a.r8(3), a.r8(4)))
                return;
            const int32_t id = Create2DTextEntity(a.str(0), a.str(1), p->X(), p->Y(), p->Z(), a.r8(3), a.r8(4), true);
            if (id != 0)
                v.Drawing().SetNextId(id);
            r.setI4(id);
        });
    });
    bindCreationMethod(m, "Text3D", EntityLook::Solid, ENTITY_TEXT_3D, [](const CallArgs& a, CSceneView&) {
        if (!IsListedFontName(a.str(1)))
            return TopoDS_Shape();
        const std::optional<gp_Pnt> p = ReadPoint(a.variant(2));
        if (!p || !AllFinite(a.r8(3), a.r8(4), a.r8(5)))
            return TopoDS_Shape();
        const std::optional<TopoDS_Shape> s =
            Text3DShape(a.str(0), a.str(1), p->X(), p->Y(), p->Z(), a.r8(3), a.r8(4), a.r8(5));
        return s ? *s : TopoDS_Shape();
    });
}

} // namespace velum
