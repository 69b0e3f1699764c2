#pragma once
// The pixel size an image file declares, read from its first bytes before
// anything is decoded: the kernel's image reader allocates what a header asks
// for (a 58-byte BMP can ask for gigabytes) before it finds the data missing.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velum {

// The largest side of an image the kernel's view shows as a texture.
constexpr uint32_t kMaxImageSide = 16384;

struct DeclaredImageSize {
    uint32_t width = 0, height = 0;
};

// The size a BMP, PNG, GIF or XWD header declares; nothing for other formats
// or a header too short to say.
std::optional<DeclaredImageSize> DeclaredSizeOf(const uint8_t* head, size_t size);

// The number of first bytes DeclaredSizeOf looks at.
constexpr size_t kImageHeaderBytes = 128;

} // namespace velum
