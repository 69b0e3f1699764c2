// The exchange readers on real files no one here wrote (Debian's occt-misc
// sample data), on broken and hostile content, and on paths that are no file.
#include "tests/control/files/exchange/ExchangeTestSupport.h"

#include "control/files/exchange/BrepExchange.h"
#include "control/files/exchange/CsfdbExchange.h"
#include "control/files/exchange/IgesExchange.h"
#include "control/files/exchange/StepExchange.h"
#include "platform/files/TempFolder.h"
#include "tests/support/FileText.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <STEPControl_Reader.hxx>
#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

using namespace velum;
using namespace exchangetest;

namespace {

using Reader = ShapeReadResult (*)(const std::string&);

// Feeds the file readers directly, without a control, and checks the result they share: shapes on
// success, an error and no shapes on failure. Tables pair each reader with real sample files, so
// that the same checks run over several formats. Damaged input is made in a temporary folder by
// cutting or overwriting sound files. Where the kernel can crash or end the process on such input,
// the tests also read a sound file afterwards, to show that the calling process goes on.
struct RealFile {
    const char* file;
    Reader read;
    TopAbs_ShapeEnum kind; // of the one shape the file holds
    int solids;            // solids inside it
};

// The kind is that of the outermost shape. The IGES samples are compounds of surfaces with no
// solid, and CrankArm.rle is a compound around two.
const RealFile kRealFiles[] = {
    {"step/screw.step", ReadStepFile, TopAbs_SOLID, 1},
    {"step/linkrods.step", ReadStepFile, TopAbs_SOLID, 1},
    {"iges/bearing.iges", ReadIgesFile, TopAbs_COMPOUND, 0},
    {"iges/hammer.iges", ReadIgesFile, TopAbs_COMPOUND, 0},
    {"occ/CrankArm.rle", ReadBrepFile, TopAbs_COMPOUND, 2},
    {"occ/CylinderHead.rle", ReadBrepFile, TopAbs_COMPOUND, 1},
    {"occ/edge.brep", ReadBrepFile, TopAbs_EDGE, 0},
    {"occ/solid.brep", ReadBrepFile, TopAbs_SOLID, 1},
};

// A reader with a null sample gets only the made-up contents and no damaged copies of a real file.
struct NamedReader {
    const char* name;
    Reader read;
    const char* sample; // a real file of the format, for broken copies
};

// ReadBrepFile appears twice, because .brep and .rle samples go through the same reader.
const NamedReader kReaders[] = {
    {"BREP", ReadBrepFile, "occ/solid.brep"},
    {"RLE", ReadBrepFile, "occ/CrankArm.rle"},
    {"STEP", ReadStepFile, "step/screw.step"},
    {"IGES", ReadIgesFile, "iges/bearing.iges"},
    {"CSFDB", ReadCsfdbFile, nullptr},
};

} // namespace

// Both the outer type and the solids inside are checked, since a reader could return the right
// geometry wrapped in a further compound.
TEST(ExchangeRead, RealSampleFilesGiveTheirShapes)
{
    for (const RealFile& f : kRealFiles) {
        SCOPED_TRACE(f.file);
        const ShapeReadResult r = f.read(sampleFile(f.file));
        // Must come before front() below, which is undefined on an empty list.
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.shapes.size(), 1u);
        const TopoDS_Shape& s = r.shapes.front();
        EXPECT_EQ(s.ShapeType(), f.kind);
        EXPECT_EQ(testsupport::visits(s, TopAbs_SOLID), f.solids);
        if (f.solids > 0) {
            EXPECT_GT(testsupport::volume(s), 0.0);
        }
        EXPECT_GT(testsupport::visits(s, TopAbs_EDGE), 0);
    }
}

