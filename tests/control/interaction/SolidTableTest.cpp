// One table over the solid commands: each row starts a command, feeds it
// typed values (the wedge its dialog, answered), and checks the solid it
// registered (type code, volume, bounds) and its identifier, for the working
// planes top, left, front and an axonometric view.
#include "SolidEditFixture.h"

#include "control/geometry/WorkPlane.h"
#include "control/interaction/RubberBand.h"
#include "control/modelling/ModelBounds.h"

#include <cmath>

using namespace mousetest;

namespace {

// One solid command: its starter, the inputs that carry it to the end, and the type code and
// volume expected. The inputs get the working plane's code, so one row serves every plane, and the
// volume must not depend on that code.
struct SolidRow {
    const char* name;
    int32_t starter;
    std::function<void(SolidEditFixture&, int)> inputs;
    int type;
    double volume;
};

const std::vector<SolidRow>& solidRows()
{
    // Built on the first call and kept for the whole run, so the reference stays valid. The
    // lambdas capture nothing; whatever they need comes in through the fixture and the plane code.
    static const std::vector<SolidRow> rows = {
        {"box", dispid::DrawBox,
            [](SolidEditFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedPoint(inPlane(c, 30, 20));
                // 30 x 20 in the plane and 10 high gives 6000.
                f.typedDist(10);
            },
            51, 6000.0},
        {"cylinder", dispid::DrawCylinder,
            [](SolidEditFixture& f, int c) {
                f.typedPoint(inPlane(c, 5, 5));
                f.typedDist(10);
                f.typedDist(20);
            },
            55, M_PI * 100 * 20},
        {"sphere", dispid::DrawSphere,
            [](SolidEditFixture& f, int c) {
                f.typedPoint(inPlane(c, 5, 5));
                f.typedDist(7);
            },
            52, 4.0 / 3.0 * M_PI * 343},
        {"cone", dispid::DrawCone,
            [](SolidEditFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedDist(10);
                f.typedDist(30);
            },
            53, M_PI * 100 * 30 / 3.0},
        {"torus", dispid::DrawTorus,
            [](SolidEditFixture& f, int c) {
                f.typedPoint(inPlane(c, 0, 0));
                f.typedDist(20);
                // Twice pi squared, times the ring radius 20, times the tube radius squared, 25.
                f.typedDist(5);
            },
            54, 2 * M_PI * M_PI * 20 * 25},
        {"wedge", dispid::DrawWedge,
            [](SolidEditFixture& f, int c) {
                // The insertion point takes a click; the dialog's defaults.
                f.typedPoint(inPlane(c, 1, 2));
                // The typed point before this only replays a move; the button press is what takes
                // the point and opens the dialog. With no answer set, the fixture replies IDOK and
                // the defaults stand: 50 / 6 x (60 x 80 + 15 x 80 + 4 x 37.5 x 80) = 150000.
                f.clickTyped(inPlane(c, 1, 2));
            },
            56, 150000.0},
    };
    return rows;
}

// The parameter is the code of the working plane, handed both to setView and to the helpers that
// place points in that plane.
struct SolidTable : SolidEditFixture, ::testing::WithParamInterface<int> { };

TEST_P(SolidTable, EverySolidCommandRegistersItsSolidUnderTheStartersIdentifier)
{
    const int code = GetParam();
    setView(code);
    for (const SolidRow& row : solidRows()) {
        SCOPED_TRACE(row.name);
        // The rows share one drawing and their solids pile up in it, so the count is compared with
        // the one before the row and not with a fixed number.
        const int before = count();
        const int32_t id = start(row.starter);
        ASSERT_NE(id, 0);
        row.inputs(*this, code);
        ASSERT_EQ(count(), before + 1);
        const CENTITYRECORD* r = record(id);
        ASSERT_NE(r, nullptr) << "registered under the starter's identifier";
        EXPECT_EQ(r->type, row.type);
        // The tolerance is relative: 6 for the box of 6000, 150 for the wedge of 150000.
        EXPECT_NEAR(volume(id), row.volume, row.volume * 1e-3);
        EXPECT_EQ(r->object->DisplayMode(), 1) << "shaded";
        expectSaneState();
    }
}

TEST_P(SolidTable, BoxesAndCylindersGrowAlongTheWorkingPlaneVectorOnEitherSide)
{
    const int code = GetParam();
    setView(code);
    // The full vector for a height of 10. Its direction depends on the plane, so the expected
    // corner is built from it and not from a fixed axis.
    const gp_Vec up = WorkPlaneVector(code, 10.0);
    for (double side : {1.0, -1.0}) {
        const int32_t id = start(dispid::DrawBox);
        typedPoint(inPlane(code, 0, 0));
        typedPoint(inPlane(code, 30, 20));
        // The height point lies on either side of the plane: the same box.
        typedPoint(inPlane(code, 30, 20).Translated(up.Normalized() * (10.0 * side)));
        // Adding two opposite corners sorts them into lowest and highest, so the comparison works
        // whichever way the plane's vector points.
        Bnd_Box expected;
        expected.Add(inPlane(code, 0, 0));
        expected.Add(inPlane(code, 30, 20).Translated(up));
        double x0, y0, z0, x1, y1, z1;
        expected.Get(x0, y0, z0, x1, y1, z1);
        expectBounds(bounds(id), gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1), 1e-6, side > 0 ? "above" : "below");
        expectSaneState();
    }
    // The cylinder's height is measured from the point that gave its radius.
    const int32_t cyl = start(dispid::DrawCylinder);
    typedPoint(inPlane(code, 0, 0));
    typedPoint(inPlane(code, 10, 0));
    // Lifted 25 from the point that set the radius of 10. Measured from the centre instead, the
    // distance would be longer than 25 and the volume would miss pi x 100 x 25, about 7854.
    typedPoint(inPlane(code, 10, 0).Translated(up.Normalized() * 25.0));
    EXPECT_NEAR(volume(cyl), M_PI * 100 * 25, 0.5);
    expectSaneState();
}

