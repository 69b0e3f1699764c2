/*
 * Packs a view's display settings and a job's operands into a KernelStep for RunGuarded, and
 * meshes shapes for display only when they need it.
 */
#include "control/modelling/GuardedBuild.h"

#include <StdPrs_ToolTriangulatedShape.hxx>
#include <TopExp_Explorer.hxx>

namespace velum {

Handle(Prs3d_Drawer) DisplayDrawerOf(const CSceneView& view)
{
    if (view.Display().m_hContext.IsNull())
        return Handle(Prs3d_Drawer)();
    // A copy: working out a deflection writes to the drawer it is given.
    Handle(Prs3d_Drawer) drawer = new Prs3d_Drawer();
    drawer->Link(view.Display().m_hContext->DefaultDrawer());
    return drawer;
}

TopoDS_Shape GuardedBuild(const CSceneView& view, const KernelOperation& operation, KernelJob job)
{
    KernelStep step;
    // The step holds only the address of the operation, so the caller's object must last until
    // RunGuarded returns.
    step.operation = &operation;
    step.job = std::move(job);
    step.display = DisplayDrawerOf(view);
    return RunGuarded(step);
}

void AddNumbers(KernelJob& job, const gp_XYZ& xyz)
{
    job.numbers.insert(job.numbers.end(), {xyz.X(), xyz.Y(), xyz.Z()});
}

gp_XYZ NumbersAt(const KernelJob& job, size_t index)
{
    // Index 3 reads numbers 3, 4 and 5; at() throws std::out_of_range if the job holds fewer.
    return gp_XYZ(job.numbers.at(index), job.numbers.at(index + 1), job.numbers.at(index + 2));
}

TopoDS_Shape GuardedDisplayMesh(const CSceneView& view, const TopoDS_Shape& shape)
{
    const Handle(Prs3d_Drawer) drawer = DisplayDrawerOf(view);
    // A shape without faces has nothing to triangulate, so it is returned as it came.
    if (shape.IsNull() || drawer.IsNull() || !TopExp_Explorer(shape, TopAbs_FACE).More())
        return shape;
    if (StdPrs_ToolTriangulatedShape::IsTessellated(shape, drawer))
        return shape;
    return MeshForDisplay(shape, drawer);
}

} // namespace velum
