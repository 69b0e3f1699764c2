// ImpFile, ExpFile, the import and export lists and InsertImage in a control
// with its real viewer, called through the control's dispatch table.
#include "tests/control/files/exchange/ExchangeTestSupport.h"
#include "tests/control/modelling/ModellingFixture.h"

#include "platform/ui/ModalRecorder.h"
#include "platform/ui/UiConstants.h"
#include "tests/support/FileText.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Image_AlienPixMap.hxx>

#include <sys/stat.h>
#include <unistd.h>

using namespace exchangetest;

namespace {

// Runs the exchange methods inside the test process, where the entity table, the viewer context,
// the drawing state and the export list can be read directly. The helpers wrap the control's
// calls, and each test compares what a call returned with what it did to that state. An import
// replaces the import list but adds to the entity table, so many checks look at the two
// separately. Failures are checked both ways: the answer is false or 0, and the table keeps its
// size.
struct Exchange : modtest::Fixture {
    bool impFile(const std::string& path) { return yes("ImpFile", {S(path)}); }
    bool expFile(const std::string& path) { return yes("ExpFile", {S(path)}); }
    int32_t impSize() { return i4("GetImpEntSize"); }
    int32_t impId(int32_t index) { return i4("GetImpEntID", {I4(index)}); }
    std::vector<int32_t> imported()
    {
        std::vector<int32_t> ids;
        // The list counts from 1, so the last valid index equals the size.
        for (int32_t i = 1; i <= impSize(); ++i)
            ids.push_back(impId(i));
        return ids;
    }
    // The three solids of the round trips, registered as entities.
    std::vector<int32_t> addThreeSolids()
    {
        // The identifiers come back in this order, since a braced list is evaluated from left to
        // right. The solids differ in place and in volume (6000, about 603 and about 711), so a
        // round trip that swapped two of them would be noticed.
        return {
            addSolid(BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 10, 20, 30).Shape(), ENTITY_BOX),
            addSolid(
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-5, 0, 0), gp_Dir(0, 1, 0)), 4, 12).Shape(), ENTITY_CYLINDER),
            addSolid(BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 40), gp_Dir(0, 0, 1)), 9, 2).Shape(), ENTITY_TORUS),
        };
    }
};

// One sample with the type code its entity must report. The solid flag says whether a positive
// volume can be expected; surfaces and a lone edge have none to check.
struct RealImport {
    const char* file;
    int type;
    bool solid;
};

} // namespace

// The files are imported one after another into the same drawing, so the import list stays at one
// entry while the table keeps growing.
TEST_F(Exchange, RealFilesImportWithTheirTypeCodesOneEntityPerShape)
{
    const RealImport cases[] = {
        {"step/screw.step", 44, true},
        {"step/linkrods.step", 44, true},
        {"iges/bearing.iges", 45, false},
        {"iges/hammer.iges", 45, false},
        {"occ/CrankArm.rle", 42, true},
        {"occ/edge.brep", 42, false},
    };
    view().Drawing().m_curLayer.color = 412; // legacy red
    int entities = 0;
    for (const RealImport& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(impFile(sampleFile(c.file)));
        ASSERT_EQ(impSize(), 1);
        const int32_t id = impId(1);
        ASSERT_NE(id, 0);
        EXPECT_EQ(i2("GetEntType", {I4(id)}), c.type);
        // One entity per imported shape, not per solid: CrankArm.rle is a compound with two solids
        // and still adds just one.
        EXPECT_EQ(table().GetSize(), ++entities);
        const CENTITYRECORD& r = recordOf(id);
        // The colour comes from the current layer, which was set before the loop.
        EXPECT_EQ(r.color, 412);
        EXPECT_EQ(r.textured, 0);
        // Display mode 1 is the shaded one of AIS shapes.
        EXPECT_EQ(r.object->DisplayMode(), 1);
        EXPECT_TRUE(context()->IsDisplayed(r.object));
        if (c.solid) {
            EXPECT_GT(r8("GetEntVolume", {I4(id)}), 0.0);
        }
    }
    // The imports must not leave a type waiting that the next entity would pick up.
    EXPECT_EQ(view().Drawing().PendingType(), ENTITY_NONE);
}