// A typed height keeps its sign, unlike a height given by a point, which makes the same box from
// either side of the plane.
TEST_P(SolidTable, TypedHeightsBelowZeroStandTheSolidOnTheOtherSide)
{
    const int code = GetParam();
    setView(code);
    const gp_Vec down = WorkPlaneVector(code, -10.0);
    const int32_t b = start(dispid::DrawBox);
    typedPoint(inPlane(code, 0, 0));
    typedPoint(inPlane(code, 30, 20));
    typedDist(-10.0);
    Bnd_Box expected;
    expected.Add(inPlane(code, 0, 0));
    expected.Add(inPlane(code, 30, 20).Translated(down));
    double x0, y0, z0, x1, y1, z1;
    expected.Get(x0, y0, z0, x1, y1, z1);
    expectBounds(bounds(b), gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1), 1e-6, "box");
    // The volume stays positive although the height was negative, so the solid is not turned
    // inside out.
    EXPECT_NEAR(volume(b), 6000.0, 1e-6);
    expectSaneState();
    // The cylinder and the cone: the middle of their bounds lies half the
    // height down from the plane of their base.
    for (int32_t starter : {dispid::DrawCylinder, dispid::DrawCone}) {
        SCOPED_TRACE(starter);
        const int32_t id = start(starter);
        typedPoint(inPlane(code, 0, 0));
        typedDist(5.0);
        typedDist(-10.0);
        ASSERT_NE(record(id), nullptr);
        Bnd_Box box = bounds(id);
        box.Get(x0, y0, z0, x1, y1, z1);
        // The base is centred on the plane's origin, so for a height of -10 the middle of the
        // bounds lies 5 below it.
        const gp_Vec mid(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
        const gp_Vec base(inPlane(code, 0, 0).XYZ());
        // The cone is measured along the plane's normal, the cylinder along the working plane
        // vector. Each direction has unit length as used here, so the dot product is a plain
        // distance.
        const gp_Vec toward = starter == dispid::DrawCone ? gp_Vec(WorkPlaneNormal(code)) : WorkPlaneVector(code, 1.0);
        EXPECT_NEAR((mid - base).Dot(toward), -5.0, 1e-6);
        expectSaneState();
    }
}

