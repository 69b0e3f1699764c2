// The Create Text dialog through the modal service: the opener's numbers in
// the edits, the font list, OK making one 2D text of the typed values,
// Cancel and an empty text making nothing; images of the dialog and of the
// dropped list for a look.
#include "TextShapeProbe.h"
#include "tests/support/ControlInWindow.h"

#include "control/contract/Resources.h"
#include "control/text/CCreateTextDlg.h"
#include "control/text/TextOutlines.h"
#include "platform/gdi/FontFaces.h"
#include "platform/ui/ModalRecorder.h"
#include "platform/ui/UiConstants.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <clocale>
#include <cmath>

namespace {

using vsys::ModalAnswer;
using vsys::ModalRecorder;
using vsys::ModalRequest;

// The tests fill this by position, so the member order must match their initializer lists. An
// empty string is not the same as nullptr: it clears the edit, while nullptr leaves the opener's
// value.
struct Fill {
    const char* text = nullptr; // nullptr: leave the edit as it is
    const char* face = nullptr;
    const char* height = nullptr;
    const char* rotation = nullptr;
    const char* x = nullptr;
    const char* y = nullptr;
    const char* z = nullptr;
};

struct CreateTextDialog : testsupport::ControlInWindow {
    // What the dialog showed before the responder typed anything. It is kept in the fixture
    // because the dialog's edits are read inside the responder and checked after run() returns.
    struct Seen {
        std::string caption, height, rotation, x, y, z, text, face;
        int templateId = 0;
    } seen;

