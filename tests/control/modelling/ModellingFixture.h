#pragma once
// A control in a window with its real viewer; entities made from kernel shapes and registered as
// creators register them; methods called through the control's dispatch table with real variants;
// the view rendered or saved to a file and read back.
#include "tests/support/ControlInWindow.h"
#include "tests/support/ShapeMeasures.h"

#include "control/legacy/LegacyColors.h"
#include "control/scene/EntityLookup.h"
#include "platform/automation/SafeArray.h"
#include "platform/files/TempFolder.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Bnd_Box.hxx>
#include <Image_AlienPixMap.hxx>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace modtest {

const std::string kImages = "/usr/share/opencascade/data/images/";

struct Rgb {
    int r, g, b;
};

struct Fixture : testsupport::ControlInWindow {
    vsys::TempFolder folder;

    const Handle(AIS_InteractiveContext) & context() { return g_pSceneView->Display().m_hContext; }
    CEntityArray& table() { return view().Drawing().m_entities; }
    const CENTITYRECORD& record(int i) { return static_cast<const CEntityArray&>(view().Drawing().m_entities)[i]; }
    // The record of an identifier; the test fails when there is none.
    const CENTITYRECORD& recordOf(int32_t id)
    {
        const int i = view().Drawing().m_entities.FindFirst(id);
        EXPECT_GE(i, 0) << "no entity " << id;
        return record(i < 0 ? 0 : i);
    }
    Handle(AIS_Shape) objectOf(int32_t id)
    {
        const int i = view().Drawing().m_entities.FindFirst(id);
        return i < 0 ? Handle(AIS_Shape)() : record(i).object;
    }
    TopoDS_Shape shapeOf(int32_t id)
    {
        Handle(AIS_Shape) o = objectOf(id);
        return o.IsNull() ? TopoDS_Shape() : o->Shape();
    }

    // Shows the object and registers it as a creator does; id 0 draws a new one.
    int32_t add(const Handle(AIS_Shape) & object, int type, int32_t id = 0)
    {
        context()->Display(object, false);
        return view().Drawing().Register(object, type, id);
    }
    // A shaded solid in the current layer's colour, as the solid creators show it.
    int32_t addSolid(const TopoDS_Shape& shape, int type)
    {
        Handle(AIS_Shape) s = new AIS_Shape(shape);
        context()->SetColor(s, *velum::legacyColor(view().Drawing().m_curLayer.color), false);
        context()->SetDisplayMode(s, 1, false);
        return add(s, type);
    }
    int32_t addBox(double x, double y, double z, double dx, double dy, double dz)
    {
        return addSolid(BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), dx, dy, dz).Shape(), ENTITY_BOX);
    }
    int32_t addSphere(const gp_Pnt& c, double r)
    {
        return addSolid(BRepPrimAPI_MakeSphere(c, r).Shape(), ENTITY_SPHERE);
    }

    // Calls by dispatch identifier and returns the result variant; the call must succeed.
    vsys::Variant invoke(int32_t dispid, std::vector<vsys::Variant> args = {})
    {
        vsys::Variant result;
        EXPECT_EQ(call(dispid, std::move(args), &result), vsys::S_OK) << "dispid " << dispid;
        return result;
    }

    // Calls a method by its name, as late-bound hosts do.
    vsys::Variant method(const char* name, std::vector<vsys::Variant> args = {})
    {
        int32_t dispid = 0;
        EXPECT_EQ(ctrl->idOfName(name, dispid), vsys::S_OK) << name;
        return invoke(dispid, std::move(args));
    }
    bool yes(const char* name, std::vector<vsys::Variant> args = {})
    {
        const vsys::Variant r = method(name, std::move(args));
        EXPECT_EQ(r.vt(), vsys::VT_BOOL) << name;
        return r.asBool() != vsys::VARIANT_FALSE;
    }
    int32_t i4(const char* name, std::vector<vsys::Variant> args = {})
    {
        const vsys::Variant r = method(name, std::move(args));
        EXPECT_EQ(r.vt(), vsys::VT_I4) << name;
        return r.asI4();
    }
    int16_t i2(const char* name, std::vector<vsys::Variant> args = {})
    {
        const vsys::Variant r = method(name, std::move(args));
        EXPECT_EQ(r.vt(), vsys::VT_I2) << name;
        return r.asI2();
    }
    double r8(const char* name, std::vector<vsys::Variant> args = {})
    {
        const vsys::Variant r = method(name, std::move(args));
        EXPECT_EQ(r.vt(), vsys::VT_R8) << name;
        return r.asR8();
    }
    static vsys::Variant I4(int32_t v) { return vsys::Variant::i4(v); }
    static vsys::Variant I2(int16_t v) { return vsys::Variant::i2(v); }
    static vsys::Variant R8(double v) { return vsys::Variant::r8(v); }
    static vsys::Variant S(const std::string& v) { return vsys::Variant::str(v); }

    // The point argument hosts pass: a variant array of three doubles.
    static vsys::Variant pt(double x, double y, double z)
    {
        std::unique_ptr<vsys::SafeArray> a = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
        a->putElement({0}, vsys::Variant::r8(x));
        a->putElement({1}, vsys::Variant::r8(y));
        a->putElement({2}, vsys::Variant::r8(z));
        return vsys::Variant::array(std::move(a));
    }

    static Bnd_Box box(const TopoDS_Shape& s) { return testsupport::bounds(s); }
    static double volume(const TopoDS_Shape& s) { return testsupport::volume(s); }

    // The view saved as the kernel saves it, read back from the file.
    Handle(Image_AlienPixMap) saveView(const std::string& name)
    {
        view().Display().m_hView->Redraw();
        const std::string path = std::getenv("MODTEST_KEEP") ? std::string("/tmp/edimg/") + name : folder.file(name);
        EXPECT_TRUE(view().Display().m_hView->Dump(path.c_str()));
        Handle(Image_AlienPixMap) image = new Image_AlienPixMap();
        EXPECT_TRUE(image->Load(TCollection_AsciiString(path.c_str())));
        return image;
    }
    static Rgb pixel(const Image_PixMap& image, size_t x, size_t y)
    {
        // Stored 8-bit values, as a viewer of the file sees them.
        const Quantity_ColorRGBA c = image.PixelColor(static_cast<int>(x), static_cast<int>(y));
        const NCollection_Vec4<float> v = c;
        return Rgb{int(v.r() * 255.0f + 0.5f), int(v.g() * 255.0f + 0.5f), int(v.b() * 255.0f + 0.5f)};
    }
    static int countPixels(const Image_PixMap& image, const std::function<bool(const Rgb&)>& test)
    {
        int n = 0;
        for (size_t y = 0; y < image.SizeY(); ++y)
            for (size_t x = 0; x < image.SizeX(); ++x)
                if (test(pixel(image, x, y)))
                    ++n;
        return n;
    }
};

} // namespace modtest
