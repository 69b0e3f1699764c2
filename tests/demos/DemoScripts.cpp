/*
 * Builds the call scripts for the buttons of five demo forms as plain text, one line per call, and
 * hands them out through programCases, the one function here with external linkage. Small helpers
 * format points, strings and vertices, and a builder per form joins their output into button rows.
 * The numbers inside a script hang together: an entity argument such as &I4 5 equals the 1-based
 * position, in that same script, of the call that produced the entity. The non-zero numbers that
 * follow a script in its row count calls the same way. Adding, dropping or moving a call therefore
 * means renumbering what comes after it.
 */
#include "DemoScripts.h"

#include "control/contract/DispatchIds.h"

namespace dispid = velum::dispid;

namespace demostest {

namespace {

using S = std::string;

// Wraps three already tagged values as an array with bounds 0 to 2. The caller supplies the tags,
// so integer and real elements can be mixed, as in P("I2 59, I2 50, R8 30.2"). The number of
// elements is not checked; the bounds text is fixed whatever is passed.
S P(const S& xyz) { return "[0..2: " + xyz + "]"; }
// Shorthand for points whose three coordinates are whole numbers: Pi(50, 0, 0) gives "[0..2: I2
// 50, I2 0, I2 0]". I2 is a 16-bit type while the parameters are int, so keep values within -32768
// to 32767 for the tag to stay true. A point with even one fractional coordinate has to go through
// P.
S Pi(int x, int y, int z)
{
    return P("I2 " + std::to_string(x) + ", I2 " + std::to_string(y) + ", I2 " + std::to_string(z));
}
// Every script line is made here: the id in decimal, the fixed "/1", the arguments in parentheses
// and a newline. Because each call ends its own line, scripts are joined by plain string addition
// with no separator. The int parameter hides the namespace alias of the same name inside this
// function. With no arguments the parentheses stay, empty.
S call(int dispid, const S& args = {}) { return std::to_string(dispid) + "/1(" + args + ")\n"; }
// Counts as a call like any other when positions are worked out, so a zoom in the middle of a
// script pushes later numbers up by one.
S zoom() { return call(dispid::ZoomALL); }
// Coordinates are taken as text so that they appear exactly as written. Passing doubles through
// std::to_string would print six decimals, turning 0.144 into 0.144000.
S v2(const S& x, const S& y, const S& bulge)
{
    return call(dispid::AddOne2DVertex, "R8 " + x + ", R8 " + y + ", R8 " + bulge);
}
// The three coordinates are separate R8 arguments here, not one array as P would make them.
S v3(const S& x, const S& y, const S& z) { return call(dispid::AddOne3DVertex, "R8 " + x + ", R8 " + y + ", R8 " + z); }
// Quotes the text without escaping anything, so backslashes or quotes inside a path go into the
// script unchanged. str("Arial") gives BSTR "Arial".
S str(const S& s) { return "BSTR \"" + s + "\""; }
// The six values that end a SetEntTexture call after the file name; textureSphere writes its own
// six instead. This string is built during dynamic initialisation, so programCases must not be
// called from a static initialiser in another source file, where it might not exist yet.
const S kOnes = "R8 1, R8 1, R8 1, R8 1, R8 1, R8 1";

// The four corners Plovik's fillet and Stemra's prism start from.
S profile()
{
    // Takes up calls 1 to 4 of a script. Both users follow it with PolyLine2D (5), Clear2DPtBuf
    // (6) and Prism (7), which is why their Prism refers to &I4 5.
    return v2("192.5343", "120.1185", "0") + v2("296.2968", "120.1185", "0") + v2("296.2968", "48.094", "0") +
        v2("192.5343", "48.094", "0");
}

// Used by both the Plovik and the Stemra SetEntTexture rows, so a change here alters both. The
// folder is joined directly to the file name and must bring its own trailing separator. The script
// is two calls long, with no zoom at the end.
S textureSphere(const S& folder)
{
    return call(dispid::Sphere, Pi(50, 0, 0) + ", R8 50") +
        call(dispid::SetEntTexture, "&I4 1, " + str(folder + "Vivuzaz.bmp") + ", R8 1, R8 1, R8 10, R8 10, R8 1, R8 1");
}

// Here drive is followed by "/", so unlike folder it should come without a trailing separator. The
// drive changes only the path inside the script; the texts that end the save and open rows are
// fixed and keep showing c:.
std::vector<ButtonCase> plovik(const S& folder, const S& drive)
{
    const S o = Pi(0, 0, 0);
    // Emits three calls: sphere, colour, zoom. The sphere is therefore &I4 1 for whatever is
    // appended, and the first appended call is number 4, the number that the Move, Rotate and
    // Scale rows carry.
    auto sphere = [](const S& centre, int colour) {
        return call(dispid::Sphere, centre + ", R8 20") +
            call(dispid::SetEntColor, "&I4 1, I2 " + std::to_string(colour)) + zoom();
    };
    // The two spheres are calls 1 and 2, the operation is call 3 and the zoom is call 4, so all
    // three rows that use this carry 3 and 2. The order of a and b decides which sphere is the
    // first operand, which matters for Subtract.
    auto combine = [](int op, const S& a, const S& b) {
        return call(dispid::Sphere, a + ", R8 50") + call(dispid::Sphere, b + ", R8 50") + call(op, "&I4 1, &I4 2") +
            zoom();
    };
    // Two rows need care when edited. In Copy, the colour argument &I2 2 is the position of the
    // RGBToIndex call, and the zoom comes before the Copy, making that call number 5. In
    // Fillet3DSolid, the solid is &I4 7 because the Clear2DPtBuf between the polyline and the
    // prism is counted too, and the fillet itself is call 8.
    return {
        {"Copy", 240, 5760, 735, 375,
            call(dispid::Sphere, Pi(100, 100, 100) + ", R8 20") + call(dispid::RGBToIndex, "R8 255, R8 0, R8 0") +
                call(dispid::SetEntColor, "&I4 1, &I2 2") + zoom() +
                call(dispid::Copy, "&I4 1, " + o + ", " + Pi(20, 20, 20)),
            5, 0},
        {"Move", 1080, 5760, 735, 375,
            sphere(Pi(100, -100, 100), 12) + call(dispid::MoveTo, "&I4 1, " + o + ", " + Pi(5, 5, 5)) + zoom(), 4, 0},
        {"Delete", 1920, 5760, 735, 375, sphere(Pi(50, 100, 100), 14) + call(dispid::Delete, "I4 1") + zoom(), 1, 0},
        {"Rotate", 2760, 5760, 735, 375,
            sphere(Pi(100, -50, 100), 16) + call(dispid::Rotate, "&I4 1, " + o + ", " + Pi(0, 0, 1) + ", R8 10") +
                zoom(),
            4, 0},
        {"Scale", 3600, 5760, 735, 375,
            sphere(Pi(100, -80, 100), 18) + call(dispid::Scale, "&I4 1, " + Pi(100, -80, 100) + ", R8 0.5") + zoom(), 4,
            0},
        {"Mirror", 4440, 5760, 735, 375,
            sphere(Pi(100, 100, 100), 20) + call(dispid::Mirror, "&I4 1, " + o + ", " + Pi(0, 1, 0)) + zoom(), 1, 4},
        {"offset", 5280, 5760, 735, 375,
            call(dispid::Arc, Pi(300, -150, 20) + ", R8 10, R8 0, R8 90, " + Pi(0, 0, 1)) +
                call(dispid::Offset, "R8 10, &I4 1, " + Pi(300, 200, 10)) + zoom(),
            2, 0},
        {"union", 6120, 5760, 735, 375, combine(dispid::Union, Pi(100, 150, 0), Pi(150, 150, 0)), 3, 2},
        {"intersect", 6960, 5760, 735, 375, combine(dispid::Intersect, Pi(200, 250, 0), Pi(250, 250, 0)), 3, 2},
        {"subtract", 7800, 5760, 735, 375, combine(dispid::Subtract, Pi(300, 300, 0), Pi(350, 300, 0)), 3, 2},
        {"Offset3DSloid", 8640, 5760, 1575, 375,
            call(dispid::Box2P, Pi(10, 10, 10) + ", " + Pi(50, 50, 50)) +
                call(dispid::Offset3DSolid, "&I4 1, R8 6, I2 0") + call(dispid::SetTransparency, "&I4 2, R8 0.6") +
                zoom(),
            1, 2},
        {"Chamfer3DSolid", 240, 6240, 1575, 375,
            call(dispid::Box2P, Pi(60, 60, 60) + ", " + P("R8 80.5, I2 80, R8 90.2")) +
                call(dispid::Chamfer3DSolid, "&I4 1, R8 5") + zoom(),
            1, 2},
        {"Fillet3DSolid", 1920, 6240, 1575, 375,
            profile() + call(dispid::PolyLine2D, "BOOL -1") + call(dispid::Clear2DPtBuf) +
                call(dispid::Prism, "&I4 5, R8 50, " + Pi(0, 0, 1)) + call(dispid::Fillet3DSolid, "&I4 7, R8 3, I2 0") +
                zoom(),
            8, 0},
        {"SetEntTexture", 3600, 6240, 1575, 375, textureSphere(folder), 2, 0},
        {"SetLineType", 5280, 6240, 1575, 375,
            call(dispid::Line, P("I2 59, I2 50, R8 30.2") + ", " + Pi(150, 200, 400)) +
                call(dispid::SetEntColor, "&I4 1, I2 25") + call(dispid::SetEntLineType, "&I4 1, I2 2") +
                call(dispid::SetEntLineWidth, "&I4 1, R8 5") +
                call(dispid::MoveTo, "&I4 1, " + P("I2 59, I2 50, R8 30.2") + ", " + Pi(10, 10, 10)) + zoom(),
            1, 0},
        {"Draft3DSolid", 6960, 6240, 1575, 375,
            call(dispid::Box, Pi(200, 300, 200) + ", R8 120, R8 120, R8 120") +
                call(dispid::Draft3DSolid, "&I4 1, R8 5, " + Pi(0, 0, 1)) + zoom(),
            2, 1},
        {"save", 8640, 6240, 735, 375, call(dispid::SaveVlx, str(drive + "/Test3.vlx")), 0, 0, "save to c:\\test3.vlx",
            "Save file"},
        {"open", 9480, 6240, 735, 375, call(dispid::OpenVlx, str(drive + "/Test3.vlx")), 0, 0, "open c:\\test3.vlx",
            "Open file"},
    };
}

// As in the other builders, the order in which the operands of + are evaluated does not matter,
// since the helpers only return text; the order of lines comes from the concatenation alone.
std::vector<ButtonCase> gravon(const S& folder, const S& drive)
{
    S points;
    // The upper bound is inclusive, so styles 0 to 12 give 13 passes of two calls each, 26 in all.
    // The style is set before its point, and the second coordinate steps from 0 down to -60 so
    // that no two points coincide. The last Point is call 26, the number in the Point row;
    // changing the loop range means changing that row.
    for (int i = 0; i <= 12; ++i)
        points += call(dispid::SetPointStyle, "I2 " + std::to_string(i) + ", I2 1, R8 2") +
            call(dispid::Point, Pi(50, -5 * i, 10));
    // Comes after the loop as call 27, so it leaves the numbering of the points untouched.
    points += call(dispid::GetPointStyle, "&I2 0, &I2 0, &R8 0") + zoom();
    // Pline2d draws two polylines in one script, with a clear after each: five vertices, polyline
    // (6), clear (7), four vertices (8 to 11), polyline (12), hence its 12. In Polygon the colour
    // call refers to the first polygon only, and the final circle is call 4. BOOL -1 is the
    // Automation form of true, and 0 is false.
    return {
        {"Line", 240, 5760, 735, 375, call(dispid::Line, Pi(0, 0, 0) + ", " + Pi(150, 200, 400)) + zoom(), 1, 0},
        {"Circle", 1080, 5760, 735, 375,
            call(dispid::Circle, Pi(50, 30, 20) + ", R8 50, " + Pi(0, 0, 1)) +
                call(dispid::Circle3P, Pi(50, 30, 20) + ", " + Pi(10, 20, 30) + ", " + P("I2 40, I2 60, R8 70.22")) +
                zoom(),
            2, 0},
        {"Rect", 1920, 5760, 735, 375,
            v2("162.5343", "150.1185", "0") + v2("266.2968", "150.1185", "0") + v2("266.2968", "78.094", "0") +
                v2("162.5343", "78.094", "0") + call(dispid::PolyLine2D, "BOOL -1") + call(dispid::Clear2DPtBuf) +
                zoom(),
            5, 0},
        {"Pline2d", 2760, 5760, 735, 375,
            v2("348.9826", "119.3665", "0") + v2("421.3824", "120.1757", "0.144") +
                v2("553.2651", "160.639", "-0.4756") + v2("671.6192", "123.4128", "0") +
                v2("741.3347", "60.2902", "0") + call(dispid::PolyLine2D, "BOOL 0") + call(dispid::Clear2DPtBuf) +
                v2("56.1971", "184.0133", "0") + v2("146.9067", "242.2273", "-0.2425") +
                v2("310.1841", "257.7511", "-0.6213") + v2("317.9592", "158.1404", "-0.3288") +
                call(dispid::PolyLine2D, "BOOL -1") + call(dispid::Clear2DPtBuf) + zoom(),
            12, 0},
        {"Pline3d", 3600, 5760, 735, 375,
            v3("388.4469", "-52.0826", "0") + v3("489.349", "22.3028", "0") + v3("584.0417", "36.25", "20") +
                v3("585.594", "-58.2814", "10.22") + call(dispid::PolyLine3D, "BOOL 0") + call(dispid::Clear3DPtBuf) +
                zoom(),
            5, 0},
        {"Arc", 4440, 5760, 735, 375,
            call(dispid::Arc, Pi(20, 20, 20) + ", R8 15, R8 0, R8 90, " + Pi(0, 0, 1)) +
                call(dispid::Arc3P, Pi(10, 10, 20) + ", " + P("I2 15, R8 30.22, I2 41") + ", " + Pi(25, 55, 30)) +
                zoom(),
            2, 0},
        {"Ellipse", 5280, 5760, 735, 375,
            call(dispid::Ellipse, P("R8 50.5, I2 -40, R8 40.2") + ", R8 30, R8 20, " + Pi(0, 0, 1)) + zoom(), 1, 0},
        {"ArcEllips", 6120, 5760, 735, 375,
            call(dispid::ArcOfEllipse, P("R8 80.5, I2 40, R8 40.2") + ", R8 30, R8 20, R8 0, R8 90, " + Pi(0, 0, 1)) +
                zoom(),
            1, 0},
        {"text", 6960, 5760, 735, 375,
            call(dispid::Text, str("tessel") + ", " + str("Arial") + ", " + Pi(0, 0, 0) + ", R8 50, R8 90") + zoom(), 1,
            0},
        {"Point", 7800, 5760, 735, 375, points, 26, 0},
        {"BSPline", 8640, 5760, 1575, 375,
            v3("388.4469", "-52.0826", "0") + v3("489.349", "22.3028", "0") + v3("584.0417", "36.25", "0") +
                v3("585.594", "-58.2814", "0") + call(dispid::BSPline, "BOOL -1") + call(dispid::Clear3DPtBuf) + zoom(),
            5, 0},
        {"Polygon", 240, 6240, 735, 375,
            call(dispid::Polygon, "I2 5, " + Pi(150, 0, 0) + ", R8 50, " + Pi(0, 0, 1) + ", I2 0") +
                call(dispid::SetEntColor, "&I4 1, I2 1") +
                call(dispid::Polygon, "I2 5, " + Pi(150, 0, 0) + ", R8 50, " + Pi(0, 0, 1) + ", I2 1") +
                call(dispid::Circle, Pi(150, 0, 0) + ", R8 50, " + Pi(0, 0, 1)) + zoom(),
            4, 0},
        {"3Dspiral", 1080, 6240, 735, 375,
            call(dispid::Spiral3D, Pi(300, 0, 0) + ", I2 5, R8 50, R8 5, R8 2, I2 36") +
                call(dispid::SetEntLineWidth, "&I4 1, R8 3.5") + zoom(),
            1, 0},
        {"InsertImage", 1920, 6240, 1575, 375,
            call(dispid::InsertImage, str(folder + "Vivuzaz.bmp") + ", " + Pi(450, 0, 0) + ", " + Pi(500, 50, 0)) +
                zoom(),
            1, 0},
        {"save", 3600, 6240, 735, 375, call(dispid::SaveVlx, str(drive + "/Test.vlx")), 0, 0, "save to c:\\test.vlx",
            "Save file"},
        {"open", 4440, 6240, 735, 375, call(dispid::OpenVlx, str(drive + "/Test.vlx")), 0, 0, "open c:\\test.vlx",
            "Open file"},
    };
}

std::vector<ButtonCase> stemra(const S& folder, const S& drive)
{
    // Call 1 of the Surface script. Its 3 and 4 have to agree with the index pairs in the table
    // below, which run from 1,1 to 3,4.
    S surface = call(dispid::SetSurfaceGrid, "I2 3, I2 4");
    // Each row holds the two grid indices followed by three coordinates, kept as text so the
    // decimals reach the script unaltered.
    const char* grid[][5] = {{"1", "1", "486.9521", "6.7528", "20"}, {"1", "2", "671.5378", "41.4021", "20"},
        {"1", "3", "785.129", "-1.122", "20"}, {"1", "4", "972.87", "30.3774", "20"},
        {"2", "1", "486.9521", "56.7528", "25"}, {"2", "2", "571.5378", "111.4021", "50"},
        {"2", "3", "685.129", "169.122", "30"}, {"2", "4", "772.87", "100.3774", "45"},
        {"3", "1", "486.9521", "66.7528", "22"}, {"3", "2", "571.5378", "121.4021", "45"},
        {"3", "3", "685.129", "179.122", "50"}, {"3", "4", "772.87", "110.3774", "55"}};
    // Adds calls 2 to 13, one per table row. The S(...) around the first literal of each sum is
    // required: adding a literal to a const char* directly would not compile.
    for (auto& g : grid)
        surface += call(dispid::SetSurfacePoint,
            S("I2 ") + g[0] + ", I2 " + g[1] + ", " + P(S("R8 ") + g[2] + ", R8 " + g[3] + ", R8 " + g[4]));
    // With one grid call and twelve points before it, BSPlineSurface is call 14, which is what
    // both &I4 14 here and the Surface row refer to. A table of another size moves both numbers.
    surface += call(dispid::BSPlineSurface) +
        call(dispid::SetEntTexture, "&I4 14, " + str(folder + "Vivuzaz.bmp") + ", " + kOnes) + zoom();
    // Revolve and Pipe share one pattern: four vertices, BSPline (5), clear (6), a second curve
    // (7), then the solid (8), which takes &I4 5 and &I4 7 and is then coloured as &I4 8. In
    // Thrsection each curve is followed by AddSectionID, itself a call, so the sections are 1, 3
    // and 5 and ThruSections is 7.
    return {
        {"Box", 120, 5760, 735, 375,
            call(dispid::Box, P("I2 60, R8 70.1, R8 20.3") + ", R8 20, R8 20, R8 20") +
                call(dispid::Box2P, P("I2 -20, R8 50.1, R8 20.3") + ", " + Pi(30, 90, 30)) +
                call(dispid::BoxDirect, P("I2 -50, I2 -10, R8 33.2") + ", R8 10, R8 10, R8 10, " + Pi(0, 2, 3)) +
                zoom(),
            3, 0},
        {"Cylinder", 960, 5760, 735, 375,
            call(dispid::Cylinder, P("I2 30, I2 50, R8 60.2") + ", R8 20, R8 30, " + Pi(0, 2, 3)) +
                call(dispid::CylinderAngle, P("I2 60, I2 -20, R8 60.2") + ", R8 20, R8 30, R8 30, " + Pi(0, 0, 1)) +
                zoom(),
            2, 0},
        {"Sphere", 1800, 5760, 735, 375,
            call(dispid::Sphere, Pi(100, 100, 100) + ", R8 20") +
                call(dispid::SphereAngle, Pi(120, 100, 0) + ", R8 10, R8 -90, R8 90, R8 90") + zoom(),
            2, 0},
        {"Cone", 2640, 5760, 735, 375,
            call(dispid::Cone, Pi(120, 150, 0) + ", R8 15, R8 0, R8 50, " + Pi(0, 0, 1)) +
                call(dispid::ConeAngle, Pi(170, 120, 0) + ", R8 15, R8 0, R8 20, R8 50, " + Pi(0, 0, 1)) + zoom(),
            2, 0},
        {"Tours", 3480, 5760, 735, 375,
            call(dispid::Torus, Pi(10, 10, 10) + ", R8 10, R8 5, " + Pi(0, 0, 1)) +
                call(dispid::TorusAngle, Pi(30, 30, 10) + ", R8 10, R8 5, R8 -180, R8 180, R8 60, " + Pi(0, 0, 1)) +
                zoom(),
            2, 0},
        {"Prism", 4320, 5760, 735, 375,
            profile() + call(dispid::PolyLine2D, "BOOL -1") + call(dispid::Clear2DPtBuf) +
                call(dispid::Prism, "&I4 5, R8 50, " + Pi(0, 0, 1)) + zoom(),
            7, 0},
        {"Revolve", 5160, 5760, 735, 375,
            v3("404.3726", "221.3338", "0") + v3("446.5261", "135.5518", "0") + v3("380.8639", "58.6717", "0") +
                v3("376", "12.5436", "0") + call(dispid::BSPline, "BOOL 0") + call(dispid::Clear3DPtBuf) +
                call(dispid::Line, P("R8 361.9529, R8 197.8651, R8 0") + ", " + P("R8 361.9529, R8 82.1403, R8 0")) +
                call(dispid::Revol, "&I4 5, &I4 7") + call(dispid::SetEntColor, "&I4 8, I2 10") + zoom(),
            8, 7},
        {"Pipe", 6000, 5760, 735, 375,
            v3("424.3726", "221.3338", "0") + v3("466.5261", "135.5518", "0") + v3("400.8639", "58.6717", "0") +
                v3("396", "12.5436", "0") + call(dispid::BSPline, "BOOL 0") + call(dispid::Clear3DPtBuf) +
                call(dispid::Circle, P("R8 424.3726, R8 221.3338, R8 0") + ", R8 10, " + Pi(1, 0, 0)) +
                call(dispid::Pipe, "&I4 5, &I4 7") + call(dispid::SetEntColor, "&I4 8, I2 1") + zoom(),
            8, 7},
        // Neither kept nor fitted.
        {"wedge", 6840, 5760, 735, 375,
            call(dispid::Wedge,
                Pi(100, 100, 0) + ", " + Pi(0, 0, 1) + ", R8 60, R8 50, R8 80, R8 25, R8 -10, R8 40, R8 70"),
            0, 0},
        {"Surface", 7680, 5760, 735, 375, surface, 14, 0},
        {"Thrsection", 8520, 5760, 1575, 375,
            call(dispid::Circle, Pi(0, 0, 0) + ", R8 10, " + Pi(0, 0, 1)) + call(dispid::AddSectionID, "I4 1") +
                call(dispid::Circle, Pi(0, 0, 5) + ", R8 20, " + Pi(0, 0, 1)) + call(dispid::AddSectionID, "I4 3") +
                call(dispid::Ellipse, Pi(0, 0, 10) + ", R8 30, R8 20, " + Pi(0, 0, 1)) +
                call(dispid::AddSectionID, "I4 5") + call(dispid::ThruSections, "BOOL 0, BOOL -1") +
                call(dispid::SetEntColor, "&I4 7, I2 30") + zoom(),
            7, 0},
        {"SetEntTexture", 120, 6240, 1575, 375, textureSphere(folder), 2, 0},
        {"Text3D", 1800, 6240, 735, 375,
            call(dispid::Text3D, str("Tessel") + ", " + str("Arial") + ", " + Pi(100, 0, 0) + ", R8 50, R8 0, R8 10") +
                call(dispid::SetEntTexture, "&I4 1, " + str(folder + "Vivuzaz.bmp") + ", " + kOnes) + zoom(),
            1, 0},
        {"save", 2640, 6240, 735, 375, call(dispid::SaveVlx, str(drive + "/Test1.vlx")), 0, 0, "save to c:\\test1.vlx",
            "Save file"},
        {"open", 3480, 6240, 735, 375, call(dispid::OpenVlx, str(drive + "/Test1.vlx")), 0, 0, "open c:\\test1.vlx",
            "Open file"},
    };
}

// Takes no drive because none of its scripts saves or opens a file.
std::vector<ButtonCase> view(const S& folder)
{
    // Only Solid creates an entity, so the other rows end in 0, 0. Several pairs use one id and
    // differ in the argument alone: GridOn and GridOff, TriOn and TriOff, HideOff and HideOn,
    // LockScreen and UnlockScreen. GridOn also sets the grid values before switching the grid on.
    return {
        {"Solid", 0, 5400, 735, 855,
            call(dispid::Text3D, str("Tessel") + ", " + str("Arial") + ", " + Pi(0, 0, 0) + ", R8 5, R8 0, R8 5") +
                call(dispid::SetEntTexture, "&I4 1, " + str(folder + "Vivuzaz.bmp") + ", " + kOnes) + zoom(),
            1, 0},
        {"ZoomAll", 9240, 5400, 735, 375, zoom(), 0, 0},
        {"BKColor", 10080, 5400, 1095, 375, call(dispid::SetBackGroundColor, "I2 10"), 0, 0},
        {"GridOn", 840, 5880, 735, 375,
            call(dispid::SetGridValue, "R8 5, R8 5, R8 100, R8 100, I2 0") + call(dispid::SetGridOn, "BOOL -1"), 0, 0},
        {"GridOff", 1680, 5880, 735, 375, call(dispid::SetGridOn, "BOOL 0"), 0, 0},
        {"TriOn", 2520, 5880, 735, 375, call(dispid::DisplayTrihedron, "BOOL -1") + zoom(), 0, 0},
        {"TriOff", 3360, 5880, 735, 375, call(dispid::DisplayTrihedron, "BOOL 0") + zoom(), 0, 0},
        {"Pan", 4200, 5880, 735, 375, call(dispid::ViewPan, "I2 1, I2 1"), 0, 0},
        {"RotateView", 5040, 5880, 975, 375, call(dispid::ViewRotate, "I2 0, R8 15, R8 0, R8 0, R8 0"), 0, 0},
        {"ZoomWin", 6120, 5880, 855, 375, call(dispid::ZoomWin, "I2 0, I2 0, I2 200, I2 200"), 0, 0},
        {"HideOff", 7080, 5880, 735, 375, call(dispid::SetViewDisplayMode, "I2 0"), 0, 0},
        {"HideOn", 7920, 5880, 735, 375, call(dispid::SetViewDisplayMode, "I2 1"), 0, 0},
        {"LockScreen", 8760, 5880, 1095, 375, call(dispid::LockScreen, "BOOL -1"), 0, 0},
        {"UnlockScreen", 9960, 5880, 1215, 375, call(dispid::LockScreen, "BOOL 0"), 0, 0},
    };
}

// The file to load is taken from folder, not from a drive root as in the open rows of the other
// forms.
std::vector<ButtonCase> layer(const S& folder)
{
    // SetCurLayer and the rows after it name the layer "test", yet their scripts do not add it;
    // only the AddLayer row does, so keep that name the same in all of them. The layer call comes
    // first in each, which makes the line call 2 and, in SetCurLayer, the sphere call 3. No script
    // here ends with a zoom.
    return {
        {"load", 120, 5760, 735, 375, call(dispid::OpenVlx, str(folder + "test.vlx")), 0, 0},
        {"LayerOff", 1080, 5760, 735, 375, call(dispid::SetLayerOn, str("0") + ", BOOL 0"), 0, 0},
        {"LayerOn", 2040, 5760, 735, 375, call(dispid::SetLayerOn, str("0") + ", BOOL -1"), 0, 0},
        {"AddLayer", 3000, 5760, 975, 375, call(dispid::AddLayer, str("test") + ", I2 50, R8 0.5, I2 1, BOOL 0"), 0, 0},
        {"SetCurLayer", 4200, 5760, 1095, 375,
            call(dispid::SetCurLayer, str("test")) + call(dispid::Line, Pi(-25, -50, 0) + ", " + Pi(100, 100, 100)) +
                call(dispid::Sphere, P("R8 -85.2, R8 -70.5, I2 0") + ", R8 22.5"),
            2, 3},
        {"SetLayerColor", 5520, 5760, 1215, 375,
            call(dispid::SetLayerColor, str("test") + ", I2 1") +
                call(dispid::Line, Pi(250, 0, 0) + ", " + Pi(400, 0, 0)),
            2, 0},
        {"SetLayerLineType", 6960, 5760, 1455, 375,
            call(dispid::SetLayerLineType, str("test") + ", I2 0") +
                call(dispid::Line, Pi(250, -10, 0) + ", " + Pi(400, -10, 0)),
            2, 0},
        {"SetLayerLineWidth", 8640, 5760, 1575, 375,
            call(dispid::SetLayerLineWidth, str("test") + ", R8 10") +
                call(dispid::Line, Pi(250, -25, 0) + ", " + Pi(400, -25, 0)),
            2, 0},
    };
}

} // namespace

// Builds the whole table anew on each call and returns it by value, so the caller owns its copy
// and nothing is cached between different folders or drives.
std::vector<ProgramCase> programCases(const std::string& folder, const std::string& drive)
{
    // Each form maker is passed along without being called, so no form is created here. A maker
    // must stay in the same row as the builder of its own scripts, since nothing here checks that
    // the two belong together.
    return {
        {"Plovik", demos::makePlovikForm, plovik(folder, drive)},
        {"Gravon", demos::makeGravonForm, gravon(folder, drive)},
        {"Stemra", demos::makeStemraForm, stemra(folder, drive)},
        {"View", demos::makeViewForm, view(folder)},
        {"Layer", demos::makeLayerForm, layer(folder)},
    };
}

} // namespace demostest