// Three outcomes are kept apart: a file that is read, an extension that is passed over with true,
// and a file that fails with false. The last two both empty the import list.
TEST_F(Exchange, ExtensionsAndFailuresOfImport)
{
    ASSERT_TRUE(impFile(sampleFile("step/screw.step")));
    const std::vector<int32_t> first = imported();
    ASSERT_EQ(first.size(), 1u);

    // Upper case reads the same.
    const std::string upper = folder.file("SCREW.STEP");
    testsupport::writeFile(upper, testsupport::readFile(sampleFile("step/screw.step")));
    ASSERT_TRUE(impFile(upper));
    EXPECT_EQ(impSize(), 1);
    // The list now holds the new entity, while the first one lives on in the table, hence the size
    // of 2.
    EXPECT_NE(impId(1), first[0]);
    EXPECT_EQ(table().GetSize(), 2);

    // Not a format the control reads: nothing is read, the list is emptied, TRUE.
    const std::string backup = folder.file("screw.step.bak");
    // The content is a sound STEP file, so the extension alone can be the reason that nothing is
    // read.
    testsupport::writeFile(backup, testsupport::readFile(sampleFile("step/screw.step")));
    EXPECT_TRUE(impFile(backup));
    EXPECT_EQ(impSize(), 0);
    EXPECT_EQ(table().GetSize(), 2);

    // Files that cannot be read: FALSE, the list empty, the drawing unchanged.
    ASSERT_EQ(mkdir(folder.file("folder.stp").c_str(), 0755), 0);
    testsupport::writeFile(folder.file("broken.igs"), "not an IGES file\n");
    const std::string real = testsupport::readFile(sampleFile("step/screw.step"));
    // Half of a STEP file lacks its end, which must count as a failure and not as a smaller model.
    testsupport::writeFile(folder.file("cut.step"), real.substr(0, real.size() / 2));
    testsupport::writeFile(folder.file("empty.brep"), "");
    for (const std::string& bad : {folder.file("missing.step"), folder.file("folder.stp"), folder.file("broken.igs"),
             folder.file("cut.step"), folder.file("empty.brep"), folder.file("missing.csfdb")}) {
        SCOPED_TRACE(bad);
        // Each round starts with a good import. Without it the list would already be empty, and
        // the check that the failure empties it would prove nothing.
        ASSERT_TRUE(impFile(sampleFile("occ/edge.brep")));
        ASSERT_EQ(impSize(), 1);
        const int before = table().GetSize();
        EXPECT_FALSE(impFile(bad));
        EXPECT_EQ(impSize(), 0);
        EXPECT_EQ(table().GetSize(), before);
    }
}

// An import of several shapes is all or nothing: when the entities cannot be made, neither the
// table nor the viewer may keep a part of them.
TEST_F(Exchange, AnImportThatCannotMakeEveryEntityMakesNone)
{
    const std::vector<int32_t> solids = addThreeSolids();
    for (int32_t id : solids)
        EXPECT_EQ(i4("AddEntToExp", {I4(id)}), id);
    ASSERT_TRUE(expFile(folder.file("three.stp")));
    const int before = table().GetSize();
    // A current layer whose colour the kernel cannot show: no shaded look, so no entity.
    view().Drawing().m_curLayer.color = 99999;
    // The file itself is sound and holds three solids; only the layer colour set above stands in
    // the way.
    EXPECT_FALSE(impFile(folder.file("three.stp")));
    EXPECT_EQ(impSize(), 0);
    EXPECT_EQ(table().GetSize(), before);
    // The table cannot reveal an object that was displayed but never registered, so the viewer is
    // asked for what it shows.
    AIS_ListOfInteractive shown;
    context()->DisplayedObjects(shown);
    for (const Handle(AIS_InteractiveObject) & o : shown) {
        // Objects that are no AIS_Shape give a null handle here and are passed over.
        Handle(AIS_Shape) s = Handle(AIS_Shape)::DownCast(o);
        if (!s.IsNull()) {
            // The three solids added at the start are still shown and belong to the table, so they
            // pass. A remnant of the import would have no entry there.
            EXPECT_TRUE(HasEntityObject(s, table())) << "an object of the failed import is still shown";
        }
    }
}

