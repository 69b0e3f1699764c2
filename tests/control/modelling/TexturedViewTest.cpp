// Textured presentations in the real viewer: the texture's colours reach the saved view image.
#include "ModellingFixture.h"

#include "control/legacy/LegacyMaterials.h"
#include "control/modelling/TexturedShape.h"

#include <algorithm>

using modtest::Fixture;
using modtest::Rgb;

namespace {

using TexturedView = Fixture;

// Both test images are full of strong colours; the background and a white shaded sphere are grey.
bool saturated(const Rgb& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60; }

int showAndCount(Fixture& f, const Handle(AIS_Shape) & object, const std::string& name)
{
    f.context()->Display(object, false);
    f.context()->SetMaterial(object, Graphic3d_MaterialAspect(*velum::legacyMaterial(19)), false);
    f.view().Display().m_hView->FitAll(0.01, false);
    const Handle(Image_AlienPixMap) image = f.saveView(name);
    const int n = Fixture::countPixels(*image, saturated);
    f.context()->Remove(object, false);
    return n;
}

} // namespace

TEST_F(TexturedView, BmpAndPngTexturesShowTheirColoursOnASphere)
{
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(100.0).Shape();
    Handle(AIS_Shape) plain = new AIS_Shape(sphere);
    context()->SetColor(plain, *velum::legacyColor(velum::kLegacyWhite), false);
    context()->SetDisplayMode(plain, 1, false);
    const int plainCount = showAndCount(*this, plain, "plain.png");
    EXPECT_LT(plainCount, 50);

    for (const char* file : {"nut.bmp", "Graph.PNG"}) {
        Handle(AIS_TexturedShape) t = MakeTexturedShape(sphere, modtest::kImages + file, 1, 1, 1, 1, 0, 0);
        ASSERT_FALSE(t.IsNull()) << file;
        const int n = showAndCount(*this, t, std::string(file) + ".png");
        // The sphere fills a good part of the 640x480 view.
        EXPECT_GT(n, 5000) << file;
    }
}
