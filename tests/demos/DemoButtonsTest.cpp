// The programs' own buttons against the recording stand-in: every button's
// caption, place and size, and the calls its script makes with their
// argument types, in order, with the identifiers it passes on and keeps, and
// the OK box of the save and open buttons.
#include "DemoScripts.h"
#include "demos/frame/Programs.h"
#include "tests/platform/forms/FormsFixture.h"
#include "tests/platform/forms/RecorderModule.h"

#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <sys/stat.h>

using namespace vsys;

namespace {

struct DemoButtons : formstest::RegisteredControl {
    std::string drive;
    std::string programFolder;

    void SetUp() override
    {
        formstest::RegisteredControl::SetUp();
        drive = folder.file("drive-c");
        // The variable belongs to the whole process, so TearDown has to remove it again or later
        // tests would inherit this folder.
        setenv("VELUM_DRIVE_C", drive.c_str(), 1);
        // The link names the running executable, whatever the current directory is. The slash is
        // added so that file names can be appended directly.
        programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    }
    void TearDown() override
    {
        unsetenv("VELUM_DRIVE_C");
        formstest::RegisteredControl::TearDown();
    }
};

// Tables hold twips, 1440 to the inch; at 96 DPI that is 15 to the pixel, so 360 twips become 24
// pixels. The division drops any remainder.
QRect pixels(const demostest::ButtonCase& b)
{
    // Every place and size in the tables is a whole number of pixels at 96 DPI.
    return QRect(b.left / 15, b.top / 15, b.width / 15, b.height / 15);
}

TEST_F(DemoButtons, EveryOwnButtonHasItsCaptionPlaceAndSizeAfterTheViewRow)
{
    // One count per program, in the order in which programCases returns them; a program added
    // there needs its count here too, or k runs past the end.
    const size_t counts[] = {18, 16, 15, 14, 8};
    size_t k = 0;
    for (const demostest::ProgramCase& p : demostest::programCases(programFolder, drive)) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<Form> form = p.make();
        EXPECT_EQ(form->caption(), p.name);
        ASSERT_EQ(p.buttons.size(), counts[k++]);
        std::vector<QPushButton*> buttons = form->buttons();
        // The first ten buttons are the view row, so a program's own buttons start at index 10.
        ASSERT_EQ(buttons.size(), 10 + p.buttons.size());
        for (size_t i = 0; i < p.buttons.size(); ++i) {
            const demostest::ButtonCase& want = p.buttons[i];
            QPushButton* got = buttons[10 + i];
            EXPECT_EQ(got->text().toStdString(), want.caption);
            EXPECT_EQ(got->geometry(), pixels(want)) << want.caption;
            // Geometry is relative to the parent, so the comparison with the form's coordinates
            // holds only if the form's widget is the direct parent.
            EXPECT_EQ(got->parentWidget(), form->widget());
            // Inside the client area, clear of the control.
            EXPECT_TRUE(form->widget()->rect().contains(got->geometry())) << want.caption;
            EXPECT_FALSE(form->control()->window()->geometry().intersects(got->geometry())) << want.caption;
        }
    }
}

TEST_F(DemoButtons, EachScriptMakesItsCallsInOrderWithTheirTypesAndKeepsItsIdentifiers)
{
    for (const demostest::ProgramCase& p : demostest::programCases(programFolder, drive)) {
        for (const demostest::ButtonCase& b : p.buttons) {
            SCOPED_TRACE(std::string(p.name) + " " + b.caption);
            // A new form for each button keeps the identifiers and the log of one script out of
            // the next.
            std::unique_ptr<Form> form = p.make();
            form->call(recorder::kNumberResults);
            // The result is dropped on purpose: calls recorded before the click must not appear in
            // the text compared below.
            form->call(recorder::kTakeLog);
            const size_t boxesBefore = boxes->count();
            ASSERT_TRUE(form->click(b.caption));
            EXPECT_EQ(form->errorCount(), 0) << form->lastError();
            EXPECT_EQ(form->call(recorder::kTakeLog).asBstr().toUtf8(), b.calls);
            EXPECT_EQ(form->id, b.id);
            EXPECT_EQ(form->id2, b.id2);
            // A case without a box text expects that no box appears at all, not an empty one.
            if (b.boxText.empty()) {
                EXPECT_EQ(boxes->count(), boxesBefore);
            } else {
                ASSERT_EQ(boxes->count(), boxesBefore + 1);
                EXPECT_EQ(boxes->last().text, b.boxText);
                EXPECT_EQ(boxes->last().caption, b.boxCaption);
            }
        }
    }
}

TEST_F(DemoButtons, SetLineTypeKeepsWhetherTheMoveGaveAnIdentifier)
{
    std::unique_ptr<Form> form = demos::makePlovikForm();
    form->call(recorder::kNumberResults);
    ASSERT_TRUE(form->click("SetLineType"));
    EXPECT_TRUE(form->ok);
    // Without numbering every call answers nothing: the move gave 0.
    std::unique_ptr<Form> plain = demos::makePlovikForm();
    // Set to true beforehand, so the false at the end can only come from the script's own
    // assignment.
    plain->ok = true;
    ASSERT_TRUE(plain->click("SetLineType"));
    EXPECT_FALSE(plain->ok);
    EXPECT_EQ(plain->id, 0);
}

TEST_F(DemoButtons, TheArchiveButtonsUseAFolderOfTheUsersOwnForDriveC)
{
    std::unique_ptr<Form> form = demos::makeGravonForm();
    ASSERT_TRUE(form->click("save"));
    struct stat st { };
    ASSERT_EQ(stat(drive.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, leaving the permissions: full access for the owner and
    // none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

} // namespace

TEST_F(DemoButtons, EachProgramsHelpListsTheButtonsItsFormHasInTheirOrder)
{
    for (demos::Program program : demos::kAllPrograms) {
        const vsys::FormProgram description = demos::formProgram(program);
        SCOPED_TRACE(description.name);
        // The form the program's main runs.
        std::unique_ptr<Form> form = description.makeForm();
        std::vector<std::string> captions;
        for (const QPushButton* b : form->buttons())
            captions.push_back(b->text().toStdString());
        EXPECT_EQ(description.buttons, captions);
        const std::string help = vsys::formProgramHelp(description);
        // The search starts at the heading and moves on to each match, so captions listed in a
        // different order are not found.
        size_t at = help.find("buttons (captions for --click):\n");
        ASSERT_NE(at, std::string::npos) << help;
        for (const std::string& c : captions) {
            // The quotes are part of the search, so a caption does not match inside a longer one.
            const size_t next = help.find("\"" + c + "\"", at);
            EXPECT_NE(next, std::string::npos) << c << "\nin\n" << help;
            // After a miss the position stays where it was, and the remaining captions can still
            // be checked.
            at = next == std::string::npos ? at : next;
        }
        // A caption found only further down, past the list, would move the position beyond the
        // environment section and fail here.
        EXPECT_LT(at, help.find("\nenvironment:\n")) << help;
    }
}
