// Automation methods over the layer table and the current layer.
#include "control/scene/CSceneView.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/LegacyColors.h"
#include "control/scene/LineStyle.h"
#include "control/shell/ControlGlobals.h"
#include "control/shell/MethodGroups.h"
#include "control/shell/WithView.h"
#include "platform/runtime/AsciiCase.h"

#include <Standard_Failure.hxx>

#include <cstdio>
#include <exception>

namespace velum {
namespace {

using vsys::CallArgs;
using vsys::CallResult;

bool addLayer(CSceneView& v, const std::string& name, int color, double width, int lineType, bool isCurrent)
{
    if (!isLegacyColor(color) || !isValidLineWidth(width) || !isValidLineType(lineType))
        return false;
    CLAYERRECORD r;
    r.name = name;
    r.color = color;
    r.width = width;
    r.lineType = lineType;
    r.hidden = 0;
    if (!v.AddLayerRecord(r) || !isCurrent)
        return false;
    v.SetCurrentLayerByName(name);
    return true;
}

bool deleteLayer(CSceneView& v, const std::string& name)
{
    if (name == "0")
        return false;
    const CEntityArray& entities = v.m_entities;
    for (int i = 0; i < entities.GetSize(); ++i)
        if (vsys::asciiEqualNoCase(entities[i].layer, name))
            return false;
    // The layer the caller named; names differing only in case may coexist.
    int at = v.FindLayerIndex(name);
    for (int i = 0; at < 0 && i < v.m_layers.GetSize(); ++i)
        if (vsys::asciiEqualNoCase(v.m_layers[i].name, name))
            at = i;
    if (at < 0)
        return true;
    v.m_layers.RemoveAt(at);
    // New entities must not go on a layer that is gone: fall back to layer "0".
    if (!v.LayerExists(v.m_curLayer.name) && !v.SetCurrentLayerByName("0") && v.m_layers.GetSize() > 0)
        v.m_curLayer = v.m_layers[0];
    return true;
}

// Sets one attribute of the first layer with the name and refreshes the
// current-layer copy when it is that layer.
template <class Set>
bool setLayerAttribute(CSceneView& v, const std::string& name, Set&& set)
{
    const int at = v.FindLayerIndex(name);
    if (at < 0)
        return false;
    set(v.m_layers[at]);
    if (v.m_curLayer.name == name)
        v.SetCurrentLayerByName(name);
    return true;
}

} // namespace

void attachLayerMethods(vsys::DispatchTable& table)
{
    table.attach(1, [](const CallArgs& a, CallResult&) {
        withView("SetLayerOn", [&](CSceneView& v) { v.SetLayerVisible(a.str(0), a.boolean(1)); });
    });
    table.attach(2, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("AddLayer",
            [&](CSceneView& v) { r.setBool(addLayer(v, a.str(0), a.i2(1), a.r8(2), a.i2(3), a.boolean(4))); });
    });
    table.attach(83, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetCurLayer", [&](CSceneView& v) { r.setBool(v.SetCurrentLayerByName(a.str(0))); });
    });
    table.attach(84, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("DeleteLayer", [&](CSceneView& v) { r.setBool(deleteLayer(v, a.str(0))); });
    });
    table.attach(85, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetEntLayer", [&](CSceneView& v) {
            Handle(AIS_Shape) object;
            int index = -1;
            if (FindEntityWithIndex(a.i4(0), v.m_entities, object, index) && v.LayerExists(a.str(1))) {
                v.m_entities[index].layer = a.str(1);
                r.setBool(true);
            }
        });
    });
    table.attach(139, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetLayerColor", [&](CSceneView& v) {
            const int color = a.i2(1);
            if (isLegacyColor(color))
                r.setBool(setLayerAttribute(v, a.str(0), [color](CLAYERRECORD& l) { l.color = color; }));
        });
    });
    table.attach(140, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetLayerLineType", [&](CSceneView& v) {
            const int type = a.i2(1);
            if (isValidLineType(type))
                r.setBool(setLayerAttribute(v, a.str(0), [type](CLAYERRECORD& l) { l.lineType = type; }));
        });
    });
    table.attach(141, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("SetLayerLineWidth", [&](CSceneView& v) {
            const double width = a.r8(1);
            if (isValidLineWidth(width))
                r.setBool(setLayerAttribute(v, a.str(0), [width](CLAYERRECORD& l) { l.width = width; }));
        });
    });
    table.attach(142, [](const CallArgs& a, CallResult& r) {
        r.setI2(-1);
        withView("GetLayerColor", [&](CSceneView& v) {
            const int at = v.FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setI2(static_cast<int16_t>(v.m_layers[at].color));
        });
    });
    table.attach(143, [](const CallArgs& a, CallResult& r) {
        r.setI2(-1);
        withView("GetLayerLineType", [&](CSceneView& v) {
            const int at = v.FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setI2(static_cast<int16_t>(v.m_layers[at].lineType));
        });
    });
    table.attach(144, [](const CallArgs& a, CallResult& r) {
        r.setR8(-1.0);
        withView("GetLayerLineWidth", [&](CSceneView& v) {
            const int at = v.FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setR8(v.m_layers[at].width);
        });
    });
    table.attach(145, [](const CallArgs& a, CallResult& r) {
        r.setBool(false);
        withView("GetLayerOn", [&](CSceneView& v) {
            const int at = v.FindLayerIndex(a.str(0));
            r.setBool(at >= 0 && !v.m_layers[at].hidden);
        });
    });
    table.attach(146, [](const CallArgs&, CallResult& r) {
        r.setI2(0);
        withView("GetLayerSize", [&](CSceneView& v) { r.setI2(static_cast<int16_t>(v.m_layers.GetSize())); });
    });
    table.attach(147, [](const CallArgs& a, CallResult& r) {
        r.setStr(std::string());
        withView("GetLayerName", [&](CSceneView& v) {
            const int index = a.i2(0);
            if (index >= 1 && index <= v.m_layers.GetSize())
                r.setStr(v.m_layers[index - 1].name);
        });
    });
    table.attach(164, [](const CallArgs&, CallResult& r) {
        r.setStr(std::string());
        withView("GetCurLayerName", [&](CSceneView& v) { r.setStr(v.m_curLayer.name); });
    });
}

} // namespace velum
