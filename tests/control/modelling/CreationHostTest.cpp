// Black-box: one entity of every creation method through the test host, as a
// host program calls them, then the fitted view saved as an image in which the
// shaded sphere shows its layer's colour.
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One script call and the code GetEntType must give for what it made.
struct Made {
    const char* call; // the call after "eN := "
    int type;
};

// The order matters where calls share a buffer: PolyLine3D and BSPline read the three points the
// script adds, and Spiral3D, which replaces them with its own, has to come after both. The line
// numbers further down are worked out from the table's size, so a new row needs no change there.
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

using CreationHost = testsupport::HostScript;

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
    // Each creation, then its type code.
    for (size_t i = 0; i < std::size(kMade); ++i)
        s << "e" << i << " := " << kMade[i].call << "\nt" << i << " := GetEntType(e" << i << ")\n";
    // The sphere on a red layer of its own; everything else stays on layer "0".
    s << "AddLayer(\"shade\", 412, 1.0, 0, TRUE)\n"
         "ball := Sphere((0, 0, 0), 40.0)\n"
         "ballType := GetEntType(ball)\n"
         "SetCurLayer(\"0\")\n"
         "spiralPoints := Get3DPtBufSize()\n"
         "noLength := Line((1, 1, 1), (1, 1, 1))\n"
         "noRadius := Sphere((0, 0, 0), 0.0)\n"
         "noNormal := Circle((0, 0, 0), 5.0, (0, 0, 0))\n"
         "tallCone := Cone((0, 0, 0), 1.0, 0.0, 100000.0, (0, 0, 1))\n"
         "thinCylinder := Cylinder((0, 0, 0), 90.0, 4.9406564584124654e-324, (0, 0, 1))\n"
         "farLatitude := SphereAngle((0, 0, 0), 0.5, -1e39, 8.6, 90)\n"
         "ZoomALL()\n";
    const std::string png = folder.file("view.png");
    s << "save " << png << "\n";
    const testsupport::HostRun r = run(s.str(), "--size 500x400");
    const std::string& out = r.out;
    ASSERT_EQ(r.status, 0) << out;

    // Each creation's identifier, then its type code.
    std::vector<long> ids;
    for (size_t i = 0; i < std::size(kMade); ++i) {
        const long id = r.whole("e" + std::to_string(i), "I4");
        EXPECT_NE(id, 0) << kMade[i].call;
        for (long other : ids)
            EXPECT_NE(id, other) << kMade[i].call;
        ids.push_back(id);
        EXPECT_EQ(r.whole("t" + std::to_string(i), "I2"), kMade[i].type) << kMade[i].call;
    }
    EXPECT_NE(r.whole("ball", "I4"), 0) << "Sphere";
    EXPECT_EQ(r.whole("ballType", "I2"), 52);
    EXPECT_EQ(r.whole("spiralPoints", "I4"), 72) << "the spiral's points, 3 loops of 24";
    EXPECT_EQ(r.whole("noLength", "I4"), 0) << "a line without length";
    EXPECT_EQ(r.whole("noRadius", "I4"), 0) << "a sphere without radius";
    EXPECT_EQ(r.whole("noNormal", "I4"), 0) << "a circle without a normal";
    // Each of these hung the kernel's mesher or checker.
    EXPECT_EQ(r.whole("tallCone", "I4"), 0) << "a cone 100,000 times as high as wide";
    EXPECT_EQ(r.whole("thinCylinder", "I4"), 0) << "a cylinder of height 5e-324";
    EXPECT_EQ(r.whole("farLatitude", "I4"), 0) << "a latitude of -1e39 degrees";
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
        // Then a sound 2 x 2 grid on the same control.
        s << "refused := BSPlineSurface()\n"
             "SetSurfaceGrid(2, 2)\n"
             "SetSurfacePoint(1, 1, (0, 0, 0))\nSetSurfacePoint(1, 2, (0, 10, 0))\n"
             "SetSurfacePoint(2, 1, (10, 0, 0))\nSetSurfacePoint(2, 2, (10, 10, 2))\n"
             "ok := BSPlineSurface()\n"
             "okType := GetEntType(ok)\n";
        const testsupport::HostRun r = run(s.str(), "--size 400x300", "timeout -k 5 60 ");
        const std::string& out = r.out;
        ASSERT_EQ(r.status, 0) << c.what << " (a status of 124 is the time limit)\n" << out;
        EXPECT_EQ(r["refused"], "I4 0") << c.what << "\n" << out;
        EXPECT_EQ(r["okType"], "I2 61") << c.what << "\n" << out;
    }
}
