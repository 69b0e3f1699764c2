// The view's layer table and current layer.
#include "control/scene/CSceneView.h"

// Keeps layer names unique: a record whose name is already in the table is refused and the stored
// one stays unchanged.
bool CSceneView::AddLayerRecord(const CLAYERRECORD& record)
{
    if (LayerExists(record.name))
        return false;
    m_layers.Add(record);
    return true;
}

// Returns -1 for an unknown name; index 0 is a valid hit, so callers test the sign.
int CSceneView::FindLayerIndex(const std::string& name) const
{
    for (int i = 0; i < m_layers.GetSize(); ++i)
        if (m_layers[i].name == name)
            return i;
    return -1;
}

bool CSceneView::LayerExists(const std::string& name) const { return FindLayerIndex(name) >= 0; }

bool CSceneView::SetCurrentLayerByName(const std::string& name)
{
    const int i = FindLayerIndex(name);
    if (i < 0)
        return false;
    m_curLayer = m_layers[i];
    return true;
}

// Entities are matched by the layer name in their own records, so they are shown or hidden even
// when the layer table lacks that name.
void CSceneView::SetLayerVisible(const std::string& name, bool on)
{
    if (!m_hContext.IsNull()) {
        bool changed = false;
        const CEntityArray& table = m_entities;
        for (int i = 0; i < table.GetSize(); ++i) {
            const CENTITYRECORD& r = table[i];
            if (r.layer != name || r.object.IsNull())
                continue;
            // One redraw at the end shows what one per entity would.
            if (on)
                m_hContext->Display(r.object, false);
            else
                m_hContext->Erase(r.object, false);
            changed = true;
        }
        if (changed)
            m_hContext->UpdateCurrentViewer();
    }
    // Runs without a context too, so the table still takes the new state.
    const int i = FindLayerIndex(name);
    if (i >= 0)
        m_layers[i].hidden = on ? 0 : 1;
}
