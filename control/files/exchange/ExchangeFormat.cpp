/*
 * Maps a file name to an import or export format by its extension, and an import format to the
 * entity type code its shapes get. Both lookups go through FileExtension, and the export lookup
 * builds on the import one, so an extension added for import is also taken for export.
 */
#include "control/files/exchange/ExchangeFormat.h"

#include "control/scene/EntityRecord.h"
#include "platform/files/Paths.h"
#include "platform/runtime/AsciiCase.h"

#include <initializer_list>

namespace velum {
namespace {

bool isOneOf(std::string_view ext, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (vsys::asciiEqualNoCase(ext, n))
            return true;
    return false;
}

} // namespace

// "plan.v2.STEP" gives "STEP" and "part." gives an empty string, which matches no format. A file
// named just "step" gives "step" and so counts as a STEP file.
std::string FileExtension(std::string_view path)
{
    const std::string name = vsys::fileNamePart(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

ImportFormat ImportFormatOf(std::string_view path)
{
    const std::string ext = FileExtension(path);
    if (isOneOf(ext, {"brep", "rle"}))
        return ImportFormat::Brep;
    if (isOneOf(ext, {"csfdb", "csf"}))
        return ImportFormat::Csfdb;
    if (isOneOf(ext, {"stp", "step"}))
        return ImportFormat::Step;
    if (isOneOf(ext, {"iges", "igs"}))
        return ImportFormat::Iges;
    return ImportFormat::None;
}

// Import formats are tried first: "a.rle" returns Brep at once, while "a.stl" comes back as None
// and goes on to the formats that can only be written.
ExportFormat ExportFormatOf(std::string_view path)
{
    switch (ImportFormatOf(path)) {
    case ImportFormat::Brep: return ExportFormat::Brep;
    case ImportFormat::Csfdb: return ExportFormat::Csfdb;
    case ImportFormat::Step: return ExportFormat::Step;
    case ImportFormat::Iges: return ExportFormat::Iges;
    case ImportFormat::None: break;
    }
    const std::string ext = FileExtension(path);
    if (isOneOf(ext, {"stl"}))
        return ExportFormat::Stl;
    if (isOneOf(ext, {"vrml", "vrm"}))
        return ExportFormat::Vrml;
    if (isOneOf(ext, {"bmp"}))
        return ExportFormat::Bmp;
    if (isOneOf(ext, {"gif"}))
        return ExportFormat::Gif;
    if (isOneOf(ext, {"xwd"}))
        return ExportFormat::Xwd;
    return ExportFormat::None;
}

// Without a default case, the compiler can warn when a new format has no code here.
int ImportTypeCode(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Brep: return ENTITY_IMPORT_BREP;
    case ImportFormat::Csfdb: return ENTITY_IMPORT_CSFDB;
    case ImportFormat::Step: return ENTITY_IMPORT_STEP;
    case ImportFormat::Iges: return ENTITY_IMPORT_IGES;
    case ImportFormat::None: break;
    }
    return ENTITY_NONE;
}

} // namespace velum
