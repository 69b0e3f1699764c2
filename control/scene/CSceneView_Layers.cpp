// The view's layer table and current layer.
#include "control/scene/CSceneView.h"

void CSceneView::SetLayerVisible(const std::string& name, bool on)
{
    if (!m_display.m_hContext.IsNull()) {
        bool changed = false;
        const CEntityArray& table = m_drawing.m_entities;
        for (int i = 0; i < table.GetSize(); ++i) {
            const CENTITYRECORD& r = table[i];
            if (r.layer != name || r.object.IsNull())
                continue;
            // One redraw at the end shows what one per entity would.
            if (on)
                m_display.m_hContext->Display(r.object, false);
            else
                m_display.m_hContext->Erase(r.object, false);
            changed = true;
        }
        if (changed)
            m_display.m_hContext->UpdateCurrentViewer();
    }
    const int i = m_drawing.FindLayerIndex(name);
    if (i >= 0)
        m_drawing.m_layers[i].hidden = on ? 0 : 1;
}