TEST(ExchangeRead, PathsThatAreNoReadableFileFailWithoutWaiting)
{
    vsys::TempFolder t;
    ASSERT_TRUE(t.ok());
    // Nobody writes to this FIFO, so a reader that opened it in the usual way would wait forever
    // and the test would hang, not fail.
    ASSERT_EQ(mkfifo(t.file("fifo").c_str(), 0600), 0);
    testsupport::writeFile(t.file("empty"), "");
    for (const NamedReader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // The folder itself and an empty path are tried too; both can reach a reader as a file
        // name.
        for (const std::string& path : {t.file("missing"), t.path(), t.file("fifo"), t.file("empty"), std::string()}) {
            SCOPED_TRACE(path);
            const ShapeReadResult r = reader.read(path);
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.shapes.empty());
        }
    }
}

TEST(ExchangeRead, BrokenAndHostileContentIsRefusedOrReadButNeverThrows)
{
    vsys::TempFolder t;
    ASSERT_TRUE(t.ok());
    // The fixed seed gives the same numbers in each run, so a failing file can be made again.
    std::mt19937 random(20261219);
    for (const NamedReader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // These four and the noise added next take the indexes 0 to 4, which the last loop relies
        // on. Put a further foreign content before the damaged copies and raise that bound with
        // it. The last text starts like a real BREP file but announces far more locations than it
        // has.
        std::vector<std::string> contents = {"garbage\n", std::string(4096, '\0'), "ISO-10303-21;\nHEADER;\n",
            "DBRep_DrawableShape\nCASCADE Topology V1, (c) Matra-Datavision\nLocations 99999999\n"};
        std::string noise(20000, ' ');
        for (char& c : noise)
            c = static_cast<char>(random());
        contents.push_back(noise);
        if (reader.sample) {
            const std::string real = testsupport::readFile(sampleFile(reader.sample));
            // An empty sample would also make the remainder by hurt.size() below a division by
            // zero.
            ASSERT_FALSE(real.empty());
            // With three cut copies and three overwritten ones, a reader that has a sample gets 5
            // + 3 + 3 = 11 files.
            for (double part : {0.1, 0.5, 0.97})
                contents.push_back(real.substr(0, static_cast<size_t>(real.size() * part)));
            // Bytes overwritten at random places through the file.
            for (int copy = 0; copy < 3; ++copy) {
                std::string hurt = real;
                // Overwrites up to 40 bytes, as a place may be hit twice. The 20 characters are
                // ones that numbers and STEP or BREP syntax are made of, so the damage tends to
                // get past the first look at the text.
                for (int i = 0; i < 40; ++i)
                    hurt[random() % hurt.size()] = "0123456789-.,;()#E \n"[random() % 20];
                contents.push_back(hurt);
            }
        }
        for (size_t i = 0; i < contents.size(); ++i) {
            SCOPED_TRACE(i);
            // The names are used again for the next reader, which overwrites them before reading.
            const std::string path = t.file("broken" + std::to_string(i));
            testsupport::writeFile(path, contents[i]);
            ShapeReadResult r;
            // Either answer is accepted for a damaged file, as a changed digit can still leave a
            // readable shape. What is ruled out is an exception, a null shape, or shapes beside an
            // error.
            EXPECT_NO_THROW(r = reader.read(path));
            for (const TopoDS_Shape& s : r.shapes)
                EXPECT_FALSE(s.IsNull());
            if (!r.ok()) {
                EXPECT_TRUE(r.shapes.empty());
            }
        }
        // The wholly foreign contents never give a shape.
        for (size_t i = 0; i < 5; ++i) {
            // Reads the first five files again, which no reader may take for a model of its
            // format.
            const ShapeReadResult r = reader.read(t.file("broken" + std::to_string(i)));
            EXPECT_TRUE(r.shapes.empty()) << i;
        }
    }
}

