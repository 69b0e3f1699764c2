// DeleteAll when the view cannot be redrawn: the records and the objects
// still leave together, so none outlives the other.
#include "EntityFixture.h"

#include "control/contract/DispatchIds.h"

#include <Graphic3d_Camera.hxx>

using enttest::ControlFixture;

TEST_F(ControlFixture, DeleteAllLeavesTableAndContextInAgreementWhenTheRedrawFails)
{
    const Handle(AIS_Shape) a = sphere(10.0), b = edge(0, 0, 5, 5);
    add(a);
    add(b);
    // The kernel's own rotation about a far centre, with the grid on, leaves a
    // camera no redraw gets past, even of an empty scene.
    // (Setting that up fails part way here and there too.)
    auto quietly = [](auto&& step) {
        try {
            step();
        } catch (const Standard_Failure&) {
        }
    };
    quietly([&] { view().Display().m_hView->Rotate(V3d_Z, 0.0, 1e39, 0.0, 0.0, true); });
    quietly([&] { view().Display().m_hViewer->ActivateGrid(Aspect_GT_Rectangular, Aspect_GDM_Lines); });
    quietly([&] { context()->EraseAll(false); });
    ASSERT_THROW(context()->UpdateCurrentViewer(), Standard_Failure);
    quietly([&] { context()->Display(a, false); });
    quietly([&] { context()->Display(b, false); });
    ASSERT_TRUE(context()->IsDisplayed(a) && context()->IsDisplayed(b));

    ASSERT_EQ(call(velum::dispid::DeleteAll), vsys::S_OK);
    EXPECT_TRUE(view().Drawing().m_entities.IsEmpty()) << "records outlived their objects";
    for (const auto& gone : {a, b})
        EXPECT_EQ(context()->DisplayStatus(gone), AIS_DS_None) << "an object outlived its record";
}
