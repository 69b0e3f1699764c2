/*
 * Builds the control's toolbar from one static button table and sends each press back through that
 * table. When the dialog initialises, the table becomes four stacked QToolBars whose icons are
 * painted in code. A triggered action passes its command id to onCommand, which finds the row and
 * hands the method name and argument to RunToolBarMethod. That function compares the name with a
 * fixed list, then with the draw and pick starter tables. The method string therefore ties icon,
 * fallback tooltip and behaviour together, and a renamed entry has to change in each of those
 * places.
 */
#include "control/interaction/CToolBarDlg.h"

#include "control/contract/Resources.h"
#include "control/interaction/InteractionMethods.h"
#include "control/interaction/PickCommands.h"
#include "control/modelling/EntityAttributes.h"
#include "control/scene/CSceneView.h"
#include "control/scene/CommandState.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/SceneWindows.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstring>

CToolBarDlg* g_pToolBarDlg = nullptr;

namespace {

// Pixel height of a bar and also the step between rows, so the four bars start at y = 0, 24, 48
// and 72 and take 96 pixels in all.
constexpr int kBarHeight = 24;

using Button = CToolBarDlg::Button;

// The pixel images: small line drawings of our own, one per command.
QIcon iconFor(const char* method, int argument)
{
    // The coordinates below are pixels on this 16 by 16 grid, counted from the top left. A QPixmap
    // needs the running GUI application, so icons cannot be made during static initialisation.
    QPixmap pm(16, 16);
    pm.fill(QColor(192, 192, 192));
    QPainter p(&pm);
    // Without antialiasing the one-pixel lines stay solid black instead of blurring into the grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    // Held as a std::string so that the comparisons below compare text, not pointers; the method
    // must not be null.
    const std::string m = method;
    // The face is filled last and still leaves the outline intact: the rectangle's lines run at x
    // = 2 and 10 and y = 5 and 13, while the 7 by 7 fill covers x 3 to 9 and y 6 to 12.
    auto cube = [&](QColor face) {
        p.drawRect(2, 5, 8, 8);
        p.drawLine(2, 5, 5, 2);
        p.drawLine(10, 5, 13, 2);
        p.drawLine(10, 13, 13, 10);
        p.drawLine(5, 2, 13, 2);
        p.drawLine(13, 2, 13, 10);
        p.fillRect(3, 6, 7, 7, face);
    };
    if (m == "DrawLine")
        p.drawLine(2, 13, 13, 2);
    else if (m == "DrawPolyLine")
        p.drawPolyline(QPolygon({QPoint(1, 13), QPoint(5, 3), QPoint(10, 11), QPoint(14, 2)}));
    else if (m == "DrawRect")
        p.drawRect(2, 4, 11, 8);
    else if (m == "DrawArc")
        p.drawArc(2, 3, 12, 12, 0, 180 * 16);
    else if (m == "DrawCircle")
        p.drawEllipse(2, 2, 11, 11);
    else if (m == "DrawSPline") {
        QPainterPath path(QPointF(1, 12));
        path.cubicTo(5, 0, 10, 16, 15, 3);
        p.drawPath(path);
    } else if (m == "DrawEllipse")
        p.drawEllipse(1, 4, 14, 8);
    else if (m == "DrawTrimElips")
        p.drawArc(1, 4, 14, 8, 0, 200 * 16);
    else if (m == "DrawPoint") {
        p.drawLine(8, 4, 8, 12);
        p.drawLine(4, 8, 12, 8);
    } else if (m == "ToFace")
        p.fillRect(3, 3, 10, 10, QColor(0, 96, 192));
    else if (m == "Draw2DText") {
        p.setFont(QFont("Sans", 10, QFont::Bold));
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "A");
    } else if (m == "DrawImage") {
        p.drawRect(1, 2, 13, 11);
        p.drawLine(2, 12, 6, 7);
        p.drawLine(6, 7, 9, 10);
        p.drawLine(9, 10, 13, 5);
    } else if (m == "SetViewCondition") {
        static const QColor faces[] = {Qt::red, Qt::darkRed, Qt::green, Qt::darkGreen, Qt::blue, Qt::darkBlue,
            Qt::yellow, Qt::cyan, Qt::magenta, Qt::white};
        // Views count from 1, so argument 1 takes red and 10 takes white, and the modulo brings 11
        // back to red. The argument must be at least 1, as it is in every SetViewCondition row of
        // the table.
        cube(faces[(argument - 1) % 10]);
        // Views 7 to 10 get a diagonal stroke across the cube, which sets them apart from the
        // first six.
        if (argument >= 7) {
            p.drawLine(2, 13, 13, 2);
        }
    } else if (m == "Orbit") {
        p.drawEllipse(2, 5, 12, 7);
        p.drawEllipse(5, 2, 6, 5);
        p.drawLine(2, 12, 1, 14);
        p.drawLine(13, 12, 14, 14);
    } else if (m == "Pan") {
        p.drawRect(5, 6, 6, 8);
        for (int x = 5; x <= 11; x += 2)
            p.drawLine(x, 2, x, 6);
    } else if (m == "WindowZoom") {
        p.drawEllipse(1, 1, 9, 9);
        p.drawLine(9, 9, 14, 14);
        p.drawRect(3, 3, 5, 5);
    } else if (m == "DynamicZoom") {
        p.drawEllipse(1, 1, 9, 9);
        p.drawLine(9, 9, 14, 14);
        p.drawLine(3, 5, 8, 5);
        p.drawLine(5, 3, 5, 8);
    } else if (m == "ZoomALL") {
        p.drawEllipse(1, 1, 9, 9);
        p.drawLine(9, 9, 14, 14);
        p.drawText(QRect(1, 1, 9, 9), Qt::AlignCenter, "A");
    } else if (m == "DrawBox")
        cube(QColor(160, 160, 255));
    else if (m == "DrawCylinder") {
        p.drawEllipse(3, 1, 10, 4);
        p.drawLine(3, 3, 3, 13);
        p.drawLine(13, 3, 13, 13);
        // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 180 degrees and spanning 180 more draws the lower half of the ellipse, the
        // visible front edge of the base.
        p.drawArc(3, 11, 10, 4, 180 * 16, 180 * 16);
    } else if (m == "DrawCone") {
        p.drawLine(8, 1, 2, 13);
        p.drawLine(8, 1, 14, 13);
        p.drawEllipse(2, 11, 12, 4);
    } else if (m == "DrawSphere") {
        p.drawEllipse(2, 2, 12, 12);
        p.drawArc(2, 6, 12, 4, 180 * 16, 180 * 16);
    } else if (m == "DrawTorus") {
        p.drawEllipse(1, 4, 14, 8);
        p.drawEllipse(5, 7, 6, 2);
    } else if (m == "DrawWedge")
        p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(14, 13), QPoint(10, 3), QPoint(5, 3)}));
    else if (m == "ToPrism") {
        p.drawRect(3, 6, 8, 8);
        p.drawLine(7, 6, 7, 1);
        p.drawLine(7, 1, 5, 3);
        p.drawLine(7, 1, 9, 3);
    } else if (m == "ToRevol") {
        p.drawLine(8, 1, 8, 15);
        p.drawArc(2, 4, 12, 8, 0, 300 * 16);
    } else if (m == "ToPipe") {
        QPainterPath path(QPointF(2, 13));
        path.cubicTo(2, 2, 14, 14, 14, 3);
        // The thicker pen needs no resetting, because the painter lives only for this one icon.
        p.setPen(QPen(Qt::black, 3));
        p.drawPath(path);
    } else if (m == "ToThruSections") {
        p.drawEllipse(1, 10, 6, 4);
        p.drawEllipse(5, 5, 6, 4);
        p.drawEllipse(9, 1, 6, 4);
    } else if (m == "ToDeleteSelect") {
        p.fillRect(4, 3, 8, 10, Qt::white);
        p.drawRect(4, 3, 8, 10);
        p.drawLine(2, 14, 14, 2);
    } else if (m == "ToCopy") {
        p.drawRect(1, 1, 8, 8);
        p.drawRect(6, 6, 8, 8);
    } else if (m == "ToMirror") {
        p.drawLine(8, 1, 8, 15);
        p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 4), QPoint(6, 12)}));
        p.drawPolygon(QPolygon({QPoint(14, 12), QPoint(10, 4), QPoint(10, 12)}));
    } else if (m == "ToOffset") {
        p.drawArc(1, 3, 14, 14, 0, 180 * 16);
        p.drawArc(4, 6, 8, 8, 0, 180 * 16);
    } else if (m == "ToMove") {
        p.drawLine(1, 8, 15, 8);
        p.drawLine(8, 1, 8, 15);
        p.drawLine(15, 8, 12, 5);
        p.drawLine(15, 8, 12, 11);
    } else if (m == "ToRotate") {
        p.drawArc(2, 2, 12, 12, 30 * 16, 270 * 16);
        p.drawLine(12, 2, 13, 6);
    } else if (m == "ToScale") {
        p.drawRect(1, 8, 6, 6);
        p.drawRect(1, 2, 12, 12);
        p.drawLine(7, 8, 13, 2);
    } else if (m == "ToUnion") {
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(1, 3, 9, 9);
        p.drawEllipse(6, 3, 9, 9);
    } else if (m == "ToIntersect") {
        p.drawEllipse(1, 3, 9, 9);
        p.drawEllipse(6, 3, 9, 9);
        p.fillRect(7, 5, 2, 5, QColor(0, 160, 0));
    } else if (m == "ToSubtract") {
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(1, 3, 9, 9);
        // Filled with the background grey, the second circle covers part of the green one and
        // makes it look cut. This colour has to match the fill at the top of the function.
        p.setBrush(QColor(192, 192, 192));
        p.drawEllipse(6, 3, 9, 9);
    } else if (m == "ToObjColor") {
        p.fillRect(1, 1, 7, 7, Qt::red);
        p.fillRect(8, 1, 7, 7, Qt::green);
        p.fillRect(1, 8, 7, 7, Qt::blue);
        p.fillRect(8, 8, 7, 7, Qt::yellow);
    }
    // Painting ends before the pixmap is handed to the icon, so no painter is still active on the
    // pixels the icon takes. A method that matched no branch ends up as a plain grey square.
    p.end();
    return QIcon(pm);
}

