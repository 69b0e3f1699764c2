// The test host against the rules of the mouse commands: typed heights below
// zero, a starter called while another command runs, the prompt a finished or
// failed command leaves, the rubber line of the base-point commands.
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

struct MouseRules : testsupport::HostScript {
    testsupport::HostRun script(const std::string& text, const std::string& args = "")
    {
        testsupport::HostRun r = run(text, args);
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find("0 errors"), std::string::npos) << r.out;
        return r;
    }
};

} // namespace

// A typed height below zero builds the solid on the other side of the
// working plane; a height of nothing is refused and the command waits.
TEST_F(MouseRules, TypedHeightsBelowZeroBuildDownward)
{
    // Each entity's bounds by reference under names of their own: &bx0 for b.
    const std::string bbox = "(id, &x0:R8, &y0:R8, &z0:R8, &x1:R8, &y1:R8, &z1:R8)\n";
    const auto bounds = [&](const char* id) {
        return std::regex_replace(
            std::regex_replace(bbox, std::regex("id"), id), std::regex("&"), "&" + std::string(id));
    };
    const testsupport::HostRun r = script("b := DrawBox()\n"            // 1
                                          "SetDrawPoint((0, 0, 0))\n"   // 2
                                          "SetDrawPoint((40, 30, 0))\n" // 3
                                          "SetDrawDist(-20.0)\n"        // 4
                                          "bv := GetEntVolume(b)\n"     // 5
                                          "respond MessageBox 1\n"      // 6
                                          "GetEntBoundingBox" +
        bounds("b") +               // 7
        "c := DrawCylinder()\n"     // 8
        "SetDrawPoint((5, 5, 0))\n" // 9
        "SetDrawDist(10.0)\n"       // 10
        "SetDrawDist(-15.0)\n"      // 11
        "cv := GetEntVolume(c)\n"   // 12
        "respond MessageBox 1\n"    // 13
        "GetEntBoundingBox" +
        bounds("c") +               // 14
        "k := DrawCone()\n"         // 15
        "SetDrawPoint((0, 0, 0))\n" // 16
        "SetDrawDist(10.0)\n"       // 17
        "SetDrawDist(-12.0)\n"      // 18
        "kv := GetEntVolume(k)\n"   // 19
        "respond MessageBox 1\n"    // 20
        "GetEntBoundingBox" +
        bounds("k") +                 // 21
        "z := DrawBox()\n"            // 22
        "SetDrawPoint((0, 0, 0))\n"   // 23
        "SetDrawPoint((40, 30, 0))\n" // 24
        "SetDrawDist(-0.00000001)\n"  // 25
        "SetDrawDist(0.0)\n"          // 26
        "state\n"                     // 27
        "SetDrawDist(-5.0)\n"         // 28
        "zv := GetEntVolume(z)\n");
    const std::string& out = r.out; // 29
    EXPECT_NEAR(r.value("bv"), 40.0 * 30.0 * 20.0, 1e-6) << out;
    EXPECT_NEAR(r.ref("bz0"), -20.0, 1e-6) << out;
    EXPECT_NEAR(r.ref("bz1"), 0.0, 1e-6) << out;
    EXPECT_NEAR(r.ref("bx1"), 40.0, 1e-6) << out;
    EXPECT_NEAR(r.value("cv"), M_PI * 100.0 * 15.0, 1e-3) << out;
    // The bounds of a curved solid carry the kernel's margin on every side.
    EXPECT_NEAR(r.ref("cz0") + r.ref("cz1"), -15.0, 1e-6) << out;
    EXPECT_NEAR(r.ref("cx0") + r.ref("cx1"), 10.0, 1e-6) << out;
    EXPECT_NEAR(r.value("kv"), M_PI * 100.0 * 12.0 / 3.0, 1e-3) << out;
    EXPECT_NEAR(r.ref("kz0") + r.ref("kz1"), -12.0, 1e-6) << out;
    // Heights of nothing and below the kernel's resolution leave the box waiting for its height.
    EXPECT_NE(out.find("state: 47 prompt:"), std::string::npos) << out;
    EXPECT_NEAR(r.value("zv"), 40.0 * 30.0 * 5.0, 1e-6) << out;
}

