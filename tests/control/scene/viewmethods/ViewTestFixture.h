#pragma once
// A control in a window with its real viewer; methods are called through the
// control's own dispatch table with real variants, as a host calls them.
#include "tests/support/ControlInWindow.h"

#include <Image_PixMap.hxx>
#include <gtest/gtest.h>

#include <vector>

namespace viewtest {

struct ViewFixture : testsupport::ControlInWindow {
    // The view rendered at its window size.
    Handle(Image_PixMap) render()
    {
        Handle(Image_PixMap) pixels = new Image_PixMap;
        const QSize s = view().clientSize();
        EXPECT_TRUE(view().Display().m_hView->ToPixMap(*pixels, s.width(), s.height()));
        return pixels;
    }
    gp_Dir eyeDirection()
    {
        double x, y, z;
        view().Display().m_hView->Proj(x, y, z);
        return gp_Dir(x, y, z);
    }
    gp_Dir upDirection()
    {
        double x, y, z;
        view().Display().m_hView->Up(x, y, z);
        return gp_Dir(x, y, z);
    }
};

} // namespace viewtest
