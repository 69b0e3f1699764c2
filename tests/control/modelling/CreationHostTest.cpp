// Black-box: one entity of every creation method through the test host, as a
// host program calls them, then the fitted view saved as an image in which the
// shaded sphere shows its layer's colour.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Made {
    const char* call; // the call after "eN := "
    int type;
};

const Made kMade[] = {
    {"Point((1, 2, 3))", 0},
    {"Line((0, 0, 0), (30, 40, 0))", 1},
    {"Arc((0, 0, 0), 20.0, 0, 90, (0, 0, 1))", 2},
    {"Arc3P((10, 0, 0), (0, 10, 0), (-10, 0, 0))", 2},
    {"Circle((50, 50, 0), 10.0, (0, 0, 1))", 6},
    {"Circle3P((60, 0, 0), (70, 10, 0), (80, 0, 0))", 6},
    {"Ellipse((-50, 0, 0), 20.0, 10.0, (0, 0, 1))", 4},
    {"ArcOfEllipse((-50, 50, 0), 30.0, 20.0, 0, 90, (0, 0, 1))", 5},
    {"Polygon(6, (0, -60, 0), 15.0, (0, 0, 1), 1)", 11},
    {"PolyLine2D(TRUE)", 7},
    {"PolyLine3D(FALSE)", 9},
    {"BSPline(TRUE)", 8},
    {"Spiral3D((100, 0, 0), 3, 10.0, 2.0, 5.0, 24)", 10},
    {"Box((60, 70.1, 20.3), 20.0, 20.0, 20.0)", 51},
    {"Box2P((-80, -80, 0), (-70, -70, 10))", 51},
    {"BoxDirect((-80, 60, 0), 10.0, 10.0, 10.0, (1, 1, 1))", 51},
    {"SphereAngle((-100, 0, 0), 10.0, -90, 90, 90)", 52},
    {"Cylinder((100, 60, 0), 5.0, 20.0, (0, 0, 1))", 55},
    {"CylinderAngle((100, -60, 0), 5.0, 20.0, 30, (0, 0, 1))", 55},
    {"Cone((-100, 60, 0), 8.0, 0.0, 15.0, (0, 0, 1))", 53},
    {"ConeAngle((-100, -60, 0), 8.0, 3.0, 15.0, 120, (0, 0, 1))", 53},
    {"Torus((0, 100, 0), 15.0, 4.0, (0, 0, 1))", 54},
    {"TorusAngle((0, -100, 0), 15.0, 4.0, -180, 180, 60, (0, 0, 1))", 54},
    {"Wedge((100, 100, 0), (0, 0, 1), 20.0, 15.0, 25.0, 5, -3, 12, 20)", 56},
    {"BSPlineSurface()", 61},
};

} // namespace

using CreationHost = testsupport::RegisteredModule;

TEST_F(CreationHost, EveryCreationMethodThenTheShadedSphereInItsLayerColour)
{
    std::ostringstream s;
    // The buffers and the grid the buffer entities read.
    for (const char* v : {"AddOne2DVertex(-30, -30, 0)", "AddOne2DVertex(-10, -30, 0.5)", "AddOne2DVertex(-10, -10, 0)",
             "AddOne3DVertex(0, 0, 0)", "AddOne3DVertex(10, 5, 5)", "AddOne3DVertex(20, -5, 10)",
             "AddOne3DVertex(30, 0, 0)", "SetSurfaceGrid(3, 4)"})
        s << v << "\n";
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            s << "SetSurfacePoint(" << r << ", " << c << ", (" << (r * 10 - 150) << ", " << (c * 10 - 150) << ", "
              << (r * c % 3) << "))\n";
    const int header = 8 + 12;
    // Each creation, then its type code.
    for (size_t i = 0; i < std::size(kMade); ++i)
        s << "e" << i << " := " << kMade[i].call << "\nGetEntType(e" << i << ")\n";
    // The sphere on a red layer of its own; everything else stays on layer "0".
    s << "AddLayer(\"shade\", 412, 1.0, 0, TRUE)\n"
         "ball := Sphere((0, 0, 0), 40.0)\n"
         "GetEntType(ball)\n"
         "SetCurLayer(\"0\")\n"
         "Get3DPtBufSize()\n"
         "Line((1, 1, 1), (1, 1, 1))\n"
         "Sphere((0, 0, 0), 0.0)\n"
         "Circle((0, 0, 0), 5.0, (0, 0, 0))\n"
         "Cone((0, 0, 0), 1.0, 0.0, 100000.0, (0, 0, 1))\n"
         "Cylinder((0, 0, 0), 90.0, 4.9406564584124654e-324, (0, 0, 1))\n"
         "SphereAngle((0, 0, 0), 0.5, -1e39, 8.6, 90)\n"
         "ZoomALL()\n";
    const std::string png = folder.file("view.png");
    s << "save " << png << "\n";
    const std::string script = folder.file("script.txt");
    std::ofstream(script) << s.str();

    int status = 0;
    const std::string out = testsupport::runCommand(
        testsupport::testHostCommand(VELUM_TESTHOST) + " --size 500x400 " + script + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;

    // "line N: Method -> I4 id" then "line N+1: GetEntType -> I2 code".
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    auto resultOf = [&](int lineNo, const char* kind) -> long {
        const std::regex re("^line " + std::to_string(lineNo) + ": \\w+ -> " + kind + " (-?\\d+)$");
        std::smatch m;
        for (const std::string& l : lines)
            if (std::regex_match(l, m, re))
                return std::stol(m[1]);
        ADD_FAILURE() << "no " << kind << " result on line " << lineNo << "\n" << out;
        return -99999;
    };
    std::vector<long> ids;
    for (size_t i = 0; i < std::size(kMade); ++i) {
        const int line = header + 1 + 2 * static_cast<int>(i);
        const long id = resultOf(line, "I4");
        EXPECT_NE(id, 0) << kMade[i].call;
        for (long other : ids)
            EXPECT_NE(id, other) << kMade[i].call;
        ids.push_back(id);
        EXPECT_EQ(resultOf(line + 1, "I2"), kMade[i].type) << kMade[i].call;
    }
    const int after = header + 2 * static_cast<int>(std::size(kMade));
    EXPECT_NE(resultOf(after + 2, "I4"), 0) << "Sphere";
    EXPECT_EQ(resultOf(after + 3, "I2"), 52);
    EXPECT_EQ(resultOf(after + 5, "I4"), 72) << "the spiral's points, 3 loops of 24";
    EXPECT_EQ(resultOf(after + 6, "I4"), 0) << "a line without length";
    EXPECT_EQ(resultOf(after + 7, "I4"), 0) << "a sphere without radius";
    EXPECT_EQ(resultOf(after + 8, "I4"), 0) << "a circle without a normal";
    // Each of these hung the kernel's mesher or checker.
    EXPECT_EQ(resultOf(after + 9, "I4"), 0) << "a cone 100,000 times as high as wide";
    EXPECT_EQ(resultOf(after + 10, "I4"), 0) << "a cylinder of height 5e-324";
    EXPECT_EQ(resultOf(after + 11, "I4"), 0) << "a latitude of -1e39 degrees";
    EXPECT_NE(out.find("save " + png + ": ok"), std::string::npos) << out;

    // The fitted view: the sphere, shaded with the default material, is red
    // (legacy 412) in its lit part and nothing else in the view is.
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    int red = 0, brightest = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 90 && c.green() < 40 && c.blue() < 40) {
                ++red;
                brightest = std::max(brightest, c.red());
            }
        }
    EXPECT_GT(red, 1500) << "the shaded sphere";
    EXPECT_GT(brightest, 180) << "lit in its own colour, not dark";
}

