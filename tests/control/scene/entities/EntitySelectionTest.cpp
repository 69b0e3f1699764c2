// Selection helpers, removal and attribute access over the view's table, and
// the two deletion methods called by dispatch identifier.
#include "EntityFixture.h"

#include "control/contract/DispatchIds.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/SceneGlobals.h"

#include <AIS_Point.hxx>
#include <Geom_CartesianPoint.hxx>

#include <stdexcept>

using enttest::ControlFixture;

namespace dispid = velum::dispid;

namespace {

struct Selection : ControlFixture {
    Handle(AIS_Shape) a, b, c;
    int32_t ia = 0, ib = 0, ic = 0;
    Handle(AIS_Shape) preview;
    Handle(AIS_Point) marker;

    void SetUp() override
    {
        ControlFixture::SetUp();
        if (HasFatalFailure())
            return;
        a = edge(0, 0, 10, 0);
        b = edge(0, 5, 10, 5);
        c = sphere(2.0);
        ia = add(a, ENTITY_LINE, 11);
        ib = add(b, ENTITY_LINE, 12);
        ic = add(c, ENTITY_SPHERE, 13);
        // Selectable presentations that no record holds.
        preview = edge(0, -5, 10, -5);
        context()->Display(preview, false);
        marker = new AIS_Point(new Geom_CartesianPoint(0, 0, 3));
        context()->Display(marker, false);
    }
    void select(std::initializer_list<Handle(AIS_InteractiveObject)> objects)
    {
        context()->ClearSelected(false);
        for (const auto& o : objects)
            context()->AddOrRemoveSelected(o, false);
    }
    std::vector<int32_t> ids(const CEntityArray& list)
    {
        std::vector<int32_t> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(list[i].identifier);
        return out;
    }
    std::vector<int32_t> tableIds() { return ids(view().Drawing().m_entities); }
};

} // namespace

