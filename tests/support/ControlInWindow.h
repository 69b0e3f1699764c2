#pragma once
// The control's own classes in a window with the real viewer: a control made
// directly (white-box), activated on a host widget, called through its own
// dispatch table with real variants, its view read through g_pSceneView.
#include "tests/support/ModuleEntry.h"
#include "tests/support/QtApp.h"

#include "control/scene/CSceneView.h"
#include "control/shell/CVelumCtrl.h"
#include "control/shell/ControlGlobals.h"
#include "platform/ui/ModalService.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <vector>

namespace testsupport {

struct ControlInWindow : ::testing::Test {
    std::unique_ptr<QWidget> frame;
    CVelumCtrl* ctrl = nullptr;

    void SetUp() override
    {
        qtApp();
        make(640, 480);
    }
    void TearDown() override
    {
        vsys::ModalService::clearResponder();
        drop();
    }

    void make(int w, int h)
    {
        frame = std::make_unique<QWidget>();
        frame->resize(w, h);
        frame->show();
        ctrl = new CVelumCtrl;
        ASSERT_EQ(ctrl->activate(frame.get(), 0, 0, w, h), vsys::S_OK);
        settle();
        ASSERT_NE(g_pSceneView, nullptr);
        ASSERT_FALSE(g_pSceneView->Display().m_hView.IsNull()) << "no viewer: is there an X display with OpenGL?";
    }
    void drop()
    {
        if (ctrl)
            ctrl->release();
        ctrl = nullptr;
        frame.reset();
    }
    CSceneView& view() { return *g_pSceneView; }

    // Arguments in parameter order; reversed here as a caller lays them out.
    vsys::HRESULT call(int32_t id, std::vector<vsys::Variant> args = {}, vsys::Variant* result = nullptr)
    {
        return invokeMethod(*ctrl, id, std::move(args), result);
    }
};

} // namespace testsupport