// Grids on which the fit returns but the display's mesher never did. Each runs under a time limit
// of the harness's own, so a hang fails the case instead of holding the run up.
TEST_F(CreationHost, DegenerateSurfaceGridsAreRefusedAndTheControlGoesOn)
{
    using Point = std::function<std::array<double, 3>(int, int)>;
    const struct {
        const char* what;
        int rows, columns;
        Point at;
    } cases[] = {
        {"every point the same", 3, 4,
            [](int, int) {
                return std::array<double, 3>{1, 2, 3};
            }},
        {"a cap whose first row is its pole", 4, 5,
            [](int r, int c) {
                const double lat = (r - 1) * M_PI / 6, lon = (c - 1) * M_PI / 4;
                return std::array<double, 3>{
                    10 * std::sin(lat) * std::cos(lon), 10 * std::sin(lat) * std::sin(lon), 10 * std::cos(lat)};
            }},
        {"two neighbours coincide", 3, 4,
            [](int r, int c) {
                return r == 1 && c == 2 ? std::array<double, 3>{10, 10, 1}
                                        : std::array<double, 3>{r * 10.0, c * 10.0, double((r * c) % 3)};
            }},
        {"every point on one line", 3, 4,
            [](int r, int c) {
                return std::array<double, 3>{r * 10.0 + c * 10.0, 0, 0};
            }},
    };
    for (const auto& c : cases) {
        std::ostringstream s;
        s.precision(17);
        s << "ball := Sphere((50, 0, 0), 5.0)\n"
          << "SetSurfaceGrid(" << c.rows << ", " << c.columns << ")\n";
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col <= c.columns; ++col) {
                const std::array<double, 3> p = c.at(r, col);
                s << "SetSurfacePoint(" << r << ", " << col << ", (" << p[0] << ", " << p[1] << ", " << p[2] << "))\n";
            }
        const int refused = 2 + c.rows * c.columns + 1;
        // Then a sound 2 x 2 grid on the same control.
        s << "BSPlineSurface()\n"
             "SetSurfaceGrid(2, 2)\n"
             "SetSurfacePoint(1, 1, (0, 0, 0))\nSetSurfacePoint(1, 2, (0, 10, 0))\n"
             "SetSurfacePoint(2, 1, (10, 0, 0))\nSetSurfacePoint(2, 2, (10, 10, 2))\n"
             "ok := BSPlineSurface()\n"
             "GetEntType(ok)\n";
        const std::string script = folder.file("grid.txt");
        std::ofstream(script) << s.str();
        int status = 0;
        const std::string out =
            testsupport::runCommand(testsupport::testHostCommand("timeout -k 5 60 " + std::string(VELUM_TESTHOST)) +
                    " --size 400x300 " + script + " 2>&1",
                status);
        ASSERT_EQ(status, 0) << c.what << " (a status of 124 is the time limit)\n" << out;
        EXPECT_NE(out.find("line " + std::to_string(refused) + ": BSPlineSurface -> I4 0\n"), std::string::npos)
            << c.what << "\n"
            << out;
        EXPECT_NE(out.find("GetEntType -> I2 61\n"), std::string::npos) << c.what << "\n" << out;
    }
}
