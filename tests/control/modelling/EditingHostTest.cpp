// Black-box: the editing methods as a host calls them, through the test host and the built module
// created by class identifier.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

namespace {

std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

struct EditingHost : testsupport::RegisteredModule {
    // Runs the script on an X server of its own (the saved view is grabbed from the screen).
    std::string script(const std::string& text, const std::string& png, int& status)
    {
        const std::string path = folder.file("script.txt");
        std::ofstream(path) << text;
        const std::string server = std::system("command -v xvfb-run >/dev/null 2>&1") == 0
            ? "xvfb-run -a -s '-screen 0 800x600x24 -nolisten tcp' "
            : "";
        return run(server + VELUM_TESTHOST + " --size 400x300 --save " + png + " " + path + " 2>&1", status);
    }
};

bool has(const std::string& out, const std::string& line) { return out.find(line + "\n") != std::string::npos; }

// The identifier a line of the output gave: "line N: Name -> I4 <id>".
int idOnLine(const std::string& out, int line)
{
    std::smatch m;
    const std::regex re("line " + std::to_string(line) + ": \\w+ -> I4 (\\d+)");
    return std::regex_search(out, m, re) ? std::stoi(m[1]) : 0;
}

bool red(const QColor& c) { return c.red() > 100 && c.green() < 60 && c.blue() < 60; }

} // namespace

TEST_F(EditingHost, TheRoadOfOneRequestShowsTwoRedSpheres)
{
    const std::string png = folder.file("two.png");
    int status = 0;
    const std::string out = script("s := Sphere((0, 0, 0), 20.0)\n"        // line 1
                                   "red := RGBToIndex(255.0, 0.0, 0.0)\n"  // 2
                                   "SetEntColor(s, red)\n"                 // 3
                                   "ZoomALL()\n"                           // 4
                                   "c := Copy(s, (0, 0, 0), (60, 0, 0))\n" // 5
                                   "GetEntColor(c)\n"                      // 6
                                   "GetEntType(c)\n"                       // 7
                                   "GetEntVolume(c)\n"                     // 8
                                   "ZoomALL()\n",                          // 9
        png, status);
    EXPECT_EQ(status, 0) << out;
    const int s = idOnLine(out, 1);
    const int c = idOnLine(out, 5);
    EXPECT_NE(s, 0) << out;
    EXPECT_NE(c, 0) << out;
    EXPECT_NE(s, c);
    EXPECT_TRUE(has(out, "line 2: RGBToIndex -> I2 412")) << out;
    EXPECT_TRUE(has(out, "line 3: SetEntColor -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 6: GetEntColor -> I2 412")) << out;
    EXPECT_TRUE(has(out, "line 7: GetEntType -> I2 52")) << out;
    EXPECT_NE(out.find("line 8: GetEntVolume -> R8 33510.3"), std::string::npos) << out;
    EXPECT_TRUE(has(out, "0 errors")) << out;

    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    // The spheres lie side by side: red in the left and in the right half, grey between them.
    int left = 0, right = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (red(shot.pixelColor(x, y)))
                ++(x < shot.width() / 2 ? left : right);
    EXPECT_GT(left, 2000);
    EXPECT_GT(right, 2000);
    EXPECT_FALSE(red(shot.pixelColor(shot.width() / 2, shot.height() / 2)));
}

TEST_F(EditingHost, FailureValuesAsTheHostSeesThem)
{
    const std::string png = folder.file("none.png");
    int status = 0;
    const std::string out = script("a := Box((0, 0, 0), 10.0, 10.0, 10.0)\n"                                // 1
                                   "b := Box((5, 5, 5), 10.0, 10.0, 10.0)\n"                                // 2
                                   "Copy(31999, (0, 0, 0), (1, 0, 0))\n"                                    // 3
                                   "Scale(a, (0, 0, 0), 0.0)\n"                                             // 4
                                   "Rotate(a, (0, 0, 0), (0, 0, 0), 90.0)\n"                                // 5
                                   "SetEntLineType(a, -1)\n"                                                // 6
                                   "SetTransparency(a, 1.5)\n"                                              // 7
                                   "GetTransparency(a)\n"                                                   // 8
                                   "GetEntColor(31999)\n"                                                   // 9
                                   "Union(a, a)\n"                                                          // 10
                                   "respond MessageBox 1\n"                                                 // 11
                                   "GetEntBoundingBox(a, &x0:R8, &y0:R8, &z0:R8, &x1:R8, &y1:R8, &z1:R8)\n" // 12
                                   "i := Intersect(a, b)\n"                                                 // 13
                                   "GetEntVolume(i)\n"                                                      // 14
                                   "Delete(a)\n"                                                            // 15
                                   "Delete(i)\n"                                                            // 16
                                   "Delete(i)\n",                                                           // 17
        png, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(has(out, "line 3: Copy -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 4: Scale -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 5: Rotate -> I4 0")) << out;
    EXPECT_TRUE(has(out, "line 6: SetEntLineType -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 7: SetTransparency -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 8: GetTransparency -> R8 -1.000000")) << out;
    EXPECT_TRUE(has(out, "line 9: GetEntColor -> I2 -1")) << out;
    EXPECT_TRUE(has(out, "line 10: Union -> I4 0")) << out;
    EXPECT_NE(out.find("modal: MessageBox text=\"(-0.000000,-0.000000,-0.000000)---(10.000000,10.000000,10.000000)\" "
                       "caption=\"Velum\""),
        std::string::npos)
        << out;
    EXPECT_TRUE(has(out, "line 12: GetEntBoundingBox -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "  &x1 = R8 10.000000")) << out;
    EXPECT_TRUE(has(out, "line 14: GetEntVolume -> R8 125.000000")) << out;
    // The intersection consumed both boxes.
    EXPECT_TRUE(has(out, "line 15: Delete -> BOOL 0")) << out;
    EXPECT_TRUE(has(out, "line 16: Delete -> BOOL -1")) << out;
    EXPECT_TRUE(has(out, "line 17: Delete -> BOOL 0")) << out;
}

TEST_F(EditingHost, LengthsCountEachEdgeOnceAndFollowThinEllipses)
{
    const std::string png = folder.file("lengths.png");
    int status = 0;
    const std::string out = script("b := Box((0, 0, 0), 20.0, 20.0, 20.0)\n"          // 1
                                   "GetEntLength(b)\n"                                // 2
                                   "e := Ellipse((0, 0, 0), 10.0, 2.5, (0, 0, 1))\n"  // 3
                                   "GetEntLength(e)\n"                                // 4
                                   "f := Ellipse((50, 0, 0), 10.0, 1.0, (0, 0, 1))\n" // 5
                                   "GetEntLength(f)\n"                                // 6
                                   "s := Sphere((0, 50, 0), 10.0)\n"                  // 7
                                   "GetEntLength(s)\n",                               // 8
        png, status);
    EXPECT_EQ(status, 0) << out;
    // Twelve edges of 20.
    EXPECT_TRUE(has(out, "line 2: GetEntLength -> R8 240.000000")) << out;
    // The perimeters by a fine numeric integral: 42.8921088758 and 40.6397418010.
    EXPECT_TRUE(has(out, "line 4: GetEntLength -> R8 42.892109")) << out;
    EXPECT_TRUE(has(out, "line 6: GetEntLength -> R8 40.639742")) << out;
    // A sphere's one seam edge, half a great circle; its poles are degenerate edges.
    EXPECT_TRUE(has(out, "line 8: GetEntLength -> R8 31.415927")) << out;
}
