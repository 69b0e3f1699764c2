/*
 * Opens a file, steps through its sections and, within tables, blocks and entities, through their
 * records, and returns counts, names and sums. The loops ask the reader which table and section it
 * stands in after a record, because reading a last record can also carry it out of both. Every
 * loop test draws on one shared step counter, so a reader that stops advancing ends the walk with
 * runaway set instead of hanging the caller.
 */
#pragma once
// Walks a whole DXF file in the importer's calling order and collects what the
// reader found. Shared by the tests, the fuzz target and the benchmark.
#include "control/dxf/DxfImportState.h"
#include "control/dxf/DxfReader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct DxfWalkResult {
    bool opened = false;
    bool closed = false;
    bool runaway = false; // more walk steps than the file has bytes: a loop that does not advance
    std::vector<int> sections;
    std::vector<std::string> layers;
    std::vector<int> layerColours;
    int lineTypes = 0;
    int styles = 0;
    int dimStyles = 0;
    int blocks = 0;
    std::map<int, int> entities; // by DxfEntityKind
    long lwVertices = 0;
    double lineChecksum = 0.0; // sum of x1 + y2 over every LINE
};

inline DxfWalkResult walkDxfFile(const char* path)
{
    DxfWalkResult out;
    CDxfGroupReader* r = DxfOpen(path);
    // A file that cannot be opened gives the default result: opened and closed false, all counts
    // zero.
    if (!r)
        return out;
    out.opened = true;
    // A file of 20 bytes may take 84 steps. The extra 64 leave room for the loop tests that find
    // nothing, which count as steps too.
    const long limit = static_cast<long>(r->fileSize()) + 64;
    long steps = 0;
    // Past the limit the right side sets runaway to true and negates it, so the same expression
    // records the overrun and returns false.
    auto step = [&]() { return ++steps <= limit || !(out.runaway = true); };

    auto entry = std::make_unique<CDXFTABLEENTRY>();
    auto header = std::make_unique<CDXFENTITYHEADER>();
    auto data = std::make_unique<CDXFENTITYDATA>();
    auto block = std::make_unique<CDXFBLOCKHEADER>();
    int s = 0;
    while (step() && (s = DxfNextSection(r)) != 0) {
        out.sections.push_back(s);
        if (s == DXF_SECTION_TABLES) {
            int t = DxfNextTable(r);
            while (t != 0 && step()) {
                if (t == DXF_TABLE_LAYER || t == DXF_TABLE_LTYPE || t == DXF_TABLE_STYLE || t == DXF_TABLE_DIMSTYLE) {
                    while (step() && DxfNextTableEntry(r, *entry) == t) {
                        if (t == DXF_TABLE_LAYER) {
                            out.layers.push_back(entry->layer.name);
                            out.layerColours.push_back(entry->layer.colour);
                        } else if (t == DXF_TABLE_LTYPE) {
                            ++out.lineTypes;
                        } else if (t == DXF_TABLE_STYLE) {
                            ++out.styles;
                        } else {
                            ++out.dimStyles;
                        }
                        // Reading the last entry also passes ENDTAB, after which the current table
                        // is no longer t. With no current table the next call would look for one
                        // itself, and so run into the table that follows.
                        if (DxfCurrentTable(r) != t)
                            break;
                    }
                }
                // If ENDSEC came after the last ENDTAB, the section is over and the outer loop
                // takes the next one.
                if (DxfCurrentSection(r) != DXF_SECTION_TABLES)
                    break;
                t = DxfNextTable(r);
            }
        } else if (s == DXF_SECTION_BLOCKS) {
            while (step() && DxfNextBlock(r, *block)) {
                ++out.blocks;
                if (DxfCurrentSection(r) != DXF_SECTION_BLOCKS)
                    break;
            }
        } else if (s == DXF_SECTION_ENTITIES) {
            while (step() && DxfNextEntity(r, *header, *data)) {
                ++out.entities[header->kind];
                if (header->kind == DXF_ENTITY_LWPOLYLINE)
                    out.lwVertices += data->lwpolyline.vertexCount;
                else if (header->kind == DXF_ENTITY_LINE)
                    out.lineChecksum += data->line.x1 + data->line.y2;
            }
        }
        if (out.runaway)
            break;
    }
    out.closed = DxfClose(r);
    return out;
}
