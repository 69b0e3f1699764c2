// Automation methods over the layer table and the current layer.
#include "control/legacy/LegacyColors.h"
#include "control/scene/CSceneView.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/LineStyle.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneMethods.h"
#include "control/scene/SceneWindows.h"
#include "control/scene/ViewMethodBinding.h"
#include "platform/runtime/AsciiCase.h"

namespace velum {
namespace {

// The largest count GetLayerSize's 16-bit result holds.
constexpr int kMaxLayerCountResult = 32767;

using vsys::CallArgs;
using vsys::CallResult;

// True only when the layer was accepted and made current: with isCurrent false a new layer can be
// added and the result is still false. A bad colour, width or line type is refused before the
// table changes.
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
    if (!v.Drawing().AddLayerRecord(r) || !isCurrent)
        return false;
    v.Drawing().SetCurrentLayerByName(name);
    return true;
}

// Refuses layer "0" and a layer that some entity still uses, compared without case. A name that
// matches no layer counts as success.
bool deleteLayer(CSceneView& v, const std::string& name)
{
    if (name == "0")
        return false;
    // The const reference matters: the writable operator[] would note every position as touched
    // and leave them all for the next reconcile().
    const CEntityArray& entities = v.Drawing().m_entities;
    for (int i = 0; i < entities.GetSize(); ++i)
        if (vsys::asciiEqualNoCase(entities[i].layer, name))
            return false;
    // The layer the caller named; names differing only in case may coexist.
    int at = v.Drawing().FindLayerIndex(name);
    // Case is ignored only when FindLayerIndex finds nothing, and the first match is taken: with
    // "Wall" before "WALL", a failed lookup of "wall" picks "Wall".
    for (int i = 0; at < 0 && i < v.Drawing().m_layers.GetSize(); ++i)
        if (vsys::asciiEqualNoCase(v.Drawing().m_layers[i].name, name))
            at = i;
    if (at < 0)
        return true;
    // Must come before the fallback below, so that LayerExists judges the table without this
    // layer.
    v.Drawing().m_layers.RemoveAt(at);
    // New entities must not go on a layer that is gone: fall back to layer "0".
    if (!v.Drawing().LayerExists(v.Drawing().m_curLayer.name) && !v.Drawing().SetCurrentLayerByName("0") &&
        v.Drawing().m_layers.GetSize() > 0)
        v.Drawing().m_curLayer = v.Drawing().m_layers[0];
    return true;
}

// Sets one attribute of the first layer with the name and refreshes the
// current-layer copy when it is that layer.
template <class Set> bool setLayerAttribute(CSceneView& v, const std::string& name, Set&& set)
{
    const int at = v.Drawing().FindLayerIndex(name);
    if (at < 0)
        return false;
    set(v.Drawing().m_layers[at]);
    // The edit in the table does not reach m_curLayer; without selecting the layer again, new
    // entities would keep taking the old look.
    if (v.Drawing().m_curLayer.name == name)
        v.Drawing().SetCurrentLayerByName(name);
    return true;
}

} // namespace