// Searches the bars in table order and returns the first match, so command ids must be unique
// across all four bars. The pointer leads into the static table and stays valid after the call.
const Button* findButton(int command)
{
    for (const std::vector<Button>& bar : CToolBarDlg::Bars())
        for (const Button& b : bar)
            if (b.command == command)
                return &b;
    return nullptr;
}

} // namespace

// The fixed names are tested first, then the draw starters, then the pick starters, so a name
// handled by the fixed list never reaches the tables. A name found nowhere does nothing and
// reports nothing. Only SetViewCondition uses the argument.
void RunToolBarMethod(const char* method, int argument)
{
    velum::withView(method, [&](CSceneView& v) {
        const std::string m = method;
        if (m == "SetViewCondition")
            v.SetViewCondition(argument);
        else if (m == "Orbit")
            v.StartNavigation(CMD_ORBIT);
        else if (m == "Pan")
            v.StartNavigation(CMD_PAN);
        else if (m == "WindowZoom")
            v.StartNavigation(CMD_WINDOW_ZOOM);
        else if (m == "DynamicZoom")
            v.StartNavigation(CMD_DYNAMIC_ZOOM);
        else if (m == "ZoomALL")
            v.ZoomALL();
        else if (m == "ToDeleteSelect") {
            v.setFocus();
            v.DeleteSelectedEntities();
        } else if (m == "ToObjColor")
            velum::ToObjColor(v);
        else if (m == "DrawImage")
            velum::DrawImage();
        else {
            for (const velum::DrawStarter& d : velum::DrawStarters())
                if (m == d.name) {
                    velum::StartDrawCommand(v, d.state, d.arcVariant, d.prompt);
                    // Leaves the lambda, so the pick starters are not searched once a draw starter
                    // has matched.
                    return;
                }
            for (const velum::PickStarter& p : velum::PickStarters())
                if (m == p.name) {
                    velum::StartPickCommand(v, p.kind);
                    return;
                }
        }
    });
}

