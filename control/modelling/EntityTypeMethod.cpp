// GetEntType: the type code an entity was registered with.
#include "control/modelling/ModellingMethods.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

// The failure value -1 is replaced only when the lookup finds the entity; index means something
// only in that case.
void bindEntityTypeMethod(MethodBinder& m)
{
    bindViewMethod(
        m, "GetEntType", [](vsys::CallResult& r) { r.setI2(-1); },
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
            Handle(AIS_Shape) object;
            int index = -1;
            // The cast to const makes the lookup use the array's const operator[], as the type is
            // only read here.
            if (FindEntityWithIndex(a.i4(0), v.Drawing().m_entities, object, index))
                r.setI2(static_cast<int16_t>(static_cast<const CEntityArray&>(v.Drawing().m_entities)[index].type));
        });
}

} // namespace velum
