#pragma once
// Which exchange format a file name asks for. The extension is the text after
// the last '.' of the file name part (a '.' in a folder name does not count;
// the whole name when it has none), compared ignoring ASCII case.
#include <string>
#include <string_view>

namespace velum {

enum class ImportFormat { None, Brep, Csfdb, Step, Iges };
enum class ExportFormat { None, Brep, Csfdb, Step, Iges, Stl, Vrml, Bmp, Gif, Xwd };

// The extension as written (case kept).
std::string FileExtension(std::string_view path);

// "brep"/"rle", "csfdb"/"csf", "stp"/"step", "iges"/"igs"; None for anything else.
ImportFormat ImportFormatOf(std::string_view path);
// The import formats, then "stl", "vrml"/"vrm", "bmp", "gif", "xwd"; None for anything else.
ExportFormat ExportFormatOf(std::string_view path);

// The entity type code of shapes read from a format (42 BREP, 43 CSFDB, 44 STEP, 45 IGES); -1 for None.
int ImportTypeCode(ImportFormat format);

} // namespace velum
