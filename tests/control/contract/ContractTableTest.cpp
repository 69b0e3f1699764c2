// The automation contract against the interface as the product documents it:
// every dispatch row and every event, written out here once by hand from the
// documented table, independent of the code that builds the rows.
#include "control/contract/DispatchContract.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace velum;

namespace {

// One documented method, with its signature kept as plain words. The tests turn the code's kinds
// and results into the same words and compare text, so a word spelled differently here, or two
// blanks in a row, counts as a mismatch.
struct DocumentedRow {
    // Key of the row: the tests look up the dispatch row and the type library member by this
    // number, and only then compare the names.
    int32_t dispid;
    const char* name;
    const char* params; // parameter kinds in order, blank-separated
    // One of the words resultName gives; "None" stands for a method that returns nothing.
    const char* result;
    // False means the type library must not list the identifier, while the dispatch row must still
    // exist and carry the same flag.
    bool inTypeLib;
    // Blank-separated, in the order of params. Rows outside the type library have "" here even
    // when they take parameters: SetDrawPoint takes a Variant, yet its dispatch row must carry no
    // parameter names.
    const char* names; // the type library's parameter names
};

// Part of the documented interface, in identifier order (87 is unused).
const DocumentedRow kRows[] = {
    {1, "SetLayerOn", "Bstr Bool", "None", true, "layerName isOn"},
    {2, "AddLayer", "Bstr I2 R8 I2 Bool", "Bool", true, "layerName lineColor lineWidth lineType isCurrent"},
    {3, "Arc", "Variant R8 R8 R8 Variant", "I4", true, "cen radius startAngle endAngle vec"},
    {4, "Arc3P", "Variant Variant Variant", "I4", true, "pnt1 pnt2 pnt3"},
    {5, "Circle", "Variant R8 Variant", "I4", true, "cen radius vec"},
    {6, "Circle3P", "Variant Variant Variant", "I4", true, "pnt1 pnt2 pnt3"},
    {7, "Ellipse", "Variant R8 R8 Variant", "I4", true, "cen majorradius minorradius vec"},
    {8, "Polygon", "I2 Variant R8 Variant I2", "I4", true, "num cen radius vec type"},
    {9, "Line", "Variant Variant", "I4", true, "pnt1 pnt2"},
    {10, "Point", "Variant", "I4", true, "pnt"},
    {11, "AddOne2DVertex", "R8 R8 R8", "None", true, "x y bulge"},
    {12, "AddOne3DVertex", "R8 R8 R8", "None", true, "x y z"},
    {13, "PolyLine2D", "Bool", "I4", true, "isClose"},
    {14, "PolyLine3D", "Bool", "I4", true, "isClose"},
    {15, "Box", "Variant R8 R8 R8", "I4", true, "pnt dx dy dz"},
    {16, "Box2P", "Variant Variant", "I4", true, "pnt1 pnt2"},
    {17, "BoxDirect", "Variant R8 R8 R8 Variant", "I4", true, "pnt dx dy dz vec"},
    {18, "Cone", "Variant R8 R8 R8 Variant", "I4", true, "cen r1 r2 height vec"},
    {19, "Cylinder", "Variant R8 R8 Variant", "I4", true, "cen radius height vec"},
    {20, "Sphere", "Variant R8", "I4", true, "cen radius"},
    {21, "Torus", "Variant R8 R8 Variant", "I4", true, "cen r1 r2 vec"},
    {22, "SetPointType", "I2 I2 R8", "Bool", true, "color marker scale"},
    {23, "MoveTo", "I4 Variant Variant", "I4", true, "ID from to"},
    {24, "Copy", "I4 Variant Variant", "I4", true, "ID from to"},
    {25, "Scale", "I4 Variant R8", "I4", true, "ID cen scale"},
    {26, "Rotate", "I4 Variant Variant R8", "I4", true, "ID cen vec angle"},
    {27, "Mirror", "I4 Variant Variant", "I4", true, "ID cen vec"},
    {28, "Text", "Bstr Bstr Variant R8 R8", "I4", true, "str font bpt high Rotate"},
    {29, "IMPDXF", "Bstr", "Bool", true, "filename"},
    {30, "InsertImage", "Bstr Variant Variant", "I4", true, "filename lbp rtp"},
    {31, "SaveVlx", "Bstr", "Bool", true, "filename"},
    {32, "OpenVlx", "Bstr", "Bool", true, "filename"},
    {33, "Revol", "I4 I4", "I4", true, "ent axis"},
    {34, "Clear2DPtBuf", "", "None", true, ""},
    {35, "Clear3DPtBuf", "", "None", true, ""},
    {36, "Prism", "I4 R8 Variant", "I4", true, "ent high vec"},
    {37, "Union", "I4 I4", "I4", true, "ent1 ent2"},
    {38, "Subtract", "I4 I4", "I4", true, "ent1 ent2"},
    {39, "Intersect", "I4 I4", "I4", true, "ent1 ent2"},
    {40, "DeleteAll", "", "None", true, ""},
    {41, "SetPolyLineClose", "Bool", "None", true, "isClose"},
    {42, "SetDrawPoint", "Variant", "None", false, ""},
    {43, "SetDrawDist", "R8", "None", false, ""},
    {44, "SetDrawAngle", "R8", "None", false, ""},
    {45, "Offset", "R8 I4 Variant", "I4", true, "Offset ent pnt"},
    {46, "ClearSelected", "", "None", true, ""},
    {47, "SetSingleSelect", "Bool", "None", true, "isSingle"},
    {48, "SetGridOn", "Bool", "None", true, "isOn"},
    {49, "SetGridValue", "R8 R8 R8 R8 I2", "None", true, "xvalue yvalue xlength ylength iGridType"},
    {50, "SetDisplayToolBar", "Bool", "None", false, ""},
    {51, "Wedge", "Variant Variant R8 R8 R8 R8 R8 R8 R8", "I4", true, "pnt vec dx dy dz xmin zmin xmax zmax"},
    {52, "Pipe", "I4 I4", "I4", true, "spine profile"},
    {53, "ThruSections", "Bool Bool", "I4", true, "isSolid Ruled"},
    {54, "SetEntColor", "I4 I2", "Bool", true, "ent color"},
    {55, "ArcOfEllipse", "Variant R8 R8 R8 R8 Variant", "I4", true,
        "cen majorradius minorradius startAngle endAngle vec"},
    {56, "BSPline", "Bool", "I4", true, "isClose"},
    {57, "SphereAngle", "Variant R8 R8 R8 R8", "I4", true, "cen radius angle1 angle2 angle3"},
    {58, "CylinderAngle", "Variant R8 R8 R8 Variant", "I4", true, "cen radius height angle vec"},
    {59, "ConeAngle", "Variant R8 R8 R8 R8 Variant", "I4", true, "cen r1 r2 height angle vec"},
    {60, "TorusAngle", "Variant R8 R8 R8 R8 R8 Variant", "I4", true, "cen r1 r2 angle1 angle2 angle vec"},
    {61, "SetSurfaceGrid", "I2 I2", "None", true, "row col"},
    {62, "SetSurfacePoint", "I2 I2 Variant", "None", true, "row col pnt"},
    {63, "BSPlineSurface", "", "I4", true, ""},
    {64, "ImpFile", "Bstr", "Bool", true, "filename"},
    {65, "ExpFile", "Bstr", "Bool", true, "filename"},
    {66, "GetImpEntSize", "", "I4", true, ""},
    {67, "GetImpEntID", "I4", "I4", true, "index"},
    {68, "AddEntToExp", "I4", "I4", true, "ID"},
    {69, "ClearExportID", "", "None", true, ""},
    {70, "SetTransparency", "I4 R8", "Bool", true, "ID transparency"},
    {71, "PrintView", "", "None", true, ""},
    {72, "SetEntLineType", "I4 I2", "Bool", true, "ID lineType"},
    {73, "SetEntLineWidth", "I4 R8", "Bool", true, "ID width"},
    {74, "DisplayTrihedron", "Bool", "None", true, "isDisplay"},
    {75, "GetEntLength", "I4", "R8", true, "ID"},
    {76, "GetEntArea", "I4", "R8", true, "ID"},
    {77, "GetEntVolume", "I4", "R8", true, "ID"},
    {78, "SetEntTexture", "I4 Bstr R8 R8 R8 R8 R8 R8", "Bool", true,
        "ID aTFileName toScaleU toScaleV toRepeatU toRepeatV originU originV"},
    {79, "SetBackGroundColor", "I2", "Bool", true, "iColor"},
    {80, "Fillet3DSolid", "I4 R8 I2", "Bool", true, "ID fillet jointype"},
    {81, "Offset3DSolid", "I4 R8 I2", "I4", true, "ID Offset jointype"},
    {82, "GetEntBoundingBox", "I4 RefR8 RefR8 RefR8 RefR8 RefR8 RefR8", "Bool", true,
        "ID minX minY minZ maxX maxY maxZ"},
    {83, "SetCurLayer", "Bstr", "Bool", true, "layerName"},
    {84, "DeleteLayer", "Bstr", "Bool", true, "layerName"},
    {85, "SetEntLayer", "I4 Bstr", "Bool", true, "ID layerName"},
    {86, "GetCoordinate", "RefR8 RefR8 RefR8", "None", true, "x y z"},
    {88, "Spiral3D", "Variant I2 R8 R8 R8 I2", "I4", true, "pnt loops startRadius hg vg div"},
    {89, "Get3DPtBufSize", "", "I4", true, ""},
    {90, "Get3DPtBuf", "I4 RefR8 RefR8 RefR8", "Bool", true, "index x y z"},
    {91, "CovertWinXYToPt", "R8 R8 RefR8 RefR8 RefR8", "None", true, "xWin yWin x y z"},
    {92, "Chamfer3DSolid", "I4 R8", "Bool", true, "ID dist"},
    {93, "GetEntColor", "I4", "I2", true, "ID"},
    {94, "GetEntWidth", "I4", "R8", true, "ID"},
    {95, "GetEntLineType", "I4", "I2", true, "ID"},
    {96, "ToObjColor", "", "I4", false, ""},
    {97, "ToMirror", "", "I4", false, ""},
    {98, "ToUnion", "", "I4", false, ""},
    {99, "ToIntersect", "", "I4", false, ""},
    {100, "ToCopy", "", "I4", false, ""},
    {101, "ToMove", "", "I4", false, ""},
    {102, "ToDeleteSelect", "", "None", false, ""},
    {103, "ToRotate", "", "I4", false, ""},
    {104, "ToScale", "", "I4", false, ""},
    {105, "ToOffset", "", "I4", false, ""},
    {106, "AddSectionID", "I4", "None", true, "ent"},
    {107, "ToPipe", "", "I4", false, ""},
    {108, "DrawBox", "", "I4", false, ""},
    {109, "DrawCylinder", "", "I4", false, ""},
    {110, "DrawSphere", "", "I4", false, ""},
    {111, "DrawCone", "", "I4", false, ""},
    {112, "DrawTorus", "", "I4", false, ""},
    {113, "Delete", "I4", "Bool", true, "ID"},
    {114, "EntToFace", "I4 Bool", "I4", true, "ent isDel"},
    {115, "SetViewCondition", "I2", "None", true, "con"},
    {116, "DrawLine", "", "I4", false, ""},
    {117, "DrawArc", "", "I4", false, ""},
    {118, "DrawRect", "", "I4", false, ""},
    {119, "DrawEllipse", "", "I4", false, ""},
    {120, "DrawTrimElips", "", "I4", false, ""},
    {121, "DrawCircle", "", "I4", false, ""},
    {122, "DrawPolyLine", "", "I4", false, ""},
    {123, "DrawSPline", "", "I4", false, ""},
    {124, "ZoomALL", "", "None", true, ""},
    {125, "Pan", "", "None", false, ""},
    {126, "Orbit", "", "None", false, ""},
    {127, "WindowZoom", "", "None", false, ""},
    {128, "ReSet", "", "None", false, ""},
    {129, "DynamicZoom", "", "None", false, ""},
    {130, "DrawPoint", "", "I4", false, ""},
    {131, "Draw2DText", "", "I4", false, ""},
    {132, "ToFace", "", "I4", false, ""},
    {133, "DrawImage", "", "I4", false, ""},
    {134, "DrawWedge", "", "I4", false, ""},
    {135, "ToRevol", "", "I4", false, ""},
    {136, "ToPrism", "", "I4", false, ""},
    {137, "ToThruSections", "", "I4", false, ""},
    {138, "ToSubtract", "", "I4", false, ""},
    {139, "SetLayerColor", "Bstr I2", "Bool", true, "layerName iColor"},
    {140, "SetLayerLineType", "Bstr I2", "Bool", true, "layerName iLineType"},
    {141, "SetLayerLineWidth", "Bstr R8", "Bool", true, "layerName dWidth"},
    {142, "GetLayerColor", "Bstr", "I2", true, "layerName"},
    {143, "GetLayerLineType", "Bstr", "I2", true, "layerName"},
    {144, "GetLayerLineWidth", "Bstr", "R8", true, "layerName"},
    {145, "GetLayerOn", "Bstr", "Bool", true, "layerName"},
    {146, "GetLayerSize", "", "I2", true, ""},
    {147, "GetLayerName", "I2", "Bstr", true, "index"},
    {148, "GetTransparency", "I4", "R8", true, "ID"},
    {149, "SetViewDisplayMode", "I2", "None", true, "mode"},
    {150, "ViewPan", "I2 I2", "None", true, "dx dy"},
    {151, "ZoomWin", "I2 I2 I2 I2", "None", true, "minX minY maxX maxY"},
    {152, "Zoom", "I2 I2 I2 I2", "None", true, "X1 Y1 X2 Y2"},
    {153, "ViewRotate", "I2 R8 R8 R8 R8", "None", true, "axis angle x y z"},
    {154, "GetSelectEntSize", "", "I4", true, ""},
    {155, "GetSelectEnt", "I4", "I4", true, "index"},
    {156, "LockScreen", "Bool", "None", true, "isLock"},
    {157, "RGBToIndex", "R8 R8 R8", "I2", true, "red green blue"},
    {158, "SetPointStyle", "I2 I2 R8", "None", true, "pointtype color scale"},
    {159, "GetPointStyle", "RefI2 RefI2 RefR8", "None", true, "pointtype color scale"},
    {160, "Text3D", "Bstr Bstr Variant R8 R8 R8", "I4", true, "str font lbpt high Rotate thickness"},
    {161, "Draft3DSolid", "I4 R8 Variant", "Bool", true, "ID angle vec"},
    {162, "GetEntType", "I4", "I2", true, "ID"},
    {163, "ReDrawView", "", "None", true, ""},
    {164, "GetCurLayerName", "", "Bstr", true, ""},
    {-552, "AboutBox", "", "None", true, ""},
};

// One documented event. There is no result and no type library flag: each event must be found both
// among the event rows and in the library's event interface.
struct DocumentedEvent {
    int32_t dispid;
    const char* name;
    const char* params;
    // Blank-separated and parallel to params: KeyDown has three I2 values, named KeyCode, nRep and
    // Shift in that order.
    const char* names;
};

// The order does not matter here, since the tests look events up by identifier. -603 is not among
// them, so the numbers have a gap between KeyDown and KeyUp.
const DocumentedEvent kEvents[] = {
    {-600, "Click", "", ""},
    {-601, "DblClick", "", ""},
    {-602, "KeyDown", "I2 I2 I2", "KeyCode nRep Shift"},
    {-604, "KeyUp", "I2 I2 I2", "KeyCode nRep Shift"},
    {-605, "MouseDown", "I2 I2 I4 I4", "Button Shift xWin yWin"},
    {-606, "MouseMove", "I2 I2 I4 I4", "Button Shift xWin yWin"},
    {-607, "MouseUp", "I2 I2 I4 I4", "Button Shift xWin yWin"},
};

// Turns a parameter kind into the word the tables above use. The words are also the keys of the vt
// map in the type library test, so a new kind needs its case here, its word in the tables and an
// entry in that map.
std::string kindName(vsys::ParamKind k)
{
    switch (k) {
    case vsys::ParamKind::I2: return "I2";
    case vsys::ParamKind::I4: return "I4";
    case vsys::ParamKind::R8: return "R8";
    case vsys::ParamKind::Bool: return "Bool";
    case vsys::ParamKind::Bstr: return "Bstr";
    case vsys::ParamKind::Variant: return "Variant";
    case vsys::ParamKind::RefR8: return "RefR8";
    case vsys::ParamKind::RefI2: return "RefI2";
    }
    // Reached only for a value without a case. No table contains "?", so such a kind shows up as a
    // text mismatch in the failing row rather than passing unnoticed.
    return "?";
}

// The same for results, which have their own enumeration: it has None, which parameters lack, and
// no Variant or by-reference kinds.
std::string resultName(vsys::ResultKind k)
{
    switch (k) {
    case vsys::ResultKind::None: return "None";
    case vsys::ResultKind::I2: return "I2";
    case vsys::ResultKind::I4: return "I4";
    case vsys::ResultKind::R8: return "R8";
    case vsys::ResultKind::Bool: return "Bool";
    case vsys::ResultKind::Bstr: return "Bstr";
    }
    // As in kindName, a value without a case gives a word that matches no documented result.
    return "?";
}

// Builds the text that is compared with DocumentedRow::params and DocumentedEvent::params. An
// empty list gives "", which is how the tables write a member without parameters.
std::string joined(const std::vector<vsys::ParamKind>& kinds)
{
    std::string s;
    // The blank goes before each word but the first, so none is left at the end: Variant, R8,
    // Variant becomes "Variant R8 Variant", exactly as the Circle row has it.
    for (vsys::ParamKind k : kinds)
        s += (s.empty() ? "" : " ") + kindName(k);
    return s;
}

// Overload for parameter names, with the same separator rule, so that names compare with the
// tables' names column as kinds do with params.
std::string joined(const std::vector<const char*>& names)
{
    std::string s;
    // The name is made a std::string first because two plain character pointers cannot be added.
    for (const char* n : names)
        s += (s.empty() ? "" : " ") + std::string(n);
    return s;
}

} // namespace

