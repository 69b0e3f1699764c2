// Files beside the program, drive paths, and the member numbers the programs
// call against the control's contract.
#include "control/contract/DispatchContract.h"
#include "demos/frame/MemberIds.h"
#include "platform/files/Paths.h"
#include "platform/files/TempFolder.h"
#include "platform/forms/FormProgram.h"
#include "platform/forms/FormServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace vsys;

namespace {

TEST(ProgramFiles, AFileBesideTheProgramWhateverTheCurrentFolder)
{
    // readlink does not write a terminating zero, so the buffer starts zeroed and the call is
    // offered one byte less than its size. The last byte stays zero and the string built from it
    // ends there.
    char exe[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string folder(exe);
    // Erasing from one past the last slash keeps the slash: "/a/b/test" becomes "/a/b/", and a
    // file name can be appended directly.
    folder.erase(folder.rfind('/') + 1);

    char here[PATH_MAX] = {};
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // The current folder belongs to the whole process, so it is moved only around this one call
    // and put back before the result is checked. A lookup relative to it would give a path under
    // "/" instead of the program's folder.
    ASSERT_EQ(chdir("/"), 0);
    std::string bmp = programFile("Vivuzaz.bmp");
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(bmp, folder + "Vivuzaz.bmp");
}

TEST(DrivePaths, TheDriveFolderIsMadePrivateAndTheRestTranslated)
{
    TempFolder tmp("velumdrive");
    std::string drive = tmp.file("drive/c");
    // The variable names a folder that is not there yet; the stat below passes only if the first
    // drivePath call has made it.
    setenv("VELUM_DRIVE_C", drive.c_str(), 1);
    EXPECT_EQ(drivePath("c:\\Test3.vlx"), drive + "/Test3.vlx");
    struct stat st { };
    ASSERT_EQ(stat(drive.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits and leaves the permissions, which must be exactly read,
    // write and search for the owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // An upper-case drive letter and mixed slashes give the same drive folder, with every
    // separator turned to a forward slash.
    EXPECT_EQ(drivePath("C:/sub\\Test1.vlx"), drive + "/sub/Test1.vlx");
    unsetenv("VELUM_DRIVE_C");

    // No drive, nothing made.
    std::string rel = tmp.file("rel");
    EXPECT_EQ(drivePath(rel + "\\a.vlx"), rel + "/a.vlx");
    EXPECT_NE(stat(rel.c_str(), &st), 0);
}

// Each row is a command line with the program name first, then what the parser must give. The row
// with --save expects quit to be true though it has no --quit, so saving a picture implies ending.
// Rows that leave out the last value expect version to be false.
TEST(FormProgramOptions, ClicksScreenshotAndQuit)
{
    struct Case {
        std::vector<const char*> argv;
        bool ok;
        std::vector<std::string> clicks;
        std::string shot;
        bool quit;
        bool version = false;
    } cases[] = {
        {{"view"}, true, {}, "", false},
        {{"view", "--click", "Top", "--click", "SW", "--save", "a.png"}, true, {"Top", "SW"}, "a.png", true},
        {{"view", "--quit", "--click", "NE"}, true, {"NE"}, "", true},
        {{"view", "--click"}, false, {}, "", false},
        {{"view", "--version"}, true, {}, "", false, true},
        {{"view", "extra"}, false, {}, "", false},
    };
    for (const Case& c : cases) {
        // The parser takes the arguments as main gets them, as non-const pointers, while the rows
        // hold string literals, so it must not write through them. The list has no null pointer at
        // its end; only the count bounds it.
        std::vector<char*> argv;
        for (const char* a : c.argv)
            argv.push_back(const_cast<char*>(a));
        // Options are made anew for each row, so clicks from one row cannot show up in the next.
        FormProgramOptions o;
        std::string error;
        EXPECT_EQ(parseFormProgramOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok) << error;
        // After a refusal the options are left unchecked; what counts is that a message comes with
        // it.
        if (c.ok) {
            EXPECT_EQ(o.clicks, c.clicks);
            EXPECT_EQ(o.screenshot, c.shot);
            EXPECT_EQ(o.quit, c.quit);
            EXPECT_EQ(o.version, c.version);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// One token gives both the spelling and the constant of that name, so a row cannot pair a name
// with some other member's number.
#define MEMBER(name)                                                                                                   \
    {                                                                                                                  \
#name, demos::member::name                                                                                     \
    }
// The contract is searched by number and its name compared with the spelling, so a wrong number
// shows up either as no row or as another member's name. A constant newly added for the programs
// is checked only once it is listed here.
TEST(MemberIds, EveryNumberTheProgramsCallNamesTheSameMemberInTheContract)
{
    struct Row {
        const char* name;
        int32_t id;
    } rows[] = {MEMBER(SetLayerOn), MEMBER(AddLayer), MEMBER(Arc), MEMBER(Arc3P), MEMBER(Circle), MEMBER(Circle3P),
        MEMBER(Ellipse), MEMBER(Polygon), MEMBER(Line), MEMBER(Point), MEMBER(AddOne2DVertex), MEMBER(AddOne3DVertex),
        MEMBER(PolyLine2D), MEMBER(PolyLine3D), MEMBER(Box), MEMBER(Box2P), MEMBER(BoxDirect), MEMBER(Cone),
        MEMBER(Cylinder), MEMBER(Sphere), MEMBER(Torus), MEMBER(MoveTo), MEMBER(Copy), MEMBER(Scale), MEMBER(Rotate),
        MEMBER(Mirror), MEMBER(Text), MEMBER(InsertImage), MEMBER(SaveVlx), MEMBER(OpenVlx), MEMBER(Revol),
        MEMBER(Clear2DPtBuf), MEMBER(Clear3DPtBuf), MEMBER(Prism), MEMBER(Union), MEMBER(Subtract), MEMBER(Intersect),
        MEMBER(Offset), MEMBER(SetGridOn), MEMBER(SetGridValue), MEMBER(Wedge), MEMBER(Pipe), MEMBER(ThruSections),
        MEMBER(SetEntColor), MEMBER(ArcOfEllipse), MEMBER(BSPline), MEMBER(SphereAngle), MEMBER(CylinderAngle),
        MEMBER(ConeAngle), MEMBER(TorusAngle), MEMBER(SetSurfaceGrid), MEMBER(SetSurfacePoint), MEMBER(BSPlineSurface),
        MEMBER(SetTransparency), MEMBER(SetEntLineType), MEMBER(SetEntLineWidth), MEMBER(DisplayTrihedron),
        MEMBER(SetEntTexture), MEMBER(SetBackGroundColor), MEMBER(Fillet3DSolid), MEMBER(Offset3DSolid),
        MEMBER(SetCurLayer), MEMBER(Spiral3D), MEMBER(Chamfer3DSolid), MEMBER(AddSectionID), MEMBER(Delete),
        MEMBER(SetViewCondition), MEMBER(ZoomALL), MEMBER(SetLayerColor), MEMBER(SetLayerLineType),
        MEMBER(SetLayerLineWidth), MEMBER(SetViewDisplayMode), MEMBER(ViewPan), MEMBER(ZoomWin), MEMBER(ViewRotate),
        MEMBER(LockScreen), MEMBER(RGBToIndex), MEMBER(SetPointStyle), MEMBER(GetPointStyle), MEMBER(Text3D),
        MEMBER(Draft3DSolid)};
    for (const Row& r : rows) {
        const velum::DispatchRow* row = velum::findDispatchRow(r.id);
        // This must stop the test, as the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << r.name;
        EXPECT_STREQ(row->name, r.name) << r.id;
    }
}
#undef MEMBER

} // namespace
