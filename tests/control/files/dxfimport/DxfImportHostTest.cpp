// Black-box: IMPDXF of a real file through the test host, as a host program would call it.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using DxfImportHost = testsupport::RegisteredModule;

TEST_F(DxfImportHost, ARealFileImportsWithItsLayersAndShows)
{
    const std::string dxf = "/usr/share/librecad/library/plan/air_water/wt15.dxf";
    if (!std::ifstream(dxf))
        GTEST_SKIP() << "librecad-data is not installed";
    const std::string script = folder.file("script.txt");
    const std::string png = folder.file("view.png");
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
    EXPECT_NE(out.find("line 6: IMPDXF -> BOOL 0"), std::string::npos) << out;

    // The drawing, fitted, shows on the black view.
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            lit += shot.pixelColor(x, y) != QColor(0, 0, 0);
    EXPECT_GT(lit, 100);
}

// Black-box: a real file's header alone imports as a file with nothing in it;
// a line shorter than the kernel's confusion tolerance adds nothing; a layer
// defined again by a later file keeps its colour, and that file's by-layer
// entities are saved in it.
TEST_F(DxfImportHost, NothingToImportDegenerateLinesAndALayerDefinedTwice)
{
    const std::string real = "/usr/share/librecad/library/plan/air_water/wt15.dxf";
    std::ifstream in(real, std::ios::binary);
    if (!in)
        GTEST_SKIP() << "librecad-data is not installed";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t headerEnd = text.find("ENDSEC");
    ASSERT_NE(headerEnd, std::string::npos);
    std::ofstream(folder.file("header.dxf"), std::ios::binary)
        << text.substr(0, headerEnd) << "ENDSEC\r\n  0\r\nEOF\r\n";

    auto layerFile = [](int aci, bool tinyLine) {
        std::string s = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nX\n70\n0\n62\n" + std::to_string(aci) +
            "\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        s += "0\nLINE\n8\nX\n10\n0\n20\n" + std::to_string(aci) + "\n11\n10\n21\n" + std::to_string(aci) + "\n";
        if (tinyLine)
            s += "0\nLINE\n8\nX\n10\n1.5\n20\n2.5\n11\n1.500000000001\n21\n2.5\n";
        return s + "0\nENDSEC\n0\nEOF\n";
    };
    std::ofstream(folder.file("red.dxf")) << layerFile(1, true);
    std::ofstream(folder.file("green.dxf")) << layerFile(3, false);
    const std::string vlx = folder.file("out.vlx");
    const std::string script = folder.file("script.txt");
    std::ofstream(script) << "IMPDXF(\"" << folder.file("header.dxf") << "\")\n"
                          << "GetLayerSize()\n"
                          << "IMPDXF(\"" << folder.file("red.dxf") << "\")\n"
                          << "IMPDXF(\"" << folder.file("green.dxf") << "\")\n"
                          << "GetLayerColor(\"X\")\n"
                          << "SaveVlx(\"" << vlx << "\")\n";
    int status = 0;
    const std::string out =
        testsupport::runCommand(testsupport::testHostCommand(VELUM_TESTHOST) + " " + script + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("line 1: IMPDXF -> BOOL -1"), std::string::npos) << out;
    EXPECT_NE(out.find("line 2: GetLayerSize -> I2 1"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: IMPDXF -> BOOL -1"), std::string::npos) << out;
    EXPECT_NE(out.find("line 4: IMPDXF -> BOOL -1"), std::string::npos) << out;
    ASSERT_NE(out.find("line 6: SaveVlx -> BOOL -1"), std::string::npos) << out;
    const size_t at = out.find("line 5: GetLayerColor -> I2 ");
    ASSERT_NE(at, std::string::npos) << out;
    const int layerColor = std::atoi(out.c_str() + at + std::strlen("line 5: GetLayerColor -> I2 "));

    // One entity line per registered entity; the colour is its sixth field.
    const std::string list = testsupport::runCommand("unzip -p '" + vlx + "' solidid.lst", status);
    ASSERT_EQ(status, 0) << list;
    std::istringstream lines(list);
    std::string line;
    int entities = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string f; std::getline(parts, f, '?');)
            fields.push_back(f);
        ASSERT_GE(fields.size(), 6u) << line;
        EXPECT_EQ(fields[1], "X") << line;
        EXPECT_EQ(std::atoi(fields[5].c_str()), layerColor) << line;
        ++entities;
    }
    EXPECT_EQ(entities, 2) << list;
}
