// The right button in the view: the context menu in the idle state of an
// unlocked view, its command reaching the control, and the MouseDown event.
#include "ViewTestFixture.h"

#include "control/contract/DispatchContract.h"
#include "control/contract/DispatchIds.h"
#include "platform/ui/InputState.h"
#include "platform/ui/UiConstants.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>

#include <string>

using namespace vsys;
namespace dispid = velum::dispid;
using viewtest::ViewFixture;

namespace {

// Logs "dispid:arg:arg..." with the arguments in parameter order.
class EventLog final : public Dispatch {
public:
    HRESULT queryInterface(const Guid&, void**) override { return E_NOINTERFACE; }
    uint32_t addRef() override { return ++refs; }
    // Reaching zero deletes nothing: the log is a member of the test fixture, which owns it
    // whatever the control does with its references.
    uint32_t release() override { return --refs; }
    HRESULT idOfName(std::string_view, int32_t&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT invoke(int32_t id, uint16_t, DispParams& p, Variant*, uint32_t*) override
    {
        std::string line = std::to_string(id);
        // The arguments arrive last first, so the loop runs downwards: 40, 30, 0, 2 becomes
        // ":2:0:30:40". Testing before the decrement keeps the unsigned index valid and lets an
        // event without arguments log its id alone.
        for (uint32_t i = p.count; i-- > 0;)
            line += ":" + std::to_string(p.args[i].vt() == VT_I2 ? p.args[i].asI2() : p.args[i].asI4());
        lines.push_back(line);
        return S_OK;
    }
    std::vector<std::string> lines;
    int refs = 1;
};

// Answers the menus from the test instead of on the screen. Each menu request is recorded, and
// answer holds the command id that comes back, with 0 for a dismissed menu.
struct ContextMenu : ViewFixture {
    EventLog events;
    uint32_t cookie = 0;
    std::vector<ModalRequest> menus;
    int answer = 0;

    void SetUp() override
    {
        ViewFixture::SetUp();
        ASSERT_EQ(ctrl->adviseEvents(&events, cookie), S_OK);
        // A fixed cursor position, unlike any click position used here, shows which of the two the
        // menu is placed by.
        setCursorPosProvider([] { return QPoint(123, 45); });
        ModalService::setResponder([this](const ModalRequest& r) {
            if (r.kind == ModalKind::Menu)
                menus.push_back(r);
            return ModalAnswer::menuChoice(answer);
        });
    }
    void TearDown() override
    {
        setCursorPosProvider(nullptr);
        // The control may be gone already. If not, it must let go of the log before the base class
        // tears down and the log is destroyed with the fixture.
        if (ctrl)
            ctrl->unadviseEvents(cookie);
        ViewFixture::TearDown();
    }
};

} // namespace

TEST_F(ContextMenu, IdleRightClickShowsMenu246AtTheCursor)
{
    view().onRButtonDown(MK_RBUTTON, 30, 40);
    ASSERT_EQ(menus.size(), 1u);
    const std::vector<MenuEntry>& items = menus[0].menu;
    // A null text stands for a separator. The ids are the decimal form of those chosen in the
    // other tests: 32837 is 0x8045, Pan.
    const std::pair<const char*, int> expected[] = {{"Pan", 32837}, {"Zoom", 32838}, {"ZoomAll", 32840},
        {"ZoomWindow", 32841}, {"Orbit", 32839}, {nullptr, 0}, {"Delete", 32843}, {"DeleteAll", 32844}, {nullptr, 0},
        {"About", 32845}};
    // The sizes must agree before the loop, which indexes expected by the length of items.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        if (expected[i].first) {
            EXPECT_FALSE(items[i].separator);
            EXPECT_EQ(items[i].text, expected[i].first);
            EXPECT_EQ(items[i].id, expected[i].second);
        } else {
            EXPECT_TRUE(items[i].separator);
        }
    }
    EXPECT_EQ(menus[0].screenPos, QPoint(123, 45));
    EXPECT_EQ(menus[0].owner, &view());
    // Dismissed: nothing changes; the event still fires, after the menu.
    EXPECT_EQ(view().m_nCommandState, 0);
    ASSERT_EQ(events.lines.size(), 1u);
    // The event carries the click position in the view, 30 and 40, not the screen position 123, 45
    // where the menu opened.
    EXPECT_EQ(events.lines[0], std::to_string(velum::DISPID_MOUSEDOWN) + ":2:0:30:40");
}

TEST_F(ContextMenu, ChosenCommandsReachTheControl)
{
    // Pairs of menu command and resulting state: Pan gives 3, Zoom 1, ZoomWindow 2 and Orbit 5.
    const std::pair<int, int> choices[] = {{0x8045, 3}, {0x8046, 1}, {0x8049, 2}, {0x8047, 5}};
    for (const auto& c : choices) {
        // The menu appears only in state 0, and each choice leaves another state behind; without
        // the reset the next click would show no menu.
        view().m_nCommandState = 0;
        answer = c.first;
        view().onRButtonDown(MK_RBUTTON, 10, 10);
        EXPECT_EQ(view().m_nCommandState, c.second) << std::hex << c.first;
    }
    // The menu is made once and kept.
    const vsys::PopupMenu* menu = view().m_pContextMenu.get();
    ASSERT_NE(menu, nullptr);
    view().m_nCommandState = 0;
    answer = 0;
    view().onRButtonDown(MK_RBUTTON, 10, 10);
    EXPECT_EQ(view().m_pContextMenu.get(), menu);
    // Four choices and the dismissed click make five menus shown, all from the one menu object.
    EXPECT_EQ(menus.size(), 5u);
}

TEST_F(ContextMenu, ZoomAllFromTheMenuFitsTheScene)
{
    Handle(AIS_Shape) box = new AIS_Shape(BRepPrimAPI_MakeBox(100.0, 100.0, 100.0).Shape());
    view().Display().m_hContext->Display(box, false);
    // A scale this small makes the box tiny, so the fit has to enlarge it clearly: the check asks
    // for more than ten times as much.
    view().Display().m_hView->SetScale(1e-6);
    answer = 0x8048;
    view().onRButtonDown(MK_RBUTTON, 10, 10);
    EXPECT_GT(view().Display().m_hView->Scale(), 1e-5);
}

TEST_F(ContextMenu, LockedViewOrRunningCommandShowsNoMenuButFiresTheEvent)
{
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(true)}), S_OK);
    view().onRButtonDown(MK_RBUTTON, 5, 6);
    EXPECT_TRUE(menus.empty());
    // Unlocked again, so that in the second half only the running command can hold the menu back.
    ASSERT_EQ(call(dispid::LockScreen, {Variant::boolean(false)}), S_OK);

    view().m_nCommandState = 22; // a drawing command
    view().onRButtonDown(MK_RBUTTON, 7, 8);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(view().m_nCommandState, 22);

    const std::string down = std::to_string(velum::DISPID_MOUSEDOWN);
    // Each click fires one event although no menu was shown, and the lines keep the order of the
    // clicks.
    ASSERT_EQ(events.lines.size(), 2u);
    EXPECT_EQ(events.lines[0], down + ":2:0:5:6");
    EXPECT_EQ(events.lines[1], down + ":2:0:7:8");
}
