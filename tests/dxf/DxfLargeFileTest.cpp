// Files past 2 GiB: positions, searches and restores beyond the 32-bit range.
#include "tests/dxf/DxfTestSupport.h"
#include "tests/dxf/DxfWalkDriver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int64_t kHoleEnd = (int64_t(1) << 31) + 4096;

// A sparse file: a short head, a hole of NUL bytes (one long value line) that
// ends past 2 GiB, then the rest of the ENTITIES section.
bool writeSparseDxf(const std::string& path)
{
    const std::string head = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n999\n";
    const std::string tail = "\n0\nLINE\n10\n2.5\n21\n-4\n0\nPOINT\n10\n3\n0\nENDSEC\n0\nEOF\n";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
              ::ftruncate(fd, kHoleEnd) == 0 &&
              ::pwrite(fd, tail.data(), tail.size(), kHoleEnd) == static_cast<ssize_t>(tail.size());
    ::close(fd);
    return ok;
}

} // namespace

TEST(DxfLargeFile, WalksPastTwoGigabytes)
{
    DxfTempDir dir;
    const std::string path = dir.adopt("large.dxf");
    if (!writeSparseDxf(path))
        GTEST_SKIP() << "cannot make a sparse file past 2 GiB here";

    const DxfWalkResult w = walkDxfFile(path.c_str());
    ASSERT_TRUE(w.opened);
    EXPECT_FALSE(w.runaway);
    EXPECT_EQ(w.entities.at(DXF_ENTITY_POINT), 2);
    EXPECT_EQ(w.entities.at(DXF_ENTITY_LINE), 1);
    EXPECT_DOUBLE_EQ(w.lineChecksum, 2.5 - 4);

    // Go back from past the hole to a position before it, and within the far end.
    DxfReaderPtr r(DxfOpen(path.c_str()));
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->fileSize(), kHoleEnd);
    ASSERT_EQ(DxfNextSection(r.get()), DXF_SECTION_ENTITIES);
    char value[CDxfGroupReader::kValueCapacity];
    int32_t code;
    DxfStorePos(r.get());
    const int64_t early = r->position();
    ASSERT_TRUE(DxfFindGroup(r.get(), 0, "LINE"));
    EXPECT_GT(r->position(), kHoleEnd);
    DxfRestorePos(r.get());
    EXPECT_EQ(r->position(), early);
    DxfReadGroup(r.get(), code, value);
    EXPECT_EQ(code, 0);
    EXPECT_STREQ(value, "POINT");

    ASSERT_TRUE(DxfFindGroup(r.get(), 0, "LINE"));
    DxfStorePos(r.get());
    EXPECT_GT(r->savedPosition(), kHoleEnd);
    DxfReadGroup(r.get(), code, value);
    EXPECT_EQ(code, 10);
    EXPECT_STREQ(value, "2.5");
    DxfRestorePos(r.get());
    DxfReadGroup(r.get(), code, value);
    EXPECT_STREQ(value, "2.5");
    // A search that fails from past the hole comes back there.
    const int64_t late = r->position();
    EXPECT_FALSE(DxfFindGroup(r.get(), 0, "TABLE"));
    EXPECT_EQ(r->position(), late);
}
