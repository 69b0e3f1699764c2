#pragma once
// The 2D text entity: the outline wires of a text (a 100-unit cell scaled to
// the height), turned and placed in the XY plane, registered as type 12 and
// drawn in the current layer's line look, which its record holds too.
#include <cstdint>
#include <string>

// The new entity's identifier; 0 when nothing was made: no view window, an
// empty text or one without outlines, no font, or a kernel failure (caught
// here). A failure leaves the view's next identifier as it was.
int32_t Create2DTextEntity(const std::string& text, const std::string& face, double x, double y, double z,
    double height, double rotationDegrees, bool update);
