/*
 * Finds, changes and removes entity records in the table the caller passes, by identifier or by
 * object. The Find functions share one lookup that also copies the record's texture state into the
 * global view's drawing, so a find is not a pure read; the attribute getter and the setters search
 * the table directly and leave that state alone. Removal takes the shape out of the view's context
 * before its record is dropped. A miss returns false or -1 and leaves outputs and table unchanged.
 */
#include "control/scene/EntityLookup.h"

#include "control/scene/CSceneView.h"
#include "control/scene/SceneWindows.h"

namespace {

void loadCarriedTexture(const CENTITYRECORD& record)
{
    if (!g_pSceneView)
        return;
    g_pSceneView->Drawing().m_bCarryTexture = record.textured;
    // An untextured record only clears the flag: the file name from an earlier find stays, so the
    // name counts only while the flag is set.
    if (record.textured)
        g_pSceneView->Drawing().m_strCarryTexture = record.textureFile;
}

int lookUp(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return -1;
    object = table[i].object;
    loadCarriedTexture(table[i]);
    return i;
}

void removeFromContext(const Handle(AIS_InteractiveObject) & object)
{
    // Without a view or a context this step is skipped, and the callers still drop the record.
    if (!object.IsNull() && g_pSceneView && !g_pSceneView->Display().m_hContext.IsNull())
        g_pSceneView->Display().m_hContext->Remove(object, true);
}

} // namespace

bool FindEntity(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object)
{
    return lookUp(id, table, object) >= 0;
}

bool FindEntityWithType(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object, int& type)
{
    const int i = lookUp(id, table, object);
    if (i < 0)
        return false;
    type = table[i].type;
    return true;
}

int FindEntityIndex(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object)
{
    return lookUp(id, table, object);
}

bool FindEntityWithIndex(int32_t id, const CEntityArray& table, Handle(AIS_Shape) & object, int& index)
{
    const int i = lookUp(id, table, object);
    if (i < 0)
        return false;
    index = i;
    return true;
}

bool GetEntityAttributesById(
    int32_t id, const CEntityArray& table, int& color, int& lineType, double& width, double& transparency)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return false;
    const CENTITYRECORD& r = table[i];
    color = r.color;
    lineType = r.lineType;
    width = r.width;
    transparency = r.transparency;
    return true;
}

// Only the record changes; the displayed shape is not touched here.
bool SetEntityTransparencyById(int32_t id, CEntityArray& table, double transparency)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return false;
    table[i].transparency = transparency;
    return true;
}

bool SetEntityLineTypeById(int32_t id, CEntityArray& table, int lineType)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return false;
    table[i].lineType = lineType;
    return true;
}

bool SetEntityLineWidthById(int32_t id, CEntityArray& table, double width)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return false;
    table[i].width = width;
    return true;
}

bool RemoveEntityById(int32_t id, CEntityArray& table)
{
    const int i = table.FindFirst(id);
    if (i < 0)
        return false;
    const Handle(AIS_Shape) object = table[i].object;
    removeFromContext(object);
    table.RemoveAt(i);
    return true;
}

bool RemoveEntityByObject(const Handle(AIS_InteractiveObject) & object, CEntityArray& table)
{
    // Without this check a null object would match a record whose own object is null.
    if (object.IsNull())
        return false;
    const CEntityArray& t = table;
    // The search ends at the first match: with one object in records 2 and 5, record 2 goes and
    // the other stays.
    for (int i = 0; i < t.GetSize(); ++i) {
        if (t[i].object == object) {
            removeFromContext(object);
            table.RemoveAt(i);
            return true;
        }
    }
    return false;
}

bool HasEntityObject(const Handle(AIS_InteractiveObject) & object, const CEntityArray& table)
{
    if (object.IsNull())
        return false;
    for (int i = 0; i < table.GetSize(); ++i)
        if (table[i].object == object)
            return true;
    return false;
}
