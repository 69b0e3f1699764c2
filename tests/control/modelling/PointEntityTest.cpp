// The point entity of the point command and DXF import: the order in which
// it takes and draws identifiers, and the style it records.
#include "CreationFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/modelling/PointEntity.h"
#include "control/scene/PendingStyleOverride.h"
#include "platform/runtime/Random15.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

using namespace creationtest;
namespace dispid = velum::dispid;

namespace {
using PointEntity = CreationFixture;
}

// The rounds chain through NextId: a creation uses up the identifier that was next just before it
// and leaves a new one behind. The second loop then finds the records again by the collected
// identifiers.
TEST_F(PointEntity, TakesTheReservedIdentifierThenDrawsTheNext)
{
    // As DrawPoint reserves and returns n.
    const int32_t n = view().Drawing().NewEntityId();
    // Handing n back makes it the next identifier again, so the first creation must return n
    // itself rather than draw another.
    view().Drawing().SetNextId(n);
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        const int32_t before = view().Drawing().NextId();
        const int32_t id = velum::CreatePointEntity(view(), i, 2.0 * i, -i);
        EXPECT_EQ(id, before);
        ids.push_back(id);
        EXPECT_NE(view().Drawing().NextId(), id);
        EXPECT_FALSE(view().Drawing().m_entities.Contains(view().Drawing().NextId())) << "the next identifier is free";
    }
    EXPECT_EQ(ids[0], n);
    for (int i = 0; i < 3; ++i) {
        const CENTITYRECORD* r = recordOf(ids[static_cast<size_t>(i)]);
        // Stops the test here on a missing record, since r is dereferenced below.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->type, ENTITY_POINT);
        EXPECT_EQ(entType(ids[static_cast<size_t>(i)]), ENTITY_POINT);
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(r->object->Shape()));
        // An exact zero works because the coordinates are small whole numbers, (2, 4, -2) for i =
        // 2, which a double holds without rounding.
        EXPECT_EQ(p.Distance(gp_Pnt(i, 2.0 * i, -i)), 0.0);
        EXPECT_EQ(context()->DisplayStatus(r->object), PrsMgr_DisplayStatus_Displayed);
        // No aspect of its own: the context's default point look.
        EXPECT_FALSE(r->object->Attributes()->HasOwnPointAspect());
    }
}

TEST_F(PointEntity, RecordsThePointStyleAndResetsTheOverride)
{
    // The arguments arrive as line type, colour and width, as the checks on the record show.
    ASSERT_EQ(call(dispid::SetPointStyle, {I(3), I(22), R(2.0)}), vsys::S_OK);
    // The override holds a colour and width unlike the style's, so a record that took 412 or 7.0
    // would fail the checks below.
    PendingStyleOverride.pending = true;
    PendingStyleOverride.color = 412;
    PendingStyleOverride.width = 7.0;
    view().Drawing().SetNextId(view().Drawing().NewEntityId());
    const int32_t id = velum::CreatePointEntity(view(), 1, 1, 1);
    ASSERT_NE(id, 0);
    const CENTITYRECORD* r = recordOf(id);
    EXPECT_EQ(r->color, 22);
    EXPECT_EQ(r->lineType, 3);
    EXPECT_EQ(r->width, 2.0);
    EXPECT_FALSE(PendingStyleOverride.pending);
    EXPECT_EQ(PendingStyleOverride.color, 516);
}

TEST_F(PointEntity, NeverRegistersUnderAnIdentifierThatIsNoneOrTaken)
{
    // Zero stands for no identifier, so the creation has to draw one itself.
    view().Drawing().SetNextId(0);
    const int32_t a = velum::CreatePointEntity(view(), 0, 0, 0);
    EXPECT_NE(a, 0);
    // Another creation took the reserved identifier meanwhile.
    view().Drawing().SetNextId(a);
    const int32_t b = velum::CreatePointEntity(view(), 1, 0, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(b, a);
    // One position under a shows that the second creation did not register a duplicate.
    EXPECT_EQ(view().Drawing().m_entities.PositionsOf(a).size(), 1u);

    const int32_t next = view().Drawing().NextId();
    PendingStyleOverride.pending = false;
    // A NaN coordinate makes the creation return 0. It must not use up the next identifier or add
    // a record, so the table still holds only a and b.
    EXPECT_EQ(velum::CreatePointEntity(view(), 0, std::numeric_limits<double>::quiet_NaN(), 0), 0);
    EXPECT_EQ(view().Drawing().NextId(), next);
    EXPECT_FALSE(PendingStyleOverride.pending);
    EXPECT_EQ(view().Drawing().m_entities.GetSize(), 2);
}
