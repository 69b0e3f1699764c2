/*
 * Measures the shape behind an entity and reports its bounding box. Length, area and volume share
 * one routine that looks the entity up and lets the kernel's property calculators fill a common
 * result. The box takes a separate path, because it also shows a modal message before handing back
 * its values.
 */
#include "control/modelling/EntityMeasures.h"

#include "control/scene/EntityLookup.h"
#include "platform/runtime/CNumbers.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <cmath>

namespace velum {
namespace {

enum class Measure { Length, Area, Volume };

double measure(CSceneView& view, int32_t id, Measure what)
{
    Handle(AIS_Shape) object;
    int type = 0;
    if (!FindEntityWithType(id, view.m_entities, object, type) || object.IsNull() || object->Shape().IsNull())
        return 0.0;
    GProp_GProps props;
    switch (what) {
    // Whichever calculator runs, its total is read as Mass(): with unit density that is length for
    // edges, area for faces and volume for solids.
    case Measure::Length:
        BRepGProp::LinearProperties(object->Shape(), props);
        break;
    case Measure::Area:
        BRepGProp::SurfaceProperties(object->Shape(), props);
        break;
    case Measure::Volume:
        // The false argument lets shells that are not closed contribute too.
        BRepGProp::VolumeProperties(object->Shape(), props, false);
        break;
    }
    return props.Mass();
}

} // namespace

double GetEntLength(CSceneView& view, int32_t id) { return measure(view, id, Measure::Length); }
double GetEntArea(CSceneView& view, int32_t id) { return measure(view, id, Measure::Area); }
double GetEntVolume(CSceneView& view, int32_t id) { return measure(view, id, Measure::Volume); }

bool GetEntBoundingBox(CSceneView& view, int32_t id, std::array<double, 6>& box)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, view.m_entities, object) || object.IsNull() || object->Shape().IsNull())
        return false;
    Bnd_Box b;
    BRepBndLib::Add(object->Shape(), b);
    // A shape without geometry has no box.
    if (b.IsVoid())
        return false;
    std::array<double, 6> v{};
    b.Get(v[0], v[1], v[2], v[3], v[4], v[5]);
    const std::string text = vsys::cfmt("(%f,%f,%f)---(%f,%f,%f)", v[0], v[1], v[2], v[3], v[4], v[5]);
    vsys::ModalService::messageBox(nullptr, text, "Velum", vsys::MB_OK);
    // Clears rounding noise after the message was built: 5e-8 becomes 0.0, -0.5 stays. The message
    // therefore shows the unrounded numbers.
    for (double& x : v)
        if (std::fabs(x) < 1e-7)
            x = 0.0;
    box = v;
    return true;
}

} // namespace velum