TEST(ExchangeRead, EveryRealBrepSampleReads)
{
    // The stream the BREP reader gets fails loudly; no sound file may trip it.
    int files = 0;
    for (const char* name :
        {"Axis_of_bearing.brep", "Ball.brep", "Bottom.brep", "CrankArm.brep", "CrankArm.rle", "CylinderHead.rle",
            "EngineBlock.rle", "MAT.brep", "MODERN_Chair_1.brep", "MODERN_Cooker_1.brep", "MODERN_Cooker_1_opened.brep",
            "MODERN_Exhaust_1.brep", "MODERN_MVCooker_1.brep", "MODERN_MVCooker_1_opened.brep",
            "MODERN_Refrigerator_1.brep", "MODERN_Refrigerator_1_opened.brep", "MODERN_Sink_1.brep",
            "MODERN_Sink_1_opened.brep", "MODERN_Table_1.brep", "Motor-c.brep", "Piston.rle", "Propeller.rle",
            "Pump_Nut.brep", "Pump_TopCover.brep", "Room.brep", "Top.brep", "asahi.brep", "bottle.brep", "edge.brep",
            "face.brep", "face1.brep", "face2.brep", "fuse.brep", "hammer.brep", "mal_ecrou.brep", "mal_tige.brep",
            "mal_vis.brep", "shell1.brep", "solid.brep", "terrain.brep", "wedge_ok.brep", "wing.brep"}) {
        SCOPED_TRACE(name);
        const std::string path = sampleFile(std::string("occ/") + name);
        const ShapeReadResult r = ReadBrepFile(path);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.shapes.size(), 1u);
        // The same shape as the kernel's own file reader gives.
        TopoDS_Shape direct;
        // The kernel reads the same path without the control's reader in between, so equal edge
        // and face counts show that nothing was lost on the way.
        ASSERT_TRUE(BRepTools::Read(direct, path.c_str(), BRep_Builder()));
        EXPECT_EQ(testsupport::visits(r.shapes.front(), TopAbs_EDGE), testsupport::visits(direct, TopAbs_EDGE));
        EXPECT_EQ(testsupport::visits(r.shapes.front(), TopAbs_FACE), testsupport::visits(direct, TopAbs_FACE));
        ++files;
    }
    // The length of the list above; adding or removing a name means changing this number too.
    EXPECT_EQ(files, 42);
}

TEST(ExchangeRead, AnIgesFileOnWhichTheKernelsReaderCrashesIsRefused)
{
    // One byte of a parameter line's directory pointer changed: the kernel's
    // B-spline surface reader then runs off its arrays and the process dies.
    // The reader runs in a child process, so only the child does.
    std::string iges = testsupport::readFile(sampleFile("iges/bearing.iges"));
    const size_t at = iges.find("0002551P0004424");
    // The change depends on this exact text in the sample, so the test stops if it is not there.
    ASSERT_NE(at, std::string::npos);
    // Turns 0002551P into 000)551P. The length stays the same, so the fixed columns of the IGES
    // lines do not move.
    iges[at + 3] = ')';
    vsys::TempFolder t;
    testsupport::writeFile(t.file("crash.iges"), iges);
    const ShapeReadResult r = ReadIgesFile(t.file("crash.iges"));
    EXPECT_FALSE(r.ok());
    // The error must speak of a signal, which tells a child that died from one that refused the
    // file in an orderly way.
    EXPECT_NE(r.error.find("signal"), std::string::npos) << r.error;
    EXPECT_TRUE(r.shapes.empty());
    // The same reader, and this process, go on reading sound files.
    const ShapeReadResult sound = ReadIgesFile(sampleFile("iges/bearing.iges"));
    ASSERT_TRUE(sound.ok()) << sound.error;
    EXPECT_EQ(sound.shapes.size(), 1u);
}

