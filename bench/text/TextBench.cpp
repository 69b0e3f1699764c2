// 3D text of a 40-character string, against the same outlines taken from
// FreeType directly and built with the kernel's polygon, face and prism
// builders (each glyph's holes found by the font's contour orientation).
//   build/bench/text/bench_text
#include "bench/support/RatioReporter.h"
#include "control/text/TextSolid.h"
#include "platform/gdi/FontMatch.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Both benchmarks read this one string, so they work on the same characters. Keep it plain ASCII,
// since the anchor passes each char to FreeType as a character code.
const std::string kText = "Quick brown foxes jump over 8 lazy dogs!";

void BM_Text3D(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<TopoDS_Shape> s = Text3DShape(kText, "Arial", 0, 0, 0, 50, 0, 10);
        if (!s)
            state.SkipWithError("no text shape");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Text3D)->Unit(benchmark::kMillisecond);

// The anchor: one polygon per contour through the on-curve points and the
// conic control points' chord midpoints, at the final scale.
struct Collect {
    std::vector<std::vector<gp_Pnt>> contours;
    // The scale applies to glyph coordinates, while penX is already in scaled units and is added
    // afterwards.
    double scale = 1.0, penX = 0.0;
    // FreeType gives coordinates in 64ths of a pixel: x = 640 is 10 pixels, which at scale 0.5
    // lands 5 units to the right of penX.
    gp_Pnt at(const FT_Vector* v) const { return gp_Pnt(penX + v->x / 64.0 * scale, v->y / 64.0 * scale, 0.0); }
    // The callbacks are static because FreeType takes plain function pointers; the Collect object
    // travels through user. Returning 0 lets the decomposition go on, while any other value would
    // stop it.
    static int moveTo(const FT_Vector* to, void* user)
    {
        auto* c = static_cast<Collect*>(user);
        c->contours.push_back({c->at(to)});
        return 0;
    }
    static int lineTo(const FT_Vector* to, void* user)
    {
        auto* c = static_cast<Collect*>(user);
        c->contours.back().push_back(c->at(to));
        return 0;
    }
    // Replaces the curve with two straight segments. A control point (4, 4) and end point (8, 0)
    // add (6, 2) and then (8, 0).
    static int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto* c = static_cast<Collect*>(user);
        const gp_Pnt a = c->at(control), b = c->at(to);
        c->contours.back().push_back(gp_Pnt((a.X() + b.X()) / 2, (a.Y() + b.Y()) / 2, 0));
        c->contours.back().push_back(b);
        return 0;
    }
    // Keeps just the end point, so a cubic becomes one straight segment. TrueType outlines contain
    // conic curves and no cubic ones.
    static int cubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) { return lineTo(to, user); }
};

// Shoelace formula: positive for a counter-clockwise contour and negative for a clockwise one. The
// modulo joins the last point to the first, so the unit square (0,0), (1,0), (1,1), (0,1) gives 1.
double signedArea(const std::vector<gp_Pnt>& p)
{
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const gp_Pnt& a = p[i];
        const gp_Pnt& b = p[(i + 1) % p.size()];
        s += a.X() * b.Y() - b.X() * a.Y();
    }
    return s / 2;
}

TopoDS_Wire wireOf(const std::vector<gp_Pnt>& p)
{
    BRepBuilderAPI_MakePolygon poly;
    for (const gp_Pnt& q : p)
        poly.Add(q);
    poly.Close();
    return poly.Wire();
}

void BM_FreeTypeAndKernelBuilders(benchmark::State& state)
{
    std::optional<vsys::MatchedFont> font = vsys::matchFont("Arial");
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // The order matters: the font is tested before its file is read, and the library is
    // initialised before a face is opened. The FreeType calls return 0 on success.
    if (!font || FT_Init_FreeType(&lib) || FT_New_Face(lib, font->file.c_str(), font->index, &face)) {
        state.SkipWithError("no font");
        return;
    }
    // A width of 0 means the same as the height, so the em is 90 pixels, or 45 units after the 0.5
    // scale.
    FT_Set_Pixel_Sizes(face, 0, 90);
    FT_Outline_Funcs funcs{&Collect::moveTo, &Collect::lineTo, &Collect::conicTo, &Collect::cubicTo, 0, 0};
    for (auto _ : state) {
        BRep_Builder builder;
        TopoDS_Compound faces;
        builder.MakeCompound(faces);
        Collect c;
        c.scale = 0.5;
        for (char ch : kText) {
            if (FT_Load_Char(face, FT_ULong(ch), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP))
                continue;
            // Contours belong to a single glyph and start afresh here, while penX carries on along
            // the line.
            c.contours.clear();
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &c);
            // TrueType outer contours run clockwise, holes counter-clockwise.
            std::vector<size_t> outers, holes;
            for (size_t i = 0; i < c.contours.size(); ++i)
                (signedArea(c.contours[i]) < 0 ? outers : holes).push_back(i);
            for (size_t o : outers) {
                // Each outer contour gets its own face, so a letter with a separate dot yields
                // two.
                BRepBuilderAPI_MakeFace mf(wireOf(c.contours[o]), Standard_True);
                for (size_t h : holes) {
                    // A hole goes to an outer contour when its first point lies strictly inside
                    // that contour's bounding box. This is cheaper than a true point-in-polygon
                    // test and needs no more than one pass over the outer points.
                    const gp_Pnt& p = c.contours[h][0];
                    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
                    for (const gp_Pnt& q : c.contours[o]) {
                        x0 = std::min(x0, q.X());
                        x1 = std::max(x1, q.X());
                        y0 = std::min(y0, q.Y());
                        y1 = std::max(y1, q.Y());
                    }
                    if (p.X() > x0 && p.X() < x1 && p.Y() > y0 && p.Y() < y1)
                        mf.Add(wireOf(c.contours[h]));
                }
                builder.Add(faces, mf.Face());
            }
            // Adds a gap of 20 pixels to the advance before scaling: an advance of 3200 is 50
            // pixels, so the pen moves (50 + 20) * 0.5 = 35 units.
            c.penX += (face->glyph->advance.x / 64.0 + 20) * c.scale;
        }
        BRepPrimAPI_MakePrism prism(faces, gp_Vec(0, 0, 10), Standard_False);
        benchmark::DoNotOptimize(prism.Shape());
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(BM_FreeTypeAndKernelBuilders)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.perCall["BM_Text3D"];
    const double anchor = reporter.perCall["BM_FreeTypeAndKernelBuilders"];
    // A benchmark that was filtered out reads as 0, and then no ratio is printed.
    if (ours > 0 && anchor > 0)
        std::printf("Text3D / FreeType + kernel builders time ratio: %.2f (goal: at most 1.2)\n", ours / anchor);
    return 0;
}
