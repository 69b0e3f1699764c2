#include "control/modelling/EntityMeasures.h"

#include "control/scene/EntityLookup.h"
#include "platform/runtime/CNumbers.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>

namespace velum {
namespace {

enum class Measure { Length, Area, Volume };

// Relative precision of the length integral. The kernel's linear properties use a fixed number of
// Gauss points per span, which is 1.5% long on a thin ellipse; the adaptive integration is not.
constexpr double kLengthPrecision = 1e-10;

// Each edge once, however many faces or wires of the shape share it.
double edgeLength(const TopoDS_Shape& shape)
{
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    double total = 0.0;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
        if (BRep_Tool::Degenerated(edge) || !BRep_Tool::IsGeometric(edge))
            continue;
        BRepAdaptor_Curve curve(edge);
        total += GCPnts_AbscissaPoint::Length(curve, curve.FirstParameter(), curve.LastParameter(), kLengthPrecision);
    }
    return total;
}

double measure(CSceneView& view, int32_t id, Measure what)
{
    Handle(AIS_Shape) object;
    int type = 0;
    if (!FindEntityWithType(id, view.Drawing().m_entities, object, type) || object.IsNull() || object->Shape().IsNull())
        return 0.0;
    if (what == Measure::Length)
        return edgeLength(object->Shape());
    GProp_GProps props;
    if (what == Measure::Area)
        BRepGProp::SurfaceProperties(object->Shape(), props);
    else
        BRepGProp::VolumeProperties(object->Shape(), props, false);
    return props.Mass();
}

} // namespace

double GetEntLength(CSceneView& view, int32_t id) { return measure(view, id, Measure::Length); }
double GetEntArea(CSceneView& view, int32_t id) { return measure(view, id, Measure::Area); }
double GetEntVolume(CSceneView& view, int32_t id) { return measure(view, id, Measure::Volume); }

bool GetEntBoundingBox(CSceneView& view, int32_t id, std::array<double, 6>& box)
{
    Handle(AIS_Shape) object;
    if (!FindEntity(id, view.Drawing().m_entities, object) || object.IsNull() || object->Shape().IsNull())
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
    for (double& x : v)
        if (std::fabs(x) < 1e-7)
            x = 0.0;
    box = v;
    return true;
}

} // namespace velum
