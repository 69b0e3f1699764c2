// Saving: every entity's shape as a BREP member in table order, then the two lists.
#include "control/files/archive/VlxArchive.h"
#include "control/files/archive/VlxBrep.h"
#include "control/files/archive/VlxLists.h"
#include "control/scene/CSceneView.h"
#include "platform/files/Paths.h"
#include "platform/runtime/CNumbers.h"
#include "platform/zip/ZipWriter.h"

#include <cstdio>

namespace {

// Flattens a record and its nested mapping into one list line. A field added to VlxEntityLine but
// not set here would be written with its default, such as -1 for transparency.
velum::VlxEntityLine entityLine(const CENTITYRECORD& r)
{
    velum::VlxEntityLine l;
    l.identifier = r.identifier;
    l.layer = r.layer;
    l.type = r.type;
    l.textureFile = r.textureFile;
    l.spareText = r.spareText;
    l.color = r.color;
    l.lineType = r.lineType;
    l.width = r.width;
    l.transparency = r.transparency;
    l.scaleU = r.mapping.scaleU;
    l.scaleV = r.mapping.scaleV;
    l.repeatU = r.mapping.repeatU;
    l.repeatV = r.mapping.repeatV;
    l.originU = r.mapping.originU;
    l.originV = r.mapping.originV;
    return l;
}

// Returns false in every case, so a caller can report and leave in one statement.
bool failed(const vsys::ZipWriter& zip, const std::string& path)
{
    std::fprintf(stderr, "Velum: SaveVlx %s: %s\n", path.c_str(), zip.error().c_str());
    return false;
}

} // namespace

bool SaveVlxArchive(const CSceneView& view, const std::string& path)
{
    const std::string native = vsys::nativePath(path);
    vsys::ZipWriter zip(native);
    if (!zip.ok())
        return failed(zip, native);

    const CEntityArray& table = view.Drawing().m_entities;
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(table.GetSize()));
    std::string brep;
    for (int i = 0; i < table.GetSize(); ++i) {
        const CENTITYRECORD& r = table[i];
        // An entity without an object still gets a member and a line, which keeps the two in step;
        // its null shape makes the reader skip it.
        const TopoDS_Shape shape = r.object.IsNull() ? TopoDS_Shape() : r.object->Shape();
        // One shape that fails ends the whole save before commit() is reached.
        if (!velum::BrepMemberText(shape, brep)) {
            std::fprintf(stderr, "Velum: SaveVlx: the shape of entity %d cannot be written\n", r.identifier);
            return false;
        }
        if (!zip.addMember(vsys::cfmt("%d.brep", r.identifier), brep))
            return failed(zip, native);
        // Two entities with identifier 7 give two members "7.brep" and two lines in the same
        // order, which the reader relies on to pair them.
        lines.push_back(velum::FormatVlxEntityLine(entityLine(r)));
    }
    if (!zip.addMember("solidid.lst", velum::JoinVlxList(lines)))
        return failed(zip, native);

    // The vector is reused, so entity lines left in it would end up in the layer list.
    lines.clear();
    for (int i = 0; i < view.Drawing().m_layers.GetSize(); ++i) {
        const CLAYERRECORD& l = view.Drawing().m_layers[i];
        // The values follow the field order of VlxLayerLine, where line type and colour are both
        // int: swapping them would still compile.
        lines.push_back(velum::FormatVlxLayerLine({l.name, l.lineType, l.color, l.width}));
    }
    if (!zip.addMember("layer.lst", velum::JoinVlxList(lines)) || !zip.commit())
        return failed(zip, native);
    return true;
}
