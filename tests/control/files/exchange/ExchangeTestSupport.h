#pragma once
// Shared pieces of the exchange tests: the real files of the kernel's sample
// data, shape measures, outside programs and the picture files they give.
#include "tests/support/RunCommand.h"
#include "tests/support/ShapeMeasures.h"

#include <TopoDS_Shape.hxx>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace exchangetest {

using testsupport::runCommand;

// Debian's occt-misc package.
inline std::string sampleFile(const std::string& relative) { return "/usr/share/opencascade/data/" + relative; }

// A binary PPM (P6, maxval 255) as netpbm writes it.
struct Ppm {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0 && height > 0 && rgb.size() == size_t(width) * height * 3; }
    std::array<int, 3> at(int x, int y) const
    {
        const size_t i = (size_t(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Ppm parsePpm(const std::string& bytes)
{
    Ppm p;
    size_t i = 0;
    auto token = [&]() {
        while (i < bytes.size()) {
            if (bytes[i] == '#')
                while (i < bytes.size() && bytes[i] != '\n')
                    ++i;
            else if (isspace(static_cast<unsigned char>(bytes[i])))
                ++i;
            else
                break;
        }
        std::string t;
        while (i < bytes.size() && !isspace(static_cast<unsigned char>(bytes[i])))
            t.push_back(bytes[i++]);
        return t;
    };
    if (token() != "P6")
        return p;
    const int w = std::stoi(token()), h = std::stoi(token()), maxval = std::stoi(token());
    ++i; // the one whitespace byte before the pixels
    if (maxval != 255 || i + size_t(w) * h * 3 > bytes.size())
        return p;
    p.width = w;
    p.height = h;
    p.rgb.assign(bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + size_t(w) * h * 3));
    return p;
}

// The picture as netpbm's converter for its format reads it ("xwdtopnm", "bmptopnm", "giftopnm").
inline Ppm readWithNetpbm(const std::string& converter, const std::string& path)
{
    int status = 0;
    const std::string raw = runCommand(converter + " '" + path + "' 2>/dev/null", status);
    return status == 0 ? parsePpm(raw) : Ppm();
}

} // namespace exchangetest
