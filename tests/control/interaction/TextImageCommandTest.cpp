// The 2D text command through the Create Text dialog and the image rectangle
// through the file dialog, both answered by the test responder; a host's
// Line() call in the middle of a line.
#include "MouseFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/contract/Resources.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalService.h"

#include <AIS_TexturedShape.hxx>

#include <cmath>

using namespace mousetest;

namespace {

// The image test reads nut.bmp from here, so the Open CASCADE sample images must be installed at
// this path.
const std::string kImages = "/usr/share/opencascade/data/images/";

// Runs the text command without a user. A test calls answerText first, since the dialog is
// answered while drawText is still running, then starts the command and feeds it with drawText.
// The members keep what the dialog showed, for checks after it has closed.
struct TextImage : MouseFixture {
    std::string height, rotation, x;
    int dialogs = 0;
    // The dialog's text and the answer.
    void answerText(const char* text, int answer)
    {
        vsys::ModalService::setResponder([this, text, answer](const vsys::ModalRequest& r) {
            // Other requests are cancelled and not counted, so dialogs counts just real dialogs.
            if (r.kind != vsys::ModalKind::Dialog || !r.dialog)
                return vsys::ModalAnswer::code(vsys::IDCANCEL);
            ++dialogs;
            // The fields are read before the text is set and the answer given, so they hold the
            // values the command filled in itself.
            height = r.dialog->itemText(velum::IDC_TEXT_HEIGHT);
            rotation = r.dialog->itemText(velum::IDC_TEXT_ROTATION);
            x = r.dialog->itemText(velum::IDC_TEXT_X);
            // The text is entered even when the answer is IDCANCEL, so the cancel test shows that
            // a filled-in dialog is dropped too.
            r.dialog->setItemText(velum::IDC_TEXT_STRING, text);
            return vsys::ModalAnswer::code(answer);
        });
    }
    // Insertion point, height and angle, each taken by a click.
    void drawText(const gp_Pnt& at, double h, double degrees)
    {
        // All three clicks hit the same pixel. The values seen later in the dialog, such as
        // 12.000, 8.000 and 90.000, therefore come from the typed input and not from the cursor.
        typedPoint(at);
        view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
        typedDist(h);
        view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
        typedAngle(degrees);
        view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
    }
};

} // namespace

TEST_F(TextImage, TheTextCommandOpensTheDialogWithItsValuesAndTheTextTakesTheStartersIdentifier)
{
    answerText("Velum", vsys::IDOK);
    const int32_t id = start(dispid::Draw2DText);
    EXPECT_EQ(g_pPromptBar ? g_pPromptBar->GetPrompt() : "", "Specify insertion point of text:");
    drawText(gp_Pnt(12, 3, 0), 8.0, 90.0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(height, "8.000");
    EXPECT_EQ(rotation, "90.000");
    EXPECT_EQ(x, "12.000");
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr) << "the text is not under the identifier DrawText returned";
    EXPECT_EQ(r->type, 12);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 1);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "");
    expectSaneState();
}

TEST_F(TextImage, TheTextMakersOwnMessageOutlastsTheCommand)
{
    // A font of cubic outlines: the text maker builds what it can and says so.
    vsys::ModalService::setResponder([](const vsys::ModalRequest& r) {
        if (r.kind != vsys::ModalKind::Dialog || !r.dialog)
            return vsys::ModalAnswer::code(vsys::IDCANCEL);
        r.dialog->setItemText(velum::IDC_TEXT_STRING, "TO");
        r.dialog->setItemText(velum::IDC_TEXT_FONT, "TeX Gyre Heros");
        return vsys::ModalAnswer::code(vsys::IDOK);
    });
    const int32_t id = start(dispid::Draw2DText);
    drawText(gp_Pnt(0, 0, 0), 20.0, 0.0);
    ASSERT_NE(record(id), nullptr);
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Can't support the font");
    expectSaneState();
}

TEST_F(TextImage, ACancelledTextDialogLeavesNoEntityAndTheCommandIdle)
{
    answerText("Velum", vsys::IDCANCEL);
    start(dispid::Draw2DText);
    drawText(gp_Pnt(0, 0, 0), 5.0, 0.0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 0);
    expectSaneState();
}

TEST_F(TextImage, TheImageRectangleIsATexturedFaceOfType41AndCarriesNoTexture)
{
    vsys::ModalService::setResponder(
        [](const vsys::ModalRequest&) { return vsys::ModalAnswer::file(kImages + "nut.bmp"); });
    const int32_t id = start(dispid::DrawImage);
    ASSERT_NE(id, 0);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(40, 30, 0));
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 41);
    EXPECT_TRUE(r->textured);
    EXPECT_EQ(r->textureFile, kImages + "nut.bmp");
    EXPECT_FALSE(Handle(AIS_TexturedShape)::DownCast(r->object).IsNull());
    EXPECT_EQ(r->object->Shape().ShapeType(), TopAbs_FACE);
    EXPECT_FALSE(view().Drawing().m_bCarryTexture);
    EXPECT_TRUE(Commands(view()).m_pick.m_strImageFile.empty());
    expectSaneState();
    // The next rectangle is plain.
    const int32_t plain = start(dispid::DrawRect);
    typedPoint(gp_Pnt(50, 0, 0));
    typedPoint(gp_Pnt(60, 10, 0));
    ASSERT_NE(record(plain), nullptr);
    EXPECT_FALSE(record(plain)->textured);
    EXPECT_EQ(record(plain)->type, 3);
}

TEST_F(TextImage, AnImageThatCannotBeReadRegistersNothing)
{
    vsys::ModalService::setResponder(
        [](const vsys::ModalRequest&) { return vsys::ModalAnswer::file("/nonexistent/x.bmp"); });
    ASSERT_NE(start(dispid::DrawImage), 0);
    typedPoint(gp_Pnt(0, 0, 0));
    typedPoint(gp_Pnt(40, 30, 0));
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 0);
    expectSaneState();
}

TEST_F(TextImage, AHostLineCallBetweenTheClicksOfALine)
{
    const int32_t line = start(dispid::DrawLine);
    typedPoint(gp_Pnt(0, 0, 0));
    Variant host;
    ASSERT_EQ(call(dispid::Line, {point(100, 100, 0), point(200, 100, 0)}, &host), vsys::S_OK);
    ASSERT_EQ(host.vt(), vsys::VT_I4);
    ASSERT_NE(host.asI4(), 0);
    EXPECT_NE(host.asI4(), line);
    const TopoDS_Shape hostShape = record(host.asI4())->object->Shape();
    typedPoint(gp_Pnt(0, 50, 0));
    ASSERT_NE(record(line), nullptr);
    EXPECT_NEAR(lengthOf(record(line)->object->Shape()), 50.0, 1e-9);
    EXPECT_TRUE(record(host.asI4())->object->Shape().IsSame(hostShape));
    EXPECT_NE(record(host.asI4())->object.get(), record(line)->object.get());
    expectSaneState();
}
