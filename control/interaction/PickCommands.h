#pragma once
// The pick-first commands: their starters arm a pick kind and the pick timer;
// each tick of the timer takes the first selected entity and runs a finisher,
// moves on to a command state, or collects a loft section.
#include "control/scene/CSceneView.h"

#include <cstdint>

// Picks made so far by a two-pick command, and the two picked identifiers.
extern int g_nPickCount;
extern int32_t g_nFirstPickId;
extern int32_t g_nSecondPickId;

namespace velum {

// The pick-first starter of a kind: focus, a reserved identifier (returned for
// the kinds that make one entity, 0 for copy, move, rotate, scale and mirror),
// the pick kind armed with the single-selection mode where the kind asks it,
// the prompt, and the pick timer restarted. The command state is not changed.
int32_t StartPickCommand(CSceneView& view, int kind);

// One tick of the pick timer.
void PickTick(CSceneView& view);

// The right button-up's part for a pending pick-first command: the loft with
// its two questions when sections were picked, the pick counters reset, and
// no edit preview left behind.
void RightButtonPicks(CSceneView& view);

// A starter's first duty: the command running (a drawing command, an edit,
// a pick-first command waiting for its picks) ends as the right button would
// cancel it, leaving nothing behind: its previews and copies go, its
// reservation is released, its pick polling stops, its request leaves the
// prompt. The view's navigation modes stay.
void EndRunningCommand(CSceneView& view);

// A running command given up for another: its preview objects and copies go,
// its lists empty; the reservation stays for the command that takes over.
void AbandonRunningCommand(CSceneView& view);

// The single-selection mode the host set, back after a pick-first command.
void RestoreHostSelectMode(CSceneView& view);

} // namespace velum
