// A starter called while another command runs ends that command: whatever it
// showed goes, its reservation is released, its pick polling stops, and the
// new command registers under its own identifier. A table of pairs: the first
// command stopped half-way, the second carried to its end.
#include "SolidEditFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/scene/ControlSite.h"

using namespace mousetest;

namespace {

// Keeps one circle for the commands that begin with a pick. It sits at (60, 60), clear of the
// coordinates the drawing commands use.
struct Pairs : SolidEditFixture {
    int32_t target = 0; // a closed wire the pick-first commands take
    void SetUp() override
    {
        SolidEditFixture::SetUp();
        // Made through the host call, so the base SetUp has to run first.
        target = circle(gp_Pnt(60, 60, 0), 5);
    }
};

// A command stopped before its end. The inputs leave it waiting, so the next starter has something
// to clear away.
struct Half {
    const char* name;
    int32_t starter;
    std::function<void(Pairs&)> inputs;
    int registers; // entities the half-done command made that stay (points)
};

// A command carried to its end, with the type code of the entity it must register.
struct Whole {
    const char* name;
    int32_t starter;
    std::function<void(Pairs&)> inputs;
    int type;
};

const std::vector<Half>& halves()
{
    static const std::vector<Half> rows = {
        {"line after its first point", dispid::DrawLine, [](Pairs& f) { f.typedPoint(gp_Pnt(0, 0, 0)); }, 0},
        {"circle after its centre", dispid::DrawCircle, [](Pairs& f) { f.typedPoint(gp_Pnt(0, 0, 0)); }, 0},
        {"polyline of two clicks", dispid::DrawPolyLine,
            [](Pairs& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedPoint(gp_Pnt(10, 0, 0));
            },
            0},
        {"box waiting for its height", dispid::DrawBox,
            [](Pairs& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedPoint(gp_Pnt(10, 10, 0));
            },
            0},
        {"points, one made", dispid::DrawPoint, [](Pairs& f) { f.typedPoint(gp_Pnt(-5, -5, 0)); }, 1},
        {"prism waiting for its pick", dispid::ToPrism, [](Pairs&) {}, 0},
        {"face waiting for its pick", dispid::ToFace, [](Pairs& f) { f.tick(); }, 0},
        {"copy showing its copies", dispid::ToCopy,
            [](Pairs& f) {
                f.select({f.target});
                f.tick();
                f.clickTyped(gp_Pnt(60, 60, 0));
                f.moveTo(f.pixelOf(gp_Pnt(20, 0, 0)));
                // Empties the selection while the copies are still on screen. Left selected, the
                // circle could be taken by the next command's pick before its own inputs run.
                f.select({});
            },
            0},
        {"loft with a section picked", dispid::ToThruSections,
            [](Pairs& f) {
                // The section stays picked when the next command starts, which gives the check on
                // SectionIdList something to catch.
                f.select({f.target});
                f.tick();
            },
            0},
    };
    return rows;
}

const std::vector<Whole>& wholes()
{
    static const std::vector<Whole> rows = {
        {"circle", dispid::DrawCircle,
            [](Pairs& f) {
                f.typedPoint(gp_Pnt(-40, 30, 0));
                f.typedDist(5);
            },
            6},
        {"box", dispid::DrawBox,
            [](Pairs& f) {
                f.typedPoint(gp_Pnt(-40, -40, 0));
                f.typedPoint(gp_Pnt(-30, -30, 0));
                f.typedDist(5);
            },
            51},
        {"prism of the circle", dispid::ToPrism,
            [](Pairs& f) {
                // The pick comes first and is taken by the tick; then a base point, a height of 10
                // and a closing click at that height.
                f.select({f.target});
                f.tick();
                f.clickTyped(gp_Pnt(60, 60, 0));
                f.typedDist(10);
                f.clickTyped(gp_Pnt(60, 60, 10));
            },
            57},
        {"face of the circle", dispid::ToFace,
            [](Pairs& f) {
                f.select({f.target});
                // The tick alone completes the face: once the wire is picked, no point is asked
                // for.
                f.tick();
            },
            50},
    };
    return rows;
}

} // namespace

TEST_F(Pairs, ANewCommandEndsTheRunningOneAndRegistersUnderItsOwnIdentifier)
{
    // Nine halves times four wholes make 36 pairs, run in one drawing, so whatever one pair leaves
    // behind is carried into the next.
    for (const Half& h : halves()) {
        for (const Whole& w : wholes()) {
            SCOPED_TRACE(std::string(h.name) + ", then " + w.name);
            // A face uses up its wire, so after such a pair the circle must be made again for the
            // pick-first commands.
            if (!record(target))
                target = circle(gp_Pnt(60, 60, 0), 5);
            // Counted after the circle is back, so that it is not taken for a result. Points
            // followed by a face, for example, must end at before + 1 + 1 - 1.
            const int before = count();
            const int32_t a = start(h.starter);
            h.inputs(*this);
            const int32_t b = start(w.starter);
            // Checked before the second command gets any input: the reservation must already have
            // passed from the first to the second. The four starters in the table all expect b; a
            // row with another starter would expect no reservation until it is added to this
            // condition.
            EXPECT_EQ(view().Drawing().ReservedId(),
                w.starter == dispid::ToPrism || w.starter == dispid::ToFace || w.starter == dispid::DrawCircle ||
                        w.starter == dispid::DrawBox
                    ? b
                    : 0);
            EXPECT_EQ(Commands(view()).m_pick.m_picked.GetSize(), 0) << "no copies left";
            // The site may be absent, and then there is no section list to look at.
            if (g_pControlSite) {
                EXPECT_TRUE(g_pControlSite->SectionIdList.empty()) << "no loft left picking";
            }
            w.inputs(*this);
            const CENTITYRECORD* made = record(b);
            ASSERT_NE(made, nullptr) << "registered under its own starter's identifier";
            EXPECT_EQ(made->type, w.type);
            // A starter may return 0, which names no entity. The points row is left out because
            // its command has registered a point that rightly stays.
            if (a != 0 && h.registers == 0) {
                EXPECT_EQ(record(a), nullptr) << "the ended command registers nothing";
            }
            // The face takes its wire with it.
            EXPECT_EQ(count(), before + h.registers + 1 - (w.starter == dispid::ToFace ? 1 : 0));
            expectSaneState();
            // A pick of the first command's kind moves nothing on any more.
            select({});
            // Polling left over from either command would act on this tick; with nothing selected
            // and no command running, the state must stay idle.
            tick();
            EXPECT_EQ(view().m_nCommandState, CMD_IDLE);
        }
    }
}