TEST_F(Exchange, ImportListIndexesFromOne)
{
    ASSERT_TRUE(impFile(sampleFile("occ/solid.brep")));
    ASSERT_EQ(impSize(), 1);
    const int32_t id = impId(1);
    EXPECT_NE(id, 0);
    // These are the neighbours of the one valid index and the ends of the range. INT32_MIN matters
    // because turning it into a zero-based index by subtracting 1 would overflow.
    for (int32_t index : {0, -1, 2, INT32_MIN, INT32_MAX})
        EXPECT_EQ(impId(index), 0) << index;
}

TEST_F(Exchange, ExportListKeepsEachIdentifierOnceUntilCleared)
{
    // No entity was made in this test, so the list accepts identifiers without looking for them in
    // the table; a negative one is taken as well.
    EXPECT_EQ(i4("AddEntToExp", {I4(17)}), 17);
    EXPECT_EQ(i4("AddEntToExp", {I4(17)}), 0);
    EXPECT_EQ(i4("AddEntToExp", {I4(-3)}), -3);
    EXPECT_EQ(ctrl->ExportIdList, (std::vector<int32_t>{17, -3}));
    method("ClearExportID");
    EXPECT_TRUE(ctrl->ExportIdList.empty());
    // Clearing gives the memory back too. A plain clear() on the vector would keep its capacity.
    EXPECT_EQ(ctrl->ExportIdList.capacity(), 0u);
    EXPECT_EQ(i4("AddEntToExp", {I4(17)}), 17);
}

// Formats that carry separate shapes give three entities back, and the BREP ones give a single
// compound. The originals stay in the table throughout, so each format is compared with them and
// not with the result of the one before.
TEST_F(Exchange, ExportedSolidsComeBackInOrderThroughEveryFormat)
{
    const std::vector<int32_t> solids = addThreeSolids();
    const int32_t gone = addBox(100, 100, 100, 1, 1, 1);
    // The box to be deleted sits between the first and second solid, so passing over it must not
    // cut off or shift those behind it.
    for (int32_t id : {solids[0], gone, solids[1], solids[2]})
        i4("AddEntToExp", {I4(id)});
    // A deleted entity is passed over.
    ASSERT_TRUE(yes("Delete", {I4(gone)}));
    for (const char* ext : {"stp", "STEP", "igs", "iges", "csfdb", "csf", "brep", "rle"}) {
        SCOPED_TRACE(ext);
        const std::string path = folder.file(std::string("three.") + ext);
        ASSERT_TRUE(expFile(path));
        ASSERT_TRUE(impFile(path));
        const std::vector<int32_t> back = imported();
        const bool compound = std::string(ext) == "brep" || std::string(ext) == "rle";
        ASSERT_EQ(back.size(), compound ? 1u : 3u);
        if (compound) {
            // All three solids are inside the one compound, where they can be counted but are not
            // separate entities.
            EXPECT_EQ(testsupport::visits(shapeOf(back[0]), TopAbs_SOLID), 3);
            continue;
        }
        for (size_t i = 0; i < 3; ++i) {
            const TopoDS_Shape got = shapeOf(back[i]), want = shapeOf(solids[i]);
            // The tolerance is relative, so the box of 6000 may differ by 6.
            EXPECT_NEAR(volume(got), volume(want), 1e-3 * volume(want)) << i;
            Bnd_Box a = box(got), b = box(want);
            // Comparing the corners of the bounding boxes checks the position, and with it that
            // the solids kept their order.
            EXPECT_NEAR(a.CornerMin().Distance(b.CornerMin()), 0.0, 1e-3) << i;
            EXPECT_NEAR(a.CornerMax().Distance(b.CornerMax()), 0.0, 1e-3) << i;
        }
    }
}

