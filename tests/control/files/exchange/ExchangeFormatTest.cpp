// The format a file name asks for: the text after the last '.' of its name part.
#include "control/files/exchange/ExchangeFormat.h"
#include "control/scene/EntityRecord.h"

#include <gtest/gtest.h>

using namespace velum;

// Runs one table of paths through the three lookups, then checks the type codes of the import
// formats.
TEST(ExchangeFormat, ExtensionIsTakenFromTheFileNameOnly)
{
    // One row holds a path and what must come out for it. The extension keeps the case it was
    // written in, while the format is found whatever the case: CRANK.RLE gives "RLE" and still
    // Brep. Both '/' and '\' end the folder part. Rows with None for import and a format for
    // export are kinds that can be written but not read.
    const struct {
        const char* path;
        const char* ext;
        ImportFormat in;
        ExportFormat out;
    } cases[] = {
        {"part.brep", "brep", ImportFormat::Brep, ExportFormat::Brep},
        {"c:\\data\\CRANK.RLE", "RLE", ImportFormat::Brep, ExportFormat::Brep},
        {"/a/b.csfdb", "csfdb", ImportFormat::Csfdb, ExportFormat::Csfdb},
        {"x.Csf", "Csf", ImportFormat::Csfdb, ExportFormat::Csfdb},
        {"/a/SCREW.STEP", "STEP", ImportFormat::Step, ExportFormat::Step},
        {"x.stp", "stp", ImportFormat::Step, ExportFormat::Step},
        {"x.IGES", "IGES", ImportFormat::Iges, ExportFormat::Iges},
        {"x.igs", "igs", ImportFormat::Iges, ExportFormat::Iges},
        {"x.STL", "STL", ImportFormat::None, ExportFormat::Stl},
        {"x.vrml", "vrml", ImportFormat::None, ExportFormat::Vrml},
        {"x.VRM", "VRM", ImportFormat::None, ExportFormat::Vrml},
        {"x.BMP", "BMP", ImportFormat::None, ExportFormat::Bmp},
        {"x.gif", "gif", ImportFormat::None, ExportFormat::Gif},
        {"x.Xwd", "Xwd", ImportFormat::None, ExportFormat::Xwd},
        // A backup copy: the text after the last '.' is none of the keywords.
        {"screw.step.bak", "bak", ImportFormat::None, ExportFormat::None},
        // A '.' in a folder name does not make an extension.
        {"/tmp/v1.step/file", "file", ImportFormat::None, ExportFormat::None},
        {"c:\\x.igs\\part", "part", ImportFormat::None, ExportFormat::None},
        // No '.': the whole name is compared.
        {"/tmp/x/step", "step", ImportFormat::Step, ExportFormat::Step},
        {"x.", "", ImportFormat::None, ExportFormat::None},
        {"", "", ImportFormat::None, ExportFormat::None},
        {"x.wrl", "wrl", ImportFormat::None, ExportFormat::None},
    };
    for (const auto& c : cases) {
        // Adds the path to a failure message, since the rows share the same three checks.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExtension(c.path), c.ext);
        EXPECT_EQ(ImportFormatOf(c.path), c.in);
        EXPECT_EQ(ExportFormatOf(c.path), c.out);
    }
    // An imported entity carries its format's code as its type, so the numbers are written out
    // here: a change to them would change what GetEntType tells a host. None maps to ENTITY_NONE.
    EXPECT_EQ(ImportTypeCode(ImportFormat::Brep), 42);
    EXPECT_EQ(ImportTypeCode(ImportFormat::Csfdb), 43);
    EXPECT_EQ(ImportTypeCode(ImportFormat::Step), 44);
    EXPECT_EQ(ImportTypeCode(ImportFormat::Iges), 45);
    EXPECT_EQ(ImportTypeCode(ImportFormat::None), ENTITY_NONE);
}
