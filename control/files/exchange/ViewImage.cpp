/*
 * Renders a view into a pixel map and saves it as a picture file. Arguments are checked first,
 * then the kernel renders, and only when pixels exist is a temporary file made. XWD is encoded in
 * memory and written by writeBytes, while the other formats go through the kernel's image writer;
 * both paths end in the same commit.
 */
#include "control/files/exchange/ViewImage.h"

#include "control/files/exchange/KernelCall.h"
#include "control/files/exchange/ReplacingFile.h"
#include "control/files/exchange/XwdImage.h"

#include <Aspect_Window.hxx>
#include <Image_AlienPixMap.hxx>
#include <TCollection_AsciiString.hxx>

#include <cstdio>

namespace velum {
namespace {

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool all = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that it runs even after a short write. It also flushes
    // buffered bytes, so a full disk may show up only here.
    return std::fclose(f) == 0 && all;
}

} // namespace

bool WriteViewImage(const Handle(V3d_View) & view, const std::string& path, ExportFormat format)
{
    if (format != ExportFormat::Bmp && format != ExportFormat::Gif && format != ExportFormat::Xwd)
        return false;
    if (view.IsNull() || view->Window().IsNull())
        return false;
    Image_AlienPixMap pixels;
    bool rendered = false;
    std::string error;
    const bool ran = kernelCall(
        [&] {
            int w = 0, h = 0;
            view->Window()->Size(w, h);
            // A window without area leaves `rendered` false and ends like a failed rendering.
            if (w > 0 && h > 0)
                rendered = view->ToPixMap(pixels, w, h) && !pixels.IsEmpty();
        },
        error);
    if (!ran || !rendered)
        return false;
    ReplacingFile out(path);
    if (!out.ok())
        return false;
    bool written = false;
    if (format == ExportFormat::Xwd) {
        const std::vector<uint8_t> bytes = EncodeXwd(pixels, "Velum");
        // The encoder returns no bytes for a pixel layout it does not handle. Without the empty
        // test, writing zero of zero bytes would count as success and put an empty file in place.
        written = !bytes.empty() && writeBytes(out.path(), bytes);
    } else if (!kernelCall([&] { written = pixels.Save(TCollection_AsciiString(out.path().c_str())); }, error)) {
        written = false;
    }
    return written && out.commit();
}

} // namespace velum