TEST_F(Exchange, StepExportStatusesShowTheirBoxesAndGiveFalse)
{
    // While the recorder exists, message boxes are noted instead of shown. Its count runs on
    // through the test, so each step expects one more than the last.
    vsys::ModalRecorder recorder;
    // An empty list.
    EXPECT_FALSE(expFile(folder.file("empty.stp")));
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().kind, vsys::ModalKind::MessageBox);
    EXPECT_EQ(recorder.last().text, "Nothing to transfer");
    EXPECT_EQ(recorder.last().caption, "ERROR");
    // The flags and owner are part of the contract: an exclamation box that belongs to the parent
    // of the view.
    EXPECT_EQ(recorder.last().flags, vsys::MB_OK | vsys::MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.last().owner, view().parent());

    // A wire is no manifold solid.
    const int32_t wire =
        add(new AIS_Shape(
                BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(5, 0, 0), gp_Pnt(5, 5, 0), Standard_True).Shape()),
            ENTITY_POLYGON);
    i4("AddEntToExp", {I4(wire)});
    EXPECT_FALSE(expFile(folder.file("wire.stp")));
    ASSERT_EQ(recorder.count(), 2u);
    // The list is not empty this time, so the text differs from the first case: there was
    // something to transfer, but no solid in it.
    EXPECT_EQ(recorder.last().text, "Writing has failed");

    // A folder no file can be made in.
    method("ClearExportID");
    // The wire had to be cleared from the list first, or the failure below could be blamed on it
    // instead of on the path.
    i4("AddEntToExp", {I4(addBox(0, 0, 0, 1, 1, 1))});
    // File permissions do not stop root, but /proc/self accepts no new file from anyone.
    EXPECT_FALSE(expFile((geteuid() == 0 ? std::string("/proc/self") : folder.file("missing")) + "/box.stp"));
    ASSERT_EQ(recorder.count(), 3u);
    EXPECT_EQ(recorder.last().text, "Writing has failed");

    // The same list now exports to a usable path without a further box, which shows that only the
    // path was at fault before.
    EXPECT_TRUE(expFile(folder.file("box.stp")));
    EXPECT_EQ(recorder.count(), 3u);
    EXPECT_FALSE(access(folder.file("empty.stp").c_str(), F_OK) == 0);
    EXPECT_FALSE(access(folder.file("wire.stp").c_str(), F_OK) == 0);
}

TEST_F(Exchange, OtherWriteFailuresGiveFalseAndUnknownExtensionsWriteNothing)
{
    // With a box in the list, an empty list cannot be the reason for the failures that follow.
    i4("AddEntToExp", {I4(addBox(0, 0, 0, 1, 1, 1))});
    ASSERT_EQ(mkdir(folder.file("dir.igs").c_str(), 0755), 0);
    // The first name is an existing folder, and the others lie in a folder that does not exist, so
    // none can be opened for writing.
    for (const char* name : {"dir.igs", "missing/x.brep", "missing/x.csfdb", "missing/x.stl", "missing/x.vrml",
             "missing/x.bmp", "missing/x.gif", "missing/x.xwd"})
        EXPECT_FALSE(expFile(folder.file(name))) << name;
    // Nothing the control writes: TRUE, and no file.
    EXPECT_TRUE(expFile(folder.file("x.dwg")));
    EXPECT_NE(access(folder.file("x.dwg").c_str(), F_OK), 0);
    // The counterpart of missing/x.stl above: the same list and format succeed once the folder
    // exists.
    EXPECT_TRUE(expFile(folder.file("x.stl")));
    EXPECT_TRUE(expFile(folder.file("x.vrm")));
}

