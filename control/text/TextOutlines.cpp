/*
 * Turns text into kernel shapes by way of the shared list g_Contours: WalkGlyphs fills it, then it
 * becomes either faces with holes or plain wires. The shape functions hold a ContourListGuard from
 * before the walk until the list has been converted. The presentation functions ask for a view
 * window first and wrap the shape that comes back. A missing font ends as nullopt in the first
 * pair and as a null handle in the second.
 */
#include "control/text/TextOutlines.h"

#include "control/scene/SceneWindows.h"
#include "control/text/ContourNesting.h"
#include "control/text/GlyphWalk.h"
#include "platform/runtime/AsciiCase.h"

#include <TopoDS_Iterator.hxx>

#include <cmath>

double TextFacesCurveStep(const std::string& face, char32_t code, bool multiByte)
{
    if (multiByte)
        return 1.0;
    // Letter case is ignored in the face name but not in the character: "SIMPLEX" with 9 gives
    // 0.1, while a capital P never meets the test for p below.
    if (code == U'9' && vsys::asciiEqualNoCase(face, "Simplex"))
        return 0.1;
    if (code == U'p' && vsys::asciiEqualNoCase(face, "Kingsoft Phonetic Plain"))
        return -1.0;
    if (code == U'U' && vsys::asciiEqualNoCase(face, "COMPLEX"))
        return -1.0;
    return 1.0;
}

namespace {

double wiresCurveStep(const std::string&, char32_t, bool) { return 1.0; }

} // namespace

std::optional<TopoDS_Compound> TextFacesShape(
    const std::string& text, const std::string& face, int cellHeight, int extraAdvance)
{
    if (text.empty())
        return std::nullopt;
    ContourListGuard guard;
    if (!WalkGlyphs(text, face, cellHeight, extraAdvance, &TextFacesCurveStep))
        return std::nullopt;
    return FacesWithHoles(g_Contours, ContourNesting(g_Contours));
}

std::optional<TopoDS_Compound> TextWiresShape(const std::string& text, const std::string& face, int cellHeight,
    int extraAdvance, double x, double y, double /*z*/, double scale, double rotationDegrees)
{
    if (text.empty())
        return std::nullopt;
    // No kernel point may be made of a value that is not a number.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scale) || !std::isfinite(rotationDegrees))
        return std::nullopt;
    ContourListGuard guard;
    if (!WalkGlyphs(text, face, cellHeight, extraAdvance, &wiresCurveStep))
        return std::nullopt;
    // Text3DShape converts with kText3DDegree, a shorter pi, so equal angles can differ there in
    // the last digits.
    const double a = rotationDegrees * (M_PI / 180.0);
    const double c = std::cos(a), s = std::sin(a), f = scale * 0.01;
    for (int i = 0; i < g_Contours.GetSize(); ++i) {
        CPOINTARRAY& contour = g_Contours[i];
        for (int k = 0; k < contour.GetSize(); ++k) {
            CPOINTRECORD& p = contour[k];
            // Both turned coordinates are worked out before p is written, because py still needs
            // the old p.x. With a scale of 50 and a turn of 90 degrees, (100, 0) turns to (0,
            // 100), shrinks by 0.5 to (0, 50) and lands at (x, y + 50).
            const double px = p.x * c - p.y * s;
            const double py = p.x * s + p.y * c;
            p.x = px * f + x;
            p.y = py * f + y;
            p.z = 0.0;
        }
    }
    return ContoursToWires(g_Contours);
}

Handle(AIS_Shape) TextToFaces(const std::string& text, const std::string& face, int cellHeight, int extraAdvance)
{
    if (text.empty() || !g_pSceneView)
        return Handle(AIS_Shape)();
    std::optional<TopoDS_Compound> faces = TextFacesShape(text, face, cellHeight, extraAdvance);
    if (!faces || faces->IsNull())
        return Handle(AIS_Shape)();
    return new AIS_Shape(*faces);
}

Handle(AIS_Shape) TextToWires(const std::string& text, const std::string& face, int cellHeight, int extraAdvance,
    double x, double y, double z, double scale, double rotationDegrees)
{
    if (text.empty() || !g_pSceneView)
        return Handle(AIS_Shape)();
    std::optional<TopoDS_Compound> wires =
        TextWiresShape(text, face, cellHeight, extraAdvance, x, y, z, scale, rotationDegrees);
    // Only a missing result is refused here; a compound without wires still gets a presentation,
    // which is why Create2DTextEntity also asks IsEmptyShape.
    if (!wires)
        return Handle(AIS_Shape)();
    return new AIS_Shape(*wires);
}

bool IsEmptyShape(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return true;
    // Looks at direct children only, so a compound that holds just an empty compound does not
    // count as empty.
    TopoDS_Iterator it(shape);
    return !it.More();
}