// Each code runs all the SolidTable tests, so a code added here must be known to setView, inPlane,
// WorkPlaneVector and WorkPlaneNormal alike.
INSTANTIATE_TEST_SUITE_P(WorkingPlanes, SolidTable, ::testing::Values(0, 2, 4, 8));

using Solids = SolidEditFixture;

TEST_F(Solids, TheTorusTubeIsTheDistanceFromTheRingTakenPositive)
{
    // With a ring of 5, points at 7 and at 3 are both 2 away from it, one outside and one inside,
    // so both give a tube radius of 2, squared 4 in the volume.
    for (double d : {7.0, 3.0}) {
        const int32_t id = start(dispid::DrawTorus);
        typedPoint(gp_Pnt(0, 0, 0));
        typedDist(5);
        typedPoint(gp_Pnt(d, 0, 0));
        EXPECT_NEAR(volume(id), 2 * M_PI * M_PI * 5 * 4, 1e-3) << d;
        expectSaneState();
    }
}

TEST_F(Solids, TheWedgeDialogShowsThePointAndItsDefaultsAndBuildsAlongZ)
{
    std::vector<std::pair<int, std::string>> shown;
    // Runs while the click is being handled, with the dialog still open, so the texts read are
    // those the user would see before pressing OK.
    answer = [&](const vsys::ModalRequest& r) {
        if (r.kind == vsys::ModalKind::Dialog && r.dialog) {
            for (int item : {velum::IDC_WEDGE_X, velum::IDC_WEDGE_Y, velum::IDC_WEDGE_Z, velum::IDC_WEDGE_DX,
                     velum::IDC_WEDGE_DY, velum::IDC_WEDGE_DZ, velum::IDC_WEDGE_XMIN, velum::IDC_WEDGE_XMAX,
                     velum::IDC_WEDGE_ZMIN, velum::IDC_WEDGE_ZMAX})
                shown.emplace_back(item, r.dialog->itemText(item));
            EXPECT_EQ(r.caption, "Create wedge");
            EXPECT_NE(qobject_cast<QLabel*>(r.dialog->item(velum::IDC_WEDGE_PICTURE)), nullptr);
            // The check above does not stop the test, and a fatal one cannot be used in a lambda
            // that returns a value, so the pointer is tested again before use.
            if (auto* label = qobject_cast<QLabel*>(r.dialog->item(velum::IDC_WEDGE_PICTURE))) {
                EXPECT_FALSE(label->pixmap().isNull()) << "the wedge drawing";
            }
        }
        return vsys::ModalAnswer::code(vsys::IDOK);
    };
    setView(4);
    const int32_t id = start(dispid::DrawWedge);
    clickTyped(gp_Pnt(1, 2, 3));
    const std::vector<std::pair<int, std::string>> expected = {{velum::IDC_WEDGE_X, "1.000000"},
        {velum::IDC_WEDGE_Y, "2.000000"}, {velum::IDC_WEDGE_Z, "3.000000"}, {velum::IDC_WEDGE_DX, "60.0"},
        {velum::IDC_WEDGE_DY, "50.0"}, {velum::IDC_WEDGE_DZ, "80.0"}, {velum::IDC_WEDGE_XMIN, "25.0"},
        {velum::IDC_WEDGE_XMAX, "40.0"}, {velum::IDC_WEDGE_ZMIN, "-10.0"}, {velum::IDC_WEDGE_ZMAX, "70.0"}};
    // Compares order and exact text as well as numbers: the point is written with six decimals,
    // the defaults with one. The list must follow the order in which the responder reads the
    // items.
    EXPECT_EQ(shown, expected);
    const CENTITYRECORD* r = record(id);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->type, 56);
    EXPECT_NEAR(volume(id), 150000.0, 1.0);
    // Along +Z whatever the working plane: dz 80 along z, the top face from z -10 to 70.
    expectBounds(bounds(id), gp_Pnt(1, 2, -7), gp_Pnt(61, 52, 83), 1e-6, "wedge");
    expectSaneState();
}

