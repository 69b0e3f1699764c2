// The drawing starters and the typed-input methods by dispatch: reserved
// identifiers, prompts, the angle factor, short point arguments, unused
// states, the context menu against an armed pick-first command, the lock.
#include "MouseFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"
#include "platform/ui/ModalService.h"

using namespace mousetest;

namespace {
using Starters = MouseFixture;
} // namespace

TEST_F(Starters, TwoStartersInARowReserveTwoIdentifiersAndTheSecondCommandRuns)
{
    const int32_t a = start(dispid::DrawLine);
    const int32_t b = start(dispid::DrawLine);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(view().Drawing().ReservedId(), b);
    EXPECT_EQ(view().m_nCommandState, CMD_LINE_FIRST);
    EXPECT_FALSE(view().Drawing().m_bCarryTexture);
    rightClick();
}

TEST_F(Starters, DrawCircleShowsItsPromptOnlyWithAPromptBar)
{
    start(dispid::DrawCircle);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Specify center point of circle");
    rightClick();
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "");
    ASSERT_EQ(call(dispid::SetDisplayToolBar, {Variant::boolean(false)}),
        vsys::S_OK); // SetDisplayToolBar removes the prompt bar
    ASSERT_EQ(g_pPromptBar, nullptr);
    const int32_t id = start(dispid::DrawCircle);
    EXPECT_NE(id, 0);
    EXPECT_EQ(view().m_nCommandState, CMD_CIRCLE_CENTER);
    typedPoint(gp_Pnt(0, 0, 0));
    typedDist(2.0);
    EXPECT_NE(record(id), nullptr);
}

TEST_F(Starters, TypedValuesAreStoredAsTheMethodsSay)
{
    start(dispid::DrawLine);
    typedAngle(90.0); // no step takes an angle here: it waits
    EXPECT_TRUE(Commands(view()).m_typed.m_bTypedAngle);
    EXPECT_DOUBLE_EQ(Commands(view()).m_typed.m_dTypedAngle, 1.57079632675);
    // Two elements: z is 0.
    auto two = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 2);
    two->variantAt(0) = Variant::i2(4);
    two->variantAt(1) = Variant::str("2.5");
    ASSERT_EQ(call(dispid::SetDrawPoint, {Variant::array(std::move(two))}), vsys::S_OK);
    EXPECT_EQ(view().m_nCommandState, CMD_LINE_SECOND);
    EXPECT_TRUE(Commands(view()).m_ptFirst.IsEqual(gp_Pnt(4, 2.5, 0), 1e-12));
    // An element that cannot be converted stores nothing.
    auto bad = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    bad->variantAt(0) = Variant::r8(1);
    bad->variantAt(1) = Variant::r8(1);
    bad->variantAt(2) = Variant::array(vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 1));
    ASSERT_EQ(call(dispid::SetDrawPoint, {Variant::array(std::move(bad))}), vsys::S_OK);
    EXPECT_FALSE(Commands(view()).m_typed.m_bTypedPoint);
    EXPECT_EQ(view().m_nCommandState, CMD_LINE_SECOND);
    rightClick();
    expectSaneState();

    ASSERT_EQ(call(dispid::SetPolyLineClose, {Variant::boolean(true)}), vsys::S_OK);
    EXPECT_TRUE(Commands(view()).m_bClosePolyline);
    ASSERT_EQ(call(dispid::SetPolyLineClose, {Variant::boolean(false)}), vsys::S_OK);
    EXPECT_FALSE(Commands(view()).m_bClosePolyline);
}

TEST_F(Starters, AClickInAStateNoCommandUsesOnlyFiresItsEvents)
{
    for (int state : {4, 61, 72}) {
        view().m_nCommandState = state;
        // Cleared in each round, as the count of two below is meant for one click.
        events.lines.clear();
        view().onLButtonDown(vsys::MK_LBUTTON, 9, 9);
        EXPECT_EQ(view().m_nCommandState, state);
        ASSERT_EQ(events.lines.size(), 2u);
        // After the dispatch identifier come button, shift state, x and y, so a plain left press
        // at (9, 9) reads 1:0:9:9.
        EXPECT_EQ(events.lines[1], std::to_string(velum::DISPID_MOUSEDOWN) + ":1:0:9:9");
        view().onMouseMove(0, 10, 10);
    }
    rightClick();
    expectSaneState();
}

TEST_F(Starters, NoContextMenuWhileAPickFirstCommandWaitsForItsRightButton)
{
    int menus = 0;
    vsys::ModalService::setResponder([&](const vsys::ModalRequest& r) {
        menus += r.kind == vsys::ModalKind::Menu;
        return vsys::ModalAnswer::menuChoice(0);
    });
    Commands(view()).m_pick.m_nPickKind = PICK_THRU_SECTIONS;
    view().m_bSingleSelect = 1;
    rightClick();
    EXPECT_EQ(menus, 0);
    // The button-up reached the view and ended the pick-first command.
    EXPECT_EQ(Commands(view()).m_pick.m_nPickKind, PICK_NONE);
    EXPECT_FALSE(view().m_bSingleSelect);
    EXPECT_TRUE(Commands(view()).m_pick.m_bStopPicking);
    rightClick();
    EXPECT_EQ(menus, 1);
}

TEST_F(Starters, ALockedViewNeitherDrawsNorFitsAWindowZoom)
{
    const double scale = view().Display().m_hView->Camera()->Scale();
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(true)}), vsys::S_OK);
    ASSERT_EQ(call(dispid::WindowZoom), vsys::S_OK);
    view().onLButtonDown(vsys::MK_LBUTTON, 100, 100);
    view().onMouseMove(vsys::MK_LBUTTON, 300, 300);
    EXPECT_FALSE(g_trackRect.onScreen);
    view().onLButtonUp(0, 300, 300);
    EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
    EXPECT_DOUBLE_EQ(view().Display().m_hView->Camera()->Scale(), scale);
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(false)}), vsys::S_OK);
}