// Exports the view in three picture formats and compares them, decoded by other programs, with a
// rendering taken from the view itself.
TEST_F(Exchange, ViewPicturesAtTheViewsSizeWithItsColours)
{
    addSolid(BRepPrimAPI_MakeBox(gp_Pnt(-10, -10, -10), 20, 20, 20).Shape(), ENTITY_BOX);
    method("ZoomALL");
    int w = 0, h = 0;
    // The pictures have no size argument, so the window's size is the one expected of them.
    view().Display().m_hView->Window()->Size(w, h);
    ASSERT_GT(w, 100);
    ASSERT_GT(h, 100);
    // What the view shows, rendered as the pictures are.
    Image_AlienPixMap shown;
    ASSERT_TRUE(view().Display().m_hView->ToPixMap(shown, w, h));
    // Each row names the file, the netpbm program that decodes it, the words expected from the
    // file command and the largest difference allowed in a colour channel.
    const struct {
        const char* name;
        const char* converter;
        const char* fileSays;
        int tolerance; // GIF keeps at most 256 colours
    } pictures[] = {
        {"view.BMP", "bmptopnm", "PC bitmap", 0},
        {"view.gif", "giftopnm", "GIF image data", 24},
        {"view.xwd", "xwdtopnm", "X-Window screen dump image data", 0},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const std::string path = folder.file(p.name);
        ASSERT_TRUE(expFile(path));
        int status = 0;
        const std::string what = runCommand("file -b '" + path + "'", status);
        EXPECT_NE(what.find(p.fileSays), std::string::npos) << what;
        const Ppm ppm = readWithNetpbm(p.converter, path);
        ASSERT_TRUE(ppm.ok());
        EXPECT_EQ(ppm.width, w);
        EXPECT_EQ(ppm.height, h);
        int differ = 0, lit = 0;
        // Every seventh pixel in both directions is enough. A view of 400 by 300 would give 58 x
        // 43 = 2494 samples.
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 7) {
                const modtest::Rgb want = pixel(shown, size_t(x), size_t(y));
                const std::array<int, 3> got = ppm.at(x, y);
                // Counts the samples that are clearly not black, with a channel sum above 30 out
                // of 765.
                lit += want.r + want.g + want.b > 30;
                // One channel out of tolerance makes the sample differ. In the GIF a value of 100
                // may come back as 124 but not as 125.
                differ += std::abs(got[0] - want.r) > p.tolerance || std::abs(got[1] - want.g) > p.tolerance ||
                    std::abs(got[2] - want.b) > p.tolerance;
            }
        EXPECT_EQ(differ, 0);
        // Two black pictures would agree perfectly, so the match above counts only if the box was
        // really in view.
        EXPECT_GT(lit, 20) << "the box is not in the picture";
    }
}

TEST_F(Exchange, InsertImageMakesATexturedRectangleAtTheFirstCornersHeight)
{
    const std::string image = modtest::kImages + "nut.bmp";
    const int32_t id = i4("InsertImage", {S(image), pt(0, 0, 5), pt(10, 20, 7)});
    ASSERT_NE(id, 0);
    // Nothing after it carries the texture.
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
    EXPECT_TRUE(view().Drawing().m_strCarryTexture.empty());
    EXPECT_EQ(i2("GetEntType", {I4(id)}), 41);
    const CENTITYRECORD& r = recordOf(id);
    EXPECT_EQ(r.textured, 1);
    EXPECT_EQ(r.textureFile, image);
    EXPECT_FALSE(Handle(AIS_TexturedShape)::DownCast(r.object).IsNull());
    EXPECT_EQ(r.object, view().Drawing().m_hTexturedObject);
    EXPECT_TRUE(context()->IsDisplayed(r.object));
    const TopoDS_Shape face = r.object->Shape();
    EXPECT_EQ(face.ShapeType(), TopAbs_FACE);
    const Bnd_Box b = box(face);
    EXPECT_NEAR(b.CornerMin().Distance(gp_Pnt(0, 0, 5)), 0.0, 1e-6);
    // The second corner was given at height 7, but the rectangle lies flat at 5.
    EXPECT_NEAR(b.CornerMax().Distance(gp_Pnt(10, 20, 5)), 0.0, 1e-6);
    // 10 by 20 gives 200; a face tilted up to the second corner's height would be larger.
    EXPECT_NEAR(r8("GetEntArea", {I4(id)}), 200.0, 1e-6);

    const int before = table().GetSize();
    // Set to a known value, so that the check at the end sees whether one of the refused calls
    // left it on.
    view().Drawing().m_bCarryTexture = 0;
    // A point is an array of three numbers starting at index 0. This one has an error value in its
    // middle element.
    std::unique_ptr<vsys::SafeArray> bad = vsys::SafeArray::createVector(vsys::VT_VARIANT, 0, 3);
    bad->putElement({1}, vsys::Variant::error(0x80020004));
    EXPECT_EQ(i4("InsertImage", {S(image), vsys::Variant::array(std::move(bad)), pt(1, 1, 0)}), 0) << "bad element";
    // The corners differ only in height, which is not used, so the rectangle would have no area.
    EXPECT_EQ(i4("InsertImage", {S(image), pt(3, 3, 3), pt(3, 3, 9)}), 0) << "equal corners";
    EXPECT_EQ(i4("InsertImage", {S(folder.file("missing.bmp")), pt(0, 0, 0), pt(1, 1, 0)}), 0);
    EXPECT_EQ(table().GetSize(), before);
    EXPECT_EQ(view().Drawing().m_bCarryTexture, 0);
}