TEST_F(Solids, WedgeFieldsAreReadAsTheirLeadingNumberWhateverTheLocale)
{
    // Letters count 0.0: a wedge of no depth is refused and the prompt says so.
    answer = [](const vsys::ModalRequest& r) {
        if (r.dialog) {
            r.dialog->setItemText(velum::IDC_WEDGE_DX, "12.5abc");
            r.dialog->setItemText(velum::IDC_WEDGE_XMAX, "12.5");
            // A top face from 0 to 12.5 fits the base's width of 12.5, so the x sizes are regular
            // and the depth read from the letters is what makes the wedge fail.
            r.dialog->setItemText(velum::IDC_WEDGE_XMIN, "0");
            r.dialog->setItemText(velum::IDC_WEDGE_DZ, "abc");
        }
        return vsys::ModalAnswer::code(vsys::IDOK);
    };
    const int before = count();
    const int32_t refused = start(dispid::DrawWedge);
    clickTyped(gp_Pnt(0, 0, 0));
    EXPECT_EQ(count(), before);
    // The starter hands out an identifier before the wedge exists; after a refusal no record may
    // stand under it.
    EXPECT_EQ(record(refused), nullptr);
    EXPECT_EQ(prompt(), "Can't make a wedge.");
    expectSaneState();

    // German numbers use a decimal comma, so a parser that follows the locale would stop at the
    // point and read 12 instead of 12.5.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    answer = [](const vsys::ModalRequest& r) {
        if (r.dialog)
            r.dialog->setItemText(velum::IDC_WEDGE_DX, "12.5abc");
        return vsys::ModalAnswer::code(vsys::IDOK);
    };
    const int32_t made = start(dispid::DrawWedge);
    clickTyped(gp_Pnt(0, 0, 0));
    // The locale belongs to the whole process, so it is put back right after the click, before the
    // checks and later tests run.
    std::setlocale(LC_NUMERIC, "C");
    double x0, y0, z0, x1, y1, z1;
    bounds(made).Get(x0, y0, z0, x1, y1, z1);
    // The base spans x 0 to 12.5 and the top face keeps its defaults, 25 to 40, so the bounds
    // reach 40 whatever was read for dx.
    EXPECT_NEAR(x1 - x0, 40.0, 1e-6) << "dx 12.5 and the top face to 40";
    // This is the check that notices a wrong dx: 12.5 gives 50 / 6 x (1000 + 1200 + 4400) = 55000,
    // while 12 would give 54000, far outside the tolerance of 1.
    EXPECT_NEAR(volume(made), 50.0 / 6.0 * (12.5 * 80 + 15 * 80 + 4 * ((12.5 + 15) / 2) * 80), 1.0);
    expectSaneState();
}

TEST_F(Solids, ACancelledWedgeLeavesNoEntityAndTheCommandIdle)
{
    // Each request is answered with Cancel, so the point is taken but no sizes are accepted.
    answer = [](const vsys::ModalRequest&) { return vsys::ModalAnswer::code(vsys::IDCANCEL); };
    const int before = count();
    const int32_t id = start(dispid::DrawWedge);
    clickTyped(gp_Pnt(0, 0, 0));
    EXPECT_EQ(count(), before);
    EXPECT_EQ(record(id), nullptr);
    expectSaneState();
}

