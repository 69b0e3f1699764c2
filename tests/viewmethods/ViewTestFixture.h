/*
 * Each test gets a fresh frame and control, activated and given a round of event handling before
 * the scene view is checked. Tests drive the control through call and look at the outcome in the
 * view behind g_pSceneView, either as rendered pixels or as camera directions.
 */
#pragma once
// A control in a window with its real viewer; methods are called through the
// control's own dispatch table with real variants, as a host calls them.
#include "tests/support/QtApp.h"

#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/ui/ModalService.h"

#include <Image_PixMap.hxx>
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace viewtest {

struct ViewFixture : ::testing::Test {
    std::unique_ptr<QWidget> frame;
    CVelumCtrl* ctrl = nullptr;

    void SetUp() override
    {
        // Qt needs its application object before the first widget is made.
        testsupport::qtApp();
        frame = std::make_unique<QWidget>();
        frame->resize(640, 480);
        frame->show();
        ctrl = new CVelumCtrl;
        ASSERT_EQ(ctrl->activate(frame.get(), 0, 0, 640, 480), vsys::S_OK);
        testsupport::settle();
        ASSERT_NE(g_pSceneView, nullptr);
        ASSERT_FALSE(g_pSceneView->m_hView.IsNull()) << "no viewer: is there an X display with OpenGL?";
    }
    void TearDown() override
    {
        vsys::ModalService::clearResponder();
        // TearDown also runs when an assertion in SetUp failed. The control is released while the
        // frame it was activated on still exists.
        if (ctrl)
            ctrl->release();
        ctrl = nullptr;
        frame.reset();
    }
    CSceneView& view() { return *g_pSceneView; }

    vsys::HRESULT call(int32_t id, std::vector<vsys::Variant> args = {}, vsys::Variant* result = nullptr)
    {
        // Dispatch arguments are laid out last first: {a, b, c} is passed as {c, b, a}.
        std::vector<vsys::Variant> reversed(args.rbegin(), args.rend());
        vsys::DispParams p{reversed.data(), static_cast<uint32_t>(reversed.size()), nullptr, 0};
        return ctrl->invoke(id, vsys::DISPATCH_METHOD, p, result, nullptr);
    }
    // The view rendered at its window size.
    Handle(Image_PixMap) render()
    {
        Handle(Image_PixMap) pixels = new Image_PixMap;
        const QSize s = view().clientSize();
        // A failed rendering is recorded but does not stop the test, so the image is returned
        // either way.
        EXPECT_TRUE(view().m_hView->ToPixMap(*pixels, s.width(), s.height()));
        return pixels;
    }
    // Proj gives the direction from the target towards the eye, opposite to the line of sight;
    // gp_Dir scales it to unit length.
    gp_Dir eyeDirection()
    {
        double x, y, z;
        view().m_hView->Proj(x, y, z);
        return gp_Dir(x, y, z);
    }
    gp_Dir upDirection()
    {
        double x, y, z;
        view().m_hView->Up(x, y, z);
        return gp_Dir(x, y, z);
    }
};

} // namespace viewtest
