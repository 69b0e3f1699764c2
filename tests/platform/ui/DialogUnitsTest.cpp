/*
 * Follows dialog geometry from dialog units to real widgets. The arithmetic comes first: rounded
 * multiply and divide, rectangle mapping, and base units taken from a font. The panel tests then
 * create a small dialog from a shared template and compare its size and controls with the same
 * mapping functions, so they hold for whatever font is installed. A probe panel records the
 * callbacks it gets during creation and on clicks.
 */
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiConstants.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

using namespace vsys;

TEST(MulDiv, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(mulDiv(6, 6, 4), 9);
    EXPECT_EQ(mulDiv(1, 6, 4), 2);   // 1.5 -> 2
    EXPECT_EQ(mulDiv(1, 5, 4), 1);   // 1.25 -> 1
    EXPECT_EQ(mulDiv(-1, 6, 4), -2); // -1.5 -> -2
    EXPECT_EQ(mulDiv(9, 96, 72), 12);
    EXPECT_EQ(mulDiv(8, 96, 72), 11); // 10.67
    // A division by zero is reported as -1, the same value that stands for an overflow.
    EXPECT_EQ(mulDiv(5, 5, 0), -1);
    EXPECT_EQ(mulDiv(0x7fffffff, 4, 1), -1); // overflow is a failure, not a wrap
}

struct DluCase {
    QRect dlu;
    DialogBaseUnits base;
    QRect px;
};

class DialogUnits : public ::testing::TestWithParam<DluCase> { };