TEST_F(Solids, DegenerateSizesAreRefusedAndTheCommandWaits)
{
    // The inputs end with the value to be refused, or go on past it where a later value must not
    // help. The state named in stuck is where the command still stands afterwards, so the steps
    // before it must have been accepted.
    struct Case {
        const char* name;
        int32_t starter;
        int stuck; // the state that refuses
        std::function<void(SolidEditFixture&)> inputs;
    };
    const std::vector<Case> cases = {
        {"sphere radius 0", dispid::DrawSphere, CMD_SPHERE_RADIUS,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(0);
            }},
        {"negative cylinder radius", dispid::DrawCylinder, CMD_CYLINDER_RADIUS,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(-4);
            }},
        {"box without area", dispid::DrawBox, CMD_BOX_OPPOSITE,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                // Both corners share the same y, so the rectangle is a line and the command keeps
                // asking for the opposite corner.
                f.typedPoint(gp_Pnt(10, 0, 0));
            }},
        {"cone height 0", dispid::DrawCone, CMD_CONE_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(5);
                f.typedDist(0);
            }},
        {"torus tube 0", dispid::DrawTorus, CMD_TORUS_MINOR,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(5);
                f.typedDist(0);
            }},
        // The display mesh of a needle never finished.
        {"cone 100,000 times as high as wide", dispid::DrawCone, CMD_CONE_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(0.01);
                // The ratio is refused, not the size: 1000 / 0.01 = 100,000.
                f.typedDist(1000);
            }},
        // A torus ring of 2e12 with its first tube of 0.001 never finished meshing.
        {"torus centre past the drawing's reach", dispid::DrawTorus, CMD_TORUS_CENTER,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(-8.7e8, -2.1e12, 0));
                // The centre has already been refused, so this distance arrives while the command
                // still waits for a centre and must not move it on.
                f.typedDist(2.1e12);
            }},
        // A horn torus of 3.2e9 never finished meshing.
        {"torus ring of 3.2e9", dispid::DrawTorus, CMD_TORUS_MAJOR,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(3239331005);
            }},
        {"torus tube of 1e6", dispid::DrawTorus, CMD_TORUS_MINOR,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(10);
                // The ring of 10 was accepted; the tube is checked by itself when it is given.
                f.typedDist(1e6);
            }},
        {"box height below the kernel's resolution", dispid::DrawBox, CMD_BOX_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedPoint(gp_Pnt(10, 10, 0));
                // The sign does not matter to the limit: a height of 1e-8 downwards is as flat as
                // one upwards. The kernel treats points closer than 1e-7 as one.
                f.typedDist(-1e-8);
            }},
        {"cylinder height 0", dispid::DrawCylinder, CMD_CYLINDER_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(5);
                f.typedDist(0);
            }},
        {"cone past the drawing's reach", dispid::DrawCone, CMD_CONE_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 9e9));
                f.typedDist(1e7);
                // The centre at 9e9 and the height of 5e9 would pass separately as far as reach
                // goes, but the apex lands at 1.4e10. The height is 500 times the radius, far from
                // the needle case above. The next case mirrors this below the plane.
                f.typedDist(5e9);
            }},
        {"cone below past the drawing's reach", dispid::DrawCone, CMD_CONE_HEIGHT,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, -9e9));
                f.typedDist(1e7);
                f.typedDist(-5e9);
            }},
        {"cone radius past the drawing's reach", dispid::DrawCone, CMD_CONE_RADIUS,
            [](SolidEditFixture& f) {
                f.typedPoint(gp_Pnt(0, 0, 0));
                f.typedDist(3.4e38);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = count();
        start(c.starter);
        c.inputs(*this);
        EXPECT_EQ(view().m_nCommandState, c.stuck);
        EXPECT_EQ(count(), before);
        // The refused command is still waiting, so it has to be ended before the state check and
        // before the next case starts.
        rightClick();
        expectSaneState();
    }
}

TEST_F(Solids, ACursorPastTheDrawingsReachNeitherPreviewsNorClicks)
{
    start(dispid::DrawTorus);
    typedPoint(gp_Pnt(0, 0, 0));
    ASSERT_EQ(view().m_nCommandState, CMD_TORUS_MAJOR);
    // A view zoomed so far out that a pixel spans 1e11 units.
    view().Display().m_hView->SetScale(1e-11);
    moveTo(QPoint(600, 20));
    // Makes sure that the cursor really lies past the bounds; otherwise the checks below would say
    // nothing about the limit.
    ASSERT_FALSE(velum::WithinModelBounds(view().m_ptCursor));
    const int before = count();
    clickAt(QPoint(600, 20));
    EXPECT_EQ(view().m_nCommandState, CMD_TORUS_MAJOR);
    EXPECT_EQ(count(), before);
    rightClick();
    expectSaneState();
}

TEST_F(Solids, ARubberLinePreviewWithoutAShapeIsNotFitted)
{
    // An AIS_Shape around a null shape has no bounds to fit the depth to. The call must cope with
    // that and leave the view as it was.
    Handle(AIS_Shape) empty = new AIS_Shape(TopoDS_Shape());
    velum::FitDepthToObject(view(), empty);
    expectSaneState();
}

} // namespace