TEST_F(Selection, CollectGivesSelectedRecordsInSelectionOrderOrPrompts)
{
    CEntityArray list;
    select({b, preview, a});
    // Confirms that preview really is selected, so its absence from the result comes from the
    // filtering and not from a failed selection.
    ASSERT_EQ(context()->NbSelected(), 3);
    ASSERT_TRUE(view().CollectSelectedEntities(list));
    // b was selected before a but comes after it in the table, so this order can only come from
    // the selection.
    EXPECT_EQ(ids(list), (std::vector<int32_t>{ib, ia}));
    EXPECT_EQ(list[0].object, b);

    // Only presentations without a record: the list is emptied and the user prompted.
    select({preview, marker});
    // The prompt is blanked so that the text read below must come from this call. The list still
    // holds two records from the call before, which makes the emptiness check meaningful.
    g_pPromptBar->SetPrompt("");
    EXPECT_FALSE(view().CollectSelectedEntities(list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(g_pPromptBar->GetPrompt(), "Select a entity.");

    // Without a prompt bar the answer is the same, silently.
    ctrl->SetDisplayToolBar(false);
    ASSERT_EQ(g_pPromptBar, nullptr);
    EXPECT_FALSE(view().CollectSelectedEntities(list));
}

TEST_F(Selection, FirstSelectedEntityNeverReportsAPickThatWasNotMade)
{
    CEntityArray list;
    list.Add(record(2)); // an older pick left in the list
    // An arbitrary start value, so an id written by the failing call would show.
    int32_t id = -7;
    select({preview, marker});
    // Unlike CollectSelectedEntities, a failed pick leaves the caller's list as it was.
    EXPECT_FALSE(view().FirstSelectedEntity(list, id));
    EXPECT_EQ(id, -7);
    EXPECT_EQ(list.GetSize(), 1);

    select({preview, c, a});
    ASSERT_TRUE(view().FirstSelectedEntity(list, id));
    EXPECT_EQ(id, ic);
    // The pick is appended after the older entry, and both are c. The preview is skipped for
    // having no record, and a is not added because one pick is enough.
    EXPECT_EQ(ids(list), (std::vector<int32_t>{ic, ic}));
}

TEST_F(Selection, ToDeleteSelectRemovesEverySelectedEntityAtOnce)
{
    Handle(AIS_Shape) d = edge(0, 9, 10, 9);
    const int32_t id = add(d, ENTITY_LINE, 14);
    select({a, preview, c, marker, b});
    ASSERT_EQ(call(dispid::ToDeleteSelect), vsys::S_OK);
    EXPECT_EQ(tableIds(), (std::vector<int32_t>{id}));
    for (const auto& gone : {a, b, c})
        EXPECT_FALSE(context()->IsDisplayed(gone));
    EXPECT_TRUE(context()->IsDisplayed(d));
    EXPECT_TRUE(context()->IsDisplayed(preview));
    EXPECT_TRUE(context()->IsDisplayed(marker));

    // Nothing with a record selected: nothing happens.
    select({preview});
    ASSERT_EQ(call(dispid::ToDeleteSelect), vsys::S_OK);
    EXPECT_EQ(tableIds(), (std::vector<int32_t>{id}));
}

TEST_F(Selection, RemovalByIdentifierAndByObject)
{
    EXPECT_FALSE(view().DeleteEntityById(999));
    EXPECT_EQ(tableIds(), (std::vector<int32_t>{ia, ib, ic}));

    // Stored identifiers may repeat (archives keep them): every record goes.
    CENTITYRECORD twin = record(0);
    twin.object = edge(0, 20, 1, 20);
    context()->Display(twin.object, false);
    view().Drawing().m_entities.Add(twin);
    ASSERT_TRUE(view().DeleteEntityById(ia));
    EXPECT_EQ(tableIds(), (std::vector<int32_t>{ib, ic}));
    EXPECT_FALSE(context()->IsDisplayed(a));
    EXPECT_FALSE(context()->IsDisplayed(twin.object));

    EXPECT_TRUE(HasEntityObject(c, view().Drawing().m_entities));
    EXPECT_FALSE(HasEntityObject(preview, view().Drawing().m_entities));
    EXPECT_FALSE(RemoveEntityByObject(preview, view().Drawing().m_entities));
    EXPECT_TRUE(context()->IsDisplayed(preview));
    ASSERT_TRUE(RemoveEntityByObject(c, view().Drawing().m_entities));
    EXPECT_FALSE(context()->IsDisplayed(c));
    EXPECT_FALSE(RemoveEntityById(ic, view().Drawing().m_entities));
    ASSERT_TRUE(RemoveEntityById(ib, view().Drawing().m_entities));
    EXPECT_TRUE(view().Drawing().m_entities.IsEmpty());
}

TEST_F(Selection, AttributesByIdentifierTouchOneFieldOfTheFirstRecord)
{
    ASSERT_TRUE(SetEntityTransparencyById(ib, view().Drawing().m_entities, 0.25));
    ASSERT_TRUE(SetEntityLineTypeById(ib, view().Drawing().m_entities, 3));
    ASSERT_TRUE(SetEntityLineWidthById(ib, view().Drawing().m_entities, 4.0));
    EXPECT_FALSE(SetEntityLineWidthById(999, view().Drawing().m_entities, 4.0));
    int color = -1, type = -1;
    double width = -1, transparency = -2;
    ASSERT_TRUE(GetEntityAttributesById(ib, view().Drawing().m_entities, color, type, width, transparency));
    EXPECT_EQ(color, 260);
    EXPECT_EQ(type, 3);
    EXPECT_DOUBLE_EQ(width, 4.0);
    EXPECT_DOUBLE_EQ(transparency, 0.25);
    EXPECT_FALSE(GetEntityAttributesById(999, view().Drawing().m_entities, color, type, width, transparency));
    EXPECT_EQ(color, 260);
    EXPECT_DOUBLE_EQ(record(0).transparency, -1.0);
    EXPECT_DOUBLE_EQ(record(0).width, 0.1);
}

TEST_F(Selection, ColoursOfSelectedRecordsAndOfOneEntity)
{
    select({c, preview, a});
    ASSERT_TRUE(view().SetSelectedEntitiesColor(412));
    EXPECT_EQ(record(0).color, 412);
    EXPECT_EQ(record(1).color, 260);
    EXPECT_EQ(record(2).color, 412);
    EXPECT_FALSE(a->HasColor()); // the presentations are not changed
    // An unknown colour number changes nothing.
    EXPECT_FALSE(view().SetSelectedEntitiesColor(517));
    EXPECT_FALSE(view().SetSelectedEntitiesColor(-1));
    EXPECT_EQ(record(0).color, 412);

    // Colouring by identifier changes the record and the shown presentation together, whereas
    // colouring the selection changed records only.
    ASSERT_TRUE(view().SetEntityColorById(ib, 22));
    EXPECT_EQ(record(1).color, 22);
    ASSERT_TRUE(b->HasColor());
    Quantity_Color shown;
    b->Color(shown);
    EXPECT_TRUE(shown.IsEqual(*velum::legacyColor(22)));
    EXPECT_FALSE(view().SetEntityColorById(999, 22));
    EXPECT_FALSE(view().SetEntityColorById(ib, 600));
    EXPECT_EQ(record(1).color, 22);
}

namespace {
// A presentation whose colour the kernel fails to set after it has begun.
struct ColorFails : AIS_Shape {
    using AIS_Shape::AIS_Shape;
    void SetColor(const Quantity_Color& c) override
    {
        // The colour is set before the throw, so the object is left half changed and the caller
        // has to undo it.
        AIS_Shape::SetColor(c);
        throw std::runtime_error("no colour");
    }
};
} // namespace

TEST_F(Selection, AColourTheKernelFailsToShowChangesNothing)
{
    Handle(AIS_Shape) s = new ColorFails(BRepPrimAPI_MakeSphere(2.0).Shape());
    const int32_t id = add(s, ENTITY_SPHERE);
    context()->Display(s, true);
    ASSERT_EQ(record(0).color, 260);
    EXPECT_FALSE(s->HasColor());
    // The exception must end as a FALSE result, and HasColor, true at the moment of the throw,
    // must be false again.
    EXPECT_FALSE(view().SetEntityColorById(id, 22));
    EXPECT_EQ(record(0).color, 260);
    EXPECT_FALSE(s->HasColor()) << "the shown colour is put back";
}

TEST_F(Selection, DeleteAllRemovesEntitiesErasesTheRestAndKeepsLayers)
{
    CLAYERRECORD layer;
    layer.name = "kept";
    ASSERT_TRUE(view().Drawing().AddLayerRecord(layer));
    context()->Display(g_hTrihedron, false);
    ASSERT_EQ(call(dispid::DeleteAll), vsys::S_OK);

    EXPECT_TRUE(view().Drawing().m_entities.IsEmpty());
    for (const auto& gone : {a, b, c})
        EXPECT_FALSE(context()->IsDisplayed(gone)) << "still shown";
    for (const auto& gone : {a, b, c})
        EXPECT_EQ(context()->DisplayStatus(gone), AIS_DS_None) << "still in the context";
    // What no record holds is erased but kept in the context.
    EXPECT_EQ(context()->DisplayStatus(preview), AIS_DS_Erased);
    EXPECT_EQ(context()->DisplayStatus(g_hTrihedron), AIS_DS_Erased);
    EXPECT_EQ(view().Drawing().m_layers.GetSize(), 2);
    EXPECT_EQ(view().Drawing().m_curLayer.name, "0");

    // An empty table still erases what is shown.
    context()->Display(g_hTrihedron, false);
    ASSERT_EQ(call(dispid::DeleteAll), vsys::S_OK);
    EXPECT_FALSE(context()->IsDisplayed(g_hTrihedron));
}
