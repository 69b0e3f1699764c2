// The command site: each left button-down runs the step of the current state
// under one catch, each move its preview, and the right button finishes a
// polyline or spline, ends the point command or cancels the rest.
#include "control/interaction/MouseCommands.h"
#include "control/interaction/MouseCommandState.h"

#include "control/interaction/CommandKit.h"
#include "control/interaction/CommandTable.h"
#include "control/interaction/PickCommands.h"

#include "control/kernel/KernelGuard.h"
#include "control/modelling/ModelBounds.h"
#include "control/scene/CSceneView.h"
#include "control/scene/CommandSite.h"
#include "control/scene/CommandState.h"
#include "control/scene/EntityLookup.h"

#include <array>
#include <cstdio>

namespace velum {

namespace {

constexpr int kStates = 72;
std::array<CommandSteps, kStates>& table()
{
    static std::array<CommandSteps, kStates> steps{};
    return steps;
}

// A refused step leaves no typed value behind for a step it was not meant for.
void dropTypedValues(CSceneView& v)
{
    Commands(v).m_typed.m_bTypedPoint = 0;
    Commands(v).m_typed.m_bTypedDist = 0;
    Commands(v).m_typed.m_bTypedAngle = 0;
}

// The polyline or spline of the clicked points (all entries but the rubber one).
void finishPolyline(CSceneView& v, bool spline)
{
    const int count = Commands(v).m_clickPoints.GetSize() - 1;
    if (count < 2 || Commands(v).m_hCommandObject.IsNull())
        return;
    TopoDS_Wire wire;
    if (spline) {
        CPOINTARRAY fit;
        for (int i = 0; i < count; ++i)
            fit.Add(Commands(v).m_clickPoints[i]);
        if (Commands(v).m_bClosePolyline) {
            const CPOINTRECORD& a = fit[0];
            const CPOINTRECORD& b = fit[count - 1];
            if (gp_Pnt(a.x, a.y, a.z).Distance(gp_Pnt(b.x, b.y, b.z)) > 1e-6)
                fit.Add(a);
        }
        wire = SplineWire(fit, fit.GetSize());
    } else {
        wire = PolygonWire(Commands(v).m_clickPoints, count, Commands(v).m_bClosePolyline != 0);
    }
    // Coincident clicks make no curve: nothing is registered.
    if (wire.IsNull())
        return;
    Reshape(v, Commands(v).m_hCommandObject, wire);
    LayerLook(v, Commands(v).m_hCommandObject);
    RegisterCommandObject(v, spline ? ENTITY_SPLINE : ENTITY_POLYLINE_3D);
    Commands(v).m_hCommandObject.Nullify();
}

class MouseCommands final : public CommandSite {
public:
    void LeftButtonStep(CSceneView& v, unsigned flags, int x, int y) override
    {
        const CommandSteps* steps = StepsOf(v.m_nCommandState);
        if (!steps || !steps->click)
            return;
        const int before = v.m_nCommandState;
        // A refused step says nothing; any other failure is reported.
        bool refused = false;
        const auto click = [&] {
            try {
                steps->click(v, flags, x, y);
            } catch (const StepRefused&) {
                refused = true;
            }
        };
        KernelFault fault;
        if (!KernelGuard(KernelCatch::AndStd, click, &fault)) {
            std::fprintf(stderr, "Velum: command step refused: %s\n", fault.text.c_str());
            dropTypedValues(v);
        } else if (refused) {
            dropTypedValues(v);
        }
        // The step ended its command: nothing asks the user for more.
        if (before != CMD_IDLE && v.m_nCommandState == CMD_IDLE)
            EndRequest();
    }

    void MovePreview(CSceneView& v, unsigned flags, int x, int y) override
    {
        const CommandSteps* steps = StepsOf(v.m_nCommandState);
        if (!steps || !steps->preview)
            return;
        // Past the drawing's reach the last preview stays, as for one that cannot be built.
        if (!WithinModelBounds(v.m_ptCursor))
            return;
        // A preview that cannot be built leaves the last one; nothing is reported.
        KernelGuard(KernelCatch::AndStd, [&] { steps->preview(v, flags, x, y); });
    }

    void RightButtonUp(CSceneView& v, unsigned, int, int) override
    {
        const auto finish = [&] {
            switch (v.m_nCommandState) {
            case CMD_POINT: v.Drawing().ReleaseReservation(); break;
            case CMD_OFFSET_DIST_FIRST:
                Commands(v).m_pick.m_bStopPicking = 1;
                v.m_bSingleSelect = 0;
                break;
            case CMD_POLYLINE_NEXT:
            case CMD_SPLINE_NEXT: finishPolyline(v, v.m_nCommandState == CMD_SPLINE_NEXT); break;
            default: break;
            }
        };
        KernelFault fault;
        if (!KernelGuard(KernelCatch::AndStd, finish, &fault))
            std::fprintf(stderr, "Velum: finish refused: %s\n", fault.text.c_str());
        // Whatever was not registered goes with the command, the copies of an edit too.
        AbandonRunningCommand(v);
        CancelCommand(v);
        dropTypedValues(v);
    }

    void RightButtonPicks(CSceneView& v) override { velum::RightButtonPicks(v); }

    bool PickPending(const CSceneView& v) const override { return Commands(v).m_pick.m_nPickKind != PICK_NONE; }

    void PickTick(CSceneView& v) override { velum::PickTick(v); }
};

MouseCommands& site()
{
    static MouseCommands commands;
    return commands;
}

} // namespace

void RegisterSteps(int state, StepFunction click, StepFunction preview)
{
    if (state >= 0 && state < kStates)
        table()[static_cast<size_t>(state)] = CommandSteps{click, preview};
}

const CommandSteps* StepsOf(int state)
{
    if (state < 0 || state >= kStates)
        return nullptr;
    const CommandSteps& s = table()[static_cast<size_t>(state)];
    return (s.click || s.preview) ? &s : nullptr;
}

void InstallMouseCommands()
{
    static const bool registered = [] {
        RegisterCurveSteps();
        RegisterEllipseSteps();
        RegisterPointTextSteps();
        RegisterSolidSteps();
        RegisterEditSteps();
        return true;
    }();
    (void)registered;
    g_pCommandSite = &site();
}

void RemoveMouseCommands()
{
    if (g_pCommandSite == &site())
        g_pCommandSite = nullptr;
}

} // namespace velum