// Compares the dispatch rows with kRows in both directions: each documented row is looked up by
// identifier and checked field by field, while the equal counts and the final pass over positions
// expose rows that the table does not have.
TEST(ContractTable, EveryRowAsDocumented)
{
    // Pins the hand-written table itself: identifiers 1 to 164 without 87 make 163 rows, and
    // AboutBox makes 164. Without this, a row dropped from both the table and the code would go
    // unseen.
    EXPECT_EQ(std::size(kRows), 164u);
    // Only an expectation, so that with a wrong count the loop below still runs and can name the
    // row that is missing or differs.
    EXPECT_EQ(dispatchRows().size(), std::size(kRows));
    for (const DocumentedRow& d : kRows) {
        // Adds the method's name to every failure reported in this round of the loop, since the
        // compared values alone often do not tell which row they belong to.
        SCOPED_TRACE(d.name);
        const DispatchRow* r = findDispatchRow(d.dispid);
        // Must stop the test, because the next lines read through the pointer. Rows after the
        // first missing one are therefore not checked in that run.
        ASSERT_NE(r, nullptr) << d.dispid;
        // Compares the characters; a plain equality check on two C strings would compare their
        // addresses.
        EXPECT_STREQ(r->name, d.name);
        EXPECT_EQ(joined(r->params), d.params);
        EXPECT_EQ(resultName(r->result), d.result);
        EXPECT_EQ(r->inTypeLib, d.inTypeLib);
        EXPECT_EQ(joined(r->paramNames), d.names);
    }
    // And in the same order: identifiers ascending, AboutBox last.
    for (size_t i = 0; i < dispatchRows().size() && i < std::size(kRows); ++i)
        EXPECT_EQ(dispatchRows()[i].dispid, kRows[i].dispid) << i;
}

