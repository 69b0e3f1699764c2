// Text and Text3D as a host reaches them: the test host runs a script of
// dispatch calls against the registered module; the types, bounding boxes
// and measures it prints back are checked.
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <sys/stat.h>

#include <string>

namespace {

using TextHost = testsupport::HostScript;

TEST_F(TextHost, TextAndText3DTypesBoxesAndRefusals)
{
    // Each script line prints its result under the name on its left, read back as r["name"]; the
    // &name:R8 arguments are doubles filled in by the call and read with r.ref("name"). The first
    // call spells the face "arial", so its case must not matter.
    const testsupport::HostRun r = run("solid := Text3D(\"Velum\", \"arial\", (100, 0, 0), 50.0, 0.0, 10.0)\n"
                                       "st := GetEntType(solid)\n"
                                       "sb := GetEntBoundingBox(solid, &sx0:R8, &sy0:R8, &sz0:R8, &sx1:R8, &sy1:R8, "
                                       "&sz1:R8)\n"
                                       "flat := Text3D(\"O\", \"Arial\", (0, 0, 5), 100.0, 0.0, 0.0)\n"
                                       "ft := GetEntType(flat)\n"
                                       "fv := GetEntVolume(flat)\n"
                                       "fb := GetEntBoundingBox(flat, &fx0:R8, &fy0:R8, &fz0:R8, &fx1:R8, &fy1:R8, "
                                       "&fz1:R8)\n"
                                       "turned := Text(\"Hello\", \"Arial\", (10, 20, 0), 50.0, 90.0)\n"
                                       "tt := GetEntType(turned)\n"
                                       "tb := GetEntBoundingBox(turned, &tx0:R8, &ty0:R8, &tz0:R8, &tx1:R8, &ty1:R8, "
                                       "&tz1:R8)\n"
                                       "noSuchFont := Text3D(\"Velum\", \"DejaVu Sans\", (0, 0, 0), 50.0, 0.0, 10.0)\n"
                                       "empty := Text3D(\"\", \"Arial\", (0, 0, 0), 50.0, 0.0, 10.0)\n"
                                       "blank := Text(\"   \", \"Arial\", (0, 0, 0), 50.0, 0.0)\n"
                                       "noHeight := Text3D(\"A\", \"Arial\", (0, 0, 0), 0.0, 0.0, 10.0)\n"
                                       "sv := GetEntVolume(solid)\n",
        "--size 400x300");
    // rfind with position 0 tests for a prefix: the call returned a 32-bit integer. The identifier
    // itself may vary, so the next check asks only that it is not 0.
    EXPECT_EQ(r["solid"].rfind("I4 ", 0), 0u) << r.out;
    EXPECT_NE(r["solid"], "I4 0") << r.out;
    EXPECT_EQ(r["st"], "I2 78");
    // True in automation is -1, not 1.
    EXPECT_EQ(r["sb"], "BOOL -1");
    // Letters of a 100-unit cell at half size, from the base point, 10 high.
    EXPECT_NEAR(r.ref("sx0"), 100.0, 1.0);
    EXPECT_GT(r.ref("sx1"), 200.0);
    EXPECT_NEAR(r.ref("sy0"), 0.0, 1.0);
    EXPECT_LT(r.ref("sy1"), 50.0);
    EXPECT_NEAR(r.ref("sz0"), 0.0, 1e-3);
    EXPECT_NEAR(r.ref("sz1"), 10.0, 1e-3);

    EXPECT_EQ(r["ft"], "I2 78");
    // With a depth of 0 the text is still a 3D text of type 78, but it is flat: its volume is 0
    // and both z bounds lie at the base point's 5.
    EXPECT_EQ(r["fv"], "R8 0.000000");
    EXPECT_NEAR(r.ref("fz0"), 5.0, 1e-3);
    EXPECT_NEAR(r.ref("fz1"), 5.0, 1e-3);

    // The 2D text turned a quarter counter-clockwise: it runs up from y = 20,
    // left of x = 10.
    EXPECT_EQ(r["tt"], "I2 12");
    // After the quarter turn the baseline is the line x = 10, so the right side of the box lies
    // close to it; the 2 units allow for round letters that dip below the baseline.
    EXPECT_LT(r.ref("tx1"), 12.0);
    EXPECT_GT(r.ref("tx1"), 8.0);
    // The text starts a little above y = 20, because the H has some space before its first stem.
    EXPECT_GT(r.ref("ty0"), 20.0);
    EXPECT_LT(r.ref("ty0"), 26.0);
    EXPECT_GT(r.ref("ty1") - r.ref("ty0"), 100.0);
    EXPECT_NEAR(r.ref("tz0"), 0.0, 1.0);

    for (const char* refused : {"noSuchFont", "empty", "blank", "noHeight"})
        EXPECT_EQ(r[refused], "I4 0") << refused << "\n" << r.out;
    EXPECT_EQ(r["sv"].rfind("R8 ", 0), 0u) << r.out;
    EXPECT_NE(r["sv"], "R8 0.000000");
    // The refused calls are not errors to the host: they return 0 and the script runs on to its
    // end.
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
    // An image that failed to load has width and height 0, so the loops do not run and both counts
    // stay 0.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The limits are loose so that edge pixels blended with the background can still count
            // as red. Pixels that are neither red nor white are ignored.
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
    // This folder serves as drive C: for the host, through VELUM_DRIVE_C in the command below, so
    // it has to exist before the script saves to c:\text.vlx.
    ASSERT_EQ(mkdir(drive.c_str(), 0700), 0);
    // The text is made after the red layer is added and takes its colour, 412. After the file is
    // opened the script asks for the colour with the old identifier t, so the identifier must
    // survive the save as well. ZoomALL comes before both images so that they show the text at the
    // same scale.
    const testsupport::HostRun r = run("AddLayer(\"red\", 412, 1.0, 0, TRUE)\n"
                                       "t := Text(\"Velum\", \"Arial\", (0, 0, 0), 50.0, 0.0)\n"
                                       "before := GetEntColor(t)\n"
                                       "ZoomALL()\n"
                                       "save " +
            before +
            "\n"
            "saved := SaveVlx(\"c:\\text.vlx\")\n"
            "opened := OpenVlx(\"c:\\text.vlx\")\n"
            "after := GetEntColor(t)\n"
            "ZoomALL()\n"
            "save " +
            after + "\n",
        "--size 400x300", "env VELUM_DRIVE_C=" + testsupport::shellQuote(drive) + " ");
    // Fatal, because the images and results below mean nothing if the host failed.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r["before"], "I2 412") << r.out;
    EXPECT_EQ(r["saved"], "BOOL -1") << r.out;
    EXPECT_EQ(r["opened"], "BOOL -1") << r.out;
    EXPECT_EQ(r["after"], "I2 412") << r.out;
    // Drawn red on the red layer before and after; white nowhere.
    const Shown a = textPixels(before), b = textPixels(after);
    EXPECT_GT(a.red, 200);
    EXPECT_GT(b.red, 200);
    EXPECT_LT(a.white, 20);
    EXPECT_LT(b.white, 20) << "the text came back white";
    // The red counts may differ by a tenth, in whole pixels: with 1234 before, up to 123 either
    // way.
    EXPECT_NEAR(b.red, a.red, a.red / 10);
}
