// Image sizes read from file headers, and images whose header asks for more
// than a texture can be refused before memory is taken for them.
#include "control/modelling/ImageFileHeader.h"
#include "control/modelling/TexturedShape.h"

#include "platform/files/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velum;

namespace {

using Bytes = std::vector<uint8_t>;

void le(Bytes& b, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void be(Bytes& b, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A BMP of 24-bit pixels with a 40-byte bitmap header and 4 bytes of pixels:
// 58 bytes, whatever size it declares.
Bytes bmp(int32_t width, int32_t height)
{
    Bytes b = {'B', 'M'};
    le(b, 58, 4);
    le(b, 0, 4);
    le(b, 54, 4);
    le(b, 40, 4);
    le(b, static_cast<uint32_t>(width), 4);
    le(b, static_cast<uint32_t>(height), 4);
    le(b, 1, 2);
    le(b, 24, 2);
    for (int i = 0; i < 6; ++i)
        le(b, 0, 4);
    le(b, 0, 4);
    return b;
}

Bytes coreBmp(uint16_t width, uint16_t height)
{
    Bytes b = {'B', 'M'};
    le(b, 30, 4);
    le(b, 0, 4);
    le(b, 26, 4);
    le(b, 12, 4);
    le(b, width, 2);
    le(b, height, 2);
    le(b, 1, 2);
    le(b, 24, 2);
    return b;
}

Bytes png(uint32_t width, uint32_t height)
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    be(b, 13);
    b.insert(b.end(), {'I', 'H', 'D', 'R'});
    be(b, width);
    be(b, height);
    b.insert(b.end(), {8, 2, 0, 0, 0});
    return b;
}

Bytes gif(const char* version, uint16_t width, uint16_t height)
{
    Bytes b(version, version + 6);
    le(b, width, 2);
    le(b, height, 2);
    b.insert(b.end(), {0, 0, 0});
    return b;
}

// The first fields of an XWD header in either byte order.
Bytes xwd(uint32_t width, uint32_t height, bool big)
{
    Bytes b;
    for (uint32_t v : {100u, 7u, 2u, 24u, width, height})
        big ? be(b, v) : le(b, v, 4);
    b.resize(100, 0);
    return b;
}

void write(const std::string& path, const Bytes& b)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

long maxResidentKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long virtualBytes()
{
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

// Runs `step` in a child and gives its exit code (-1 when it was killed).
template <class F> int inChild(F step)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(step());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ImageFileHeader, DeclaredSizesOfEachFormat)
{
    struct Case {
        const char* what;
        Bytes head;
        uint32_t width, height;
    };
    const Case cases[] = {
        {"BMP", bmp(40000, 30000), 40000, 30000},
        {"BMP stored from the top", bmp(640, -480), 640, 480},
        {"BMP of the oldest header", coreBmp(300, 200), 300, 200},
        {"PNG", png(70000, 3), 70000, 3},
        {"GIF87a", gif("GIF87a", 65535, 2), 65535, 2},
        {"GIF89a", gif("GIF89a", 5, 60000), 5, 60000},
        {"XWD, header most significant byte first", xwd(20000, 10, true), 20000, 10},
        {"XWD, header least significant byte first", xwd(10, 20000, false), 10, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<DeclaredImageSize> s = DeclaredSizeOf(c.head.data(), c.head.size());
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
    }
    const Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0};
    EXPECT_FALSE(DeclaredSizeOf(jpeg.data(), jpeg.size()));
    const Bytes cut = {'B', 'M', 58, 0, 0, 0};
    EXPECT_FALSE(DeclaredSizeOf(cut.data(), cut.size()));
    EXPECT_FALSE(DeclaredSizeOf(nullptr, 0));
}

TEST(ImageFileHeader, ImagesDeclaredPastTheLargestTextureAreRefusedWithoutTheirMemory)
{
    vsys::TempFolder t;
    write(t.file("huge.bmp"), bmp(40000, 40000));
    write(t.file("wide.bmp"), bmp(16385, 16385));
    write(t.file("high.bmp"), bmp(4, -16385));
    write(t.file("huge.png"), png(40000, 40000));
    write(t.file("huge.gif"), gif("GIF89a", 65535, 65535));

    // Within an address space of 256 MB more than the process has now.
    EXPECT_EQ(inChild([&] {
        rlimit small{};
        small.rlim_cur = small.rlim_max = static_cast<rlim_t>(virtualBytes()) + (rlim_t(256) << 20);
        if (setrlimit(RLIMIT_AS, &small) != 0)
            return 2;
        for (const char* name : {"huge.bmp", "wide.bmp", "high.bmp", "huge.png", "huge.gif"})
            if (!LoadTextureImage(t.file(name)).IsNull())
                return 1;
        return 0;
    }),
        0);
    // Without a limit, the memory the process takes on the way stays small
    // (the kernel's reader alone takes 800 MB for the 16,385 a side).
    EXPECT_EQ(inChild([&] {
        const long before = maxResidentKb();
        for (const char* name : {"wide.bmp", "high.bmp"})
            if (!LoadTextureImage(t.file(name)).IsNull())
                return 1;
        return maxResidentKb() - before < 64 * 1024 ? 0 : 3;
    }),
        0);
}
