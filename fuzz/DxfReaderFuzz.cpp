// libFuzzer target: the DXF reader walks any bytes to the end, as the importer
// drives it, without crashing, reading out of bounds or looping.
#include "tests/control/dxf/DxfWalkDriver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

int g_fd = -1;
std::string g_path;

void removeInput()
{
    if (!g_path.empty())
        ::unlink(g_path.c_str());
}

bool openInputFile()
{
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/velum-dxf-fuzz-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    g_fd = ::mkstemp(buf.data());
    if (g_fd < 0)
        return false;
    g_path = buf.data();
    std::atexit(removeInput);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_fd < 0 && !openInputFile())
        std::abort();
    if (::ftruncate(g_fd, 0) != 0 || ::pwrite(g_fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    const DxfWalkResult w = walkDxfFile(g_path.c_str());
    // The file is there and regular: opening must work, and every walk step must advance.
    if (!w.opened || w.runaway)
        std::abort();
    return 0;
}
