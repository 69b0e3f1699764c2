#pragma once
// Pictures of the view at its window's pixel size: BMP and GIF through the
// kernel's image files (GIF keeps at most 256 colours), XWD through our own
// encoder. Each is written beside the target and put in place when complete.
#include "control/files/exchange/ExchangeFormat.h"

#include <V3d_View.hxx>

#include <string>

namespace velum {

// The view rendered at its window's size into the file. False, nothing
// written, for a null view, a view without a window or of no size, a format
// other than Bmp, Gif or Xwd, a rendering or encoding failure, or a file that
// cannot be written or put in place.
bool WriteViewImage(const Handle(V3d_View) & view, const std::string& path, ExportFormat format);

} // namespace velum
