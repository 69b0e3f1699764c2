// Black-box: what the screen shows right after a view call, through the test host, with nothing
// else asking the view to repaint in between (the host's grab directive takes the picture as it
// is on the screen).
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <string>

namespace {

struct ViewRepaintHost : testsupport::HostScript {
    std::string script(const std::string& text)
    {
        const testsupport::HostRun r = run(text, "--size 400x300", "timeout -k 5 120 ");
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out;
    }
};

// The grid's lines: light pixels on the dark background.
int gridPixels(const std::string& png)
{
    QImage shot(QString::fromStdString(png));
    EXPECT_FALSE(shot.isNull()) << png;
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 120 && c.green() > 120 && c.blue() > 120)
                ++n;
        }
    return n;
}

} // namespace

TEST_F(ViewRepaintHost, GridComesAndGoesOnTheScreenWithSetGridOn)
{
    const std::string none = folder.file("none.png"), on = folder.file("on.png"), off = folder.file("off.png");
    const std::string out = script("SetViewCondition(1)\n"
                                   "SetGridValue(10.0, 10.0, 300.0, 300.0, 0)\n"
                                   "grab " +
        none +
        "\n"
        "SetGridOn(TRUE)\n"
        "grab " +
        on +
        "\n"
        // Redrawn here, so that the grid is on the screen whatever SetGridOn did.
        "save " +
        folder.file("shown.png") +
        "\n"
        "SetGridOn(FALSE)\n"
        "grab " +
        off + "\n");
    EXPECT_NE(out.find("0 errors"), std::string::npos) << out;
    EXPECT_LT(gridPixels(none), 50);
    // A 300 x 300 grid of 10-unit steps: 31 lines each way across the middle of the view.
    EXPECT_GT(gridPixels(on), 5000) << "the grid right after SetGridOn(TRUE)";
    EXPECT_GT(gridPixels(folder.file("shown.png")), 5000);
    EXPECT_LT(gridPixels(off), 50) << "the grid gone right after SetGridOn(FALSE)";
}
