// The savers' rule for what lies at a save's path, and what the final step
// does when the target changed while the file was being written.
#include "platform/files/SaveTarget.h"
#include "platform/files/TempFolder.h"

#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsys;
using testsupport::readFile;
using testsupport::writeFile;

// A path with nothing at it, or with a file that has a single name, is saved by rename. A file
// with a second hard link is written in place, because a rename would leave the other name on the
// old content. What is no regular file in the end is refused with a reason.
TEST(SaveTarget, EachKindOfTargetAsTheRuleSays)
{
    TempFolder t;
    writeFile(t.file("plain"), "old");
    ASSERT_EQ(chmod(t.file("plain").c_str(), 0640), 0);
    writeFile(t.file("linked"), "old");
    ASSERT_EQ(link(t.file("linked").c_str(), t.file("second").c_str()), 0);
    ASSERT_EQ(symlink("plain", t.file("relative").c_str()), 0);
    // Two hops: this link holds an absolute path to "relative", whose own text "plain" counts from
    // the folder it lies in.
    ASSERT_EQ(symlink(t.file("relative").c_str(), t.file("chain").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", t.file("dangling").c_str()), 0);
    ASSERT_EQ(symlink(t.path().c_str(), t.file("tofolder").c_str()), 0);
    ASSERT_EQ(mkfifo(t.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink(t.file("fifo").c_str(), t.file("tofifo").c_str()), 0);

    using K = SaveTarget::Kind;
    struct Case {
        const char* name;
        K kind;
        const char* file; // the file the save reaches
    } const cases[] = {
        {"new", K::Rename, "new"},
        {"plain", K::Rename, "plain"},
        {"linked", K::InPlace, "linked"},
        {"relative", K::Rename, "plain"},
        {"chain", K::Rename, "plain"},
        {"dangling", K::Refused, nullptr},
        {"tofolder", K::Refused, nullptr},
        {"fifo", K::Refused, nullptr},
        {"tofifo", K::Refused, nullptr},
        {"", K::Refused, nullptr},
    };
    char real[PATH_MAX];
    // Saves through a symbolic link report the resolved path, so the expected folder must be
    // resolved too in case the temporary folder itself lies behind a link. The other cases keep
    // the path as it was given.
    ASSERT_NE(realpath(t.path().c_str(), real), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty name stands for an empty path, not for the folder itself.
        const SaveTarget s = saveTargetOf(*c.name ? t.file(c.name) : std::string());
        EXPECT_EQ(s.kind, c.kind);
        if (c.kind == K::Refused) {
            EXPECT_FALSE(s.why.empty());
        } else if (std::string(c.name) == "relative" || std::string(c.name) == "chain") {
            EXPECT_EQ(s.path, std::string(real) + "/" + c.file);
        } else {
            EXPECT_EQ(s.path, t.file(c.file));
        }
    }
    EXPECT_EQ(saveTargetOf(t.file("plain")).mode, 0640u);
}

TEST(SaveTarget, AFileWithTwoNamesIsWrittenInPlaceAndATargetChangedMeanwhileIsLeftAlone)
{
    TempFolder t;
    // Longer than the new text, so a write in place that did not cut the file would leave a tail
    // behind "new".
    writeFile(t.file("a"), "the old content, longer than the new");
    ASSERT_EQ(link(t.file("a").c_str(), t.file("b").c_str()), 0);
    struct stat before { };
    ASSERT_EQ(stat(t.file("a").c_str(), &before), 0);
    writeFile(t.file(".a-new"), "new");
    std::string error;
    ASSERT_TRUE(putSavedFile(t.file(".a-new"), t.file("a"), error)) << error;
    // Read through the other name: it sees the new content only if the shared inode was written.
    EXPECT_EQ(readFile(t.file("b")), "new");
    struct stat after { };
    ASSERT_EQ(stat(t.file("a").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_NE(access(t.file(".a-new").c_str(), F_OK), 0);

    // A FIFO put in the target's place while the file was written: no wait, no change.
    writeFile(t.file(".c-new"), "new");
    ASSERT_EQ(mkfifo(t.file("c").c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader appears, so the target's type has
    // to be noticed without such an open. The finished new file stays, and the saved content is
    // not lost.
    EXPECT_FALSE(putSavedFile(t.file(".c-new"), t.file("c"), error));
    ASSERT_EQ(lstat(t.file("c").c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_EQ(readFile(t.file(".c-new")), "new");
}