// Equal counts, unique identifiers and a successful lookup of each documented event together prove
// that the two sets are the same, whatever order the rows come in.
TEST(ContractTable, EveryEventAsDocumented)
{
    ASSERT_EQ(eventRows().size(), std::size(kEvents));
    // Holds addresses of the rows, not copies, and they are read after the loop that fills the
    // map. This relies on eventRows() giving access to a lasting container rather than a temporary
    // one.
    std::map<int32_t, const EventRow*> byId;
    // emplace leaves an existing entry alone and returns false in second, so two rows with the
    // same identifier fail here instead of one hiding the other.
    for (const EventRow& e : eventRows())
        EXPECT_TRUE(byId.emplace(e.dispid, &e).second) << e.dispid;
    for (const DocumentedEvent& d : kEvents) {
        SCOPED_TRACE(d.name);
        // Has to end the test on a missing identifier: operator[] on the next line would insert a
        // null pointer for it, which would then be dereferenced.
        ASSERT_EQ(byId.count(d.dispid), 1u) << d.dispid;
        const EventRow& e = *byId[d.dispid];
        EXPECT_STREQ(e.name, d.name);
        EXPECT_EQ(joined(e.params), d.params);
        EXPECT_EQ(joined(e.paramNames), d.names);
    }
    // The named constants are checked against literal numbers as well, because the comparisons
    // above use only the identifiers stored in the rows and would not notice a constant that
    // differs from them.
    EXPECT_EQ(DISPID_CLICK, -600);
    EXPECT_EQ(DISPID_DBLCLICK, -601);
    EXPECT_EQ(DISPID_KEYDOWN, -602);
    EXPECT_EQ(DISPID_KEYUP, -604);
    EXPECT_EQ(DISPID_MOUSEDOWN, -605);
    EXPECT_EQ(DISPID_MOUSEMOVE, -606);
    EXPECT_EQ(DISPID_MOUSEUP, -607);
}

