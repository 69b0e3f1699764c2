#pragma once
// What the layers below the control reach of it: the members the automation
// methods share (lists, vertex buffers, the surface grid, the font names), its
// client size, whether its toolbar is laid out, and its event source. The
// control is the one site of the process and registers itself in
// g_pControlSite; without a control the pointer is null.
#include "control/geometry/PointRecord.h"
#include "platform/com/EventSource.h"

#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

class ControlSite {
public:
    std::vector<std::string> FontNameList;
    std::vector<int32_t> SelectedIdList;
    std::vector<int32_t> ImportedIdList;
    std::vector<int32_t> ExportIdList;
    CPOINTARRAY SurfaceGridPoints;
    int SurfaceGridRows = 0;
    int SurfaceGridCols = 0;
    std::vector<int32_t> SectionIdList;
    CPOINTARRAY Vertex2DBuffer;
    CPOINTARRAY Vertex3DBuffer;

    // The control's client area in pixels.
    virtual QSize ClientSize() const = 0;
    // True while the toolbar window is laid out above the view.
    virtual bool ToolBarShown() const = 0;
    // The stock and custom events go to every connected sink through this.
    virtual vsys::EventSource& Events() = 0;

protected:
    ControlSite() = default;
    ~ControlSite() = default;
};

extern ControlSite* g_pControlSite;
