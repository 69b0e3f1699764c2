// The toolbar window: four bars of 48 buttons, each reaching its method when
// triggered (the state, pick kind, view or entity it changes), tooltips that
// name the command, and a saved image of the bars.
#include "SolidEditFixture.h"

#include "control/interaction/CToolBarDlg.h"
#include "control/interaction/MouseCommandState.h"
#include "control/scene/ControlSite.h"

#include <QAction>
#include <QToolBar>

#include <functional>
#include <map>

using namespace mousetest;

namespace {

using ToolBar = SolidEditFixture;

// Finds a button's action by its object name, which is the command number in decimal. The result
// is null when the toolbar window is absent or has no action of that name.
QAction* actionOf(int command)
{
    if (!g_pToolBarDlg || !g_pToolBarDlg->widget())
        return nullptr;
    return g_pToolBarDlg->widget()->findChild<QAction*>(QString::number(command));
}

TEST_F(ToolBar, EveryButtonReachesItsMethod)
{
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(true)}), vsys::S_OK);
    ASSERT_NE(g_pToolBarDlg, nullptr);
    ASSERT_EQ(g_pToolBarDlg->m_bars.size(), 4u);
    // The view bar first, then drawing, solids and editing, one below the other.
    EXPECT_EQ(g_pToolBarDlg->m_bars[0]->objectName(), "ViewBar");
    for (size_t i = 1; i < 4; ++i)
        EXPECT_GT(g_pToolBarDlg->m_bars[i]->y(), g_pToolBarDlg->m_bars[i - 1]->y());
    size_t buttons = 0;
    for (const auto& bar : CToolBarDlg::Bars())
        buttons += bar.size();
    EXPECT_EQ(buttons, 48u);

    std::map<std::string, int> drawState = {{"DrawLine", CMD_LINE_FIRST}, {"DrawPolyLine", CMD_POLYLINE_FIRST},
        {"DrawRect", CMD_RECT_FIRST}, {"DrawArc", CMD_CIRCLE_CENTER}, {"DrawCircle", CMD_CIRCLE_CENTER},
        {"DrawSPline", CMD_SPLINE_FIRST}, {"DrawEllipse", CMD_ELLIPSE_CENTER}, {"DrawTrimElips", CMD_ELLIPSE_CENTER},
        {"DrawPoint", CMD_POINT}, {"Draw2DText", CMD_TEXT_POINT}, {"DrawImage", CMD_RECT_FIRST},
        {"DrawBox", CMD_BOX_CORNER}, {"DrawCylinder", CMD_CYLINDER_CENTER}, {"DrawCone", CMD_CONE_CENTER},
        {"DrawSphere", CMD_SPHERE_CENTER}, {"DrawTorus", CMD_TORUS_CENTER}, {"DrawWedge", CMD_WEDGE_POINT},
        {"Orbit", CMD_ORBIT}, {"Pan", CMD_PAN}, {"WindowZoom", CMD_WINDOW_ZOOM}, {"DynamicZoom", CMD_DYNAMIC_ZOOM}};
    std::map<std::string, int> pickKind = {{"ToFace", PICK_FACE}, {"ToPrism", PICK_PRISM}, {"ToRevol", PICK_REVOL},
        {"ToPipe", PICK_PIPE}, {"ToThruSections", PICK_THRU_SECTIONS}, {"ToCopy", PICK_COPY}, {"ToMirror", PICK_MIRROR},
        {"ToOffset", PICK_OFFSET}, {"ToMove", PICK_MOVE}, {"ToRotate", PICK_ROTATE}, {"ToScale", PICK_SCALE},
        {"ToUnion", PICK_UNION}, {"ToIntersect", PICK_INTERSECT}, {"ToSubtract", PICK_SUBTRACT}};
    answer = [](const vsys::ModalRequest& r) {
        if (r.kind == vsys::ModalKind::OpenFile)
            return vsys::ModalAnswer::file("/tmp/any.bmp");
        if (r.kind == vsys::ModalKind::Color)
            return vsys::ModalAnswer::colour(0x0000FF);
        return vsys::ModalAnswer::code(vsys::IDCANCEL);
    };

    int reached = 0;
    for (const auto& bar : CToolBarDlg::Bars()) {
        for (const CToolBarDlg::Button& b : bar) {
            const std::string m = b.method;
            SCOPED_TRACE(m + " " + std::to_string(b.command));
            QAction* a = actionOf(b.command);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->icon().isNull());
            EXPECT_TRUE(a->toolTip().startsWith(b.text ? b.text : b.method)) << a->toolTip().toStdString();
            rightClick();
            Commands(view()).m_pick.m_nPickKind = PICK_NONE;
            int32_t entity = 0;
            if (m == "ToDeleteSelect" || m == "ToObjColor") {
                entity = box(0, 0, 0, 1, 1, 1);
                select({entity});
            }
            if (m == "ToThruSections")
                g_pControlSite->SectionIdList = {7};
            const int32_t nextBefore = view().Drawing().NextId();
            a->trigger();
            if (drawState.count(m)) {
                EXPECT_EQ(view().m_nCommandState, drawState[m]);
            } else if (pickKind.count(m)) {
                EXPECT_EQ(Commands(view()).m_pick.m_nPickKind, pickKind[m]);
                EXPECT_TRUE(view().hasTimer(kPickTimer));
                if (m == "ToThruSections") {
                    EXPECT_TRUE(g_pControlSite->SectionIdList.empty());
                }
            } else if (m == "SetViewCondition") {
                EXPECT_EQ(view().Display().m_nViewCode, b.argument - 1);
            } else if (m == "ToDeleteSelect") {
                EXPECT_EQ(record(entity), nullptr);
                EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
            } else if (m == "ToObjColor") {
                ASSERT_NE(record(entity), nullptr);
                EXPECT_EQ(asked.back().kind, vsys::ModalKind::Color);
                call(dispid::DeleteAll, {});
                call(dispid::DisplayTrihedron, {Variant::boolean(true)});
            } else if (m == "ZoomALL") {
                EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
            } else {
                ADD_FAILURE() << "no check";
                continue;
            }
            if (m.rfind("Draw", 0) == 0 ||
                (pickKind.count(m) && m != "ToCopy" && m != "ToMove" && m != "ToRotate" && m != "ToScale" &&
                    m != "ToMirror")) {
                EXPECT_NE(view().Drawing().NextId(), nextBefore) << "an identifier reserved";
            }
            ++reached;
        }
    }
    EXPECT_EQ(reached, 48);
    // The eighth view button calls SetViewCondition with 7.
    actionOf(32793)->trigger();
    EXPECT_EQ(view().Display().m_nViewCode, 6);
    rightClick();

    // A picture of the bars for the record.
    const QPixmap image = g_pToolBarDlg->widget()->grab();
    EXPECT_TRUE(image.save("toolbar.png"));
    EXPECT_GE(image.height(), 96);
}

TEST_F(ToolBar, RemovingTheToolBarClearsItsPointer)
{
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(true)}), vsys::S_OK);
    EXPECT_NE(g_pToolBarDlg, nullptr);
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(false)}), vsys::S_OK);
    EXPECT_EQ(g_pToolBarDlg, nullptr);
}

} // namespace