// Checks the type library's description against the same tables: the documented methods flagged
// inTypeLib must be there with matching name, result and parameters, the others must be absent,
// and nothing else may be listed.
TEST(ContractTable, TheTypeLibraryDescribesTheDocumentedMembers)
{
    const vsys::TypeInterfaceDescription* methods = typeLibDescription().findInterface("_DVelum");
    const vsys::TypeInterfaceDescription* events = typeLibDescription().findInterface("_DVelumEvents");
    ASSERT_NE(methods, nullptr);
    ASSERT_NE(events, nullptr);
    // Index of the library's methods by identifier. If two members share one, the later replaces
    // the earlier; the count at the end of the method checks then fails, because members has one
    // entry more than were described.
    std::map<int32_t, const vsys::TypeMemberDescription*> listed;
    for (const vsys::TypeMemberDescription& m : methods->members)
        listed[m.dispid] = &m;
    // The library's own variant types of the documented kinds.
    const std::map<std::string, uint16_t> vt = {{"I2", vsys::VT_I2}, {"I4", vsys::VT_I4}, {"R8", vsys::VT_R8},
        {"Bool", vsys::VT_BOOL}, {"Bstr", vsys::VT_BSTR}, {"Variant", vsys::VT_VARIANT},
        {"RefR8", vsys::VT_BYREF | vsys::VT_R8}, {"RefI2", vsys::VT_BYREF | vsys::VT_I2}};
    // Results have a map of their own because "None" is valid only here and stands for VT_EMPTY.
    // Lookups use at(), so a misspelled word in the tables throws and fails the test instead of
    // quietly yielding 0.
    const std::map<std::string, uint16_t> resultVt = {{"None", vsys::VT_EMPTY}, {"I2", vsys::VT_I2},
        {"I4", vsys::VT_I4}, {"R8", vsys::VT_R8}, {"Bool", vsys::VT_BOOL}, {"Bstr", vsys::VT_BSTR}};
    // Counts the documented rows actually found in the library, for comparison with the full
    // member list after the loop.
    size_t described = 0;
    for (const DocumentedRow& d : kRows) {
        SCOPED_TRACE(d.name);
        // Checks both directions: Line, flagged true, must be listed, and DrawLine, flagged false,
        // must not.
        EXPECT_EQ(listed.count(d.dispid), d.inTypeLib ? 1u : 0u);
        // Skips rows with nothing to compare. The second condition matters after a failed
        // expectation above: without it, listed[d.dispid] would insert a null pointer that is then
        // dereferenced.
        if (!d.inTypeLib || !listed.count(d.dispid))
            continue;
        ++described;
        const vsys::TypeMemberDescription& m = *listed[d.dispid];
        // The library spells method 25 in lower case.
        EXPECT_EQ(m.name, d.dispid == 25 ? std::string("scale") : std::string(d.name));
        EXPECT_EQ(m.result, resultVt.at(d.result));
        std::vector<std::string> kinds, names;
        // Splits the kinds at the blanks. "Bstr I2 R8" gives "Bstr" and leaves "I2 R8", then "I2"
        // and "R8"; with no blank left, substr takes the whole rest and the rest becomes empty,
        // which ends the loop. An empty params text never enters it and gives no kinds.
        for (std::string rest = d.params; !rest.empty();) {
            const size_t sp = rest.find(' ');
            kinds.push_back(rest.substr(0, sp));
            rest = sp == std::string::npos ? "" : rest.substr(sp + 1);
        }
        // Stops the test on a different count, since the loop below indexes m.params up to the
        // number of documented kinds.
        ASSERT_EQ(m.params.size(), kinds.size());
        std::string paramNames;
        for (size_t i = 0; i < kinds.size(); ++i) {
            // SetLayerOn and AddLayer declare their layer name as a wide-character pointer.
            const bool wide = i == 0 && (d.dispid == 1 || d.dispid == 2);
            // The exception covers just the first parameter of identifiers 1 and 2. For SetLayerOn
            // that means VT_LPWSTR and then VT_BOOL, while the layer name of DeleteLayer must
            // still be VT_BSTR.
            EXPECT_EQ(m.params[i].type, wide ? uint16_t(vsys::VT_LPWSTR) : vt.at(kinds[i])) << i;
            // Joined with the separator rule of joined(), so that the whole list can be compared
            // with the names column at once.
            paramNames += (paramNames.empty() ? "" : " ") + m.params[i].name;
        }
        EXPECT_EQ(paramNames, d.names);
    }
    // Fails if the library lists a member whose identifier is not documented, or the same
    // identifier twice, neither of which the loop over kRows can see.
    EXPECT_EQ(methods->members.size(), described);
    // Names are copied into the map, so an event missing from the library reads as "" in the loop
    // below, which equals no documented name and fails without a null pointer to guard against.
    std::map<int32_t, std::string> eventNames;
    for (const vsys::TypeMemberDescription& m : events->members)
        eventNames[m.dispid] = m.name;
    for (const DocumentedEvent& d : kEvents)
        EXPECT_EQ(eventNames[d.dispid], d.name);
}
