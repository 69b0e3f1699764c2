#pragma once
// A control in a window with its real viewer, entities made from kernel shapes
// and registered as creators do, methods called through the control's own
// dispatch table with real variants.
#include "tests/support/ControlInWindow.h"

#include "control/legacy/LegacyColors.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Image_PixMap.hxx>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace enttest {

struct Rgb {
    int r, g, b;
};

inline bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb rgbOfLegacy(int index)
{
    int r = 0, g = 0, b = 0;
    velum::legacyColorRgb255(index, r, g, b);
    return Rgb{r, g, b};
}

struct ControlFixture : testsupport::ControlInWindow {
    Image_PixMap image;

    const Handle(AIS_InteractiveContext) & context() { return g_pSceneView->Display().m_hContext; }

    static Handle(AIS_Shape) edge(double x0, double y0, double x1, double y1)
    {
        return new AIS_Shape(BRepBuilderAPI_MakeEdge(gp_Pnt(x0, y0, 0.0), gp_Pnt(x1, y1, 0.0)).Edge());
    }
    static Handle(AIS_Shape) sphere(double radius) { return new AIS_Shape(BRepPrimAPI_MakeSphere(radius).Shape()); }
    // Shows the object and registers it as a creator does; id 0 draws a new one.
    int32_t add(const Handle(AIS_Shape) & object, int type = ENTITY_LINE, int32_t id = 0)
    {
        context()->Display(object, false);
        return view().Drawing().Register(object, type, id);
    }
    const CENTITYRECORD& record(int i) { return static_cast<const CEntityArray&>(view().Drawing().m_entities)[i]; }

    // The view drawn at its window size (row 0 at the top).
    void render()
    {
        const QSize s = view().clientSize();
        view().Display().m_hView->Redraw();
        ASSERT_TRUE(view().Display().m_hView->ToPixMap(image, s.width(), s.height()));
    }
    Rgb pixel(int x, int y) const
    {
        const Standard_Byte* p = image.RawValue(static_cast<Standard_Size>(y), static_cast<Standard_Size>(x));
        switch (image.Format()) {
        case Image_Format_BGR:
        case Image_Format_BGR32:
        case Image_Format_BGRA: return Rgb{p[2], p[1], p[0]};
        default: return Rgb{p[0], p[1], p[2]};
        }
    }
    // Whether a pixel within `radius` of the model point's pixel has the colour.
    bool shows(const gp_Pnt& at, const Rgb& color, int radius = 3, int tolerance = 30)
    {
        int px = 0, py = 0;
        view().Display().m_hView->Convert(at.X(), at.Y(), at.Z(), px, py);
        for (int y = py - radius; y <= py + radius; ++y)
            for (int x = px - radius; x <= px + radius; ++x)
                if (x >= 0 && y >= 0 && x < static_cast<int>(image.SizeX()) && y < static_cast<int>(image.SizeY()) &&
                    near(pixel(x, y), color, tolerance))
                    return true;
        return false;
    }
};

inline std::string str(const vsys::Variant& v) { return v.asBstr().toUtf8(); }

} // namespace enttest