// Binds each method name to a handler that reads its arguments by position, counted from 0, and
// works on the view it is given. Several handlers leave the result untouched on bad input or a
// missing layer.
void bindLayerMethods(MethodBinder& m)
{
    bindViewMethod(m, "SetLayerOn",
        [](const vsys::CallArgs& a, vsys::CallResult&, CSceneView& v) { v.SetLayerVisible(a.str(0), a.boolean(1)); });
    bindViewMethod(m, "AddLayer", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        r.setBool(addLayer(v, a.str(0), a.i2(1), a.r8(2), a.i2(3), a.boolean(4)));
    });
    bindViewMethod(m, "SetCurLayer", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        r.setBool(v.Drawing().SetCurrentLayerByName(a.str(0)));
    });
    bindViewMethod(m, "DeleteLayer",
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) { r.setBool(deleteLayer(v, a.str(0))); });
    // Moves only the first record with the identifier, and writes nothing unless both the entity
    // and the layer exist. The layer name is stored as the caller spelled it.
    bindViewMethod(m, "SetEntLayer", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        Handle(AIS_Shape) object;
        int index = -1;
        if (FindEntityWithIndex(a.i4(0), v.Drawing().m_entities, object, index) && v.Drawing().LayerExists(a.str(1))) {
            // The write needs the position, as object is only the shape handle and does not lead
            // back to the record. The identifier stays the same, so the index has nothing to move
            // later.
            v.Drawing().m_entities[index].layer = a.str(1);
            r.setBool(true);
        }
    });
    bindViewMethod(m, "SetLayerColor", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const int color = a.i2(1);
        // The number is checked before the layer is looked up, so a bad colour never reaches the
        // table.
        if (isLegacyColor(color))
            r.setBool(setLayerAttribute(v, a.str(0), [color](CLAYERRECORD& l) { l.color = color; }));
    });
    bindViewMethod(m, "SetLayerLineType", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const int type = a.i2(1);
        if (isValidLineType(type))
            r.setBool(setLayerAttribute(v, a.str(0), [type](CLAYERRECORD& l) { l.lineType = type; }));
    });
    bindViewMethod(m, "SetLayerLineWidth", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const double width = a.r8(1);
        if (isValidLineWidth(width))
            r.setBool(setLayerAttribute(v, a.str(0), [width](CLAYERRECORD& l) { l.width = width; }));
    });
    // The extra callback supplies -1, and the handler writes a colour only when the layer is
    // found, so a caller can tell a missing layer from colour 0.
    bindViewMethod(
        m, "GetLayerColor", [](vsys::CallResult& r) { r.setI2(-1); },
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
            const int at = v.Drawing().FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setI2(static_cast<int16_t>(v.Drawing().m_layers[at].color));
        });
    bindViewMethod(
        m, "GetLayerLineType", [](vsys::CallResult& r) { r.setI2(-1); },
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
            const int at = v.Drawing().FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setI2(static_cast<int16_t>(v.Drawing().m_layers[at].lineType));
        });
    bindViewMethod(
        m, "GetLayerLineWidth", [](vsys::CallResult& r) { r.setR8(-1.0); },
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
            const int at = v.Drawing().FindLayerIndex(a.str(0));
            if (at >= 0)
                r.setR8(v.Drawing().m_layers[at].width);
        });
    bindViewMethod(m, "GetLayerOn", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        const int at = v.Drawing().FindLayerIndex(a.str(0));
        // A missing layer reads as off, the same as a hidden one.
        r.setBool(at >= 0 && !v.Drawing().m_layers[at].hidden);
    });
    bindViewMethod(m, "GetLayerSize", [](const vsys::CallArgs&, vsys::CallResult& r, CSceneView& v) {
        // A count past the 16-bit result is refused, not wrapped.
        const int n = v.Drawing().m_layers.GetSize();
        // 32767 layers give 32767, while 32768 gives -1.
        r.setI2(n <= kMaxLayerCountResult ? static_cast<int16_t>(n) : static_cast<int16_t>(-1));
    });
    bindViewMethod(m, "GetLayerName", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        // Indexes count from 1: with three layers, 1 reads m_layers[0] and 3 reads m_layers[2],
        // while 0 or 4 sets no result.
        const int index = a.i2(0);
        if (index >= 1 && index <= v.Drawing().m_layers.GetSize())
            r.setStr(v.Drawing().m_layers[index - 1].name);
    });
    // Answers from the current-layer copy rather than the table, so there is no lookup that could
    // fail.
    bindViewMethod(m, "GetCurLayerName",
        [](const vsys::CallArgs&, vsys::CallResult& r, CSceneView& v) { r.setStr(v.Drawing().m_curLayer.name); });
}

} // namespace velum
