// The operand checks: degenerate curves (the ones the kernel's sweeps crash
// on) are refused, sound ones and the kernel's own degenerated edges pass.
#include "control/kernel/InputChecks.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Ax2.hxx>

#include <gtest/gtest.h>

using namespace velum;

namespace {

TopoDS_Edge arcEdge(double radius)
{
    Handle(Geom_Circle) c = new Geom_Circle(gp_Ax2(), 1.0);
    c->SetRadius(radius);
    Handle(Geom_TrimmedCurve) arc = new Geom_TrimmedCurve(c, 0.0, M_PI / 2.0);
    return BRepBuilderAPI_MakeEdge(arc).Edge();
}

TEST(InputChecks, DegenerateCurvesAreRefused)
{
    struct Case {
        const char* name;
        double radius;
        bool degenerate;
    };
    for (const Case& c :
        {Case{"radius 0", 0.0, true}, Case{"denormal radius", 1e-320, true}, Case{"radius below confusion", 1e-9, true},
            Case{"radius 1", 1.0, false}, Case{"radius 1e6", 1e6, false}}) {
        const TopoDS_Edge edge = arcEdge(c.radius);
        EXPECT_EQ(IsDegenerateCurveEdge(edge), c.degenerate) << c.name;
        EXPECT_EQ(IsSoundOperand(BRepBuilderAPI_MakeWire(edge).Wire()), !c.degenerate) << c.name;
    }
    Handle(Geom_Ellipse) flat = new Geom_Ellipse(gp_Ax2(), 5.0, 1.0);
    flat->SetMinorRadius(0.0);
    EXPECT_TRUE(IsDegenerateCurveEdge(BRepBuilderAPI_MakeEdge(flat).Edge()));
}

TEST(InputChecks, SoundBodiesAndTheKernelsOwnDegeneratedEdgesPass)
{
    EXPECT_TRUE(IsSoundOperand(BRepPrimAPI_MakeBox(10.0, 10.0, 10.0).Shape()));
    // A sphere's poles are degenerated edges of no length: the kernel's own.
    EXPECT_TRUE(IsSoundOperand(BRepPrimAPI_MakeSphere(5.0).Shape()));
    EXPECT_FALSE(IsSoundOperand(TopoDS_Shape()));
}

} // namespace
