/*
 * Turns a text DXF file into the flat lists of an import: layers from the tables section, entities
 * from the entities section. ReadDxfForImport opens the reader, rules out the binary form, then
 * walks the sections in file order and hands each known one to a helper. The helpers share the one
 * reader and move it forward, so each must stop as soon as the reader has left its table or
 * section. Blocks and the other handled tables are read through but not kept.
 */
#include "control/files/dxfimport/DxfImportModel.h"

#include "control/dxf/DxfReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr char kBinaryDxfSentinel[] = "AutoCAD Binary DXF";

struct ReaderCloser {
    void operator()(CDxfGroupReader* r) const { DxfClose(r); }
};

void readTables(CDxfGroupReader* r, DxfImportFile& out)
{
    int table = DxfNextTable(r);
    while (table != 0) {
        if (table == DXF_TABLE_LAYER) {
            CDXFLAYER layer{};
            // The entry is stored before the reader's position is checked, because the read that
            // yields a table's last layer may already have moved past that table.
            while (DxfNextTableEntry(r, layer) == DXF_TABLE_LAYER) {
                out.layers.push_back({DxfLayerNameForDrawing(layer.name), layer.colour, layer.lineType});
                if (DxfCurrentTable(r) != DXF_TABLE_LAYER)
                    break;
            }
        } else if (table == DXF_TABLE_DIMSTYLE || table == DXF_TABLE_LTYPE || table == DXF_TABLE_STYLE) {
            CDXFTABLEENTRY entry;
            while (DxfNextTableEntry(r, entry) == table)
                if (DxfCurrentTable(r) != table)
                    break;
        }
        if (DxfCurrentSection(r) != DXF_SECTION_TABLES)
            return;
        table = DxfNextTable(r);
    }
}

void readBlocks(CDxfGroupReader* r)
{
    CDXFBLOCKHEADER block{};
    while (DxfNextBlock(r, block) && DxfCurrentSection(r) == DXF_SECTION_BLOCKS) { }
}

DxfImportEntity entityOf(const CDXFENTITYHEADER& h, CDXFENTITYDATA& d)
{
    DxfImportEntity e;
    e.kind = h.kind;
    // The same name mapping as in readTables, so an entity's layer still matches its table entry;
    // an empty name stays empty.
    e.layer = h.layer[0] ? DxfLayerNameForDrawing(h.layer) : std::string();
    e.colour = h.colour;
    switch (h.kind) {
    case DXF_ENTITY_LINE: e.data = d.line; break;
    case DXF_ENTITY_POINT: e.data = d.point; break;
    case DXF_ENTITY_CIRCLE: e.data = d.circle; break;
    case DXF_ENTITY_ARC: e.data = d.arc; break;
    case DXF_ENTITY_ELLIPSE: e.data = d.ellipse; break;
    case DXF_ENTITY_TEXT:
        e.data = DxfImportText{
            d.text.x, d.text.y, d.text.z, d.text.height, d.text.rotation, d.text.nx, d.text.ny, d.text.nz, d.text.text};
        break;
    case DXF_ENTITY_LWPOLYLINE: {
        DxfImportPolyline p;
        const CDXFLWPOLYLINE& w = d.lwpolyline;
        // The record holds the vertex read last first.
        p.vertices.assign(w.vertices.rbegin(), w.vertices.rend());
        // Vertices read as A, B, C are held as C, B, A, so front() is C, the last one of the
        // polyline.
        p.lastWidth = w.vertices.empty() ? 0.0 : w.vertices.front().width;
        p.closed = (w.flags & 1) != 0;
        p.elevation = w.elevation;
        p.nx = w.nx;
        p.ny = w.ny;
        p.nz = w.nz;
        // The caller reuses one record for all entities, so it is cleared here, and only after
        // everything needed has been copied out of it.
        d.lwpolyline.clear();
        e.data = std::move(p);
        break;
    }
    default: e.data = DxfImportLayerOnly{}; break;
    }
    return e;
}

} // namespace

std::string DxfLayerNameForDrawing(const char* name)
{
    std::string s = name ? name : "";
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '?' || c == '\r' || c == '\n'; }, '_');
    return s;
}

DxfReadStatus ReadDxfForImport(const std::string& path, DxfImportFile& out)
{
    out = DxfImportFile{};
    if (path.empty())
        return DxfReadStatus::CannotOpen;
    std::unique_ptr<CDxfGroupReader, ReaderCloser> reader(DxfOpen(path.c_str()));
    if (!reader)
        return DxfReadStatus::CannotOpen;
    CDxfGroupReader* r = reader.get();
    // The binary form opens with its own sentinel line; its groups are no text.
    char first[CDxfGroupReader::kCodeCapacity];
    DxfStorePos(r);
    DxfReadLine(r, first, sizeof first);
    // The length leaves out the terminating zero: 18 characters are compared, so whatever follows
    // them on the line does not matter.
    if (std::strncmp(first, kBinaryDxfSentinel, sizeof kBinaryDxfSentinel - 1) == 0)
        return DxfReadStatus::NotDxf;
    // Back to the stored start, or the section walk would miss the line just read.
    DxfRestorePos(r);
    // Any section makes it a DXF file, even one with nothing to import.
    bool sawSection = false;
    size_t vertices = 0;
    int section;
    while ((section = DxfNextSection(r)) != 0) {
        sawSection = true;
        switch (section) {
        case DXF_SECTION_TABLES: readTables(r, out); break;
        case DXF_SECTION_BLOCKS: readBlocks(r); break;
        case DXF_SECTION_ENTITIES: {
            CDXFENTITYHEADER header;
            CDXFENTITYDATA data;
            while (DxfNextEntity(r, header, data)) {
                // Checked before the append, so the list never exceeds the limit. The vertex total
                // is checked after it, so on TooLarge the output is partly filled and may include
                // the polyline that went over.
                if (out.entities.size() >= kDxfMaxEntities)
                    return DxfReadStatus::TooLarge;
                out.entities.push_back(entityOf(header, data));
                if (const auto* p = std::get_if<DxfImportPolyline>(&out.entities.back().data)) {
                    vertices += p->vertices.size();
                    if (vertices > kDxfMaxVertices)
                        return DxfReadStatus::TooLarge;
                }
            }
            break;
        }
        default: break;
        }
    }
    // Ownership is released first so that the deleter does not close the reader a second time;
    // closing by hand is what makes its result visible. The early returns above leave closing to
    // the deleter.
    if (!DxfClose(reader.release()))
        return DxfReadStatus::CloseFailed;
    return sawSection ? DxfReadStatus::Ok : DxfReadStatus::NotDxf;
}
