#pragma once
// The shape of a 3D text: the glyph faces of a 100-unit cell, turned about
// the Z axis through the origin, moved to the base point, scaled about it by
// high x 0.01 and, for a thickness above 0, extruded along +Z.
#include <TopoDS_Shape.hxx>

#include <optional>
#include <string>

// Degrees to radians as the 3D text takes them (pi written 3.1415926535).
constexpr double kText3DDegree = 0.017453292519444445;

// nullopt for an empty text, one without outlines, or no font. Kernel
// failures (a scale of 0, a failed cut or extrusion) are raised.
std::optional<TopoDS_Shape> Text3DShape(const std::string& text, const std::string& face, double x, double y, double z,
    double high, double rotateDegrees, double thickness);
