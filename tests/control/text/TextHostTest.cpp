// Text and Text3D as a host reaches them: the test host runs a script of
// dispatch calls against the registered module; the types, bounding boxes
// and measures it prints back are checked.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

struct HostRun {
    std::string out;
    std::vector<std::string> results;   // "I4 26313", one per script line
    std::map<std::string, double> refs; // by-reference outputs by name
};

HostRun runScript(const std::string& path)
{
    HostRun r;
    int status = 0;
    r.out = testsupport::runCommand(std::string(VELUM_TESTHOST) + " --size 400x300 " + path + " 2>&1", status);
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        const size_t arrow = line.find(" -> ");
        if (line.rfind("line ", 0) == 0 && arrow != std::string::npos)
            r.results.push_back(line.substr(arrow + 4));
        const size_t eq = line.find(" = R8 ");
        if (line.rfind("  &", 0) == 0 && eq != std::string::npos)
            r.refs[line.substr(3, eq - 3)] = std::stod(line.substr(eq + 6));
    }
    return r;
}

using TextHost = testsupport::RegisteredModule;

TEST_F(TextHost, TextAndText3DTypesBoxesAndRefusals)
{
    const std::string script = folder.file("text.txt");
    std::ofstream(script) << "solid := Text3D(\"Velum\", \"arial\", (100, 0, 0), 50.0, 0.0, 10.0)\n"
                             "GetEntType(solid)\n"
                             "GetEntBoundingBox(solid, &sx0:R8, &sy0:R8, &sz0:R8, &sx1:R8, &sy1:R8, &sz1:R8)\n"
                             "flat := Text3D(\"O\", \"Arial\", (0, 0, 5), 100.0, 0.0, 0.0)\n"
                             "GetEntType(flat)\n"
                             "GetEntVolume(flat)\n"
                             "GetEntBoundingBox(flat, &fx0:R8, &fy0:R8, &fz0:R8, &fx1:R8, &fy1:R8, &fz1:R8)\n"
                             "turned := Text(\"Hello\", \"Arial\", (10, 20, 0), 50.0, 90.0)\n"
                             "GetEntType(turned)\n"
                             "GetEntBoundingBox(turned, &tx0:R8, &ty0:R8, &tz0:R8, &tx1:R8, &ty1:R8, &tz1:R8)\n"
                             "Text3D(\"Velum\", \"DejaVu Sans\", (0, 0, 0), 50.0, 0.0, 10.0)\n"
                             "Text3D(\"\", \"Arial\", (0, 0, 0), 50.0, 0.0, 10.0)\n"
                             "Text(\"   \", \"Arial\", (0, 0, 0), 50.0, 0.0)\n"
                             "Text3D(\"A\", \"Arial\", (0, 0, 0), 0.0, 0.0, 10.0)\n"
                             "GetEntVolume(solid)\n";
    const HostRun r = runScript(script);
    ASSERT_EQ(r.results.size(), 15u) << r.out;
    EXPECT_NE(r.results[0], "I4 0") << r.out;
    EXPECT_EQ(r.results[1], "I2 78");
    EXPECT_EQ(r.results[2], "BOOL -1");
    // Letters of a 100-unit cell at half size, from the base point, 10 high.
    EXPECT_NEAR(r.refs.at("sx0"), 100.0, 1.0);
    EXPECT_GT(r.refs.at("sx1"), 200.0);
    EXPECT_NEAR(r.refs.at("sy0"), 0.0, 1.0);
    EXPECT_LT(r.refs.at("sy1"), 50.0);
    EXPECT_NEAR(r.refs.at("sz0"), 0.0, 1e-3);
    EXPECT_NEAR(r.refs.at("sz1"), 10.0, 1e-3);

    EXPECT_EQ(r.results[4], "I2 78");
    EXPECT_EQ(r.results[5], "R8 0.000000");
    EXPECT_NEAR(r.refs.at("fz0"), 5.0, 1e-3);
    EXPECT_NEAR(r.refs.at("fz1"), 5.0, 1e-3);

    // The 2D text turned a quarter counter-clockwise: it runs up from y = 20,
    // left of x = 10.
    EXPECT_EQ(r.results[8], "I2 12");
    EXPECT_LT(r.refs.at("tx1"), 12.0);
    EXPECT_GT(r.refs.at("tx1"), 8.0);
    EXPECT_GT(r.refs.at("ty0"), 20.0);
    EXPECT_LT(r.refs.at("ty0"), 26.0);
    EXPECT_GT(r.refs.at("ty1") - r.refs.at("ty0"), 100.0);
    EXPECT_NEAR(r.refs.at("tz0"), 0.0, 1.0);

    for (size_t i : {10u, 11u, 12u, 13u})
        EXPECT_EQ(r.results[i], "I4 0") << "line " << i + 1 << "\n" << r.out;
    EXPECT_NE(r.results[14], "R8 0.000000");
    EXPECT_NE(r.out.find("0 errors"), std::string::npos) << r.out;
}

} // namespace

namespace {

struct Shown {
    int red = 0, white = 0;
};

Shown textPixels(const std::string& png)
{
    Shown s;
    QImage shot(QString::fromStdString(png));
    EXPECT_FALSE(shot.isNull()) << png;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                ++s.red;
            else if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++s.white;
        }
    return s;
}

} // namespace

TEST_F(TextHost, ATextLooksTheSameAfterASaveAndAnOpenAndItsRecordSaysSo)
{
    const std::string drive = folder.file("c");
    const std::string before = folder.file("before.png"), after = folder.file("after.png");
    const std::string script = folder.file("colour.txt");
    std::ofstream(script) << "AddLayer(\"red\", 412, 1.0, 0, TRUE)\n"                  // line 1
                             "t := Text(\"Velum\", \"Arial\", (0, 0, 0), 50.0, 0.0)\n" // 2
                             "GetEntColor(t)\n"                                        // 3
                             "ZoomALL()\n"                                             // 4
                          << "save " << before << "\n"                                 // 5
                          << "SaveVlx(\"c:\\text.vlx\")\n"                             // 6
                             "OpenVlx(\"c:\\text.vlx\")\n"                             // 7
                             "GetEntColor(t)\n"                                        // 8
                             "ZoomALL()\n"                                             // 9
                          << "save " << after << "\n";                                 // 10
    int status = 0;
    const std::string out = testsupport::runCommand("mkdir -p " + testsupport::shellQuote(drive) +
            " && VELUM_DRIVE_C=" + testsupport::shellQuote(drive) + " " + testsupport::testHostCommand(VELUM_TESTHOST) +
            " --size 400x300 " + script + " 2>&1",
        status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("line 3: GetEntColor -> I2 412\n"), std::string::npos) << out;
    EXPECT_NE(out.find("line 6: SaveVlx -> BOOL -1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("line 7: OpenVlx -> BOOL -1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("line 8: GetEntColor -> I2 412\n"), std::string::npos) << out;
    // Drawn red on the red layer before and after; white nowhere.
    const Shown a = textPixels(before), b = textPixels(after);
    EXPECT_GT(a.red, 200);
    EXPECT_GT(b.red, 200);
    EXPECT_LT(a.white, 20);
    EXPECT_LT(b.white, 20) << "the text came back white";
    EXPECT_NEAR(b.red, a.red, a.red / 10);
}
