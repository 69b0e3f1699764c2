// The pick polling of timer 1 and the pick-first starters.
#include "control/interaction/PickCommands.h"
#include "control/interaction/MouseCommandState.h"

#include "control/interaction/CommandKit.h"
#include "control/modelling/CommandFinishers.h"
#include "control/scene/CommandState.h"
#include "control/scene/ControlSite.h"
#include "control/scene/EntityLookup.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

// Runs the commands that need entities selected before they can act. StartPickCommand ends what
// was running, arms a kind and starts a timer, and PickTick then looks at the view's selection on
// each tick. Depending on the kind, a found entity goes to a finisher, leads to a mouse step,
// joins the list of sections or becomes the first of two picks, which these globals hold until the
// second arrives. m_bStopPicking asks the next tick to stop the timer. EndRunningCommand and
// RightButtonPicks both end a pending command, and both use AbandonRunningCommand to drop its
// previews.
int g_nPickCount = 0;
int32_t g_nFirstPickId = 0;
int32_t g_nSecondPickId = 0;

namespace velum {

namespace {

constexpr int kPickInterval = 200;

// returnsId marks the kinds whose identifier is reserved and handed to the host; the others return
// 0. singleSelect forces single selection while the pick is pending.
struct PickKindInfo {
    int kind;
    bool returnsId;
    bool singleSelect;
    const char* prompt; // the starter's; null for none
};

// The two rows with no prompt are not silent: PickTick asks for their object on each tick that
// finds nothing selected.
const PickKindInfo kKinds[] = {
    {PICK_OFFSET, true, true, nullptr},
    {PICK_FACE, true, true, nullptr},
    {PICK_PIPE, true, true, "Select object:"},
    {PICK_REVOL, true, true, "Select object:"},
    {PICK_PRISM, true, true, "Select object:"},
    {PICK_COPY, false, false, "Select objects:"},
    {PICK_MOVE, false, false, "Select objects:"},
    {PICK_ROTATE, false, false, "Select objects:"},
    {PICK_SCALE, false, false, "Select objects:"},
    {PICK_MIRROR, false, false, "Select objects:"},
    {PICK_THRU_SECTIONS, true, true, "Select object:"},
    {PICK_UNION, true, true, "Select object(face or shape):"},
    {PICK_INTERSECT, true, true, "Select object:"},
    {PICK_SUBTRACT, true, true, "Select object:"},
};

// Null for a kind without a row, which StartPickCommand turns into a 0 before it ends the running
// command.
const PickKindInfo* infoOf(int kind)
{
    for (const PickKindInfo& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

bool isTwoPick(int kind)
{
    return kind == PICK_PIPE || kind == PICK_REVOL || kind == PICK_UNION || kind == PICK_INTERSECT ||
        kind == PICK_SUBTRACT;
}

bool isBoolean(int kind) { return kind == PICK_UNION || kind == PICK_INTERSECT || kind == PICK_SUBTRACT; }

// The default serves PICK_MIRROR; PickTick calls this for the five edit kinds alone.
int baseStateOf(int kind)
{
    switch (kind) {
    case PICK_COPY: return CMD_COPY_BASE;
    case PICK_MOVE: return CMD_MOVE_BASE;
    case PICK_ROTATE: return CMD_ROTATE_BASE;
    case PICK_SCALE: return CMD_SCALE_BASE;
    default: return CMD_MIRROR_FIRST;
    }
}

void clearSelection(CSceneView& v)
{
    if (!v.Display().m_hContext.IsNull())
        v.Display().m_hContext->ClearSelected(true);
}

// The state a pick moves on to; whatever ran before is given up first.
void enterState(CSceneView& v, int state)
{
    // Entering the current state again, or leaving idle, drops nothing. The check has to precede
    // the assignment, which overwrites the state it compares.
    if (v.m_nCommandState != CMD_IDLE && v.m_nCommandState != state)
        AbandonRunningCommand(v);
    v.m_nCommandState = state;
    v.PublishCommandState();
}

// Closes a pick whose finisher has run. The callers have already stopped the timer.
void endOfPicking(CSceneView& v)
{
    Commands(v).m_pick.m_bStopPicking = 1;
    RestoreHostSelectMode(v);
    enterState(v, CMD_IDLE);
    // A finisher that refused left its reservation: nothing will register under it now.
    v.Drawing().ReleaseReservation();
    EndRequest();
}

bool isNavigation(int state)
{
    return state == CMD_DYNAMIC_ZOOM || state == CMD_WINDOW_ZOOM || state == CMD_PAN || state == CMD_ORBIT;
}

// The finishers differ in argument order. With 5 picked first and 8 second, a pipe is called with
// (8, 5), as its path is picked last, while a revolution is called with (5, 8), the axis second.
int32_t finishTwoPick(int kind, int32_t first, int32_t second)
{
    switch (kind) {
    case PICK_PIPE: return FinishPipeCommand(second, first);
    case PICK_REVOL: return FinishRevolCommand(first, second);
    case PICK_UNION: return FinishUnionCommand(second, first);
    case PICK_INTERSECT: return FinishIntersectCommand(first, second);
    default: return FinishSubtractCommand(first, second);
    }
}

const char* secondPrompt(int kind)
{
    switch (kind) {
    case PICK_PIPE: return "Select path:";
    case PICK_REVOL: return "Select axis:";
    default: return "Select object(face or shape):";
    }
}

} // namespace

// Undoes the single selection a pick command forced, going back to the mode the host had set.
void RestoreHostSelectMode(CSceneView& v) { v.m_bSingleSelect = v.m_bHostSingleSelect; }

// Takes down previews, edit copies and clicked points but leaves the state, the reservation and
// the timer to the caller. The copies are removed from view before the list that holds their
// handles is emptied.
void AbandonRunningCommand(CSceneView& v)
{
    for (int i = 0; i < Commands(v).m_pick.m_picked.GetSize(); ++i) {
        Handle(AIS_Shape) copy = Commands(v).m_pick.m_picked[i].object;
        RemovePreview(v, copy);
    }
    Commands(v).m_pick.m_picked.RemoveAll();
    Commands(v).m_pick.m_pickedOriginals.RemoveAll();
    RemovePreview(v, Commands(v).m_hCommandObject);
    RemovePreview(v, Commands(v).m_hPreviewLine);
    RemovePreview(v, Commands(v).m_hPreviewAux);
    Commands(v).m_clickPoints.RemoveAll();
    Commands(v).m_dScaleRef = 1.0;
}

void EndRunningCommand(CSceneView& v)
{
    AbandonRunningCommand(v);
    // The view's own navigation modes are no commands: they stay.
    if (v.m_nCommandState != CMD_IDLE && !isNavigation(v.m_nCommandState))
        CancelCommand(v);
    v.Drawing().ReleaseReservation();
    if (Commands(v).m_pick.m_nPickKind != PICK_NONE) {
        v.killTimer(kPickTimer);
        // The sections a loft command picked; a host's own list is kept.
        if (Commands(v).m_pick.m_nPickKind == PICK_THRU_SECTIONS && g_pControlSite) {
            g_pControlSite->SectionIdList.clear();
            g_pControlSite->SectionIdList.shrink_to_fit();
        }
        // Reset after the loft check above, which still needs the kind.
        Commands(v).m_pick.m_nPickKind = PICK_NONE;
        Commands(v).m_pick.m_bStopPicking = 1;
        RestoreHostSelectMode(v);
        g_nPickCount = 0;
    }
    Commands(v).m_pick.m_strImageFile.clear();
    EndRequest();
}

int32_t StartPickCommand(CSceneView& v, int kind)
{
    const PickKindInfo* info = infoOf(kind);
    if (!info)
        return 0;
    EndRunningCommand(v);
    v.setFocus();
    const int32_t id = v.Drawing().NewEntityId();
    v.Drawing().SetNextId(id);
    // The one-entity commands register under it, whatever the host creates meanwhile.
    if (info->returnsId)
        v.Drawing().Reserve(id);
    // EndRunningCommand raises this flag when it ends a pending pick. Left at 1, it would make the
    // first PickTick stop the timer instead of looking for a selection.
    Commands(v).m_pick.m_bStopPicking = 0;
    Commands(v).m_pick.m_nPickKind = kind;
    if (info->singleSelect)
        v.m_bSingleSelect = 1;
    if (kind == PICK_MIRROR)
        v.Drawing().m_bCarryTexture = 0;
    if (kind == PICK_THRU_SECTIONS && g_pControlSite) {
        g_pControlSite->SectionIdList.clear();
        g_pControlSite->SectionIdList.shrink_to_fit();
    }
    g_nPickCount = 0;
    if (info->prompt)
        Request(info->prompt);
    v.killTimer(kPickTimer);
    v.setTimer(kPickTimer, kPickInterval);
    return info->returnsId ? id : 0;
}

// Handles one timer tick. With nothing selected it returns and leaves the timer running, so the
// next tick looks again.
void PickTick(CSceneView& v)
{
    if (Commands(v).m_pick.m_bStopPicking) {
        v.killTimer(kPickTimer);
        enterState(v, CMD_IDLE);
        Commands(v).m_pick.m_bStopPicking = 0;
        return;
    }
    // A scratch list: m_picked may hold the preview copies of a running edit.
    CEntityArray found;
    int32_t id = 0;
    if (!v.FirstSelectedEntity(found, id)) {
        if (Commands(v).m_pick.m_nPickKind == PICK_OFFSET)
            Request("Select object to offset:");
        else if (Commands(v).m_pick.m_nPickKind == PICK_FACE)
            Request("Select object to make a face:");
        return;
    }
    // Kept in the command state because the offset and prism kinds go on to a mouse step after
    // this tick has ended.
    Commands(v).m_pick.m_nPickedId = id;
    const int kind = Commands(v).m_pick.m_nPickKind;
    switch (kind) {
    case PICK_OFFSET:
        v.killTimer(kPickTimer);
        enterState(v, CMD_OFFSET_DIST_FIRST);
        Request("Set dist of offset");
        return;
    case PICK_PRISM:
        v.killTimer(kPickTimer);
        enterState(v, CMD_PRISM_FIRST);
        Request("Set height of prism");
        return;
    case PICK_FACE: {
        v.killTimer(kPickTimer);
        enterState(v, CMD_IDLE);
        const int32_t made = FinishFaceCommand(id, true);
        Prompt(made ? "" : "Can't make a face");
        endOfPicking(v);
        return;
    }
    case PICK_COPY:
    case PICK_MOVE:
    case PICK_ROTATE:
    case PICK_SCALE:
    case PICK_MIRROR:
        // While the left button or Shift is held the user may still be adding objects. The timer
        // keeps running, and the base point is asked for on a later tick that finds both released.
        if (v.m_nMouseFlags & (vsys::MK_LBUTTON | vsys::MK_SHIFT)) {
            Request("Select objects");
            return;
        }
        v.killTimer(kPickTimer);
        enterState(v, baseStateOf(kind));
        Request("Select base point.");
        return;
    case PICK_THRU_SECTIONS:
        // Each tick that finds a selection adds one section and then clears the selection,
        // otherwise the next tick would add the same entity again. The timer runs on until
        // RightButtonPicks ends the list.
        if (g_pControlSite)
            g_pControlSite->SectionIdList.push_back(id);
        Request("Select next object:");
        clearSelection(v);
        return;
    default: break;
    }
    if (!isTwoPick(kind))
        return;
    // For a pipe, entity 5 on one tick is stored and the count becomes 1; entity 8 on a later tick
    // passes this block and completes the pair. Without the clearing, the next tick would take 5
    // as its own partner.
    if (g_nPickCount == 0) {
        g_nFirstPickId = id;
        Request(secondPrompt(kind));
        g_nPickCount = 1;
        clearSelection(v);
        return;
    }
    v.killTimer(kPickTimer);
    g_nSecondPickId = id;
    g_nPickCount = 0;
    // Switched off before the finisher runs, so that no carried texture is pending when the
    // boolean result is made.
    if (isBoolean(kind))
        v.Drawing().m_bCarryTexture = 0;
    enterState(v, CMD_IDLE);
    // A refusal's own message stays in the prompt bar.
    if (finishTwoPick(kind, g_nFirstPickId, g_nSecondPickId) != 0)
        Prompt("");
    if (isBoolean(kind))
        clearSelection(v);
    endOfPicking(v);
}

// Does not stop the timer itself: the raised stop flag makes the next PickTick do that.
void RightButtonPicks(CSceneView& v)
{
    // The pending pick-first command ends here whatever the steps below do.
    struct EndPicks {
        MouseCommandState& c;
        // As a destructor this runs on every way out, exceptions included, and after the body has
        // read m_nPickKind to recognise a loft.
        ~EndPicks()
        {
            c.m_pick.m_strImageFile.clear();
            c.m_pick.m_bStopPicking = 1;
            c.m_pick.m_nPickKind = PICK_NONE;
        }
    } end{Commands(v)};
    // Copies of an edit given up by a navigation mode or a starter go with it.
    AbandonRunningCommand(v);
    // With no section picked yet, the right button ends the loft without asking either question.
    if (Commands(v).m_pick.m_nPickKind == PICK_THRU_SECTIONS && g_pControlSite &&
        !g_pControlSite->SectionIdList.empty()) {
        const bool solid =
            vsys::ModalService::messageBox(
                &v, "The construction algorithm is required to build a solid?", "Note", vsys::MB_YESNO) == vsys::IDYES;
        const bool ruled = vsys::ModalService::messageBox(&v,
                               "The faces generated between the edges of two consecutive wires are ruled surfaces ?",
                               "Note", vsys::MB_YESNO) == vsys::IDYES;
        FinishThruSectionsCommand(solid, ruled);
        // The list may have gone with the control during the questions.
        if (g_pControlSite) {
            g_pControlSite->SectionIdList.clear();
            g_pControlSite->SectionIdList.shrink_to_fit();
        }
    }
    // Forgets a first pick still waiting for its partner, so the next two-pick command starts from
    // its first object.
    g_nPickCount = 0;
    v.Drawing().ReleaseReservation();
}

} // namespace velum
