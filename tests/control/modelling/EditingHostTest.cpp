// Black-box: the editing methods as a host calls them, through the test host and the built module
// created by class identifier.
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <string>

namespace {

// Drives the modelling methods through scripts given to a test host and compares the typed text
// that comes back, such as "I4 0" or "BOOL -1". Each test builds one script and runs it once
// through the shared helper, which also saves the view as a picture. It then checks the exit
// status and the script variables by name. The first test goes on to read the picture and count
// coloured pixels. Statements within a script depend on each other, since later ones use
// identifiers returned by earlier ones.
struct EditingHost : testsupport::HostScript {
    // Runs the script on an X server of its own (the saved view is grabbed from the screen).
    testsupport::HostRun script(const std::string& text, const std::string& png)
    {
        // The pixel counts and the centre probe in the first test depend on this window size.
        return run(text, "--size 400x300 --save " + png);
    }
};

// Shading darkens the colour, so a bound on each channel replaces an exact match: (128, 0, 0)
// passes, while grey (128, 128, 128) fails on green and blue.
bool red(const QColor& c) { return c.red() > 100 && c.green() < 60 && c.blue() < 60; }

} // namespace

TEST_F(EditingHost, TheRoadOfOneRequestShowsTwoRedSpheres)
{
    const std::string png = folder.file("two.png");
    // The colour is set before Copy, so reading it from the copy shows that it was carried over.
    // The second ZoomALL brings the copy into the picture as well.
    const testsupport::HostRun r = script("s := Sphere((0, 0, 0), 20.0)\n"
                                          "red := RGBToIndex(255.0, 0.0, 0.0)\n"
                                          "coloured := SetEntColor(s, red)\n"
                                          "ZoomALL()\n"
                                          "c := Copy(s, (0, 0, 0), (60, 0, 0))\n"
                                          "cc := GetEntColor(c)\n"
                                          "ct := GetEntType(c)\n"
                                          "cv := GetEntVolume(c)\n"
                                          "ZoomALL()\n",
        png);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    // The identifiers are not fixed values, so they are only required to be non-zero and
    // different.
    const long s = r.whole("s", "I4");
    const long c = r.whole("c", "I4");
    EXPECT_NE(s, 0) << out;
    EXPECT_NE(c, 0) << out;
    EXPECT_NE(s, c);
    EXPECT_EQ(r["red"], "I2 412") << out;
    EXPECT_EQ(r["coloured"], "BOOL -1") << out;
    EXPECT_EQ(r["cc"], "I2 412") << out;
    EXPECT_EQ(r["ct"], "I2 52") << out;
    // A match at position 0 makes this a prefix test, leaving the later decimals free: 4/3 * pi *
    // 20^3 is about 33510.32.
    EXPECT_EQ(r["cv"].rfind("R8 33510.3", 0), 0u) << out;
    EXPECT_TRUE(r.has("0 errors")) << out;

    QImage shot(QString::fromStdString(png));
    // Stops the test here, because the pixel reads below need a loaded image.
    ASSERT_FALSE(shot.isNull());
    // The spheres lie side by side: red in the left and in the right half, grey between them.
    int left = 0, right = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (red(shot.pixelColor(x, y)))
                ++(x < shot.width() / 2 ? left : right);
    EXPECT_GT(left, 2000);
    EXPECT_GT(right, 2000);
    // The spheres span x from -20 to 20 and from 40 to 80, so the middle of the scene, x = 30,
    // falls in the gap of 20.
    EXPECT_FALSE(red(shot.pixelColor(shot.width() / 2, shot.height() / 2)));
}