    // Runs the dialog as the text command does, filled and answered by the responder.
    int run(double height, double angle, double x, double y, double z, const Fill& f, int answer)
    {
        // The responder holds the arguments and the fixture by reference, so the dialog has to run
        // inside this function, while they are alive.
        ModalRecorder rec;
        rec.onRequest([&](const ModalRequest& r) -> std::optional<ModalAnswer> {
            // A request that is not a dialog is cancelled before anything is read, so seen keeps
            // its former values and the checks on it fail.
            if (r.kind != vsys::ModalKind::Dialog || !r.dialog)
                return ModalAnswer::code(vsys::IDCANCEL);
            vsys::Dialog& d = *r.dialog;
            seen.caption = r.caption;
            seen.templateId = r.templateId;
            // The edits are read before set() writes to them; the other way round, seen would hold
            // the typed values instead of the opener's.
            seen.height = d.itemText(velum::IDC_TEXT_HEIGHT);
            seen.rotation = d.itemText(velum::IDC_TEXT_ROTATION);
            seen.x = d.itemText(velum::IDC_TEXT_X);
            seen.y = d.itemText(velum::IDC_TEXT_Y);
            seen.z = d.itemText(velum::IDC_TEXT_Z);
            seen.text = d.itemText(velum::IDC_TEXT_STRING);
            seen.face = d.itemText(velum::IDC_TEXT_FONT);
            auto set = [&](int id, const char* v) {
                if (v) {
                    EXPECT_TRUE(d.setItemText(id, v)) << id << " " << v;
                }
            };
            set(velum::IDC_TEXT_STRING, f.text);
            set(velum::IDC_TEXT_FONT, f.face);
            set(velum::IDC_TEXT_HEIGHT, f.height);
            set(velum::IDC_TEXT_ROTATION, f.rotation);
            set(velum::IDC_TEXT_X, f.x);
            set(velum::IDC_TEXT_Y, f.y);
            set(velum::IDC_TEXT_Z, f.z);
            return ModalAnswer::code(answer);
        });
        return RunCreateTextDialog(height, angle, x, y, z);
    }
    int entities() { return view().Drawing().m_entities.GetSize(); }
    // Needs at least one entity, or the index is -1. The tests therefore assert that the count has
    // grown before they call it.
    const CENTITYRECORD& last()
    {
        return static_cast<const CEntityArray&>(view().Drawing().m_entities)[entities() - 1];
    }
};

TEST_F(CreateTextDialog, OpenerValuesAreShownWithTheAngleInDegrees)
{
    // The angle goes in as radians and is shown in degrees, pi / 2 as 90.000. Three decimals are
    // kept, so 3.0004 shows as 3.000.
    EXPECT_EQ(run(12.5, M_PI / 2, 1, -2.25, 3.0004, {}, vsys::IDCANCEL), vsys::IDCANCEL);
    EXPECT_EQ(seen.templateId, velum::IDD_CREATETEXT);
    EXPECT_EQ(seen.caption, "Create Text");
    EXPECT_EQ(seen.height, "12.500");
    EXPECT_EQ(seen.rotation, "90.000");
    EXPECT_EQ(seen.x, "1.000");
    EXPECT_EQ(seen.y, "-2.250");
    EXPECT_EQ(seen.z, "3.000");
    EXPECT_EQ(seen.text, "");
    // No face was asked for, yet the list already has one selected.
    EXPECT_FALSE(seen.face.empty());
}

TEST_F(CreateTextDialog, NumbersIgnoreTheProcessLocale)
{
    // The string returned by setlocale may be overwritten by the next call, so the name is copied
    // before the locale is changed.
    const char* had = std::setlocale(LC_NUMERIC, nullptr);
    const std::string previous = had ? had : "C";
    // This locale writes a decimal comma, so number code that followed it would show 1,500 and
    // read "20,5" as 20.5. A failed call leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const int before = entities();
    run(1.5, 0.25, 0, 0, 0, {"A", "Liberation Sans", "20,5", nullptr, "1.25", nullptr, nullptr}, vsys::IDOK);
    // Restored before the checks, so that a fatal failure cannot leave the German locale to later
    // tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(seen.height, "1.500");
    // 0.25 radians is 14.3239 degrees, rounded to three decimals.
    EXPECT_EQ(seen.rotation, "14.324");
    ASSERT_EQ(entities(), before + 1);
    // "20,5" reads as 20: the glyph is a fifth of its 100-unit cell, at x 1.25.
    std::optional<TopoDS_Compound> expected = TextWiresShape("A", "Liberation Sans", 100, 20, 1.25, 0, 0, 20, 14.324);
    ASSERT_TRUE(expected);
    EXPECT_NEAR(testsupport::box(last().object->Shape()).x0, testsupport::box(*expected).x0, 1e-9);
}

TEST_F(CreateTextDialog, OkMakesOneTextOfTheTypedValues)
{
    const int before = entities();
    // The rotation is left alone, so OK has to read back the 90.000 the opener wrote.
    const Fill f{"Hi", "Liberation Serif", "40", nullptr, "100", "50", "7"};
    EXPECT_EQ(run(10, M_PI / 2, 0, 0, 0, f, vsys::IDOK), vsys::IDOK);
    ASSERT_EQ(entities(), before + 1);
    const CENTITYRECORD& r = last();
    EXPECT_EQ(r.type, ENTITY_TEXT_2D);
    // After the text is made, NextId() equals its identifier: it gives the number last taken, not
    // one still free.
    EXPECT_EQ(view().Drawing().NextId(), r.identifier);
    // The rotation edit still said 90.000: the text is turned a quarter.
    std::optional<TopoDS_Compound> expected = TextWiresShape("Hi", "Liberation Serif", 100, 20, 100, 50, 7, 40, 90);
    ASSERT_TRUE(expected);
    const testsupport::Box a = testsupport::box(r.object->Shape()), b = testsupport::box(*expected);
    EXPECT_NEAR(a.x0, b.x0, 1e-9);
    EXPECT_NEAR(a.x1, b.x1, 1e-9);
    EXPECT_NEAR(a.y0, b.y0, 1e-9);
    EXPECT_NEAR(a.y1, b.y1, 1e-9);
    EXPECT_LT(a.x1, 100.0 + 1e-9); // turned counter-clockwise: the glyphs lie left of x
    // Equal boxes could hide a missing inner contour, so the wires are counted as well.
    EXPECT_EQ(testsupport::visits(r.object->Shape(), TopAbs_WIRE), testsupport::visits(*expected, TopAbs_WIRE));
}

TEST_F(CreateTextDialog, CancelAndEmptyTextMakeNothing)
{
    const int before = entities();
    EXPECT_EQ(run(10, 0, 0, 0, 0, {"Hi", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, vsys::IDCANCEL),
        vsys::IDCANCEL);
    // OK is returned although nothing was made, so the return code does not tell whether there is
    // a text; the entity count does.
    EXPECT_EQ(run(10, 0, 0, 0, 0, {"", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, vsys::IDOK), vsys::IDOK);
    EXPECT_EQ(entities(), before);
    // Numbers that are not numbers count 0: a height of 0 leaves no outline.
    EXPECT_EQ(run(10, 0, 0, 0, 0, {"Hi", nullptr, "abc", nullptr, nullptr, nullptr, nullptr}, vsys::IDOK), vsys::IDOK);
    EXPECT_EQ(entities(), before);
    // "x1", "" and "--" each count as 0, which is a usable position, so the text is made at the
    // origin with the opener's height of 10.
    EXPECT_EQ(run(10, 0, 0, 0, 0, {"Hi", nullptr, nullptr, nullptr, "x1", "", "--"}, vsys::IDOK), vsys::IDOK);
    ASSERT_EQ(entities(), before + 1);
    EXPECT_NEAR(testsupport::box(last().object->Shape()).y0, 0.0, 1.0);
}

// The font list, read in the responder while the dialog is up.
TEST_F(CreateTextDialog, FontListHoldsEveryFaceSortedWithItsKind)
{
    ModalRecorder rec;
    std::vector<std::string> names;
    std::vector<int> types;
    // -2 is a value currentIndex() does not return, since no selection is -1, so a responder that
    // did not run cannot pass for an empty list.
    int current = -2, itemHeight = 0, dropWidth = 0, wantWidth = 0;
    rec.onRequest([&](const ModalRequest& r) -> std::optional<ModalAnswer> {
        auto* dlg = dynamic_cast<CCreateTextDlg*>(r.dialog);
        if (!dlg)
            return ModalAnswer::code(vsys::IDCANCEL);
        QComboBox* box = dlg->m_fontList.Box();
        EXPECT_EQ(box, dlg->item(velum::IDC_TEXT_FONT));
        // Names and kinds are copied into two parallel vectors, because the checks run after the
        // dialog has closed.
        for (int i = 0; i < box->count(); ++i) {
            names.push_back(box->itemText(i).toStdString());
            types.push_back(dlg->m_fontList.FaceType(i));
        }
        current = box->currentIndex();
        itemHeight = box->view()->sizeHintForRow(0);
        // The handler is called directly, without opening the list. It sets the view's minimum
        // width, so that width has to be read afterwards.
        dlg->m_fontList.OnDropDown();
        dropWidth = box->view()->minimumWidth();
        // The expected width has room for the scroll bar, the widest name and the widest sample,
        // plus margins of 15 and 20.
        wantWidth = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 15 + dlg->m_fontList.m_nWidestName +
            dlg->m_fontList.m_nWidestSample + 20;
        EXPECT_EQ(dlg->m_fontList.m_nFontHeight, 12);
        EXPECT_EQ(dlg->m_fontList.m_strSample, "abcdeABCDE");
        EXPECT_GT(dlg->m_fontList.m_nWidestSample, 0);
        return ModalAnswer::code(vsys::IDCANCEL);
    });
    RunCreateTextDialog(1, 0, 0, 0, 0);
    const std::vector<vsys::FaceInfo> faces = vsys::enumerateFaces();
    ASSERT_EQ(names.size(), faces.size());
    EXPECT_EQ(current, 0);
    EXPECT_EQ(itemHeight, 16);
    EXPECT_EQ(dropWidth, wantWidth);
    // Neighbours may compare equal, as two names differing only in case would.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(QString::compare(
                      QString::fromStdString(names[i - 1]), QString::fromStdString(names[i]), Qt::CaseInsensitive),
            0);
    // A missing name gives -1, which cannot be confused with 0, the kind expected of TeX Gyre
    // Heros below.
    auto typeOf = [&](const std::string& n) {
        auto it = std::find(names.begin(), names.end(), n);
        return it == names.end() ? -1 : types[size_t(it - names.begin())];
    };
    EXPECT_EQ(typeOf("Liberation Sans"), vsys::TRUETYPE_FONTTYPE);
    EXPECT_EQ(typeOf("TeX Gyre Heros"), 0);
}

TEST_F(CreateTextDialog, ImagesOfTheDialogAndItsList)
{
    ModalRecorder rec;
    rec.onRequest([&](const ModalRequest& r) -> std::optional<ModalAnswer> {
        auto* dlg = dynamic_cast<CCreateTextDlg*>(r.dialog);
        if (!dlg)
            return ModalAnswer::code(vsys::IDCANCEL);
        dlg->setItemText(velum::IDC_TEXT_STRING, "Velum");
        dlg->setItemText(velum::IDC_TEXT_FONT, "Liberation Sans");
        QWidget* w = dlg->widget();
        w->show();
        testsupport::settle(100);
        // VELUM_TEST_OUTPUT has to be a string literal, since it is joined to the file name at
        // compile time. save() does not create directories, so the folder must exist.
        EXPECT_TRUE(w->grab().save(VELUM_TEST_OUTPUT "/create-text-dialog.png"));
        QComboBox* box = dlg->m_fontList.Box();
        box->showPopup();
        testsupport::settle(200);
        // The dropped list is a window of its own, so a grab of the dialog would not show it.
        QWidget* popup = box->view()->window();
        EXPECT_TRUE(popup->isVisible());
        EXPECT_GE(popup->width(), dlg->m_fontList.DropDownWidth());
        EXPECT_TRUE(popup->grab().save(VELUM_TEST_OUTPUT "/create-text-font-list.png"));
        // The list is closed before the answer ends the dialog that owns it.
        box->hidePopup();
        return ModalAnswer::code(vsys::IDCANCEL);
    });
    RunCreateTextDialog(10, M_PI / 2, 1, 2, 3);
}

} // namespace