namespace {

// One pair: the first command stopped half-way, then a starter whose command
// is carried to its end.
struct PairRow {
    const char* first;  // script lines; "a := ..." names the first starter's result
    const char* second; // "b := ..." names the second's
    int type;           // the type the second command registers
};

} // namespace

TEST_F(MouseRules, AStarterEndsTheRunningCommandAndKeepsItsOwnIdentifier)
{
    // The pick-first commands take a circle of the drawing, 40 around (100, 100).
    const std::vector<PairRow> rows = {
        {"a := DrawCircle()\nlclick @0,0,0\n",
            "b := ToPrism()\nmove @20,0,0\nlclick @20,0,0\nlclick @140,100,0\ntick 1\nlclick @140,100,0\n"
            "SetDrawDist(10.0)\nlclick @140,100,0\n",
            57},
        {"a := DrawLine()\nlclick @0,0,0\n", "b := ToFace()\nmove @40,0,0\nlclick @40,0,0\nlclick @140,100,0\ntick 1\n",
            50},
        {"a := ToPrism()\n",
            "b := DrawBox()\nSetDrawPoint((-100, -100, 0))\nSetDrawPoint((-80, -80, 0))\nSetDrawDist(5.0)\n"
            "lclick @140,100,0\ntick 1\n",
            51},
        {"a := DrawPolyLine()\nlclick @0,0,0\nlclick @30,0,0\n",
            "b := DrawCircle()\nSetDrawPoint((-50, 50, 0))\nSetDrawDist(10.0)\n", 6},
        {"a := ToThruSections()\nlclick @140,100,0\ntick 1\n",
            "b := DrawSphere()\nSetDrawPoint((-50, -50, 0))\nSetDrawDist(10.0)\nrclick 10 10\n", 52},
    };
    std::string text;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A fresh circle each time: the face takes its wire.
        if (i > 0)
            text += "Delete(t)\n";
        text += "t := Circle((100, 100, 0), 40.0, (0, 0, 1))\n";
        text += std::string(rows[i].first) + rows[i].second;
        text += "a" + std::to_string(i) + " := GetEntType(a)\n";
        text += "b" + std::to_string(i) + " := GetEntType(b)\n";
        // Nothing of this row lies under the next row's clicks.
        text += "state\nDelete(b)\n";
    }
    const testsupport::HostRun r = script(text);
    const std::string& out = r.out;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(r.value("a" + std::to_string(i)), -1) << "the ended command made nothing\n" << out;
        EXPECT_EQ(r.value("b" + std::to_string(i)), rows[i].type)
            << "the new command made its entity under its own identifier";
    }
    // Every command ended idle: the ended ones did not come back on a later pick or click.
    size_t states = 0;
    for (size_t at = out.find("state: "); at != std::string::npos; at = out.find("state: ", at + 1)) {
        EXPECT_EQ(out.compare(at, 9, "state: 0 "), 0) << out.substr(at, 40);
        ++states;
    }
    EXPECT_EQ(states, rows.size());
}

