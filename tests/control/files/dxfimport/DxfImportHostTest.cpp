// Black-box: IMPDXF of a real file through the test host, as a host program would call it.
#include "tests/support/HostScript.h"

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using DxfImportHost = testsupport::HostScript;

TEST_F(DxfImportHost, ARealFileImportsWithItsLayersAndShows)
{
    const std::string dxf = "/usr/share/librecad/library/plan/air_water/wt15.dxf";
    if (!std::ifstream(dxf))
        GTEST_SKIP() << "librecad-data is not installed";
    const std::string png = folder.file("view.png");
    const testsupport::HostRun r = run("before := GetLayerSize()\n"
                                       "imported := IMPDXF(\"" +
            dxf +
            "\")\n"
            "after := GetLayerSize()\n"
            "name := GetLayerName(1)\n"
            "GetCurLayerName()\n"
            "missing := IMPDXF(\"" +
            folder.file("missing.dxf") + "\")\n",
        "--size 400x300 --save " + png);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 0) << out;
    EXPECT_EQ(r["before"], "I2 1") << out;
    EXPECT_EQ(r["imported"], "BOOL -1") << out;
    EXPECT_EQ(r["after"], "I2 1") << out; // the file's only layer is "0"
    EXPECT_EQ(r["name"], "BSTR \"0\"") << out;
    EXPECT_EQ(r["missing"], "BOOL 0") << out;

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
    const testsupport::HostRun r = run("header := IMPDXF(\"" + folder.file("header.dxf") +
        "\")\n"
        "layers := GetLayerSize()\n"
        "red := IMPDXF(\"" +
        folder.file("red.dxf") +
        "\")\n"
        "green := IMPDXF(\"" +
        folder.file("green.dxf") +
        "\")\n"
        "colour := GetLayerColor(\"X\")\n"
        "saved := SaveVlx(\"" +
        vlx + "\")\n");
    const std::string& out = r.out;
    int status = r.status;
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(r["header"], "BOOL -1") << out;
    EXPECT_EQ(r["layers"], "I2 1") << out;
    EXPECT_EQ(r["red"], "BOOL -1") << out;
    EXPECT_EQ(r["green"], "BOOL -1") << out;
    ASSERT_EQ(r["saved"], "BOOL -1") << out;
    const long layerColor = r.whole("colour", "I2");
    ASSERT_NE(layerColor, -99999) << out;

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
