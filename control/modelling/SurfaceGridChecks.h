#pragma once
// What a point grid and its fitted face must be for the display's mesher to finish. The mesher
// walks every edge of the face with a step made from its deflection; an edge of no length that is
// not marked as a point (a row or column that is one point, as a cap through a pole has), or a
// face that is itself a point or a line, gives it no step to take, and it never returns. The fit
// itself returns on such grids, so they are refused before the face is displayed.
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

namespace velum {

// False when two neighbouring points of a row or of a column coincide (within the kernel's
// confusion distance): an all-equal grid, a row or column that is one point, a doubled point. The
// fit's chord parameters then have steps of zero.
bool GridPointsApart(const TColgp_Array2OfPnt& grid);

// False when the face has no area for its size (a grid on one line), or an edge that is not
// marked degenerate but has no length.
bool FaceMeshable(const TopoDS_Face& face);

} // namespace velum
