/*
 * Runs the wedge dialog from its opening values to the finished solid. RunCreateWedgeDialog puts
 * the point into the members, onInitDialog writes it into the edits beside fixed default sizes,
 * and onOK reads all the edits back and hands them to FinishWedgeCommand. The edits are the source
 * at OK, so the members are overwritten by whatever the text then says.
 */
#include "control/interaction/CCreateWedgeDlg.h"

#include "control/contract/Resources.h"
#include "control/modelling/CommandFinishers.h"
#include "control/scene/CPromptBarDlg.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneWindows.h"
#include "platform/runtime/CNumbers.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// The wedge drawing: white lines on black, the axes and the size labels.
QPixmap wedgeDrawing()
{
    QPixmap pixmap(250, 200);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::white, 1));
    // Base rectangle dx by dz in an oblique view, top face xmin..xmax by zmin..zmax at dy.
    const QPointF o(40, 160), dx(140, 0), dz(50, -35), up(0, -100);
    const QPointF b0 = o, b1 = o + dx, b2 = o + dx + dz, b3 = o + dz;
    // The top corners are fractions of the base edges: 0.3 and 0.6 along dx, -0.1 and 0.8 along
    // dz. The negative one sets the top face slightly in front of the base, which puts t0 at (77,
    // 63.5).
    const QPointF t0 = o + up + dx * 0.3 + dz * -0.1, t1 = o + up + dx * 0.6 + dz * -0.1;
    const QPointF t2 = o + up + dx * 0.6 + dz * 0.8, t3 = o + up + dx * 0.3 + dz * 0.8;
    p.drawPolygon(QPolygonF({b0, b1, b2, b3}));
    p.drawPolygon(QPolygonF({t0, t1, t2, t3}));
    p.drawLine(b0, t0);
    p.drawLine(b1, t1);
    p.drawLine(b2, t2);
    p.drawLine(b3, t3);
    p.drawLine(o, o + QPointF(200, 0));
    p.drawLine(o, o + QPointF(0, -140));
    p.drawLine(o, o + QPointF(80, -56));
    p.drawText(o + QPointF(205, 4), "X");
    p.drawText(o + QPointF(-4, -145), "Y");
    p.drawText(o + QPointF(84, -60), "Z");
    p.drawText(o + QPointF(65, 16), "dx");
    p.drawText(o + QPointF(-30, -50), "dy");
    p.drawText(b1 + QPointF(30, -10), "dz");
    p.drawText(t0 + QPointF(-30, -4), "xmin");
    p.drawText(t1 + QPointF(4, -4), "xmax");
    p.drawText(t1 + QPointF(20, 14), "zmin");
    p.drawText(t2 + QPointF(4, -4), "zmax");
    return pixmap;
}

} // namespace

CCreateWedgeDlg::CCreateWedgeDlg(vsys::Window* parent)
    : vsys::Dialog(velum::dialogTemplate(velum::IDD_CREATEWEDGE), parent)
{
}

bool CCreateWedgeDlg::onInitDialog()
{
    Dialog::onInitDialog();
    // The cast gives null if the item is missing or is no label; the dialog then opens without the
    // drawing.
    if (QLabel* picture = qobject_cast<QLabel*>(item(velum::IDC_WEDGE_PICTURE))) {
        picture->setPixmap(wedgeDrawing());
        picture->setScaledContents(true);
    }
    // The point makes a round trip through this text, so even untouched it comes back rounded to
    // six decimals: 1.23456789 returns as 1.234568.
    setItemText(velum::IDC_WEDGE_X, vsys::cfmt("%f", m_dX));
    setItemText(velum::IDC_WEDGE_Y, vsys::cfmt("%f", m_dY));
    setItemText(velum::IDC_WEDGE_Z, vsys::cfmt("%f", m_dZ));
    setItemText(velum::IDC_WEDGE_DX, "60.0");
    setItemText(velum::IDC_WEDGE_DY, "50.0");
    setItemText(velum::IDC_WEDGE_DZ, "80.0");
    // The top face need not lie over the base: with these defaults z runs from -10 to 70 over a
    // depth of 80.
    setItemText(velum::IDC_WEDGE_XMIN, "25.0");
    setItemText(velum::IDC_WEDGE_XMAX, "40.0");
    setItemText(velum::IDC_WEDGE_ZMIN, "-10.0");
    setItemText(velum::IDC_WEDGE_ZMAX, "70.0");
    return true;
}

void CCreateWedgeDlg::onOK()
{
    velum::guarded("Create wedge", [this] {
        auto read = [this](int id) { return vsys::cAtof(itemText(id)); };
        m_dX = read(velum::IDC_WEDGE_X);
        m_dY = read(velum::IDC_WEDGE_Y);
        m_dZ = read(velum::IDC_WEDGE_Z);
        m_dDx = read(velum::IDC_WEDGE_DX);
        m_dDy = read(velum::IDC_WEDGE_DY);
        m_dDz = read(velum::IDC_WEDGE_DZ);
        m_dXmin = read(velum::IDC_WEDGE_XMIN);
        m_dXmax = read(velum::IDC_WEDGE_XMAX);
        m_dZmin = read(velum::IDC_WEDGE_ZMIN);
        m_dZmax = read(velum::IDC_WEDGE_ZMAX);
        // The three constants are the +Z direction. The limits go in as xmin, zmin, xmax, zmax,
        // not in the order they were read above; all are doubles, so the compiler would not notice
        // a swap.
        m_nMade = velum::FinishWedgeCommand(
            m_dX, m_dY, m_dZ, 0.0, 0.0, 1.0, m_dDx, m_dDy, m_dDz, m_dXmin, m_dZmin, m_dXmax, m_dZmax);
        // The host was given an identifier: say that nothing has it.
        if (!m_nMade && g_pPromptBar)
            g_pPromptBar->SetPrompt("Can't make a wedge.");
    });
    // Runs whether or not a wedge was made, so m_nMade, and not the dialog's end code, tells the
    // outcome.
    Dialog::onOK();
}

int RunCreateWedgeDialog(double x, double y, double z)
{
    CCreateWedgeDlg dlg(nullptr);
    // The point has to be set before doModal, because onInitDialog copies it into the edits. The
    // dialog object is local, so m_nMade is gone on return and the caller gets the end code alone.
    dlg.m_dX = x;
    dlg.m_dY = y;
    dlg.m_dZ = z;
    return dlg.doModal();
}
