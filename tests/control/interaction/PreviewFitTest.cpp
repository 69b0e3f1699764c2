// Previews of curves fitted through the clicked points: a click on the point
// before it, or a cursor resting there, never hands the display a degenerate
// fit; the command waits for a usable point.
#include "SolidEditFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "tests/support/Deadline.h"

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

using namespace mousetest;

namespace {

using PreviewFit = SolidEditFixture;

// Gives -1 when the command holds no object, so the checks against 1e-3 fail for a missing preview
// as well as for one of no length.
double commandLength(CSceneView& v)
{
    return Commands(v).m_hCommandObject.IsNull() ? -1.0 : MouseFixture::lengthOf(Commands(v).m_hCommandObject->Shape());
}

// The ends of the first edge of a shape.
void endsOf(const TopoDS_Shape& s, gp_Pnt& a, gp_Pnt& b)
{
    // The shape must hold at least one edge, because the explorer's current item is taken without
    // asking whether there is one. The edge's own orientation is not applied to the two vertices.
    TopoDS_Vertex v1, v2;
    TopExp::Vertices(TopoDS::Edge(TopExp_Explorer(s, TopAbs_EDGE).Current()), v1, v2);
    a = BRep_Tool::Pnt(v1);
    b = BRep_Tool::Pnt(v2);
}

} // namespace

TEST_F(PreviewFit, ASplineClickOnThePointBeforeItWaitsWithASolidDrawn)
{
    testsupport::Deadline deadline("clicks on one spot of a spline", 60);
    box(-10, -10, -10, 20, 20, 20);
    const int32_t id = start(dispid::DrawSPline);
    const QPoint p(300, 240), q(340, 260), r(380, 220);
    clickAt(p);
    clickAt(p);
    EXPECT_EQ(view().m_nCommandState, CMD_SPLINE_NEXT);
    EXPECT_EQ(Commands(view()).m_clickPoints.GetSize(), 2) << "one clicked point and the rubber entry";
    EXPECT_GT(commandLength(view()), 1e-3) << "no curve of no length on screen";
    // The cursor rests on the point just clicked, so a fit through the clicked point and the
    // rubber entry would run from p to p.
    moveTo(p);
    EXPECT_GT(commandLength(view()), 1e-3);
    clickAt(q);
    clickAt(q);
    // The repeated click on q adds nothing: p, q and the rubber entry make 3.
    EXPECT_EQ(Commands(view()).m_clickPoints.GetSize(), 3);
    EXPECT_GT(commandLength(view()), 1e-3);
    clickAt(r);
    rightClick(r.x(), r.y());
    const CENTITYRECORD* rec = record(id);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->type, 8);
    gp_Pnt a, b;
    endsOf(rec->object->Shape(), a, b);
    // The pixels go back to model points through the same view that took the clicks, so the view
    // must not move in between.
    const gp_Pnt pm = CSceneView::WindowToModelPoint(p.x(), p.y(), view().Display().m_hView);
    const gp_Pnt rm = CSceneView::WindowToModelPoint(r.x(), r.y(), view().Display().m_hView);
    EXPECT_LT(a.Distance(pm), 1e-6) << "the spline starts at the first click";
    EXPECT_LT(b.Distance(rm), 1e-6) << "and ends at the last";
    expectSaneState();
}

TEST_F(PreviewFit, ACircleOfNoRadiusIsNeitherShownNorTaken)
{
    testsupport::Deadline deadline("a cursor on the centre", 60);
    box(-10, -10, -10, 20, 20, 20);
    const QPoint c(320, 240), out(360, 240);
    start(dispid::DrawCircle);
    clickAt(c);
    moveTo(out);
    const double shown = commandLength(view());
    EXPECT_GT(shown, 1.0);
    moveTo(c);
    // Exact equality holds because the curve shown for the 40 pixel radius is left alone, not
    // built again.
    EXPECT_DOUBLE_EQ(commandLength(view()), shown) << "the last preview stays";
    clickAt(c);
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_RADIUS) << "the command waits";
    rightClick();
    expectSaneState();
}

TEST_F(PreviewFit, AnEllipseOfNoWidthIsNotTaken)
{
    start(dispid::DrawEllipse);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(20, 0, 0));
    ASSERT_EQ(view().m_nCommandState, CMD_ELLIPSE_SIDE);
    const double shown = commandLength(view());
    typedDist(0.0);
    EXPECT_EQ(view().m_nCommandState, CMD_ELLIPSE_SIDE) << "the command waits";
    EXPECT_DOUBLE_EQ(commandLength(view()), shown);
    // A usable width after the refused one finishes the same command, which shows that the refusal
    // kept the centre and the first axis.
    typedDist(5.0);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);
    expectSaneState();
}
