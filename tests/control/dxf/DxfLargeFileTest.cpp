// Files past 2 GiB: positions, searches and restores beyond the 32-bit range.
#include "tests/control/dxf/DxfTestSupport.h"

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

    DxfReaderPtr r(DxfOpen(path.c_str()));
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->fileSize(), kHoleEnd);
    ASSERT_EQ(DxfNextSection(r.get()), DXF_SECTION_ENTITIES);

    // A search through the whole file that fails comes back to the early position.
    const int64_t early = r->position();
    const int64_t reads = r->fileReads();
    EXPECT_FALSE(DxfFindGroup(r.get(), 0, "TABLE"));
    EXPECT_EQ(r->position(), early);
    EXPECT_GT(r->fileReads(), reads + kHoleEnd / CDxfGroupReader::kWindowSize);

    CDXFENTITYHEADER h;
    auto d = std::make_unique<CDXFENTITYDATA>();
    ASSERT_TRUE(DxfNextEntity(r.get(), h, *d));
    EXPECT_EQ(h.kind, DXF_ENTITY_POINT);
    EXPECT_DOUBLE_EQ(d->point.x, 1);
    // The entity walk stepped back onto the LINE that starts past 2 GiB.
    const int64_t far = r->position();
    EXPECT_GT(far, kHoleEnd);
    EXPECT_STREQ(r->groupValue, "LINE");

    DxfStorePos(r.get());
    char value[CDxfGroupReader::kValueCapacity];
    int32_t code;
    DxfReadGroup(r.get(), code, value);
    DxfReadGroup(r.get(), code, value);
    EXPECT_EQ(code, 10);
    EXPECT_STREQ(value, "2.5");
    DxfRestorePos(r.get());
    EXPECT_EQ(r->position(), far);
    ASSERT_TRUE(DxfNextEntity(r.get(), h, *d));
    EXPECT_EQ(h.kind, DXF_ENTITY_LINE);
    EXPECT_DOUBLE_EQ(d->line.x1, 2.5);
    EXPECT_DOUBLE_EQ(d->line.y2, -4);
    ASSERT_TRUE(DxfNextEntity(r.get(), h, *d));
    EXPECT_DOUBLE_EQ(d->point.x, 3);
    EXPECT_FALSE(DxfNextEntity(r.get(), h, *d));
    EXPECT_EQ(DxfCurrentSection(r.get()), 0);

    const int64_t late = r->position();
    EXPECT_FALSE(DxfFindGroup(r.get(), 0, "TABLE"));
    EXPECT_EQ(r->position(), late);
}
