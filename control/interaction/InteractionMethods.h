#pragma once
// The automation methods of the interaction layer: the drawing starters, the
// polyline close flag and the typed input that feeds the running command.
#include "control/contract/MethodBinder.h"
#include "control/scene/CSceneView.h"

#include <cstdint>
#include <vector>

namespace velum {

void bindInteractionMethods(MethodBinder& m);

// The drawing starters by method name (DrawImage apart) with their first
// state, arc flag and prompt.
struct DrawStarter {
    const char* name;
    int state;
    int arcVariant;
    const char* prompt;
};
const std::vector<DrawStarter>& DrawStarters();

// The pick-first starters by method name and the kind each arms.
struct PickStarter {
    const char* name;
    int kind;
};
const std::vector<PickStarter>& PickStarters();

// A drawing starter: focus, a reserved identifier (returned), no carried
// texture and the first state; arcVariant 1 sets, 0 clears, -1 leaves the
// arc flag. Pending typed values of an earlier command are dropped.
int32_t StartDrawCommand(CSceneView& view, int state, int arcVariant, const char* prompt);

// DrawImage: the file dialog first (on no view: 0 and no dialog).
int32_t DrawImage();

// The typed input: store the value, then replay the last mouse position
// through the view's handlers as the state asks. Non-finite values are refused.
void SetDrawPoint(CSceneView& view, double x, double y, double z);
void SetDrawDist(CSceneView& view, double distance);
void SetDrawAngle(CSceneView& view, double degrees);

} // namespace velum