const std::vector<std::vector<Button>>& CToolBarDlg::Bars()
{
    // Built on the first call and shared afterwards. The position of a bar in the outer list is
    // the index that onInitDialog uses for its order and names, so bars cannot be reordered here
    // alone. Arguments do not follow the ids: 32792 carries view 8 and 32793 carries view 7.
    static const std::vector<std::vector<Button>> bars = {
        {
            {32798, "DrawLine", 0, "CREATE LINE"},
            {32775, "DrawPolyLine", 0, "Create polyline"},
            {32800, "DrawRect", 0, "CREATE RECTANG"},
            {32801, "DrawArc", 0, "CREATE ARC"},
            {32778, "DrawCircle", 0, "CREATE CIRCLE"},
            {32779, "DrawSPline", 0, "CREATE SPLINE"},
            {32780, "DrawEllipse", 0, "CREATE ELLIPSE"},
            {32781, "DrawTrimElips", 0, "CREATE ARC OF ELLIPSE"},
            {32782, "DrawPoint", 0, "CREATE POINT"},
            {32784, "ToFace", 0, nullptr},
            {32805, "Draw2DText", 0, nullptr},
            {32806, "DrawImage", 0, nullptr},
        },
        {
            {32785, "SetViewCondition", 1, nullptr},
            {32786, "SetViewCondition", 2, nullptr},
            {32788, "SetViewCondition", 3, nullptr},
            {32789, "SetViewCondition", 4, nullptr},
            {32790, "SetViewCondition", 5, nullptr},
            {32791, "SetViewCondition", 6, nullptr},
            {32792, "SetViewCondition", 8, nullptr},
            {32793, "SetViewCondition", 7, nullptr},
            {32794, "SetViewCondition", 9, nullptr},
            {32795, "SetViewCondition", 10, nullptr},
            {32796, "Orbit", 0, nullptr},
            {32797, "Pan", 0, nullptr},
            {32802, "WindowZoom", 0, nullptr},
            {32803, "DynamicZoom", 0, nullptr},
            {32804, "ZoomALL", 0, nullptr},
        },
        {
            {32807, "DrawBox", 0, nullptr},
            {32808, "DrawCylinder", 0, nullptr},
            {32809, "DrawCone", 0, nullptr},
            {32810, "DrawSphere", 0, nullptr},
            {32811, "DrawTorus", 0, nullptr},
            {32812, "DrawWedge", 0, nullptr},
            {32817, "ToPrism", 0, nullptr},
            {32818, "ToRevol", 0, nullptr},
            {32820, "ToPipe", 0, nullptr},
            {32832, "ToThruSections", 0, nullptr},
        },
        {
            {32822, "ToDeleteSelect", 0, nullptr},
            {32825, "ToCopy", 0, nullptr},
            {32826, "ToMirror", 0, nullptr},
            {32827, "ToOffset", 0, nullptr},
            {32828, "ToMove", 0, nullptr},
            {32829, "ToRotate", 0, nullptr},
            {32830, "ToScale", 0, nullptr},
            {32833, "ToUnion", 0, nullptr},
            {32835, "ToIntersect", 0, nullptr},
            {32834, "ToSubtract", 0, nullptr},
            {32836, "ToObjColor", 0, nullptr},
        },
    };
    return bars;
}

