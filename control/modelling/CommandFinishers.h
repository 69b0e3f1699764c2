#pragma once
// The last steps of the mouse-driven solid and editing commands: each builds
// its result from what the user picked or typed, as its automation twin does,
// and registers it under the identifier the command's starter reserved and
// returned to the host (SceneDrawing::CommandEntityId), never drawing one of its own.
// They work on the one view (g_pSceneView); the loft reads the control's
// section list without emptying it.
//
// Each returns the reserved identifier when it registered an entity and then
// gives the reservation up; 0 otherwise, with every entity as it was (a
// boolean deletes its operands, the face its wire, only after the result is
// registered) and no entity holding the reserved identifier. The face, pipe
// and union put their failure message in the prompt bar, and leave it there.
// Every kernel failure is caught.
#include <cstdint>

namespace velum {

// Face (50) of a closed wire; with del the wire entity is deleted after.
// "Can't make a face." for a non-wire, an open wire, or a face the kernel refuses.
int32_t FinishFaceCommand(int32_t wire, bool del);
// Wedge (56) in the frame of the origin and direction (the kernel chooses its X axis).
int32_t FinishWedgeCommand(double x, double y, double z, double dirX, double dirY, double dirZ, double dx, double dy,
    double dz, double xmin, double zmin, double xmax, double zmax);
// Pipe (59) of the profile along the path's wire; a path that is no wire gives 0
// silently, a sweep the kernel refuses "Can't create the object.".
int32_t FinishPipeCommand(int32_t path, int32_t profile);
// Full revolution (58) about the first straight edge of the axis entity's wire.
int32_t FinishRevolCommand(int32_t profile, int32_t axis);
// Prism (57) along the working-plane normal times height.
int32_t FinishPrismCommand(int32_t entity, double height);
// Union (71), common part (72), first minus second (73); the operands are
// deleted. The union says "Can't union" for a refused operand kind, an
// operation the kernel does not complete, or a kernel failure.
int32_t FinishUnionCommand(int32_t first, int32_t second);
int32_t FinishIntersectCommand(int32_t first, int32_t second);
int32_t FinishSubtractCommand(int32_t first, int32_t second);
// Loft (60) through the wires of the section list.
int32_t FinishThruSectionsCommand(bool solid, bool ruled);

} // namespace velum
