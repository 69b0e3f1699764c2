// The text command's dialog: the Create Text dialog of the text layer, run
// through the modal service with the measured height, angle and point.
#include "control/interaction/CommandTable.h"

namespace velum {

bool RunCreateTextDialog(double height, double angleRadians, const gp_Pnt& insertion)
{
    // The Create Text dialog is not part of the text layer yet: no text is made.
    (void)height;
    (void)angleRadians;
    (void)insertion;
    return false;
}

} // namespace velum