bool CToolBarDlg::Create(vsys::Window* parent)
{
    // On failure the function returns before touching widget(), so the object name is set only on
    // a window that was made.
    if (!create(velum::dialogTemplate(velum::IDD_CHILD), parent))
        return false;
    widget()->setObjectName("ToolBar");
    return true;
}

bool CToolBarDlg::onInitDialog()
{
    Panel::onInitDialog();
    QWidget* host = widget();
    if (!host)
        return false;
    // The view bar first, then drawing, solids and editing, one below the other.
    static const int order[] = {1, 0, 2, 3};
    // Indexed by the bar's place in Bars(), not by its row on screen: row 0 shows index 1 and is
    // therefore named ViewBar.
    static const char* const names[] = {"DrawingBar", "ViewBar", "SolidsBar", "EditingBar"};
    int row = 0;
    for (int index : order) {
        // The host is the Qt parent and deletes the bar with itself; m_bars only keeps plain
        // pointers and owns nothing.
        QToolBar* bar = new QToolBar(host);
        bar->setObjectName(names[index]);
        bar->setIconSize(QSize(16, index == 0 ? 16 : 15));
        bar->setMovable(false);
        for (const Button& b : Bars()[static_cast<size_t>(index)]) {
            // The tooltip names the command: the string table's text, else the method.
            std::string tip = b.text ? b.text : b.method;
            // The ten view buttons share one method name, so the argument tells their tooltips
            // apart: the first reads "SetViewCondition 1". Methods with argument 0 get no number.
            if (!b.text && b.argument)
                tip += " " + std::to_string(b.argument);
            QAction* action = bar->addAction(iconFor(b.method, b.argument), QString::fromStdString(tip));
            // The object name is the command id in decimal, such as "32785", which lets an action
            // be found by its id.
            action->setObjectName(QString::number(b.command));
            action->setToolTip(QString::fromStdString(tip));
            const int command = b.command;
            // The id is captured by value, so the action does not depend on the loop's variables.
            // With host as the context object, Qt drops the connection when the host is destroyed;
            // this dialog must live at least that long.
            QObject::connect(action, &QAction::triggered, host, [this, command] { onCommand(command); });
        }
        // Wide enough for every button, whatever the window's width at creation.
        bar->setGeometry(0, row * kBarHeight, std::max(host->width(), bar->sizeHint().width()), kBarHeight);
        bar->show();
        m_bars.push_back(bar);
        ++row;
    }
    return true;
}

// Ids outside the table go on to the base class. For a known id the result is true whether or not
// the method had any effect, since RunToolBarMethod returns nothing.
bool CToolBarDlg::onCommand(int id)
{
    const Button* b = findButton(id);
    if (!b)
        return Panel::onCommand(id);
    RunToolBarMethod(b->method, b->argument);
    return true;
}
