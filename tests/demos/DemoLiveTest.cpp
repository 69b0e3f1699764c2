// The programs' own buttons with the built control, the drawing read back
// through the same control: what each script leaves (counts, type codes,
// colours, layers, point styles, sizes), save then open, every button in a
// random order twice, and the programs run from the command line.
#include "tests/platform/forms/FormsFixture.h"
#include "tests/support/FileText.h"
#include "tests/support/RunCommand.h"

#include "control/contract/DispatchIds.h"
#include "demos/frame/Programs.h"
#include "platform/forms/ScriptArgs.h"
#include "platform/forms/ScriptCalls.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>

using namespace vsys;
namespace dispid = velum::dispid;

namespace {

// Used for the expected arc lengths.
constexpr double kPi = 3.14159265358979323846;

// The two opposite corners of a bounding box, filled by the control through references.
struct Box3 {
    double x0, y0, z0, x1, y1, z1;
};

// One entity as the archive's entity list gives it, in table order.
struct Record {
    // The order of these members matters: records() and the expected lists fill them by position.
    int32_t id;
    int type;
    int colour;
    // For a point entity this column holds its marker instead.
    int lineType;
    std::string layer;
    // Comparing every field lets two whole drawings be compared as vectors, where the order of the
    // entities counts as well.
    bool operator==(const Record& o) const
    {
        return id == o.id && type == o.type && colour == o.colour && lineType == o.lineType && layer == o.layer;
    }
};
// Found by GoogleTest when a comparison fails, so the message shows readable records.
std::ostream& operator<<(std::ostream& os, const Record& r)
{
    return os << "{" << r.id << " type " << r.type << " colour " << r.colour << " line " << r.lineType << " layer "
              << r.layer << "}";
}

// A command's output and its exit status (-1 when it did not exit).
std::string commandOutput(const std::string& cmd, int& status)
{
    // The command's raw status is in the form the wait functions give and must be decoded. A
    // command ended by a signal has no exit code and becomes -1, which a check for 0 cannot
    // mistake for success.
    int raw = 0;
    std::string out = testsupport::runCommand(cmd, raw);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// Runs the forms against the registered control and reads results back by dispatch calls or from a
// saved archive. The helpers do not write the form's own id, id2 and ok, so a test can still look
// at what the script left there.
struct LiveDemos : formstest::RegisteredControl {
    std::string drive;

    void SetUp() override
    {
        formstest::RegisteredControl::SetUp();
        drive = folder.file("drive-c");
        // Set before a form exists, so that each script of the test already sees this folder as
        // drive C.
        setenv("VELUM_DRIVE_C", drive.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VELUM_DRIVE_C");
        formstest::RegisteredControl::TearDown();
    }

    std::unique_ptr<Form> show(const std::function<std::unique_ptr<Form>()>& make)
    {
        std::unique_ptr<Form> form = make();
        form->widget()->show();
        // Lets pending window events run, so the control is on the screen before the first click
        // or view query.
        testsupport::settle(50);
        return form;
    }

    static int type(Form& f, int32_t id) { return toI2(f.call(dispid::GetEntType, {Variant::i4(id)})); }
    static int colour(Form& f, int32_t id) { return toI2(f.call(dispid::GetEntColor, {Variant::i4(id)})); }
    static double number(Form& f, int32_t dispid, int32_t id) { return toR8(f.call(dispid, {Variant::i4(id)})); }
    // Takes the six bounds through by-reference arguments. The box starts at zero, so a call that
    // writes nothing gives a box of no size rather than random values.
    static Box3 box(Form& f, int32_t id)
    {
        Box3 b{};
        f.call(dispid::GetEntBoundingBox,
            {Variant::i4(id), ref(b.x0), ref(b.y0), ref(b.z0), ref(b.x1), ref(b.y1), ref(b.z1)});
        return b;
    }
    // Every entity of the drawing in table order: the drawing saved through
    // the same control to an archive of the test's own, its entity list read
    // by Info-ZIP's unzip.
    std::vector<Record> records(Form& f)
    {
        // The same file is used by each call, separate from the archive that the save buttons
        // write, so reading the records does not disturb a save and open test.
        const std::string path = folder.file("probe.vlx");
        // A non-fatal check, because GoogleTest's fatal ones cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(toBool(f.call(dispid::SaveVlx, {path})));
        int status = 0;
        // With -p unzip writes the member's contents to standard output, so nothing has to be
        // unpacked to disk.
        const std::string text = commandOutput("unzip -p " + testsupport::shellQuote(path) + " solidid.lst", status);
        EXPECT_EQ(status, 0) << text;
        std::vector<Record> all;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Lines may end in CR LF, and getline removes only the LF. Without this step the CR
            // would stay on the last field, and a blank line would not count as empty.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            std::vector<std::string> fields;
            std::string field;
            std::istringstream in(line);
            // Fields are separated by question marks: identifier, layer, type, two fields not read
            // here, colour and line type. A line such as 2?walls?1?a?b?3?2 becomes {2, 1, 3, 2,
            // "walls"}.
            while (std::getline(in, field, '?'))
                fields.push_back(field);
            // The highest index read below is 6, so seven fields are the minimum. A shorter line
            // is reported and skipped.
            if (fields.size() < 7) {
                ADD_FAILURE() << line;
                continue;
            }
            all.push_back(
                {std::stoi(fields[0]), std::stoi(fields[2]), std::stoi(fields[5]), std::stoi(fields[6]), fields[1]});
        }
        return all;
    }
    static std::vector<std::string> layers(Form& f)
    {
        std::vector<std::string> names;
        int n = toI2(f.call(dispid::GetLayerSize));
        // Layer numbers start at 1 and include the count itself.
        for (int i = 1; i <= n; ++i)
            names.push_back(f.call(dispid::GetLayerName, {i}).asBstr().toUtf8());
        return names;
    }
};

TEST_F(LiveDemos, PlovikCopyLeavesTwoRedSpheresTwentyApart)
{
    std::unique_ptr<Form> form = show(demos::makePlovikForm);
    ASSERT_TRUE(form->click("Copy"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    std::vector<Record> all = records(*form);
    ASSERT_EQ(all.size(), 2u);
    // The control is asked for its own index of red, so the test does not depend on the palette's
    // numbering.
    const int red = toI2(form->call(dispid::RGBToIndex, {255.0, 0.0, 0.0}));
    // The script keeps the copy's identifier, and the copy follows its source in the table.
    EXPECT_EQ(all[1].id, form->id);
    for (const Record& r : all) {
        EXPECT_EQ(r.type, 52);
        EXPECT_EQ(r.colour, red);
    }
    Box3 a = box(*form, all[0].id), b = box(*form, all[1].id);
    // Both boxes carry the same margin, so it cancels in these differences and a tight tolerance
    // is possible. The width further down includes the margin and needs 0.2.
    EXPECT_NEAR(a.x0 + 20, b.x0, 1e-6);
    EXPECT_NEAR(a.y0 + 20, b.y0, 1e-6);
    EXPECT_NEAR(a.z1 + 20, b.z1, 1e-6);
    // Bounding boxes are a little larger than the shape.
    EXPECT_NEAR(a.x1 - a.x0, 40.0, 0.2);

    // A second click makes the same two spheres again, under new identifiers.
    ASSERT_TRUE(form->click("Copy"));
    std::vector<Record> again = records(*form);
    ASSERT_EQ(again.size(), 4u);
    std::set<int32_t> ids;
    for (const Record& r : again)
        ids.insert(r.id);
    // Four distinct identifiers among four records: the second click reused none.
    EXPECT_EQ(ids.size(), 4u);
    // Index 2 is the first sphere of the second click, which must lie exactly where the first one
    // did.
    Box3 c = box(*form, again[2].id);
    EXPECT_NEAR(c.x0, a.x0, 1e-6);
    EXPECT_NEAR(c.z1, a.z1, 1e-6);
}

TEST_F(LiveDemos, PlovikDeleteNetsZeroAndTheOtherTransformsKeepOneSphereEach)
{
    std::unique_ptr<Form> form = show(demos::makePlovikForm);
    ASSERT_TRUE(form->click("Move"));
    std::vector<Record> before = records(*form);
    ASSERT_TRUE(form->click("Delete"));
    // The whole list is compared, not only its length: the sphere left by Move must keep its
    // identifier, and Delete must remove what it drew itself.
    EXPECT_EQ(records(*form), before);
    // The moved sphere went from (100, -100, 100) by (5, 5, 5).
    ASSERT_EQ(before.size(), 1u);
    Box3 moved = box(*form, before[0].id);
    // The middle of the box is used because a margin that is equal on both sides cancels there.
    EXPECT_NEAR((moved.x0 + moved.x1) / 2, 105.0, 0.2);
    EXPECT_NEAR((moved.y0 + moved.y1) / 2, -95.0, 0.2);
    EXPECT_EQ(before[0].colour, 12);
    // Scale halves the sphere about its own centre; Mirror adds a copy.
    ASSERT_TRUE(form->click("Scale"));
    Box3 half = box(*form, form->id);
    // The other spheres are 40 across, so half the size is 20.
    EXPECT_NEAR(half.x1 - half.x0, 20.0, 0.2);
    ASSERT_TRUE(form->click("Mirror"));
    // Mirror keeps two identifiers, the source in id and the copy in id2, and both have to name
    // different entities.
    EXPECT_NE(form->id2, 0);
    EXPECT_NE(form->id2, form->id);
    // A half turn about the y axis: (100, 100, 100) goes to (-100, 100, -100).
    Box3 mirrored = box(*form, form->id2);
    EXPECT_NEAR((mirrored.x0 + mirrored.x1) / 2, -100.0, 0.2);
    EXPECT_NEAR((mirrored.y0 + mirrored.y1) / 2, 100.0, 0.2);
    EXPECT_NEAR((mirrored.z0 + mirrored.z1) / 2, -100.0, 0.2);
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, PlovikOffsetGivesArcsOfRadiusTenAndTwenty)
{
    std::unique_ptr<Form> form = show(demos::makePlovikForm);
    ASSERT_TRUE(form->click("offset"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    std::vector<Record> all = records(*form);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].type, 2);
    EXPECT_EQ(all[1].type, 2);
    // Quarter arcs: a quarter of 2 pi r.
    EXPECT_NEAR(number(*form, dispid::GetEntLength, all[0].id), kPi * 10 / 2, 1e-6);
    // For radius 20 the quarter arc is 2 * pi * 20 / 4, about 31.416; the first arc has half of
    // that.
    EXPECT_NEAR(number(*form, dispid::GetEntLength, all[1].id), kPi * 20 / 2, 1e-6);
    Box3 b = box(*form, all[1].id);
    EXPECT_NEAR(b.x1, 320.0, 0.2);
    EXPECT_NEAR(b.y1, -130.0, 0.2);
}

TEST_F(LiveDemos, PlovikSolidsAndBooleansGiveTheirTypesAndInPlaceChangesStoreTrue)
{
    std::unique_ptr<Form> form = show(demos::makePlovikForm);
    // Caption and expected type code of each boolean operation.
    const std::pair<const char*, int> made[] = {{"union", 71}, {"intersect", 72}, {"subtract", 73}};
    for (const auto& [caption, code] : made) {
        ASSERT_TRUE(form->click(caption));
        EXPECT_EQ(type(*form, form->id), code) << caption;
    }
    ASSERT_TRUE(form->click("Offset3DSloid"));
    EXPECT_EQ(type(*form, form->id2), 74);
    EXPECT_NEAR(toR8(form->call(dispid::GetTransparency, {Variant::i4(form->id2)})), 0.6, 1e-9);
    // Changed in place: the boolean result lands in the variable as -1.
    ASSERT_TRUE(form->click("Chamfer3DSolid"));
    // True is -1 in the automation convention. From here on the variable no longer names an
    // entity, so it cannot be passed to a query.
    EXPECT_EQ(form->id2, -1);
    ASSERT_TRUE(form->click("Fillet3DSolid"));
    EXPECT_EQ(form->id, -1);
    ASSERT_TRUE(form->click("Draft3DSolid"));
    EXPECT_EQ(form->id, -1);
    ASSERT_TRUE(form->click("SetEntTexture"));
    EXPECT_EQ(form->id, -1);
    ASSERT_TRUE(form->click("SetLineType"));
    EXPECT_TRUE(form->ok);
    // This script stores a real identifier again, which makes the queries by id possible.
    EXPECT_EQ(type(*form, form->id), 1);
    EXPECT_EQ(colour(*form, form->id), 25);
    EXPECT_EQ(toI2(form->call(dispid::GetEntLineType, {Variant::i4(form->id)})), 2);
    EXPECT_NEAR(number(*form, dispid::GetEntWidth, form->id), 5.0, 1e-9);
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, GravonPointLeavesThirteenPointsInEveryMarker)
{
    std::unique_ptr<Form> form = show(demos::makeGravonForm);
    ASSERT_TRUE(form->click("Point"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    std::vector<Record> all = records(*form);
    ASSERT_EQ(all.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i].type, 0);
        // The marker number runs with the point's position in the table, so each of the 13 styles
        // is used once.
        EXPECT_EQ(all[i].lineType, i); // the marker
        EXPECT_EQ(all[i].colour, 1);
        EXPECT_NEAR(number(*form, dispid::GetEntWidth, all[i].id), 2.0, 1e-9);
        Box3 b = box(*form, all[i].id);
        EXPECT_NEAR((b.x0 + b.x1) / 2, 50.0, 1e-6);
        // Each point lies 5 further down than the one before: the first at y = 0, the last, with
        // marker 12, at -60.
        EXPECT_NEAR((b.y0 + b.y1) / 2, -5.0 * i, 1e-6);
        EXPECT_NEAR((b.z0 + b.z1) / 2, 10.0, 1e-6);
    }
    // The starting values cannot equal the expected ones, so a reference the control left
    // unwritten would fail the checks.
    int16_t marker = -1, c = -1;
    double scale = 0;
    form->call(dispid::GetPointStyle, {ref(marker), ref(c), ref(scale)});
    // The style set for the last point stays current after the script.
    EXPECT_EQ(marker, 12);
    EXPECT_EQ(c, 1);
    EXPECT_DOUBLE_EQ(scale, 2.0);
}

TEST_F(LiveDemos, GravonCurvesGiveTheirTypes)
{
    std::unique_ptr<Form> form = show(demos::makeGravonForm);
    const std::pair<const char*, std::vector<int>> cases[] = {{"Line", {1}}, {"Circle", {6, 6}}, {"Rect", {7}},
        {"Pline2d", {7, 7}}, {"Pline3d", {9}}, {"Arc", {2, 2}}, {"Ellipse", {4}}, {"ArcEllips", {5}}, {"text", {12}},
        {"BSPline", {8}}, {"Polygon", {11, 11, 6}}, {"3Dspiral", {10}}, {"InsertImage", {41}}};
    // The drawing grows from click to click. This is the number of records already checked, and
    // therefore the index of the first record the next button adds.
    size_t seen = 0;
    for (const auto& [caption, types] : cases) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(form->click(caption));
        ASSERT_EQ(form->errorCount(), 0) << form->lastError();
        std::vector<Record> all = records(*form);
        // An exact size is required before the loop indexes the new records, and it also catches a
        // script that leaves extra entities.
        ASSERT_EQ(all.size(), seen + types.size());
        for (size_t i = 0; i < types.size(); ++i)
            EXPECT_EQ(all[seen + i].type, types[i]);
        seen = all.size();
    }
    // The first pentagon was recoloured; the spiral is 3.5 wide.
    std::vector<Record> all = records(*form);
    // Counted from the end: Polygon adds three records, the spiral one and the image one, so the
    // first pentagon is fifth from last and the spiral second from last. A button added to the end
    // of the list shifts both.
    EXPECT_EQ(all[all.size() - 5].colour, 1);
    EXPECT_NEAR(number(*form, dispid::GetEntWidth, all[all.size() - 2].id), 3.5, 1e-9);
}

TEST_F(LiveDemos, StemraThrsectionIsARuledShellAndText3DRunsFromZeroToTen)
{
    std::unique_ptr<Form> form = show(demos::makeStemraForm);
    ASSERT_TRUE(form->click("Thrsection"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    // Kept in a local, since the next click may overwrite the form's variable.
    const int32_t loft = form->id;
    EXPECT_EQ(type(*form, loft), 60);
    EXPECT_EQ(colour(*form, loft), 30);
    // The two ruled bands between the sections, without end caps.
    EXPECT_GT(number(*form, dispid::GetEntArea, loft), 1500.0);
    EXPECT_LT(number(*form, dispid::GetEntArea, loft), 3000.0);
    Box3 b = box(*form, loft);
    EXPECT_NEAR(b.z0, 0.0, 0.5);
    EXPECT_NEAR(b.z1, 10.0, 0.5);

    ASSERT_TRUE(form->click("Text3D"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    std::vector<Record> all = records(*form);
    // The text is taken as the last record in the table, so the test does not depend on which
    // identifier the script keeps.
    const Record& text = all.back();
    EXPECT_EQ(text.type, 78);
    Box3 t = box(*form, text.id);
    EXPECT_NEAR(t.z0, 0.0, 0.5);
    EXPECT_NEAR(t.z1, 10.0, 0.5);
    EXPECT_GT(t.x0, 99.0);
    EXPECT_TRUE(form->ok); // textured
}

TEST_F(LiveDemos, StemraSolidsAndSweepsGiveTheirTypes)
{
    std::unique_ptr<Form> form = show(demos::makeStemraForm);
    // A sweep leaves its inputs in the drawing before its result: Revolve adds a spline (8), a
    // line (1) and then the solid (58). Codes 7 and 6 under Prism and Pipe are likewise the
    // outlines they start from.
    const std::pair<const char*, std::vector<int>> cases[] = {{"Box", {51, 51, 51}}, {"Cylinder", {55, 55}},
        {"Sphere", {52, 52}}, {"Cone", {53, 53}}, {"Tours", {54, 54}}, {"Prism", {7, 57}}, {"Revolve", {8, 1, 58}},
        {"Pipe", {8, 6, 59}}, {"wedge", {56}}, {"Surface", {61}}, {"SetEntTexture", {52}}};
    size_t seen = 0;
    for (const auto& [caption, types] : cases) {
        SCOPED_TRACE(caption);
        ASSERT_TRUE(form->click(caption));
        ASSERT_EQ(form->errorCount(), 0) << form->lastError();
        std::vector<Record> all = records(*form);
        ASSERT_EQ(all.size(), seen + types.size());
        for (size_t i = 0; i < types.size(); ++i)
            EXPECT_EQ(all[seen + i].type, types[i]);
        seen = all.size();
        // Revolve and Pipe recolour their results.
        if (std::string(caption) == "Revolve") {
            // The form's id names the result here, not one of the curves it was made from.
            EXPECT_EQ(colour(*form, form->id), 10);
        } else if (std::string(caption) == "Pipe") {
            EXPECT_EQ(colour(*form, form->id), 1);
        }
    }
}

TEST_F(LiveDemos, LayerAddLayerIsFalseTwiceAndAddsOneLayer)
{
    std::unique_ptr<Form> form = show(demos::makeLayerForm);
    const size_t before = layers(*form).size();
    // Set to true first, so the false below shows that the script stored the call's answer.
    form->ok = true;
    ASSERT_TRUE(form->click("AddLayer"));
    // The answer is false although the layer is added, as the next line shows; it cannot be read
    // as a failure.
    EXPECT_FALSE(form->ok);
    ASSERT_EQ(layers(*form).size(), before + 1);
    EXPECT_EQ(layers(*form).back(), "test");
    EXPECT_EQ(toI2(form->call(dispid::GetLayerColor, {"test"})), 50);
    form->ok = true;
    ASSERT_TRUE(form->click("AddLayer"));
    EXPECT_FALSE(form->ok);
    // The second click finds the name in use and adds no duplicate.
    EXPECT_EQ(layers(*form).size(), before + 1);
    // Adding a layer does not make it current.
    EXPECT_EQ(form->call(dispid::GetCurLayerName).asBstr().toUtf8(), "0");
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, LayerLinesLandInTheCurrentLayerWithItsLookAtTheTime)
{
    std::unique_ptr<Form> form = show(demos::makeLayerForm);
    // No layer "test" yet: the line and sphere go into layer "0".
    ASSERT_TRUE(form->click("SetCurLayer"));
    EXPECT_EQ(form->call(dispid::GetCurLayerName).asBstr().toUtf8(), "0");
    // The layer's colour is read from the control instead of being written as a number, so the
    // check is that the line takes its layer's look.
    const int zeroColour = toI2(form->call(dispid::GetLayerColor, {"0"}));
    EXPECT_EQ(colour(*form, form->id), zeroColour);
    EXPECT_EQ(type(*form, form->id2), 52);
    for (const Record& r : records(*form))
        EXPECT_EQ(r.layer, "0");

    ASSERT_TRUE(form->click("AddLayer"));
    ASSERT_TRUE(form->click("SetCurLayer"));
    EXPECT_EQ(form->call(dispid::GetCurLayerName).asBstr().toUtf8(), "test");
    // Remembered because each later click stores a new line in id, while this one has to be looked
    // at again.
    const int32_t inTest = form->id;
    EXPECT_EQ(colour(*form, inTest), 50);
    ASSERT_TRUE(form->click("SetLayerColor"));
    EXPECT_TRUE(form->ok);
    EXPECT_EQ(colour(*form, form->id), 1);
    // The layer's colour reaches later lines only.
    EXPECT_EQ(colour(*form, inTest), 50);
    ASSERT_TRUE(form->click("SetLayerLineType"));
    EXPECT_EQ(toI2(form->call(dispid::GetEntLineType, {Variant::i4(form->id)})), 0);
    ASSERT_TRUE(form->click("SetLayerLineWidth"));
    EXPECT_NEAR(number(*form, dispid::GetEntWidth, form->id), 10.0, 1e-9);
    std::vector<Record> all = records(*form);
    // Two clicks on SetCurLayer give a line and a sphere each, and the three layer buttons one
    // line each: 4 + 3 = 7. The first two records were made before the layer existed, so the loop
    // starts at 2.
    ASSERT_EQ(all.size(), 7u);
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_EQ(all[i].layer, "test");
    // Clicked only after the records were counted; for these two the test asks no more than that
    // they run without an error.
    ASSERT_TRUE(form->click("LayerOff"));
    ASSERT_TRUE(form->click("LayerOn"));
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, LayerLoadReadsAnArchiveAnotherWriterMade)
{
    std::unique_ptr<Form> form = show(demos::makeLayerForm);
    ASSERT_TRUE(form->click("SetCurLayer")); // something to be replaced
    ASSERT_TRUE(form->click("load"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    EXPECT_TRUE(form->ok);
    std::vector<Record> all = records(*form);
    // Each entry is identifier, type, colour, line type and layer. Exactly these three must
    // remain, so the line and sphere drawn before loading have to be gone.
    const std::vector<Record> want = {{1, 51, 12, 0, "0"}, {2, 1, 3, 2, "walls"}, {3, 55, 20, 0, "walls"}};
    EXPECT_EQ(all, want);
    EXPECT_NEAR(toR8(form->call(dispid::GetTransparency, {Variant::i4(3)})), 0.5, 1e-9);
    // A box of 80 by 80 by 40 has a volume of 256000. It shows that the geometry was read and not
    // only the entity list.
    EXPECT_NEAR(number(*form, dispid::GetEntVolume, 1), 80.0 * 80.0 * 40.0, 1e-3);
    std::vector<std::string> names = layers(*form);
    // The layer has to arrive together with the entities that refer to it.
    ASSERT_NE(std::find(names.begin(), names.end(), "walls"), names.end());
    EXPECT_EQ(toI2(form->call(dispid::GetLayerColor, {"walls"})), 3);
}

// A program for the archive tests. Its first button has a second use: it is clicked alone to
// change a drawing or to start one, so it must be one that adds entities.
struct Program {
    const char* name;
    std::function<std::unique_ptr<Form>()> make;
    std::vector<std::string> buttons; // the own buttons that draw
};

const Program kArchivePrograms[] = {
    {"Plovik", demos::makePlovikForm,
        {"Copy", "Move", "Rotate", "Scale", "Mirror", "offset", "union", "Offset3DSloid", "Fillet3DSolid",
            "SetEntTexture", "SetLineType"}},
    {"Gravon", demos::makeGravonForm,
        {"Line", "Circle", "Pline2d", "Arc", "text", "Point", "Polygon", "3Dspiral", "InsertImage"}},
    {"Stemra", demos::makeStemraForm, {"Box", "Cone", "Revolve", "Pipe", "Surface", "Thrsection", "Text3D"}},
};

TEST_F(LiveDemos, SaveThenOpenGivesTheSameRecords)
{
    for (const Program& p : kArchivePrograms) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<Form> form = show(p.make);
        for (const std::string& b : p.buttons)
            ASSERT_TRUE(form->click(b));
        ASSERT_EQ(form->errorCount(), 0) << form->lastError();
        // Reading the records saves to a probe file of its own, so the script's archive does not
        // exist through this call.
        std::vector<Record> drawn = records(*form);
        ASSERT_FALSE(drawn.empty());
        const size_t boxesBefore = boxes->count();
        ASSERT_TRUE(form->click("save"));
        ASSERT_EQ(boxes->count(), boxesBefore + 1);
        EXPECT_EQ(boxes->last().caption, "Save file");
        // Without this change a button that opened nothing would pass, because the drawing would
        // still equal the saved one.
        ASSERT_TRUE(form->click(p.buttons.front())); // changed after the save
        ASSERT_TRUE(form->click("open"));
        ASSERT_EQ(boxes->count(), boxesBefore + 2);
        EXPECT_EQ(boxes->last().caption, "Open file");
        // Opening replaces the drawing instead of adding to it, and the identifiers come back as
        // they were.
        EXPECT_EQ(records(*form), drawn);
        EXPECT_EQ(form->errorCount(), 0) << form->lastError();
    }
}

TEST_F(LiveDemos, OpenBeforeAnySaveShowsItsBoxAndKeepsTheDrawing)
{
    for (const Program& p : kArchivePrograms) {
        SCOPED_TRACE(p.name);
        // The programs share this folder, so it is removed for each of them. Removing a folder
        // that does not exist is no error.
        std::filesystem::remove_all(drive);
        std::unique_ptr<Form> form = show(p.make);
        ASSERT_TRUE(form->click(p.buttons.front()));
        std::vector<Record> drawn = records(*form);
        const size_t boxesBefore = boxes->count();
        ASSERT_TRUE(form->click("open"));
        // The box appears whether or not an archive was read, so it is no sign of success.
        ASSERT_EQ(boxes->count(), boxesBefore + 1);
        EXPECT_EQ(boxes->last().caption, "Open file");
        // No archive there: the control refuses it and leaves the drawing.
        EXPECT_EQ(records(*form), drawn);
        // The refusal reaches the script as an ordinary result and not as an error.
        EXPECT_EQ(form->errorCount(), 0) << form->lastError();
    }
}

// Model units between two pixels 100 apart: the view's scale.
double viewSpan(Form& f)
{
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    // Moving the view shifts both points by the same amount and leaves their distance alone, so
    // the result reacts to zooming and not to a pan.
    f.call(dispid::CovertWinXYToPt, {100.0, 100.0, ref(x0), ref(y0), ref(z0)});
    f.call(dispid::CovertWinXYToPt, {200.0, 100.0, ref(x1), ref(y1), ref(z1)});
    return std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0) + (z1 - z0) * (z1 - z0));
}

// A turn of the wheel over the middle of the control's view, as the window
// system delivers it.
void wheel(Form& f, int steps)
{
    QWidget* control = f.control()->window();
    const QPoint local(control->width() / 2, control->height() / 2);
    // The event goes straight to the innermost child at that place, which is where the window
    // system would deliver it; childAt gives null when no child lies there.
    QWidget* target = control->childAt(local);
    if (!target)
        target = control;
    // The event's position has to be in the receiving widget's coordinates, not in the control's.
    const QPoint at = target->mapFrom(control, local);
    // Qt counts 120 units for one notch of an ordinary wheel, so three steps give 360.
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    testsupport::settle(20);
}

// A left-button drag across the control's view, as the window system
// delivers it: press, two moves with the button held, release.
void drag(Form& f, QPoint from, QPoint to)
{
    QWidget* control = f.control()->window();
    // The receiver is chosen once, at the start of the drag, and kept for all four events, just as
    // Qt keeps sending a held drag to the widget that was pressed.
    QWidget* target = control->childAt(from);
    if (!target)
        target = control;
    // The third argument is the button that caused the event, the fourth the set held after it. A
    // press therefore has left in both, a move has it only as held, and the release only as the
    // cause.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local = target->mapFrom(control, at);
        QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        testsupport::settle(10);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The model point under a pixel of the view.
std::array<double, 3> under(Form& f, double x, double y)
{
    // Starts at the origin, so a call that writes nothing is at least repeatable.
    std::array<double, 3> p{};
    f.call(dispid::CovertWinXYToPt, {x, y, ref(p[0]), ref(p[1]), ref(p[2])});
    return p;
}

TEST_F(LiveDemos, StemraWedgeIsShownWithoutRefittingTheView)
{
    std::unique_ptr<Form> form = show(demos::makeStemraForm);
    ASSERT_TRUE(form->click("Sphere"));
    const double fitted = viewSpan(*form);
    const std::array<double, 3> centre = under(*form, 100.0, 100.0);
    // The identifier from the Sphere script is remembered to show that the wedge script does not
    // overwrite it.
    const int32_t kept = form->id;
    ASSERT_TRUE(form->click("wedge"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    EXPECT_EQ(records(*form).back().type, 56);
    EXPECT_EQ(form->id, kept); // its identifier is not kept
    // Exact equality is meant: the view must not be refitted at all, not merely end up close.
    EXPECT_DOUBLE_EQ(viewSpan(*form), fitted);
    // The span alone would miss a sideways move, so the point under one pixel is compared as well.
    EXPECT_EQ(under(*form, 100.0, 100.0), centre);
}

TEST_F(LiveDemos, ViewLockScreenStopsAPanDragUntilUnlockScreen)
{
    std::unique_ptr<Form> form = show(demos::makeViewForm);
    ASSERT_TRUE(form->click("Solid"));
    // The solid is drawn and fitted first; this point then serves as the mark for any movement of
    // the view.
    const std::array<double, 3> start = under(*form, 100.0, 100.0);
    ASSERT_TRUE(form->click("LockScreen"));
    // The pan is started while the lock is on, so the lock has to hold against the command and the
    // drag together.
    form->call(dispid::Pan); // the host starts the pan drag
    drag(*form, {300, 150}, {360, 200});
    EXPECT_EQ(under(*form, 100.0, 100.0), start);
    ASSERT_TRUE(form->click("UnlockScreen"));
    // The pan is started afresh after unlocking, so the second drag does not depend on what became
    // of the locked one.
    form->call(dispid::Pan);
    drag(*form, {300, 150}, {360, 200});
    const std::array<double, 3> moved = under(*form, 100.0, 100.0);
    // The differences are added over all three axes because the direction of the view decides
    // which coordinates change.
    EXPECT_GT(std::fabs(moved[0] - start[0]) + std::fabs(moved[1] - start[1]) + std::fabs(moved[2] - start[2]), 0.1);
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, ViewLockScreenStopsTheMouseFromZoomingUntilUnlockScreen)
{
    std::unique_ptr<Form> form = show(demos::makeViewForm);
    ASSERT_TRUE(form->click("Solid"));
    const double start = viewSpan(*form);
    ASSERT_TRUE(form->click("LockScreen"));
    wheel(*form, 3);
    // Three notches under the lock must leave the scale untouched to the last digit.
    EXPECT_DOUBLE_EQ(viewSpan(*form), start);
    ASSERT_TRUE(form->click("UnlockScreen"));
    wheel(*form, 3);
    // The limit is a thousandth of the starting scale, and either direction of zoom is accepted.
    EXPECT_GT(std::fabs(viewSpan(*form) - start), start * 1e-3);
    EXPECT_EQ(form->errorCount(), 0) << form->lastError();
}

TEST_F(LiveDemos, ViewButtonsChangeTheViewAsTheirNamesSay)
{
    std::unique_ptr<Form> form = show(demos::makeViewForm);
    ASSERT_TRUE(form->click("Solid"));
    ASSERT_EQ(form->errorCount(), 0) << form->lastError();
    EXPECT_EQ(type(*form, records(*form).back().id), 78);
    // Taken after the Solid script has fitted the view, so ZoomAll must return to this same scale.
    const double fitted = viewSpan(*form);
    ASSERT_TRUE(form->click("ZoomWin"));
    EXPECT_NE(viewSpan(*form), fitted);
    ASSERT_TRUE(form->click("ZoomAll"));
    // The tolerance is relative, since fitting computes the scale anew.
    EXPECT_NEAR(viewSpan(*form), fitted, fitted * 1e-6);
    // These buttons are only required to run without an error; what they show on the screen is not
    // checked here.
    for (const char* caption :
        {"BKColor", "GridOn", "GridOff", "TriOn", "TriOff", "Pan", "RotateView", "HideOn", "HideOff"}) {
        ASSERT_TRUE(form->click(caption));
        EXPECT_EQ(form->errorCount(), 0) << caption << ": " << form->lastError();
    }
}

struct AnyProgram {
    const char* name;
    // The form's caption, which can differ from the name in letter case: "view" has the caption
    // "View". It is the prefix looked for in the program's error output, while the name goes into
    // the picture's file name.
    const char* caption;
    const char* path; // below the programs' build folder
    std::function<std::unique_ptr<Form>()> make;
    // Size of the client area in pixels, which the saved picture must have exactly.
    QSize client;
};

const AnyProgram kAllPrograms[] = {
    {"Plovik", "Plovik", "plovik/Plovik", demos::makePlovikForm, {705, 453}},
    {"Gravon", "Gravon", "gravon/Gravon", demos::makeGravonForm, {705, 449}},
    {"Stemra", "Stemra", "stemra/Stemra", demos::makeStemraForm, {705, 449}},
    {"view", "View", "view/view", demos::makeViewForm, {745, 422}},
    {"layer", "Layer", "layer/layer", demos::makeLayerForm, {705, 416}},
};

std::vector<std::string> ownCaptions(Form& form)
{
    std::vector<std::string> captions;
    std::vector<QPushButton*> buttons = form.buttons();
    // The ten buttons of the view row come first and are skipped.
    for (size_t i = 10; i < buttons.size(); ++i)
        captions.push_back(buttons[i]->text().toStdString());
    return captions;
}

TEST_F(LiveDemos, EveryButtonTwiceInARandomOrderEndsWithoutACrashOrAnUnexpectedBox)
{
    // The seed is fixed, so the order repeats from run to run with the same standard library and a
    // failure can be reproduced. The generator is shared by the programs, so changing their order
    // changes the sequences too.
    std::mt19937 random(21);
    for (const AnyProgram& p : kAllPrograms) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<Form> form = show(p.make);
        std::vector<std::string> order;
        for (QPushButton* b : form->buttons()) {
            // The captions are copied out as text before the first click, one entry for each of
            // the two clicks.
            order.push_back(b->text().toStdString());
            order.push_back(b->text().toStdString());
        }
        std::shuffle(order.begin(), order.end(), random);
        size_t archiveBoxes = 0;
        size_t boxesBefore = boxes->count();
        for (const std::string& caption : order) {
            SCOPED_TRACE(caption);
            ASSERT_TRUE(form->click(caption));
            testsupport::settle(5);
            EXPECT_EQ(form->errorCount(), 0) << form->lastError();
            if (caption == "save" || caption == "open") {
                ++archiveBoxes;
                EXPECT_EQ(boxes->last().caption, caption == "save" ? "Save file" : "Open file");
            }
        }
        // The only boxes are the archive buttons' own.
        EXPECT_EQ(boxes->count() - boxesBefore, archiveBoxes);
        // The control still answers.
        EXPECT_GE(toI2(form->call(dispid::GetLayerSize)), 1);
    }
}

TEST_F(LiveDemos, TheProgramsRunEveryButtonFromTheCommandLineAndSaveAPicture)
{
    for (const AnyProgram& p : kAllPrograms) {
        SCOPED_TRACE(p.name);
        std::vector<std::string> captions;
        {
            // This form only supplies the captions and is destroyed before the program itself is
            // started.
            std::unique_ptr<Form> form = p.make();
            captions = ownCaptions(*form);
        }
        const std::string shot = std::string(SHOT_FOLDER) + "/" + p.name + "-all-buttons.png";
        // An old picture is removed first; otherwise one from an earlier run could pass for the
        // result of this one.
        std::filesystem::remove(shot);
        // A server of its own, so no other test's window covers the picture.
        std::string cmd =
            testsupport::testHostCommand(testsupport::shellQuote(std::string(DEMO_PROGRAMS) + "/" + p.path));
        // The clicks follow the order of the buttons on the form, all in one run of the program.
        // Each caption is quoted for the shell.
        for (const std::string& c : captions)
            cmd += " --click " + testsupport::shellQuote(c);
        // Error output is joined to standard output so that the checks below see the program's
        // messages.
        cmd += " --save " + testsupport::shellQuote(shot) + " 2>&1";
        int status = 0;
        const std::string out = commandOutput(cmd, status);
        // No click ended with an error (the program would say so and exit 1).
        EXPECT_EQ(status, 0) << out;
        // An error message begins with the form's caption followed by a colon and a quote, so this
        // text must not occur anywhere.
        EXPECT_EQ(out.find(std::string(p.caption) + ": \""), std::string::npos) << out;
        if (std::string(p.name) == "Plovik") {
            EXPECT_NE(out.find("message box \"Save file\": save to c:\\test3.vlx"), std::string::npos) << out;
            EXPECT_NE(out.find("message box \"Open file\": open c:\\test3.vlx"), std::string::npos) << out;
        }
        QImage image(QString::fromStdString(shot));
        ASSERT_FALSE(image.isNull()) << out;
        EXPECT_EQ(image.size(), p.client);
        // Something was drawn: the control's area is not one colour.
        const QRgb corner = image.pixel(image.width() / 2, image.height() / 2 - 40);
        // Samples every seventh pixel and stops at the first one that differs from the reference
        // near the middle. The rows 40 to 339 fit in each of the pictures, whose smallest height
        // is 416.
        bool varied = false;
        for (int y = 40; y < 340 && !varied; y += 7)
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != corner;
        EXPECT_TRUE(varied);
    }
}

} // namespace

namespace {

// The rectangle of the view's background round a point in it, on the picture.
QRect backgroundAround(const QImage& image, QPoint at)
{
    const QRgb background = image.pixel(at);
    // Walks outwards from the point along its own row and column only. The result is the whole
    // view only if nothing is drawn on those two lines, so the caller must choose the point
    // accordingly.
    int top = at.y(), bottom = at.y(), left = at.x(), right = at.x();
    // Stops at the first pixel of another colour or at the edge of the picture, whichever comes
    // first.
    while (top > 0 && image.pixel(at.x(), top - 1) == background)
        --top;
    while (bottom + 1 < image.height() && image.pixel(at.x(), bottom + 1) == background)
        ++bottom;
    while (left > 0 && image.pixel(left - 1, at.y()) == background)
        --left;
    while (right + 1 < image.width() && image.pixel(right + 1, at.y()) == background)
        ++right;
    // This QRect constructor takes both corners as inside the rectangle, so width and height count
    // the last background pixel too.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TEST_F(LiveDemos, GravonTextFitsInsideTheViewItIsShownIn)
{
    const std::string shot = std::string(SHOT_FOLDER) + "/Gravon-text.png";
    // Clears any earlier picture, so the one loaded below must come from this run.
    std::filesystem::remove(shot);
    const std::string cmd =
        testsupport::testHostCommand(testsupport::shellQuote(std::string(DEMO_PROGRAMS) + "/gravon/Gravon")) +
        " --click text --save " + testsupport::shellQuote(shot) + " 2>&1";
    int status = 0;
    const std::string out = commandOutput(cmd, status);
    ASSERT_EQ(status, 0) << out;
    QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull()) << out;
    // The view as the screen shows it, found from its left edge, where nothing is drawn.
    const QRect view = backgroundAround(image, QPoint(5, 200));
    // The same point as the one the view was measured from, so both use one background colour.
    const QRgb background = image.pixel(5, 200);
    // The control lies at 360 twips (24 pixels) below the form's top, under the view row.
    EXPECT_EQ(view.top(), 24) << "the view's top row is hidden";
    EXPECT_EQ(view.width(), image.width());
    // Starts as a null rectangle; the union with the first differing pixel then gives just that
    // pixel, and later ones enlarge it.
    QRect text;
    for (int y = view.top(); y <= view.bottom(); ++y)
        for (int x = view.left(); x <= view.right(); ++x)
            if (image.pixel(x, y) != background)
                text |= QRect(x, y, 1, 1);
    // An empty result would mean that nothing was drawn, and the edge checks below would have
    // nothing to measure.
    ASSERT_FALSE(text.isEmpty());
    // The fitted text stands upright from the middle of the view and keeps off every edge.
    EXPECT_GT(text.height(), view.height() * 9 / 10);
    // The comparisons are strict, so at least one row or column of background must remain on each
    // side; text cut off at an edge would touch it and fail.
    EXPECT_GT(text.top(), view.top());
    EXPECT_LT(text.bottom(), view.bottom());
    EXPECT_GT(text.left(), view.left());
    EXPECT_LT(text.right(), view.right());
}
