/*
 * Keeps the control's automation contract as two tables, one of methods and one of events, and
 * derives from them what the dispatcher and the type library need. makeDispatchTable copies each
 * method row into a lookup table, with its identifier, name, parameter kinds and result kind.
 * typeLibDescription takes just the rows marked for the library, puts them in the library's own
 * order and translates their kinds into variant types. The two results differ on purpose in a few
 * spellings and types, and those differences are applied while describing, never in the rows. The
 * tables and the description are built on first use and then shared read-only.
 */
#include "control/contract/DispatchContract.h"

#include "control/contract/VelumIds.h"

#include <algorithm>
#include <string>

namespace velum {

// The rows are a table: one row a line, as written out.
// clang-format off
using P = vsys::ParamKind;
using R = vsys::ResultKind;

// Each row gives the identifier, the name, the parameter kinds in call order, the result kind,
// whether the type library lists the method, and the parameter names. Names pair with kinds by
// position. Rows kept out of the library leave their names empty, even where they take a
// parameter, as SetDrawPoint does. Clients may bind to a method by its number or by its name, so
// treat both as fixed, down to spellings such as CovertWinXYToPt. The numbers are not contiguous:
// 86 is followed by 88.
const std::vector<DispatchRow>& dispatchRows()
{
    // Built once, on the first call, and never changed afterwards, which is what lets
    // findDispatchRow hand out pointers to its elements.
    static const std::vector<DispatchRow> rows = {
    {1, "SetLayerOn", {P::Bstr, P::Bool}, R::None, true, {"layerName", "isOn"}},
    {2, "AddLayer", {P::Bstr, P::I2, P::R8, P::I2, P::Bool}, R::Bool, true, {"layerName", "lineColor", "lineWidth", "lineType", "isCurrent"}},
    {3, "Arc", {P::Variant, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "radius", "startAngle", "endAngle", "vec"}},
    {4, "Arc3P", {P::Variant, P::Variant, P::Variant}, R::I4, true, {"pnt1", "pnt2", "pnt3"}},
    {5, "Circle", {P::Variant, P::R8, P::Variant}, R::I4, true, {"cen", "radius", "vec"}},
    {6, "Circle3P", {P::Variant, P::Variant, P::Variant}, R::I4, true, {"pnt1", "pnt2", "pnt3"}},
    {7, "Ellipse", {P::Variant, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "majorradius", "minorradius", "vec"}},
    {8, "Polygon", {P::I2, P::Variant, P::R8, P::Variant, P::I2}, R::I4, true, {"num", "cen", "radius", "vec", "type"}},
    {9, "Line", {P::Variant, P::Variant}, R::I4, true, {"pnt1", "pnt2"}},
    {10, "Point", {P::Variant}, R::I4, true, {"pnt"}},
    {11, "AddOne2DVertex", {P::R8, P::R8, P::R8}, R::None, true, {"x", "y", "bulge"}},
    {12, "AddOne3DVertex", {P::R8, P::R8, P::R8}, R::None, true, {"x", "y", "z"}},
    {13, "PolyLine2D", {P::Bool}, R::I4, true, {"isClose"}},
    {14, "PolyLine3D", {P::Bool}, R::I4, true, {"isClose"}},
    {15, "Box", {P::Variant, P::R8, P::R8, P::R8}, R::I4, true, {"pnt", "dx", "dy", "dz"}},
    {16, "Box2P", {P::Variant, P::Variant}, R::I4, true, {"pnt1", "pnt2"}},
    {17, "BoxDirect", {P::Variant, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"pnt", "dx", "dy", "dz", "vec"}},
    {18, "Cone", {P::Variant, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "r1", "r2", "height", "vec"}},
    {19, "Cylinder", {P::Variant, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "radius", "height", "vec"}},
    {20, "Sphere", {P::Variant, P::R8}, R::I4, true, {"cen", "radius"}},
    {21, "Torus", {P::Variant, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "r1", "r2", "vec"}},
    {22, "SetPointType", {P::I2, P::I2, P::R8}, R::Bool, true, {"color", "marker", "scale"}},
    {23, "MoveTo", {P::I4, P::Variant, P::Variant}, R::I4, true, {"ID", "from", "to"}},
    {24, "Copy", {P::I4, P::Variant, P::Variant}, R::I4, true, {"ID", "from", "to"}},
    {25, "Scale", {P::I4, P::Variant, P::R8}, R::I4, true, {"ID", "cen", "scale"}},
    {26, "Rotate", {P::I4, P::Variant, P::Variant, P::R8}, R::I4, true, {"ID", "cen", "vec", "angle"}},
    {27, "Mirror", {P::I4, P::Variant, P::Variant}, R::I4, true, {"ID", "cen", "vec"}},
    {28, "Text", {P::Bstr, P::Bstr, P::Variant, P::R8, P::R8}, R::I4, true, {"str", "font", "bpt", "high", "Rotate"}},
    {29, "IMPDXF", {P::Bstr}, R::Bool, true, {"filename"}},
    {30, "InsertImage", {P::Bstr, P::Variant, P::Variant}, R::I4, true, {"filename", "lbp", "rtp"}},
    {31, "SaveVlx", {P::Bstr}, R::Bool, true, {"filename"}},
    {32, "OpenVlx", {P::Bstr}, R::Bool, true, {"filename"}},
    {33, "Revol", {P::I4, P::I4}, R::I4, true, {"ent", "axis"}},
    {34, "Clear2DPtBuf", {}, R::None, true, {}},
    {35, "Clear3DPtBuf", {}, R::None, true, {}},
    {36, "Prism", {P::I4, P::R8, P::Variant}, R::I4, true, {"ent", "high", "vec"}},
    {37, "Union", {P::I4, P::I4}, R::I4, true, {"ent1", "ent2"}},
    {38, "Subtract", {P::I4, P::I4}, R::I4, true, {"ent1", "ent2"}},
    {39, "Intersect", {P::I4, P::I4}, R::I4, true, {"ent1", "ent2"}},
    {40, "DeleteAll", {}, R::None, true, {}},
    {41, "SetPolyLineClose", {P::Bool}, R::None, true, {"isClose"}},
    {42, "SetDrawPoint", {P::Variant}, R::None, false, {}},
    {43, "SetDrawDist", {P::R8}, R::None, false, {}},
    {44, "SetDrawAngle", {P::R8}, R::None, false, {}},
    {45, "Offset", {P::R8, P::I4, P::Variant}, R::I4, true, {"Offset", "ent", "pnt"}},
    {46, "ClearSelected", {}, R::None, true, {}},
    {47, "SetSingleSelect", {P::Bool}, R::None, true, {"isSingle"}},
    {48, "SetGridOn", {P::Bool}, R::None, true, {"isOn"}},
    {49, "SetGridValue", {P::R8, P::R8, P::R8, P::R8, P::I2}, R::None, true, {"xvalue", "yvalue", "xlength", "ylength", "iGridType"}},
    {50, "SetDisplayToolBar", {P::Bool}, R::None, false, {}},
    {51, "Wedge", {P::Variant, P::Variant, P::R8, P::R8, P::R8, P::R8, P::R8, P::R8, P::R8}, R::I4, true, {"pnt", "vec", "dx", "dy", "dz", "xmin", "zmin", "xmax", "zmax"}},
    {52, "Pipe", {P::I4, P::I4}, R::I4, true, {"spine", "profile"}},
    {53, "ThruSections", {P::Bool, P::Bool}, R::I4, true, {"isSolid", "Ruled"}},
    {54, "SetEntColor", {P::I4, P::I2}, R::Bool, true, {"ent", "color"}},
    {55, "ArcOfEllipse", {P::Variant, P::R8, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "majorradius", "minorradius", "startAngle", "endAngle", "vec"}},
    {56, "BSPline", {P::Bool}, R::I4, true, {"isClose"}},
    {57, "SphereAngle", {P::Variant, P::R8, P::R8, P::R8, P::R8}, R::I4, true, {"cen", "radius", "angle1", "angle2", "angle3"}},
    {58, "CylinderAngle", {P::Variant, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "radius", "height", "angle", "vec"}},
    {59, "ConeAngle", {P::Variant, P::R8, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "r1", "r2", "height", "angle", "vec"}},
    {60, "TorusAngle", {P::Variant, P::R8, P::R8, P::R8, P::R8, P::R8, P::Variant}, R::I4, true, {"cen", "r1", "r2", "angle1", "angle2", "angle", "vec"}},
    {61, "SetSurfaceGrid", {P::I2, P::I2}, R::None, true, {"row", "col"}},
    {62, "SetSurfacePoint", {P::I2, P::I2, P::Variant}, R::None, true, {"row", "col", "pnt"}},
    {63, "BSPlineSurface", {}, R::I4, true, {}},
    {64, "ImpFile", {P::Bstr}, R::Bool, true, {"filename"}},
    {65, "ExpFile", {P::Bstr}, R::Bool, true, {"filename"}},
    {66, "GetImpEntSize", {}, R::I4, true, {}},
    {67, "GetImpEntID", {P::I4}, R::I4, true, {"index"}},
    {68, "AddEntToExp", {P::I4}, R::I4, true, {"ID"}},
    {69, "ClearExportID", {}, R::None, true, {}},
    {70, "SetTransparency", {P::I4, P::R8}, R::Bool, true, {"ID", "transparency"}},
    {71, "PrintView", {}, R::None, true, {}},
    {72, "SetEntLineType", {P::I4, P::I2}, R::Bool, true, {"ID", "lineType"}},
    {73, "SetEntLineWidth", {P::I4, P::R8}, R::Bool, true, {"ID", "width"}},
    {74, "DisplayTrihedron", {P::Bool}, R::None, true, {"isDisplay"}},
    {75, "GetEntLength", {P::I4}, R::R8, true, {"ID"}},
    {76, "GetEntArea", {P::I4}, R::R8, true, {"ID"}},
    {77, "GetEntVolume", {P::I4}, R::R8, true, {"ID"}},
    {78, "SetEntTexture", {P::I4, P::Bstr, P::R8, P::R8, P::R8, P::R8, P::R8, P::R8}, R::Bool, true, {"ID", "aTFileName", "toScaleU", "toScaleV", "toRepeatU", "toRepeatV", "originU", "originV"}},
    {79, "SetBackGroundColor", {P::I2}, R::Bool, true, {"iColor"}},
    {80, "Fillet3DSolid", {P::I4, P::R8, P::I2}, R::Bool, true, {"ID", "fillet", "jointype"}},
    {81, "Offset3DSolid", {P::I4, P::R8, P::I2}, R::I4, true, {"ID", "Offset", "jointype"}},
    {82, "GetEntBoundingBox", {P::I4, P::RefR8, P::RefR8, P::RefR8, P::RefR8, P::RefR8, P::RefR8}, R::Bool, true, {"ID", "minX", "minY", "minZ", "maxX", "maxY", "maxZ"}},
    {83, "SetCurLayer", {P::Bstr}, R::Bool, true, {"layerName"}},
    {84, "DeleteLayer", {P::Bstr}, R::Bool, true, {"layerName"}},
    {85, "SetEntLayer", {P::I4, P::Bstr}, R::Bool, true, {"ID", "layerName"}},
    {86, "GetCoordinate", {P::RefR8, P::RefR8, P::RefR8}, R::None, true, {"x", "y", "z"}},
    {88, "Spiral3D", {P::Variant, P::I2, P::R8, P::R8, P::R8, P::I2}, R::I4, true, {"pnt", "loops", "startRadius", "hg", "vg", "div"}},
    {89, "Get3DPtBufSize", {}, R::I4, true, {}},
    {90, "Get3DPtBuf", {P::I4, P::RefR8, P::RefR8, P::RefR8}, R::Bool, true, {"index", "x", "y", "z"}},
    {91, "CovertWinXYToPt", {P::R8, P::R8, P::RefR8, P::RefR8, P::RefR8}, R::None, true, {"xWin", "yWin", "x", "y", "z"}},
    {92, "Chamfer3DSolid", {P::I4, P::R8}, R::Bool, true, {"ID", "dist"}},
    {93, "GetEntColor", {P::I4}, R::I2, true, {"ID"}},
    {94, "GetEntWidth", {P::I4}, R::R8, true, {"ID"}},
    {95, "GetEntLineType", {P::I4}, R::I2, true, {"ID"}},
    {96, "ToObjColor", {}, R::I4, false, {}},
    {97, "ToMirror", {}, R::I4, false, {}},
    {98, "ToUnion", {}, R::I4, false, {}},
    {99, "ToIntersect", {}, R::I4, false, {}},
    {100, "ToCopy", {}, R::I4, false, {}},
    {101, "ToMove", {}, R::I4, false, {}},
    {102, "ToDeleteSelect", {}, R::None, false, {}},
    {103, "ToRotate", {}, R::I4, false, {}},
    {104, "ToScale", {}, R::I4, false, {}},
    {105, "ToOffset", {}, R::I4, false, {}},
    {106, "AddSectionID", {P::I4}, R::None, true, {"ent"}},
    {107, "ToPipe", {}, R::I4, false, {}},
    {108, "DrawBox", {}, R::I4, false, {}},
    {109, "DrawCylinder", {}, R::I4, false, {}},
    {110, "DrawSphere", {}, R::I4, false, {}},
    {111, "DrawCone", {}, R::I4, false, {}},
    {112, "DrawTorus", {}, R::I4, false, {}},
    {113, "Delete", {P::I4}, R::Bool, true, {"ID"}},
    {114, "EntToFace", {P::I4, P::Bool}, R::I4, true, {"ent", "isDel"}},
    {115, "SetViewCondition", {P::I2}, R::None, true, {"con"}},
    {116, "DrawLine", {}, R::I4, false, {}},
    {117, "DrawArc", {}, R::I4, false, {}},
    {118, "DrawRect", {}, R::I4, false, {}},
    {119, "DrawEllipse", {}, R::I4, false, {}},
    {120, "DrawTrimElips", {}, R::I4, false, {}},
    {121, "DrawCircle", {}, R::I4, false, {}},
    {122, "DrawPolyLine", {}, R::I4, false, {}},
    {123, "DrawSPline", {}, R::I4, false, {}},
    {124, "ZoomALL", {}, R::None, true, {}},
    {125, "Pan", {}, R::None, false, {}},
    {126, "Orbit", {}, R::None, false, {}},
    {127, "WindowZoom", {}, R::None, false, {}},
    {128, "ReSet", {}, R::None, false, {}},
    {129, "DynamicZoom", {}, R::None, false, {}},
    {130, "DrawPoint", {}, R::I4, false, {}},
    {131, "Draw2DText", {}, R::I4, false, {}},
    {132, "ToFace", {}, R::I4, false, {}},
    {133, "DrawImage", {}, R::I4, false, {}},
    {134, "DrawWedge", {}, R::I4, false, {}},
    {135, "ToRevol", {}, R::I4, false, {}},
    {136, "ToPrism", {}, R::I4, false, {}},
    {137, "ToThruSections", {}, R::I4, false, {}},
    {138, "ToSubtract", {}, R::I4, false, {}},
    {139, "SetLayerColor", {P::Bstr, P::I2}, R::Bool, true, {"layerName", "iColor"}},
    {140, "SetLayerLineType", {P::Bstr, P::I2}, R::Bool, true, {"layerName", "iLineType"}},
    {141, "SetLayerLineWidth", {P::Bstr, P::R8}, R::Bool, true, {"layerName", "dWidth"}},
    {142, "GetLayerColor", {P::Bstr}, R::I2, true, {"layerName"}},
    {143, "GetLayerLineType", {P::Bstr}, R::I2, true, {"layerName"}},
    {144, "GetLayerLineWidth", {P::Bstr}, R::R8, true, {"layerName"}},
    {145, "GetLayerOn", {P::Bstr}, R::Bool, true, {"layerName"}},
    {146, "GetLayerSize", {}, R::I2, true, {}},
    {147, "GetLayerName", {P::I2}, R::Bstr, true, {"index"}},
    {148, "GetTransparency", {P::I4}, R::R8, true, {"ID"}},
    {149, "SetViewDisplayMode", {P::I2}, R::None, true, {"mode"}},
    {150, "ViewPan", {P::I2, P::I2}, R::None, true, {"dx", "dy"}},
    {151, "ZoomWin", {P::I2, P::I2, P::I2, P::I2}, R::None, true, {"minX", "minY", "maxX", "maxY"}},
    {152, "Zoom", {P::I2, P::I2, P::I2, P::I2}, R::None, true, {"X1", "Y1", "X2", "Y2"}},
    {153, "ViewRotate", {P::I2, P::R8, P::R8, P::R8, P::R8}, R::None, true, {"axis", "angle", "x", "y", "z"}},
    {154, "GetSelectEntSize", {}, R::I4, true, {}},
    {155, "GetSelectEnt", {P::I4}, R::I4, true, {"index"}},
    {156, "LockScreen", {P::Bool}, R::None, true, {"isLock"}},
    {157, "RGBToIndex", {P::R8, P::R8, P::R8}, R::I2, true, {"red", "green", "blue"}},
    {158, "SetPointStyle", {P::I2, P::I2, P::R8}, R::None, true, {"pointtype", "color", "scale"}},
    {159, "GetPointStyle", {P::RefI2, P::RefI2, P::RefR8}, R::None, true, {"pointtype", "color", "scale"}},
    {160, "Text3D", {P::Bstr, P::Bstr, P::Variant, P::R8, P::R8, P::R8}, R::I4, true, {"str", "font", "lbpt", "high", "Rotate", "thickness"}},
    {161, "Draft3DSolid", {P::I4, P::R8, P::Variant}, R::Bool, true, {"ID", "angle", "vec"}},
    {162, "GetEntType", {P::I4}, R::I2, true, {"ID"}},
    {163, "ReDrawView", {}, R::None, true, {}},
    {164, "GetCurLayerName", {}, R::Bstr, true, {}},
    {-552, "AboutBox", {}, R::None, true, {}},
    };
    return rows;
}

// Searches all rows, including those the type library leaves out, and returns null for a number
// without a row, such as 87. The pointer refers to the static table, so it stays valid and the
// caller must not delete it.
const DispatchRow* findDispatchRow(int32_t dispid)
{
    for (const DispatchRow& r : dispatchRows())
        if (r.dispid == dispid)
            return &r;
    return nullptr;
}

// Lists the events under their standard identifiers. Every row needs as many names as parameter
// kinds, because typeLibDescription indexes the names by parameter position without checking the
// length.
const std::vector<EventRow>& eventRows()
{
    static const std::vector<EventRow> rows = {
        {DISPID_CLICK, "Click", {}, {}},
        {DISPID_DBLCLICK, "DblClick", {}, {}},
        {DISPID_KEYDOWN, "KeyDown", {P::I2, P::I2, P::I2}, {"KeyCode", "nRep", "Shift"}},
        {DISPID_KEYUP, "KeyUp", {P::I2, P::I2, P::I2}, {"KeyCode", "nRep", "Shift"}},
        {DISPID_MOUSEDOWN, "MouseDown", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
        {DISPID_MOUSEMOVE, "MouseMove", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
        {DISPID_MOUSEUP, "MouseUp", {P::I2, P::I2, P::I4, P::I4}, {"Button", "Shift", "xWin", "yWin"}},
    };
    return rows;
}
// clang-format on

namespace {

// Gives the variant type that the type library shows for a parameter. The switch has no default
// case, so a compiler that warns about unhandled enumerators will point here when a new kind is
// added.
uint16_t vtOf(P kind)
{
    switch (kind) {
    case P::I2: return vsys::VT_I2;
    case P::I4: return vsys::VT_I4;
    case P::R8: return vsys::VT_R8;
    case P::Bool: return vsys::VT_BOOL;
    case P::Bstr: return vsys::VT_BSTR;
    case P::Variant: return vsys::VT_VARIANT;
    // The reference kinds are output parameters, such as the x, y and z of GetCoordinate. VT_BYREF
    // is a flag combined with the type of the value pointed to: 0x4000 with VT_R8, which is 5,
    // gives 0x4005.
    case P::RefR8: return vsys::VT_BYREF | vsys::VT_R8;
    case P::RefI2: return vsys::VT_BYREF | vsys::VT_I2;
    }
    // Reached just for a value outside the listed kinds.
    return vsys::VT_EMPTY;
}

// The counterpart for results. A method without a result gets VT_EMPTY, which is also the fallback
// below, so the two cannot be told apart in the description.
uint16_t vtOf(R kind)
{
    switch (kind) {
    case R::None: return vsys::VT_EMPTY;
    case R::I2: return vsys::VT_I2;
    case R::I4: return vsys::VT_I4;
    case R::R8: return vsys::VT_R8;
    case R::Bool: return vsys::VT_BOOL;
    case R::Bstr: return vsys::VT_BSTR;
    }
    return vsys::VT_EMPTY;
}

// Turns one row into a type library member. The exceptions it makes for methods 1, 2 and 25 affect
// the description alone: makeDispatchTable reads the rows directly, so there the first two still
// take a Bstr and method 25 is still named Scale.
vsys::TypeMemberDescription describe(const DispatchRow& row)
{
    vsys::TypeMemberDescription m;
    m.dispid = row.dispid;
    // The library spells method 25 in lower case; look-up ignores case anyway.
    m.name = row.dispid == 25 ? "scale" : row.name;
    m.result = vtOf(row.result);
    // The number of kinds decides how many parameters are described. If a row has fewer names than
    // kinds, the remaining parameters get an empty name instead of a read past the end of the
    // list.
    for (size_t i = 0; i < row.params.size(); ++i) {
        vsys::TypeParamDescription p;
        p.name = i < row.paramNames.size() ? row.paramNames[i] : "";
        p.type = vtOf(row.params[i]);
        m.params.push_back(p);
    }
    // The library declares these two layer names as wide-character pointers.
    if ((row.dispid == 1 || row.dispid == 2) && !m.params.empty())
        m.params[0].type = vsys::VT_LPWSTR;
    // For AddLayer this yields a wide-character pointer, I2, R8, I2 and Bool, with a Bool result.
    return m;
}

// Library order: identifier order, with a few members listed elsewhere.
std::vector<int32_t> typeLibOrder()
{
    // Starts with the listed methods in table order. The about box is held back here and appended
    // at the end, after the moves.
    std::vector<int32_t> order;
    for (const DispatchRow& r : dispatchRows())
        if (r.inTypeLib && r.dispid != DISPID_ABOUTBOX)
            order.push_back(r.dispid);
    // Takes an identifier out and puts it back right behind another one. The second search has to
    // follow the erase, since erasing shifts the elements behind it and invalidates iterators to
    // them. Both identifiers must already be in the list: if a search found nothing, erase would
    // be given the end iterator, or the insert position would lie past the end. So a method named
    // in the moves below must keep its row and its type library mark.
    auto moveAfter = [&](int32_t id, int32_t after) {
        order.erase(std::find(order.begin(), order.end(), id));
        order.insert(std::find(order.begin(), order.end(), after) + 1, id);
    };
    // The front has no predecessor to name, so this move is done by hand instead of through
    // moveAfter. It too needs 115 to be present.
    order.erase(std::find(order.begin(), order.end(), 115));
    order.insert(order.begin(), 115); // SetViewCondition first
    // The list then reads 22, 124, 23, and 123 is followed directly by 125.
    moveAfter(124, 22);               // ZoomALL after SetPointType
    moveAfter(113, 25);               // Delete after Scale
    moveAfter(52, 28);                // Pipe after Text
    moveAfter(114, 36);               // EntToFace after Prism
    // Because 52 has moved behind 28, the result here is 51, 106, 53. The moves use different
    // identifiers as targets and as moved items, so their order among themselves does not change
    // the outcome.
    moveAfter(106, 51);               // AddSectionID after Wedge
    // Appended by its constant, while its row in the table carries the literal -552. The two have
    // to agree, because the filter above and the later row lookup both depend on it.
    order.push_back(DISPID_ABOUTBOX);
    return order;
}

} // namespace

// Returns the one shared description of the library, its class and its two interfaces. The lambda
// runs on the first call, and later calls return the same object, so callers can keep the
// reference.
const vsys::TypeLibDescription& typeLibDescription()
{
    static const vsys::TypeLibDescription lib = [] {
        vsys::TypeLibDescription d;
        // A type library is identified by its libid together with its version, here 1.0, so these
        // belong together.
        d.libid = LIBID_TESSELLib;
        d.major = 1;
        d.minor = 0;
        d.name = "TESSELLib";
        d.help = "Tessel ActiveX Control module";
        d.coclassId = CLSID_Tessel;
        d.coclassName = "Tessel";
        d.coclassHelp = "Tessel Control";

        vsys::TypeInterfaceDescription dispatch;
        dispatch.iid = DIID__DVelum;
        dispatch.name = "_DVelum";
        dispatch.help = "Dispatch interface for Tessel Control";
        // The lookup result is dereferenced without a null check. That holds because the
        // identifiers come from the same table, including the about box, whose row must therefore
        // stay even though typeLibOrder adds it separately.
        for (int32_t id : typeLibOrder())
            dispatch.members.push_back(describe(*findDispatchRow(id)));

        // Events are described straight from their table, in table order and with no exceptions as
        // in describe(). Their result type is not set here and keeps the default of the
        // description struct.
        vsys::TypeInterfaceDescription events;
        events.iid = DIID__DVelumEvents;
        events.name = "_DVelumEvents";
        events.help = "Event interface for Tessel Control";
        for (const EventRow& e : eventRows()) {
            vsys::TypeMemberDescription m;
            m.dispid = e.dispid;
            m.name = e.name;
            // MouseDown, for example, gets two I2 parameters, Button and Shift, followed by two I4
            // parameters, xWin and yWin. The names are read without a length check, which is why
            // an event row must name each of its parameters.
            for (size_t i = 0; i < e.params.size(); ++i)
                m.params.push_back({e.paramNames[i], vtOf(e.params[i])});
            events.members.push_back(m);
        }
        // The interfaces are copied into the description, so the local objects may go away when
        // the lambda returns.
        d.interfaces = {dispatch, events};
        return d;
    }();
    return lib;
}

// Builds a new table on each call and returns it by value, so the caller owns its copy.
vsys::DispatchTable makeDispatchTable()
{
    vsys::DispatchTable table;
    // Every row is registered, whatever its type library mark. Methods such as DrawBox are thus in
    // the dispatch table although the type library does not mention them. The parameter names are
    // not passed on, as the signature consists of the identifier, the name, the parameter kinds
    // and the result kind.
    for (const DispatchRow& r : dispatchRows())
        table.add(vsys::MethodSignature{r.dispid, r.name, r.params, r.result});
    return table;
}

} // namespace velum
