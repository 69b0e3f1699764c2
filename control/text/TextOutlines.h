#pragma once
// Text made of font outlines: planar faces with their holes (3D text) and
// closed polygon wires turned, scaled and placed in the XY plane (2D text,
// DXF text). Glyphs are outlined at a cell height in font pixels, one pen
// advance apart plus an extra advance.
#include <AIS_Shape.hxx>
#include <TopoDS_Compound.hxx>

#include <cstdint>
#include <optional>
#include <string>

// The curve step TextToFaces uses for one character of a face.
double TextFacesCurveStep(const std::string& face, char32_t code, bool multiByte);

// The faces alone, at the origin in z = 0: nullopt for an empty text or when
// no font can be had; an empty compound when the text has no outlines.
std::optional<TopoDS_Compound> TextFacesShape(
    const std::string& text, const std::string& face, int cellHeight, int extraAdvance);
// The wires alone: every point turned about the origin by the rotation
// (degrees), scaled by scale x 0.01, moved by (x, y), in z = 0 (z is not used).
// nullopt also when x, y, the scale or the rotation is not finite.
std::optional<TopoDS_Compound> TextWiresShape(const std::string& text, const std::string& face, int cellHeight,
    int extraAdvance, double x, double y, double z, double scale, double rotationDegrees);

// The same as new presentations; null also without a view window.
Handle(AIS_Shape) TextToFaces(const std::string& text, const std::string& face, int cellHeight, int extraAdvance);
Handle(AIS_Shape) TextToWires(const std::string& text, const std::string& face, int cellHeight, int extraAdvance,
    double x, double y, double z, double scale, double rotationDegrees);

// True when the shape holds no sub-shape at all.
bool IsEmptyShape(const TopoDS_Shape& shape);
