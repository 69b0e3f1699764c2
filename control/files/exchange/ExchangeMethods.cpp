// ImpFile, ExpFile, the import and export lists, and InsertImage.
//
// An import reads the whole file into shapes first (parse) and makes entities
// only of a file that was read (transfer); an entity that cannot be made takes
// back the ones this call made, so a failed import leaves the drawing as it
// was. Exports collect the listed entities' shapes and hand them to the
// format's writer, which writes beside the target and renames into place.
#include "control/files/FilesMethods.h"
#include "control/files/exchange/BrepExchange.h"
#include "control/files/exchange/CsfdbExchange.h"
#include "control/files/exchange/ExchangeFormat.h"
#include "control/files/exchange/IgesExchange.h"
#include "control/files/exchange/StepExchange.h"
#include "control/files/exchange/StlExchange.h"
#include "control/files/exchange/ViewImage.h"
#include "control/files/exchange/VrmlExchange.h"
#include "control/geometry/PointArgument.h"
#include "control/modelling/CreationPipeline.h"
#include "control/modelling/TexturedShape.h"
#include "control/scene/ControlSite.h"
#include "control/scene/EntityLookup.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/UiConstants.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>

#include <algorithm>
#include <cstdio>

namespace velum {
namespace {

ShapeReadResult readShapes(ImportFormat format, const std::string& path)
{
    switch (format) {
    case ImportFormat::Brep: return ReadBrepFile(path);
    case ImportFormat::Csfdb: return ReadCsfdbFile(path);
    case ImportFormat::Step: return ReadStepFile(path);
    case ImportFormat::Iges: return ReadIgesFile(path);
    case ImportFormat::None: break;
    }
    return ShapeReadResult::failure("no format");
}

// The shapes as entities of the import's type code, their identifiers in the
// import list. False, every entity of this call removed again and the list
// empty, when one cannot be made.
bool transferShapes(CSceneView& view, const ShapeList& shapes, int typeCode, std::vector<int32_t>& ids)
{
    CreationOptions options;
    options.updateViewer = false;
    for (const TopoDS_Shape& shape : shapes) {
        const int32_t id = CreateEntity(view, shape, EntityLook::Solid, typeCode, options);
        if (id == 0) {
            for (int32_t made : ids)
                view.DeleteEntityById(made);
            ids.clear();
            return false;
        }
        ids.push_back(id);
    }
    if (!view.Display().m_hContext.IsNull())
        view.Display().m_hContext->UpdateCurrentViewer();
    return true;
}

bool importFile(CSceneView& view, const std::string& filename)
{
    std::vector<int32_t>& ids = g_pControlSite->ImportedIdList;
    const ImportFormat format = ImportFormatOf(filename);
    // No format the control reads: nothing was asked of it, and nothing changed.
    if (format == ImportFormat::None)
        return true;
    const ShapeReadResult read = readShapes(format, vsys::nativePath(filename));
    if (!read.ok()) {
        std::fprintf(stderr, "Velum: ImpFile %s: %s\n", filename.c_str(), read.error.c_str());
        return false;
    }
    return transferShapes(view, read.shapes, ImportTypeCode(format), ids);
}

// The shapes of the listed entities that exist, in list order.
ShapeList exportShapes(const CSceneView& view)
{
    ShapeList shapes;
    for (int32_t id : g_pControlSite->ExportIdList) {
        Handle(AIS_Shape) object;
        if (FindEntity(id, view.Drawing().m_entities, object) && !object.IsNull() && !object->Shape().IsNull())
            shapes.push_back(object->Shape());
    }
    return shapes;
}

// The STEP writer's status told to the user; TRUE only when the file is in place.
bool reportStepStatus(CSceneView& view, IFSelect_ReturnStatus status)
{
    const char* text = nullptr;
    switch (status) {
    case IFSelect_RetVoid: text = "Nothing to transfer"; break;
    case IFSelect_RetError: text = "Incorrect Data"; break;
    case IFSelect_RetFail: text = "Writing has failed"; break;
    case IFSelect_RetDone:
    case IFSelect_RetStop: break;
    }
    if (text)
        vsys::ModalService::messageBox(view.parent(), text, "ERROR", vsys::MB_OK | vsys::MB_ICONEXCLAMATION);
    return status == IFSelect_RetDone;
}

bool exportFile(CSceneView& view, const std::string& filename)
{
    const ExportFormat format = ExportFormatOf(filename);
    const std::string path = vsys::nativePath(filename);
    switch (format) {
    case ExportFormat::Brep: return WriteBrepFile(path, exportShapes(view));
    case ExportFormat::Csfdb: return WriteCsfdbFile(path, exportShapes(view));
    case ExportFormat::Step: return reportStepStatus(view, WriteStepFile(path, exportShapes(view)));
    case ExportFormat::Iges: return WriteIgesFile(path, exportShapes(view));
    case ExportFormat::Stl: return WriteStlFile(path, exportShapes(view));
    case ExportFormat::Vrml: return WriteVrmlFile(path, exportShapes(view));
    case ExportFormat::Bmp:
    case ExportFormat::Gif:
    case ExportFormat::Xwd: return WriteViewImage(view.Display().m_hView, path, format);
    case ExportFormat::None: break;
    }
    // No format the control writes: nothing was asked of it.
    return true;
}

// The flat rectangle of an inserted image, at the first corner's z; null when
// the kernel cannot make it (both corners equal, for one).
TopoDS_Shape imageRectangle(const gp_Pnt& lb, const gp_Pnt& rt)
{
    const double z = lb.Z();
    BRepBuilderAPI_MakePolygon polygon;
    polygon.Add(gp_Pnt(lb.X(), rt.Y(), z));
    polygon.Add(gp_Pnt(rt.X(), rt.Y(), z));
    polygon.Add(gp_Pnt(rt.X(), lb.Y(), z));
    polygon.Add(gp_Pnt(lb.X(), lb.Y(), z));
    polygon.Close();
    if (!polygon.IsDone())
        return TopoDS_Shape();
    BRepBuilderAPI_MakeWire wire(polygon.Wire());
    if (!wire.IsDone())
        return TopoDS_Shape();
    BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_False);
    if (!face.IsDone())
        return TopoDS_Shape();
    return face.Shape();
}

int32_t insertImage(CSceneView& view, const std::string& filename, const vsys::Variant& lbp, const vsys::Variant& rtp)
{
    const std::optional<gp_Pnt> lb = ReadPoint(lbp);
    const std::optional<gp_Pnt> rt = ReadPoint(rtp);
    if (!lb || !rt)
        return 0;
    const TopoDS_Shape face = imageRectangle(*lb, *rt);
    if (face.IsNull())
        return 0;
    view.Drawing().m_hCurObject = new AIS_Shape(face);
    const Handle(AIS_TexturedShape) textured = MakeTexturedShape(face, filename, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    if (textured.IsNull())
        return 0;
    view.Drawing().m_hTexturedObject = textured;
    // The record is textured with the file; nothing after it carries the texture, whatever happens.
    struct CarryOnce {
        CSceneView& v;
        ~CarryOnce()
        {
            v.Drawing().m_bCarryTexture = 0;
            v.Drawing().m_strCarryTexture.clear();
        }
    } carry{view};
    view.Drawing().m_bCarryTexture = 1;
    view.Drawing().m_strCarryTexture = filename;
    view.Drawing().m_carryMapping = CTextureMapping{};
    CreationOptions options;
    options.keepCarriedTexture = true;
    return CreateEntity(view, textured, EntityLook::Prepared, ENTITY_IMAGE, options);
}

} // namespace

void bindExchangeMethods(MethodBinder& m)
{
    m.bind("ImpFile", [](const vsys::CallArgs& a, vsys::CallResult& r) {
        r.setBool(false);
        if (!g_pControlSite)
            return;
        g_pControlSite->ImportedIdList.clear();
        bool ok = false;
        withView("ImpFile", [&](CSceneView& v) { ok = importFile(v, a.str(0)); });
        r.setBool(ok);
    });
    m.bind("ExpFile", [](const vsys::CallArgs& a, vsys::CallResult& r) {
        r.setBool(false);
        if (!g_pControlSite)
            return;
        bool ok = false;
        withView("ExpFile", [&](CSceneView& v) { ok = exportFile(v, a.str(0)); });
        r.setBool(ok);
    });
    m.bind("GetImpEntSize", [](const vsys::CallArgs&, vsys::CallResult& r) {
        r.setI4(g_pControlSite ? static_cast<int32_t>(g_pControlSite->ImportedIdList.size()) : 0);
    });
    m.bind("GetImpEntID", [](const vsys::CallArgs& a, vsys::CallResult& r) {
        r.setI4(0);
        if (!g_pControlSite)
            return;
        const std::vector<int32_t>& ids = g_pControlSite->ImportedIdList;
        const int32_t index = a.i4(0);
        if (index >= 1 && static_cast<size_t>(index) <= ids.size())
            r.setI4(ids[static_cast<size_t>(index) - 1]);
    });
    m.bind("AddEntToExp", [](const vsys::CallArgs& a, vsys::CallResult& r) {
        r.setI4(0);
        if (!g_pControlSite)
            return;
        std::vector<int32_t>& ids = g_pControlSite->ExportIdList;
        const int32_t id = a.i4(0);
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return;
        ids.push_back(id);
        r.setI4(id);
    });
    m.bind("ClearExportID", [](const vsys::CallArgs&, vsys::CallResult&) {
        if (g_pControlSite)
            std::vector<int32_t>().swap(g_pControlSite->ExportIdList);
    });
    bindViewMethod(m, "InsertImage", [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) {
        r.setI4(insertImage(v, a.str(0), a.variant(1), a.variant(2)));
    });
}

} // namespace velum
