// The view's entity table: identifiers, registration, selection and removal.
#include "control/legacy/LegacyColors.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/CSceneView.h"
#include "control/scene/ControlSite.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneWindows.h"
#include "platform/runtime/AsciiCase.h"
#include "platform/ui/UiConstants.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

using ObjectKey = const Standard_Transient*;

// The selected shape presentations in selection order, each once.
std::vector<Handle(AIS_Shape)> selectedShapes(const Handle(AIS_InteractiveContext) & context)
{
    std::vector<Handle(AIS_Shape)> out;
    if (context.IsNull())
        return out;
    // Objects are told apart by address. A shape with several selected parts comes up once for
    // each part, but is listed once, at the place of its first.
    std::unordered_set<ObjectKey> seen;
    for (context->InitSelected(); context->MoreSelected(); context->NextSelected()) {
        // The cast gives a null handle for a selected object of another kind, such as a trihedron,
        // and the loop passes over it.
        Handle(AIS_Shape) shape = Handle(AIS_Shape)::DownCast(context->SelectedInteractive());
        if (!shape.IsNull() && seen.insert(shape.get()).second)
            out.push_back(shape);
    }
    return out;
}

// Table positions of the records holding each of the objects, in table order.
std::unordered_map<ObjectKey, std::vector<int>> recordsHolding(
    const CEntityArray& table, const std::vector<Handle(AIS_Shape)>& objects)
{
    std::unordered_map<ObjectKey, std::vector<int>> found;
    if (objects.empty())
        return found;
    // Each object gets an entry before the table is read, so callers may use at() without a throw;
    // a shape that no record holds gives an empty vector.
    for (const Handle(AIS_Shape) & o : objects)
        found.emplace(o.get(), std::vector<int>());
    // One pass with a hash lookup per record, not a table search per object. Positions are added
    // in rising order, so front() is the lowest one.
    for (int i = 0; i < table.GetSize(); ++i) {
        const Handle(AIS_Shape)& o = table[i].object;
        if (o.IsNull())
            continue;
        auto it = found.find(o.get());
        if (it != found.end())
            it->second.push_back(i);
    }
    return found;
}

} // namespace

void CSceneView::ResizeForFirstEntity()
{
    if (!g_pControlSite || !exists())
        return;
    const QSize size = g_pControlSite->ClientSize();
    const int w = size.width(), h = size.height();
    constexpr unsigned flags = vsys::PLACE_NOZORDER | vsys::PLACE_SHOW;
    m_bFitOnResize = 0;
    place(0, 0, w, h, flags);
    m_bFitOnResize = 0;
    // With a client area of 800 by 600 and the tool bar shown, the view starts at y 96 and is 485
    // high, which leaves 19 pixels below it. Without the tool bar it is 599 high.
    if (g_pControlSite->ToolBarShown())
        place(0, 96, w, h - 115, flags);
    else
        place(0, 0, w, h - 1, flags);
}

bool CSceneView::BackgroundIs(const char* name) const
{
    if (m_display.m_hView.IsNull())
        return false;
    // The kernel gives the named colour nearest to the background, so a background slightly off a
    // named colour still matches that name.
    const Quantity_NameOfColor n = m_display.m_hView->BackgroundColor().Name();
    return vsys::asciiEqualNoCase(Quantity_Color::StringName(n), name);
}

bool CSceneView::CollectSelectedEntities(CEntityArray& list)
{
    // Emptied first, so a false result also means an empty list.
    list.RemoveAll();
    const std::vector<Handle(AIS_Shape)> shapes = selectedShapes(m_display.m_hContext);
    const auto holding = recordsHolding(m_drawing.m_entities, shapes);
    const CEntityArray& table = m_drawing.m_entities;
    // Selection order comes first, then table order within one shape. If B (records 1 and 4) was
    // selected before A (record 0), the copies come in the order 1, 4, 0.
    for (const Handle(AIS_Shape) & s : shapes)
        for (int i : holding.at(s.get()))
            list.Add(table[i]);
    // A selection made up of shapes without records ends here too, with the same prompt as no
    // selection.
    if (!list.IsEmpty())
        return true;
    if (g_pPromptBar)
        g_pPromptBar->SetPrompt("Select a entity.");
    return false;
}

bool CSceneView::FirstSelectedEntity(CEntityArray& list, int32_t& id)
{
    const std::vector<Handle(AIS_Shape)> shapes = selectedShapes(m_display.m_hContext);
    const auto holding = recordsHolding(m_drawing.m_entities, shapes);
    // Shapes without a record are passed over, so the result may belong to a later shape than the
    // first one selected. The list is not cleared, unlike in CollectSelectedEntities.
    for (const Handle(AIS_Shape) & s : shapes) {
        const std::vector<int>& at = holding.at(s.get());
        if (at.empty())
            continue;
        const CENTITYRECORD& r = static_cast<const CEntityArray&>(m_drawing.m_entities)[at.front()];
        id = r.identifier;
        list.Add(r);
        return true;
    }
    return false;
}

