#pragma once
// The mouse fixture with what the solid and editing commands need: entities
// made by the host, a selection set as the user's clicks leave it, ticks of
// the pick timer called directly, and the message boxes and dialogs answered
// by a responder that records them.
#include "MouseFixture.h"
#include "control/interaction/MouseCommandState.h"

#include "control/contract/DispatchIds.h"
#include "control/contract/Resources.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/SceneWindows.h"
#include "platform/ui/Dialog.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <QLabel>

#include <functional>

namespace mousetest {

struct SolidEditFixture : MouseFixture {
    std::vector<vsys::ModalRequest> asked;
    // The answer to each request; IDOK unless a test says otherwise.
    std::function<vsys::ModalAnswer(const vsys::ModalRequest&)> answer;

    void SetUp() override
    {
        MouseFixture::SetUp();
        vsys::ModalService::setResponder([this](const vsys::ModalRequest& r) {
            asked.push_back(r);
            return answer ? answer(r) : vsys::ModalAnswer::code(vsys::IDOK);
        });
    }

    int32_t host(int32_t dispid, std::vector<Variant> args)
    {
        Variant r;
        EXPECT_EQ(call(dispid, std::move(args), &r), vsys::S_OK);
        return r.vt() == vsys::VT_I4 ? r.asI4() : 0;
    }
    int32_t box(double x, double y, double z, double dx, double dy, double dz)
    {
        return host(dispid::Box, {point(x, y, z), Variant::r8(dx), Variant::r8(dy), Variant::r8(dz)});
    }
    int32_t circle(const gp_Pnt& c, double r, const gp_Dir& n = gp_Dir(0, 0, 1))
    {
        return host(dispid::Circle, {point(c.X(), c.Y(), c.Z()), Variant::r8(r), point(n.X(), n.Y(), n.Z())});
    }
    int32_t line(const gp_Pnt& a, const gp_Pnt& b)
    {
        return host(dispid::Line, {point(a.X(), a.Y(), a.Z()), point(b.X(), b.Y(), b.Z())});
    }

    // The selection the user's clicks would leave: exactly these entities.
    void select(std::initializer_list<int32_t> ids)
    {
        CSceneView& v = view();
        v.Display().m_hContext->ClearSelected(false);
        for (int32_t id : ids) {
            const CENTITYRECORD* r = record(id);
            ASSERT_NE(r, nullptr) << id;
            v.Display().m_hContext->AddOrRemoveSelected(r->object, false);
        }
        v.Display().m_hContext->UpdateCurrentViewer();
    }
    void tick() { view().onTimer(kPickTimer); }
    // A click of the left button that takes the typed point pending (the
    // states in which the typed input only replays a move).
    void clickTyped(const gp_Pnt& p)
    {
        Commands(view()).m_typed.m_ptTyped = p;
        Commands(view()).m_typed.m_bTypedPoint = 1;
        view().onLButtonDown(vsys::MK_LBUTTON, 320, 240);
        view().onLButtonUp(0, 320, 240);
    }
    std::string prompt() const { return g_pPromptBar ? g_pPromptBar->itemText(velum::IDC_PROMPT) : std::string(); }

    static double volumeOf(const TopoDS_Shape& s) { return testsupport::volume(s); }
    double volume(int32_t id)
    {
        const CENTITYRECORD* r = record(id);
        return r && !r->object.IsNull() ? volumeOf(r->object->Shape()) : -1.0;
    }
    Bnd_Box bounds(int32_t id)
    {
        const CENTITYRECORD* r = record(id);
        return r && !r->object.IsNull() ? boxOf(r->object->Shape()) : Bnd_Box();
    }
    int count() { return view().Drawing().m_entities.GetSize(); }
};

// The box's corners against expected ones, within a tolerance.
inline void expectBounds(const Bnd_Box& b, const gp_Pnt& lo, const gp_Pnt& hi, double tol, const std::string& what)
{
    ASSERT_FALSE(b.IsVoid()) << what;
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, lo.X(), tol) << what;
    EXPECT_NEAR(y0, lo.Y(), tol) << what;
    EXPECT_NEAR(z0, lo.Z(), tol) << what;
    EXPECT_NEAR(x1, hi.X(), tol) << what;
    EXPECT_NEAR(y1, hi.Y(), tol) << what;
    EXPECT_NEAR(z1, hi.Z(), tol) << what;
}

} // namespace mousetest
