/*
 * Checks the path, temporary-folder and text-line helpers against the real file system. Each case
 * that needs files works inside its own TempFolder, whose destructor takes them away again. The
 * path cases steer results through environment variables, which belong to the whole process, so a
 * value set in one test stays visible to later ones until it is unset. Expected paths are compared
 * as exact strings, separators included.
 */
#include "platform/files/Paths.h"
#include "platform/files/TempFolder.h"
#include "platform/files/TextLines.h"

#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace vsys;

TEST(TempFolder, MadePrivateAndRemovedWithContents)
{
    // Outlives the inner scope, so the path can still be looked up once the folder object is gone.
    std::string kept;
    {
        TempFolder t("velumtest");
        ASSERT_TRUE(t.ok());
        kept = t.path();
        struct stat st { };
        ASSERT_EQ(stat(kept.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(mkdir(t.file("sub").c_str(), 0700), 0);
        testsupport::writeFile(t.file("sub/a.txt"), "x");
        std::string f = makeTempFile(t.path(), "vel");
        ASSERT_FALSE(f.empty());
        // The first file still exists here, so the same prefix in the same folder has to yield a
        // second name.
        EXPECT_NE(f, makeTempFile(t.path(), "vel"));
    }
    struct stat st { };
    EXPECT_NE(stat(kept.c_str(), &st), 0);
}

TEST(TempFolder, HonoursTmpdir)
{
    TempFolder outer("outer");
    ASSERT_TRUE(outer.ok());
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    // The added slash checks the join: the result must hold "/inner" right after the outer path,
    // not "//inner".
    setenv("TMPDIR", (outer.path() + "/").c_str(), 1);
    TempFolder inner("inner");
    EXPECT_EQ(inner.path().rfind(outer.path() + "/inner", 0), 0u) << inner.path();
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

TEST(Paths, HostProgramFolderIsTheExecutablesFolder)
{
    std::string folder = hostProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fileReadable(folder + "files_tests"));
}

struct PathCase {
    const char* in;
    const char* name;
    const char* dir;
};

TEST(Paths, NameAndFolderParts)
{
    const PathCase cases[] = {
        {"c:\\data\\part.brep", "part.brep", "c:\\data\\"},
        {"/home/u/a.vlx", "a.vlx", "/home/u/"},
        {"mixed/dir\\f.dxf", "f.dxf", "mixed/dir\\"},
        {"plain.txt", "plain.txt", ""},
        {"trailing/", "", "trailing/"},
        {"", "", ""},
    };
    // The split falls after the last separator of either kind, so "mixed/dir\f.dxf" gives
    // "mixed/dir\" and "f.dxf", and the two parts joined give back the input.
    for (const PathCase& c : cases) {
        EXPECT_EQ(fileNamePart(c.in), c.name) << c.in;
        EXPECT_EQ(directoryPart(c.in), c.dir) << c.in;
    }
}

TEST(Paths, DriveLettersMapToConfiguredFolders)
{
    // One folder is set with a final slash and one without; both must join with exactly one.
    setenv("VELUM_DRIVE_C", "/srv/cdrive/", 1);
    setenv("VELUM_DRIVE_D", "/srv/d", 1);
    EXPECT_EQ(nativePath("c:\\Test3.vlx"), "/srv/cdrive/Test3.vlx");
    EXPECT_EQ(nativePath("C:/a\\b.txt"), "/srv/cdrive/a/b.txt");
    EXPECT_EQ(nativePath("d:\\x"), "/srv/d/x");
    EXPECT_EQ(nativePath("rel\\dir/f"), "rel/dir/f");
    EXPECT_EQ(nativePath("c:relative"), "c:relative"); // no separator: not a drive path
    EXPECT_EQ(nativePath("/abs/c:\\x"), "/abs/c:/x");
    unsetenv("VELUM_DRIVE_C");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    // With no folder set for C, the path falls back to XDG_DATA_HOME plus "velum" and the
    // lower-case drive letter.
    EXPECT_EQ(nativePath("c:\\f"), "/xdg/velum/c/f");
    unsetenv("VELUM_DRIVE_D");
}

TEST(Paths, FileReadableOnlyForRegularFiles)
{
    TempFolder t;
    EXPECT_FALSE(fileReadable(""));
    EXPECT_FALSE(fileReadable(t.path()));
    EXPECT_FALSE(fileReadable(t.file("missing")));
    testsupport::writeFile(t.file("f"), "1");
    EXPECT_TRUE(fileReadable(t.file("f")));
    // A FIFO without a writer is refused at once instead of blocking the caller.
    ASSERT_EQ(mkfifo(t.file("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(fileReadable(t.file("pipe")));
}

TEST(TextLines, WritesCrLfAndReadsEitherEnding)
{
    TempFolder t;
    ASSERT_TRUE(writeTextLines(t.file("w.lst"), {"a?b", "", "c"}));
    EXPECT_EQ(testsupport::readFile(t.file("w.lst")), "a?b\r\n\r\nc\r\n");

    testsupport::writeFile(t.file("r.lst"), "one\r\ntwo\nthree\r\n\nlast");
    std::vector<std::string> lines;
    ASSERT_TRUE(readTextLines(t.file("r.lst"), lines));
    // The bare "\n" after "three\r\n" makes the empty entry, and "last" counts although nothing
    // ends it.
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));

    EXPECT_FALSE(readTextLines(t.file("none"), lines));
    // A failed read leaves the vector empty, not holding the five lines from the call before.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(writeTextLines(t.file("no/such/dir"), {"x"}));
}
