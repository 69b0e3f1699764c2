#pragma once
// The attributes of existing entities by identifier: colour, transparency, line type and width,
// the nearest legacy colour of red, green and blue, and the colour dialog for the selection.
//
// Setters check the value first and change the record only once the presentation took it: a
// refused value or a kernel failure leaves record and presentation as they were. Getters answer
// -1 (-1.0 for reals) for an identifier no entity has. Lookups load the carried texture as
// every lookup by identifier does.
#include "control/scene/CSceneView.h"

#include <cstdint>

namespace velum {

// The record and the presentation take a legacy colour; false for an unknown colour or identifier.
bool SetEntColor(CSceneView& view, int32_t id, int color);
int GetEntColor(const CSceneView& view, int32_t id);

// The nearest legacy colour to sRGB components from 0 to 255 (first minimum wins); -1 when a
// component is outside that range or not a number. Needs no view.
int RGBToIndex(double red, double green, double blue);

// Transparency 0 to 1 for the record and the presentation.
bool SetTransparency(CSceneView& view, int32_t id, double transparency);
// The record's transparency; -1.0 when none was set or no entity has the identifier.
double GetTransparency(const CSceneView& view, int32_t id);

// Line type 0 to 4 (values above 4 are taken as 4; negative ones are refused) and line width
// (drawable: finite and above zero), put on the presentation with the record's other values.
bool SetEntLineType(CSceneView& view, int32_t id, int lineType);
bool SetEntLineWidth(CSceneView& view, int32_t id, double width);
int GetEntLineType(const CSceneView& view, int32_t id);
double GetEntWidth(const CSceneView& view, int32_t id);

// The colour dialog for the selected presentations: nothing when none is selected; on OK every
// selected presentation and the record of every selected entity take the nearest legacy colour
// of the choice. Always 0.
int32_t ToObjColor(CSceneView& view);

} // namespace velum