TEST_P(DialogUnits, EdgesMappedOneByOne)
{
    const DluCase& c = GetParam();
    // Position and size follow from the rounded edges. In the second row, x 131 gives 196.5, so
    // 197, and the right edge 277 gives 415.5, so 416, a width of 219. The top 1 gives 1.875, so
    // 2, and the bottom 9 gives 16.875, so 17, a height of 15.
    EXPECT_EQ(mapDialogRect(c.dlu, c.base), c.px);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogUnits,
    ::testing::Values(
        // x * bx / 4 and y * by / 8 on each edge, rounded.
        DluCase{QRect(0, 0, 348, 15), {6, 15}, QRect(0, 0, 522, 28)},
        DluCase{QRect(131, 1, 146, 8), {6, 15}, QRect(197, 2, 219, 15)},
        DluCase{QRect(1, 1, 126, 8), {6, 15}, QRect(2, 2, 189, 15)},
        // The width comes from the mapped edges, not from mapping the width:
        // x 1..2 dlu at bx 6 is 1.5 -> 2 and 3 -> 3, one pixel wide.
        DluCase{QRect(1, 0, 1, 0), {6, 16}, QRect(2, 0, 1, 0)},
        DluCase{QRect(0, 0, 187, 99), {8, 16}, QRect(0, 0, 374, 198)}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(DialogBaseUnitsTest, SystemFontKeepsReferenceValues)
{
    const DialogBaseUnits b = dialogBaseUnits("System", 10);
    EXPECT_EQ(b.x, 8);
    EXPECT_EQ(b.y, 16);
}

TEST(DialogBaseUnitsTest, ArialFromItsMetrics)
{
    // "Arial" resolves to a metric-compatible face; 9 pt at 96 DPI is 12 px.
    EXPECT_EQ(fontPixelHeight(9), 12);
    const DialogBaseUnits b = dialogBaseUnits("Arial", 9);
    // Checks ranges instead of exact values, because the result depends on the metrics of the face
    // that the name resolves to.
    EXPECT_GE(b.x, 5);
    EXPECT_LE(b.x, 7);
    EXPECT_GE(b.y, 13);
    EXPECT_LE(b.y, 16);
    const DialogBaseUnits big = dialogBaseUnits("Arial", 18);
    EXPECT_GT(big.x, b.x);
    EXPECT_GT(big.y, b.y);
}

namespace {

// Shared by the panel tests, which rely on its details: the identifiers, the two hidden controls,
// and the button being the fourth entry, which one test changes by index.
DialogTemplate promptBarTemplate()
{
    DialogTemplate t;
    t.id = 202;
    t.size = QSize(348, 15);
    t.fontFace = "Arial";
    t.pointSize = 9;
    t.style = DLG_CHILD | DLG_STATICEDGE;
    t.controls = {
        {ControlKind::Static, 201, QRect(1, 1, 126, 8), "", 0},
        {ControlKind::Static, 202, QRect(131, 1, 146, 8), "", 0},
        {ControlKind::Edit, 203, QRect(288, 1, 40, 12), "", CTL_HIDDEN | CTL_BORDER},
        {ControlKind::Button, 1002, QRect(331, 3, 14, 9), "ok", CTL_HIDDEN},
    };
    return t;
}

// Records what the panel calls and when, so that a test can check both the number of calls and
// their arguments after creation.
class ProbePanel : public Panel {
public:
    bool onInitDialog() override
    {
        initCalls++;
        // The controls exist when the initialisation runs.
        sawControls = item(202) != nullptr;
        // Sets a text during initialisation. The geometry test reads it back afterwards, which
        // shows that creation does not overwrite it with the template's empty text.
        setItemText(202, "Ready");
        return true;
    }
    void onSize(int cx, int cy) override { sizes.emplace_back(cx, cy); }
    bool onCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }
    int initCalls = 0;
    bool sawControls = false;
    std::vector<std::pair<int, int>> sizes;
    std::vector<int> commands;
};

} // namespace

TEST(PanelTest, PromptBarGeometryFromTemplate)
{
    // Declared before the panel and so destroyed after it. A Qt parent deletes the children it
    // still has, which must not happen to an object on the stack.
    QWidget host;
    host.resize(800, 600);
    ProbePanel p;
    const DialogTemplate t = promptBarTemplate();
    ASSERT_TRUE(p.create(t, &host));
    EXPECT_EQ(p.initCalls, 1);
    EXPECT_TRUE(p.sawControls);
    EXPECT_EQ(p.itemText(202), "Ready");

    const DialogBaseUnits b = p.baseUnits();
    EXPECT_EQ(b.x, dialogBaseUnits("Arial", 9).x);
    // Client area from the template, the edge outside it.
    const QSize client = mapDialogSize(t.size, b);
    EXPECT_EQ(p.clientSize(), client);
    // The static edge takes one pixel on each side, so the outer size grows by 2 both ways, and
    // the controls below are shifted by 1.
    EXPECT_EQ(p.geometry().size(), client + QSize(2, 2));
    ASSERT_EQ(p.sizes.size(), 1u);
    // The size callback must come exactly once during creation and carry the client size, without
    // the edge.
    EXPECT_EQ(p.sizes[0], std::make_pair(client.width(), client.height()));

    // Controls sit at their mapped rectangles inside the edge.
    EXPECT_EQ(p.item(202)->geometry(), mapDialogRect(QRect(131, 1, 146, 8), b).translated(1, 1));
    EXPECT_EQ(p.item(201)->geometry(), mapDialogRect(QRect(1, 1, 126, 8), b).translated(1, 1));
    EXPECT_TRUE(p.item(203)->isHidden());
    EXPECT_TRUE(p.item(1002)->isHidden());
    EXPECT_FALSE(p.item(202)->isHidden());
    EXPECT_EQ(p.item(202)->font().pixelSize(), 12);
    EXPECT_EQ(p.item(9999), nullptr);
}

TEST(PanelTest, ItemTextByIdAndKind)
{
    QWidget host;
    ProbePanel p;
    DialogTemplate t = promptBarTemplate();
    // The extra controls go to the end of the list, so the entries from the shared template keep
    // their indices.
    t.controls.push_back({ControlKind::Combo, 204, QRect(0, 20, 100, 80), "", CTL_SORTED});
    t.controls.push_back({ControlKind::CheckBox, 205, QRect(0, 40, 50, 10), "Close", 0});
    ASSERT_TRUE(p.create(t, &host));

    EXPECT_TRUE(p.setItemText(201, "1.500,-2.000,0.000"));
    EXPECT_EQ(p.itemText(201), "1.500,-2.000,0.000");
    EXPECT_TRUE(p.setItemText(203, "60.0"));
    EXPECT_EQ(p.itemText(203), "60.0");
    // Reads the Qt widget itself, to show that the text really reached it and was not just
    // remembered by the panel.
    EXPECT_EQ(qobject_cast<QLineEdit*>(p.item(203))->text(), "60.0");
    EXPECT_EQ(p.itemText(1002), "ok");
    EXPECT_FALSE(p.setItemText(777, "x"));
    EXPECT_EQ(p.itemText(777), "");
    // Non-ASCII text survives the round trip (UTF-8 in and out).
    EXPECT_TRUE(p.setItemText(202,
        "Gr\xC3\xB6\xC3\x9F"
        "e"));
    EXPECT_EQ(p.itemText(202),
        "Gr\xC3\xB6\xC3\x9F"
        "e");

    // A sorted combo, case-insensitively; nothing selected reads as empty.
    EXPECT_EQ(p.addItemString(204, "Times"), 0);
    // The index returned is the place after sorting: "arial" goes in front of "Times" at 0, then
    // "Courier" lands between them at 1. An order that respected case would put "arial" last.
    EXPECT_EQ(p.addItemString(204, "arial"), 0);
    EXPECT_EQ(p.addItemString(204, "Courier"), 1);
    EXPECT_EQ(p.itemCount(204), 3);
    // An index of -1 clears the selection and succeeds, while 3, one past the last entry, is
    // refused further down.
    EXPECT_TRUE(p.setSelectedIndex(204, -1));
    EXPECT_EQ(p.itemText(204), "");
    // For a combo, setting the text selects an entry that matches without regard to case. Reading
    // it back gives the entry's own spelling, and a text with no entry is refused.
    EXPECT_TRUE(p.setItemText(204, "courier"));
    EXPECT_EQ(p.selectedIndex(204), 1);
    EXPECT_EQ(p.itemText(204), "Courier");
    EXPECT_FALSE(p.setItemText(204, "Missing"));
    EXPECT_FALSE(p.setSelectedIndex(204, 3));

    EXPECT_TRUE(p.setItemChecked(205, true));
    EXPECT_TRUE(p.isItemChecked(205));
    EXPECT_FALSE(p.setItemChecked(201, true)); // a static is no check box
}

TEST(PanelTest, ButtonClickSendsItsCommand)
{
    QWidget host;
    ProbePanel p;
    DialogTemplate t = promptBarTemplate();
    // Clears the hidden flag before creation, since the template is read when the panel is
    // created.
    t.controls[3].style = 0; // the "ok" button, shown
    ASSERT_TRUE(p.create(t, &host));
    auto* b = qobject_cast<QAbstractButton*>(p.item(1002));
    ASSERT_NE(b, nullptr);
    // Qt delivers the click within this call, so the command is already recorded on the next line
    // without running an event loop.
    b->click();
    EXPECT_EQ(p.commands, std::vector<int>{1002});
}
