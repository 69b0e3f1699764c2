#pragma once
// Modelling work on the view's entities through the kernel layer's guarded
// path: operands checked, the work isolated under its time budget, and the
// result meshed as the view will show it.
#include "control/kernel/GuardedWork.h"
#include "control/scene/CSceneView.h"

#include <gp_XYZ.hxx>

#include <vector>

namespace velum {

// The settings the view meshes new bodies with; null without a context.
Handle(Prs3d_Drawer) DisplayDrawerOf(const CSceneView& view);

// The operation run guarded on the job for the view (the job's shapes are its
// operands); a null shape for any refusal.
TopoDS_Shape GuardedBuild(const CSceneView& view, const KernelOperation& operation, KernelJob job);

// A point or a vector as a job's three numbers.
void AddNumbers(KernelJob& job, const gp_XYZ& xyz);
// The job's three numbers from the index on.
gp_XYZ NumbersAt(const KernelJob& job, size_t index);

// The shape as it is when the view has already meshed it for display, else
// meshed in the guarded path; a null shape when that cannot be done.
TopoDS_Shape GuardedDisplayMesh(const CSceneView& view, const TopoDS_Shape& shape);

} // namespace velum
