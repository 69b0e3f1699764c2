// GetSelectEntSize and GetSelectEnt: the control's SelectedIdList rebuilt from
// the context's selection, keeping only shapes that entity records hold.
#include "ViewTestFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/SceneGlobals.h"

#include <AIS_Shape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <SelectMgr_EntityOwner.hxx>

using namespace vsys;
namespace dispid = velum::dispid;
using viewtest::ViewFixture;

namespace {

struct SelectionQuery : ViewFixture {
    // Makes a shape that is both displayed, so that it can be selected, and held by an entity
    // record, so that the queries count it.
    Handle(AIS_Shape) entity(int32_t id, double size)
    {
        Handle(AIS_Shape) s = new AIS_Shape(BRepPrimAPI_MakeBox(size, size, size).Shape());
        view().Display().m_hContext->Display(s, false);
        hold(s, id);
        return s;
    }
    // Adds only a record and displays nothing, so it can be called again to give one shape a
    // second identifier.
    void hold(const Handle(AIS_Shape) & s, int32_t id)
    {
        CENTITYRECORD r;
        r.object = s;
        r.identifier = id;
        r.registered = 1;
        view().Drawing().m_entities.Add(r);
    }
    // This toggles: a second call with the same object would take it out of the selection again.
    void select(const Handle(AIS_InteractiveObject) & o) { view().Display().m_hContext->AddOrRemoveSelected(o, false); }
    int32_t size()
    {
        Variant r;
        EXPECT_EQ(call(dispid::GetSelectEntSize, {}, &r), S_OK);
        return r.asI4();
    }
    // The index starts at 1, and one outside the list gives 0 with S_OK, not an error.
    int32_t at(int32_t index)
    {
        Variant r;
        EXPECT_EQ(call(dispid::GetSelectEnt, {Variant::i4(index)}, &r), S_OK);
        return r.asI4();
    }
};

} // namespace

TEST_F(SelectionQuery, AxisMarkerInTheSelectionIsNotAnEntity)
{
    Handle(AIS_Shape) a = entity(501, 10.0);
    ASSERT_EQ(call(dispid::DisplayTrihedron, {Variant::boolean(true)}), S_OK);
    // The marker takes no picks; a host selection can still hold it.
    view().Display().m_hContext->AddOrRemoveSelected(new SelectMgr_EntityOwner(g_hTrihedron), false);
    select(a);
    // Makes sure that the context really holds both objects; otherwise a size of 1 would not show
    // that the marker was left out.
    ASSERT_EQ(view().Display().m_hContext->NbSelected(), 2);
    EXPECT_EQ(size(), 1);
    EXPECT_EQ(ctrl->SelectedIdList, (std::vector<int32_t>{501}));
    EXPECT_EQ(at(1), 501);
    // Index 2 is within the context's selection but past the end of the filtered list.
    EXPECT_EQ(at(2), 0);
    EXPECT_EQ(at(0), 0);
}

TEST_F(SelectionQuery, IdentifiersInSelectionOrderThenTableOrder)
{
    Handle(AIS_Shape) a = entity(11, 1.0);
    Handle(AIS_Shape) b = entity(22, 2.0);
    Handle(AIS_Shape) c = entity(33, 3.0);
    hold(a, 44); // a second record holding the same object
    Handle(AIS_Shape) preview = new AIS_Shape(BRepPrimAPI_MakeBox(4.0, 4.0, 4.0).Shape());
    view().Display().m_hContext->Display(preview, false); // shown but no entity
    select(c);
    select(preview);
    select(a);
    EXPECT_EQ(size(), 3);
    // The selection order c, preview, a gives 33, then nothing, then 11 and 44: both records of a,
    // in the order they were added.
    EXPECT_EQ(ctrl->SelectedIdList, (std::vector<int32_t>{33, 11, 44}));
    EXPECT_EQ(at(1), 33);
    EXPECT_EQ(at(3), 44);
    EXPECT_EQ(at(4), 0);
    // The smallest int32_t, written as a sum because 2147483648 doesn't fit an int. It would go
    // wrong if the index were made zero-based by an unchecked subtraction.
    EXPECT_EQ(at(-2147483647 - 1), 0);

    // Every query rebuilds the list from the selection of the moment.
    ASSERT_EQ(call(dispid::ClearSelected), S_OK);
    select(b);
    // Asked before size(), so this shows that GetSelectEnt rebuilds the list by itself and doesn't
    // rely on an earlier size query.
    EXPECT_EQ(at(1), 22);
    EXPECT_EQ(ctrl->SelectedIdList, (std::vector<int32_t>{22}));
    ASSERT_EQ(call(dispid::ClearSelected), S_OK);
    EXPECT_EQ(size(), 0);
    EXPECT_TRUE(ctrl->SelectedIdList.empty());
}