// A finished or failed command leaves its finisher's message or an empty
// prompt, never a request that nothing will answer.
TEST_F(MouseRules, AnEndedCommandLeavesNoRequestInThePrompt)
{
    struct Row {
        const char* name;
        const char* lines; // ends with the command finished or failed
        const char* prompt;
        int state = 0;
    };
    const std::vector<Row> rows = {
        {"circle finished", "DrawCircle()\nSetDrawPoint((0, 0, 0))\nSetDrawDist(10.0)\n", ""},
        {"circle ended by a starter", "DrawCircle()\nSetDrawPoint((0, 0, 0))\nDrawLine()\n", "", 12},
        {"revolve about a sphere", "ToRevol()\nlclick @-125,-150,0\ntick 1\nlclick @100,-100,0\ntick 1\n", ""},
        {"pipe along a sphere", "ToPipe()\nlclick @140,100,0\ntick 1\nlclick @100,-100,0\ntick 1\n", ""},
        {"face of a sphere", "ToFace()\nlclick @100,-100,0\ntick 1\n", "Can't make a face"},
        // The sphere turns about (0, -100) to (0, 0).
        {"rotate finished", "ToRotate()\nlclick @100,-100,0\ntick 1\nSetDrawPoint((0, -100, 0))\nSetDrawAngle(90.0)\n",
            ""},
        {"copy finished", "ToCopy()\nlclick @140,100,0\ntick 1\nSetDrawPoint((0, 0, 0))\nSetDrawPoint((10, 0, 0))\n",
            ""},
        {"text finished",
            "Draw2DText()\nSetDrawPoint((-200, 100, 0))\nlclick 100 100\nSetDrawDist(12.0)\nlclick 100 100\n"
            "SetDrawAngle(0.0)\nrespond Dialog 1 203=Velum\nlclick 100 100\n",
            ""},
    };
    std::string text = "Line((-150, -150, 0), (-100, -150, 0))\n"
                       "Sphere((100, -100, 0), 20.0)\n"
                       "Circle((100, 100, 0), 40.0, (0, 0, 1))\n";
    for (const Row& r : rows)
        text += std::string(r.lines) + "state\nrclick 10 10\n";
    const std::string out = script(text).out;
    size_t at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        at = out.find("state: ", at);
        ASSERT_NE(at, std::string::npos) << out;
        const size_t end = out.find('\n', at);
        EXPECT_EQ(out.substr(at, end - at), "state: " + std::to_string(r.state) + " prompt: \"" + r.prompt + "\"")
            << out;
        at = end;
    }
}

namespace {

// The pixel of the last event of a kind: "event: <kind>(I2 b, I2 s, I4 x, I4 y)".
bool lastPixel(const std::string& out, const std::string& kind, int& x, int& y)
{
    std::smatch m;
    const std::regex re("event: " + kind + "\\(I2 \\d+, I2 \\d+, I4 (-?\\d+), I4 (-?\\d+)\\)");
    bool found = false;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), re); it != std::sregex_iterator(); ++it) {
        x = std::stoi((*it)[1]);
        y = std::stoi((*it)[2]);
        found = true;
    }
    return found;
}

} // namespace

// The base-point commands show a rubber line from the base point toward the
// cursor: on the saved view, lit pixels run down from the base click to the
// cursor (the sphere and its moving copy lie away from that path).
TEST_F(MouseRules, RotateAndMirrorShowTheirRubberLineOnTheView)
{
    for (const char* starter : {"ToRotate", "ToMirror"}) {
        SCOPED_TRACE(starter);
        const std::string png = folder.file(std::string(starter) + ".png");
        const std::string out = script(std::string("Sphere((100, -100, 0), 20.0)\n") + starter +
                "()\n"
                "lclick @100,-100,0\n"
                "tick 1\n"
                "lclick @-100,0,0\n"
                "move @-100,-80,0\n",
            "--save " + png)
                                    .out;
        int bx = 0, by = 0, cx = 0, cy = 0;
        ASSERT_TRUE(lastPixel(out, "MouseDown", bx, by)) << out;
        ASSERT_TRUE(lastPixel(out, "MouseMove", cx, cy)) << out;
        ASSERT_EQ(bx, cx) << out;
        ASSERT_GT(cy - by, 20) << out;
        QImage shot(QString::fromStdString(png));
        ASSERT_FALSE(shot.isNull()) << out;
        int lit = 0, rows = 0;
        for (int y = by + 4; y <= cy - 4; ++y, ++rows) {
            bool hit = false;
            for (int x = bx - 1; x <= bx + 1; ++x) {
                const QColor c = shot.pixelColor(x, y);
                hit = hit || std::max({c.red(), c.green(), c.blue()}) > 80;
            }
            lit += hit;
        }
        EXPECT_EQ(lit, rows) << "every row between the base point and the cursor";
        // Beside the line the view is dark.
        const QColor beside = shot.pixelColor(bx + 12, (by + cy) / 2);
        EXPECT_LT(std::max({beside.red(), beside.green(), beside.blue()}), 40);
    }
}