bool CSceneView::DeleteEntityById(int32_t id, bool updateViewer)
{
    const std::vector<int> at = m_drawing.m_entities.PositionsOf(id);
    if (at.empty())
        return false;
    const CEntityArray& table = m_drawing.m_entities;
    // Objects leave the context while the positions still fit the table; the records follow in one
    // step. A record without an object, or a view without a context, still loses its record.
    for (int i : at)
        if (!m_display.m_hContext.IsNull() && !table[i].object.IsNull())
            m_display.m_hContext->Remove(table[i].object, false);
    m_drawing.m_entities.RemovePositions(at);
    if (updateViewer && !m_display.m_hContext.IsNull())
        m_display.m_hContext->UpdateCurrentViewer();
    return true;
}

void CSceneView::DeleteSelectedEntities()
{
    // The objects are gathered before any is removed: removal changes the selection.
    const std::vector<Handle(AIS_Shape)> shapes = selectedShapes(m_display.m_hContext);
    const auto holding = recordsHolding(m_drawing.m_entities, shapes);
    std::vector<int> doomed;
    for (const Handle(AIS_Shape) & s : shapes) {
        const std::vector<int>& at = holding.at(s.get());
        if (at.empty())
            continue;
        doomed.push_back(at.front());
        // The context needs no null check here or below: without one selectedShapes returns
        // nothing and the loop does not run. The redraw waits for the end, one for the whole
        // selection.
        m_display.m_hContext->Remove(s, false);
    }
    if (doomed.empty())
        return;
    // Positions were gathered in selection order. Picking record 5 and then record 2 gives 5, 2,
    // sorted here to the rising order that DeleteAll also passes.
    std::sort(doomed.begin(), doomed.end());
    m_drawing.m_entities.RemovePositions(doomed);
    m_display.m_hContext->UpdateCurrentViewer();
}

bool CSceneView::SetSelectedEntitiesColor(int color)
{
    if (!velum::isLegacyColor(color))
        return false;
    const std::vector<Handle(AIS_Shape)> shapes = selectedShapes(m_display.m_hContext);
    // The map has no fixed order, which does not matter as each record gets the same colour. With
    // nothing selected the loop is empty and the result is still true.
    for (const auto& [object, at] : recordsHolding(m_drawing.m_entities, shapes))
        for (int i : at)
            m_drawing.m_entities[i].color = color;
    return true;
}

bool CSceneView::SetEntityColorById(int32_t id, int color)
{
    const std::optional<Quantity_Color> shown = velum::legacyColor(color);
    if (!shown)
        return false;
    // If several records share the identifier, the first one alone is changed.
    const int i = m_drawing.m_entities.FindFirst(id);
    if (i < 0)
        return false;
    const Handle(AIS_Shape) object = static_cast<const CEntityArray&>(m_drawing.m_entities)[i].object;
    if (!object.IsNull() && !m_display.m_hContext.IsNull()) {
        // The shown colour first: a failure there changes neither the record nor the look.
        const bool hadColor = object->HasColor();
        Quantity_Color before;
        if (hadColor)
            object->Color(before);
        const bool shownOk = velum::guarded("SetEntColor", [&] {
            m_display.m_hContext->SetColor(object, *shown, false);
            m_display.m_hContext->Redisplay(object, true, false);
        });
        if (!shownOk) {
            // The way back calls the kernel again and can fail as well, so it has its own guard;
            // the method reports false either way.
            velum::guarded("SetEntColor", [&] {
                if (hadColor)
                    m_display.m_hContext->SetColor(object, before, true);
                else
                    m_display.m_hContext->UnsetColor(object, true);
            });
            return false;
        }
    }
    // Reached after the kernel took the colour, or when there is no object or context to show it;
    // then the record alone changes.
    m_drawing.m_entities[i].color = color;
    return true;
}

void CSceneView::DeleteAll()
{
    // Each record goes with its object, and nothing is redrawn until table and
    // context agree: a redraw that fails then loses only the frame, and an
    // object the context will not let go keeps its record.
    std::vector<int> gone;
    // Records stay in place during the loop, so the positions in gone remain valid until the
    // single removal after it.
    for (int i = 0; i < m_drawing.m_entities.GetSize(); ++i) {
        const Handle(AIS_Shape) object = m_drawing.m_entities[i].object;
        if (object.IsNull() || m_display.m_hContext.IsNull() ||
            velum::guarded("delete all", [&] { m_display.m_hContext->Remove(object, false); }))
            gone.push_back(i);
    }
    m_drawing.m_entities.RemovePositions(gone);
    if (!m_display.m_hContext.IsNull()) {
        // Whatever else is shown (the axis marker, previews) is erased but kept.
        velum::guarded("delete all", [&] { m_display.m_hContext->EraseAll(false); });
        // Guarded apart from the erase, so a failed erase does not also skip the redraw.
        velum::guarded("delete all", [&] { m_display.m_hContext->UpdateCurrentViewer(); });
    }
}