// Two kinds of damage to one sample: unusable styles must not cost the solid, while an unusable
// point must.
TEST(ExchangeRead, StepFailuresRefuseOnlyWhereTheShapeIsRead)
{
    // The kernel's own reading of the real file, for the volume.
    STEPControl_Reader direct;
    ASSERT_EQ(direct.ReadFile(sampleFile("step/screw.step").c_str()), IFSelect_RetDone);
    direct.TransferRoots();
    ASSERT_EQ(direct.NbShapes(), 1);
    const double volume = testsupport::volume(direct.Shape(1));
    ASSERT_GT(volume, 0.0);

    const std::string real = testsupport::readFile(sampleFile("step/screw.step"));
    // A STEP file closes each section with ENDSEC, so the last one ends the data. Inserting before
    // it makes the styles part of the model.
    const size_t end = real.rfind("ENDSEC;");
    ASSERT_NE(end, std::string::npos);
    // Styles as some writers leave them: a curve style without a font, a
    // point style whose marker is no marker, both on the solid (#12).
    const std::string styles = "#90001 = COLOUR_RGB('',0.5,0.5,0.5);\n"
                               "#90002 = CURVE_STYLE('',$,POSITIVE_LENGTH_MEASURE(0.1),#90001);\n"
                               "#90003 = POINT_STYLE('',.NOMARKER.,POSITIVE_LENGTH_MEASURE(1.),#90001);\n"
                               "#90004 = PRESENTATION_STYLE_ASSIGNMENT((#90002,#90003));\n"
                               "#90005 = STYLED_ITEM('',(#90004),#12);\n";
    vsys::TempFolder t;
    testsupport::writeFile(t.file("styled.step"), real.substr(0, end) + styles + real.substr(end));
    const ShapeReadResult styled = ReadStepFile(t.file("styled.step"));
    ASSERT_TRUE(styled.ok()) << styled.error;
    ASSERT_EQ(styled.shapes.size(), 1u);
    EXPECT_EQ(testsupport::visits(styled.shapes.front(), TopAbs_SOLID), 1);
    // Styles do not touch the geometry, so the volume must agree with the kernel's reading almost
    // to the last digit.
    EXPECT_NEAR(testsupport::volume(styled.shapes.front()), volume, 1e-9 * volume);

    // A point of the geometry without coordinates still refuses the file.
    std::string broken = real;
    const size_t point = broken.find("#20 = CARTESIAN_POINT(");
    ASSERT_NE(point, std::string::npos);
    // The length runs up to the semicolon but leaves it in place, so the statement stays complete.
    // The $ is how STEP writes a value that is not given.
    broken.replace(point, broken.find(';', point) - point, "#20 = CARTESIAN_POINT('',$)");
    testsupport::writeFile(t.file("broken.step"), broken);
    const ShapeReadResult refused = ReadStepFile(t.file("broken.step"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.shapes.empty());
}

// Makes its own sound file from a BREP sample, cuts it at several lengths and finally reads it
// whole.
TEST(ExchangeRead, CutCsfdbFilesAreRefusedAndThisProcessGoesOn)
{
    const ShapeReadResult sample = ReadBrepFile(sampleFile("occ/CrankArm.rle"));
    ASSERT_TRUE(sample.ok()) << sample.error;
    vsys::TempFolder t;
    ASSERT_TRUE(WriteCsfdbFile(t.file("whole.csfdb"), sample.shapes));
    const std::string whole = testsupport::readFile(t.file("whole.csfdb"));
    // Guards the cuts below: with more than 1000 bytes, even the smallest part still leaves some
    // 20 bytes to read.
    ASSERT_GT(whole.size(), 1000u);
    // The storage reader ends the process on these without the child around it.
    for (double part : {0.02, 0.1, 0.3, 0.5, 0.7, 0.9, 0.999}) {
        SCOPED_TRACE(part);
        const std::string path = t.file("cut.csfdb");
        testsupport::writeFile(path, whole.substr(0, static_cast<size_t>(whole.size() * part)));
        const ShapeReadResult r = ReadCsfdbFile(path);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.shapes.empty());
    }
    // Reading the uncut file after the refused ones shows that the cuts caused the failures, and
    // that these left nothing behind that disturbs the next read.
    const ShapeReadResult again = ReadCsfdbFile(t.file("whole.csfdb"));
    ASSERT_TRUE(again.ok()) << again.error;
    ASSERT_EQ(again.shapes.size(), 1u);
    // The faces are compared with the shape that was written, so the file is known to hold the
    // full model.
    EXPECT_EQ(testsupport::visits(again.shapes.front(), TopAbs_FACE),
        testsupport::visits(sample.shapes.front(), TopAbs_FACE));
}