TEST_F(EditingHost, FailureValuesAsTheHostSeesThem)
{
    const std::string png = folder.file("none.png");
    // The refused calls come first and must leave box a as it was, because the bounding box and
    // the intersection are then measured on it. The reply to the message box is set up before the
    // call that shows it.
    const testsupport::HostRun r =
        script("a := Box((0, 0, 0), 10.0, 10.0, 10.0)\n"
               "b := Box((5, 5, 5), 10.0, 10.0, 10.0)\n"
               "copied := Copy(31999, (0, 0, 0), (1, 0, 0))\n"
               "scaled := Scale(a, (0, 0, 0), 0.0)\n"
               "rotated := Rotate(a, (0, 0, 0), (0, 0, 0), 90.0)\n"
               "lineType := SetEntLineType(a, -1)\n"
               "transparent := SetTransparency(a, 1.5)\n"
               "transparency := GetTransparency(a)\n"
               "colour := GetEntColor(31999)\n"
               "united := Union(a, a)\n"
               "respond MessageBox 1\n"
               "box := GetEntBoundingBox(a, &x0:R8, &y0:R8, &z0:R8, &x1:R8, &y1:R8, &z1:R8)\n"
               "i := Intersect(a, b)\n"
               "iv := GetEntVolume(i)\n"
               "deletedA := Delete(a)\n"
               "deletedI := Delete(i)\n"
               "deletedAgain := Delete(i)\n",
            png);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    // The failure value depends on the result type: 0 for a new identifier, BOOL 0 for a setter,
    // and -1 for the colour and transparency getters.
    EXPECT_EQ(r["copied"], "I4 0") << out;
    EXPECT_EQ(r["scaled"], "I4 0") << out;
    EXPECT_EQ(r["rotated"], "I4 0") << out;
    EXPECT_EQ(r["lineType"], "BOOL 0") << out;
    EXPECT_EQ(r["transparent"], "BOOL 0") << out;
    EXPECT_EQ(r["transparency"], "R8 -1.000000") << out;
    EXPECT_EQ(r["colour"], "I2 -1") << out;
    EXPECT_EQ(r["united"], "I4 0") << out;
    // The kernel widens the box by its tolerance, so the lower corner is slightly below zero and
    // prints as -0.000000 at six decimals.
    EXPECT_NE(out.find("modal: MessageBox text=\"(-0.000000,-0.000000,-0.000000)---(10.000000,10.000000,10.000000)\" "
                       "caption=\"Velum\""),
        std::string::npos)
        << out;
    EXPECT_EQ(r["box"], "BOOL -1") << out;
    EXPECT_EQ(r.refText("x1"), "R8 10.000000") << out;
    // The boxes overlap from 5 to 10 on each axis: 5 * 5 * 5 = 125.
    EXPECT_EQ(r["iv"], "R8 125.000000") << out;
    // The intersection consumed both boxes.
    EXPECT_EQ(r["deletedA"], "BOOL 0") << out;
    // The first delete removes the intersection, so the same identifier fails the second time.
    EXPECT_EQ(r["deletedI"], "BOOL -1") << out;
    EXPECT_EQ(r["deletedAgain"], "BOOL 0") << out;
}

TEST_F(EditingHost, LengthsCountEachEdgeOnceAndFollowThinEllipses)
{
    const std::string png = folder.file("lengths.png");
    // The second ellipse is centred away from the origin, which must not affect its length. It is
    // also thinner, 10 to 1 against 4 to 1.
    const testsupport::HostRun r = script("b := Box((0, 0, 0), 20.0, 20.0, 20.0)\n"
                                          "bl := GetEntLength(b)\n"
                                          "e := Ellipse((0, 0, 0), 10.0, 2.5, (0, 0, 1))\n"
                                          "el := GetEntLength(e)\n"
                                          "f := Ellipse((50, 0, 0), 10.0, 1.0, (0, 0, 1))\n"
                                          "fl := GetEntLength(f)\n"
                                          "s := Sphere((0, 50, 0), 10.0)\n"
                                          "sl := GetEntLength(s)\n",
        png);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    // Twelve edges of 20.
    EXPECT_EQ(r["bl"], "R8 240.000000") << out;
    // The perimeters by a fine numeric integral: 42.8921088758 and 40.6397418010.
    EXPECT_EQ(r["el"], "R8 42.892109") << out;
    EXPECT_EQ(r["fl"], "R8 40.639742") << out;
    // A sphere's one seam edge, half a great circle; its poles are degenerate edges.
    EXPECT_EQ(r["sl"], "R8 31.415927") << out;
}
