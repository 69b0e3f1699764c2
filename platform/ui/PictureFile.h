#pragma once
// Writing a picture of a window to a file, with the reason when it cannot be.
#include <string>

class QImage;

namespace vsys {

// Saves `image` in the format its name's suffix gives (.png, .bmp, ...);
// false with one line in `why` (a folder that does not exist, one that cannot
// be written, a format there is no writer for, the writer's own error).
bool savePicture(const QImage& image, const std::string& path, std::string& why);

} // namespace vsys
