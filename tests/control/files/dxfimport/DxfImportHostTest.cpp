// Black-box: IMPDXF of a real file through the test host, as a host program would call it.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QColor>
#include <QImage>

#include <fstream>

using DxfImportHost = testsupport::RegisteredModule;

// Writes a short script of calls, runs the host program on it as a separate process, then judges
// the run by its printed results and its saved picture. The host labels each result with the
// number of its script line, so the expected strings hold only for this order of calls.
TEST_F(DxfImportHost, ARealFileImportsWithItsLayersAndShows)
{
    const std::string dxf = "/usr/share/librecad/library/plan/air_water/wt15.dxf";
    if (!std::ifstream(dxf))
        GTEST_SKIP() << "librecad-data is not installed";
    const std::string script = folder.file("script.txt");
    const std::string png = folder.file("view.png");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the host opens it.
    std::ofstream(script) << "GetLayerSize()\n"
                          << "IMPDXF(\"" << dxf << "\")\n"
                          << "GetLayerSize()\n"
                          << "GetLayerName(1)\n"
                          << "GetCurLayerName()\n"
                          << "IMPDXF(\"" << folder.file("missing.dxf") << "\")\n";
    int status = 0;
    const std::string out = testsupport::runCommand(
        testsupport::testHostCommand(VELUM_TESTHOST) + " --size 400x300 --save " + png + " " + script + " 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("line 1: GetLayerSize -> I2 1"), std::string::npos) << out;
    EXPECT_NE(out.find("line 2: IMPDXF -> BOOL -1"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: GetLayerSize -> I2 1"), std::string::npos) << out; // the file's only layer is "0"
    EXPECT_NE(out.find("line 4: GetLayerName -> BSTR \"0\""), std::string::npos) << out;
    // A failed import is a result, not a crash: it prints 0 where success prints -1, and the host
    // still exits with status 0.
    EXPECT_NE(out.find("line 6: IMPDXF -> BOOL 0"), std::string::npos) << out;

    // The drawing, fitted, shows on the black view.
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    int lit = 0;
    // Counts pixels that are not pure black. A 400x300 picture has 120000, so more than 100 shows
    // that something was drawn, not that it is right.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            lit += shot.pixelColor(x, y) != QColor(0, 0, 0);
    EXPECT_GT(lit, 100);
}
