/*
 * Walks a DXF file as a small state machine: the reader holds the current section and table, and
 * each call hands out one table entry, block or entity. DxfNextSection sets the section, which the
 * DxfNext calls for tables, entries, blocks and entities test before they read. ENDTAB clears the
 * table and ENDSEC the section. Fields are parsed by the record readers; the code here stores and
 * restores the position, so that the 0 group closing one record is still there to open the next.
 */
#include "control/dxf/DxfReader.h"

#include "control/dxf/DxfRecordReaders.h"

#include <cstring>

namespace {

// Exact, case-sensitive match: a table named "layer" would classify as DXF_TABLE_OTHER.
bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

int classifySection(const char* name)
{
    if (is(name, "HEADER"))
        return DXF_SECTION_HEADER;
    if (is(name, "TABLES"))
        return DXF_SECTION_TABLES;
    if (is(name, "BLOCKS"))
        return DXF_SECTION_BLOCKS;
    if (is(name, "ENTITIES"))
        return DXF_SECTION_ENTITIES;
    // An unlisted name still gives a non-zero code, so a caller looping on DxfNextSection until 0
    // does not stop at it.
    return DXF_SECTION_OTHER;
}

int classifyTable(const char* name)
{
    if (is(name, "LAYER"))
        return DXF_TABLE_LAYER;
    if (is(name, "LTYPE"))
        return DXF_TABLE_LTYPE;
    if (is(name, "STYLE"))
        return DXF_TABLE_STYLE;
    if (is(name, "DIMSTYLE"))
        return DXF_TABLE_DIMSTYLE;
    return DXF_TABLE_OTHER;
}

// After an entry: 0/ENDTAB leaves the table, and 0/ENDSEC right after it the
// section; anything else is stepped back onto.
void checkTableEnd(CDxfGroupReader* r)
{
    char value[CDxfGroupReader::kValueCapacity];
    int32_t code = 0;
    r->storePos();
    r->readGroup(code, value);
    if (code != 0 || !is(value, "ENDTAB")) {
        r->restorePos();
        return;
    }
    r->table = DXF_TABLE_NONE;
    // Stored anew so that a step back returns to the group after ENDTAB, not to ENDTAB itself.
    // With 0/ENDTAB, 0/TABLE the reader ends on 0/TABLE, where DxfNextTable finds it; with
    // 0/ENDTAB, 0/ENDSEC both groups stay consumed.
    r->storePos();
    r->readGroup(code, value);
    if (code == 0 && is(value, "ENDSEC"))
        r->section = DXF_SECTION_NONE;
    else
        r->restorePos();
}

// Reads the entity whose 0/<kind> group is current; false for a kind the reader does not know.
bool readKnownEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFENTITYDATA& d)
{
    // Points into the reader's current group, which the entity readers overwrite; each branch
    // returns at once, so the kind is not compared again after that.
    const char* v = r->groupValue;
    if (is(v, "LINE"))
        return DxfReadLineEntity(r, h, d.line);
    if (is(v, "POINT"))
        return DxfReadPointEntity(r, h, d.point);
    if (is(v, "CIRCLE"))
        return DxfReadCircleEntity(r, h, d.circle);
    if (is(v, "ELLIPSE"))
        return DxfReadEllipseEntity(r, h, d.ellipse);
    if (is(v, "TEXT"))
        return DxfReadTextEntity(r, h, d.text);
    if (is(v, "ARC"))
        return DxfReadArcEntity(r, h, d.arc);
    if (is(v, "SOLID"))
        return DxfReadSolidEntity(r, h, d.solid);
    if (is(v, "INSERT"))
        return DxfReadInsertEntity(r, h, d.insert);
    if (is(v, "LWPOLYLINE"))
        return DxfReadLwPolylineEntity(r, h, d.lwpolyline);
    if (is(v, "DIMENSION"))
        return DxfReadDimensionEntity(r, h, d.dimension);
    return false;
}

} // namespace

CDxfGroupReader* DxfOpen(const char* path) { return CDxfGroupReader::open(path); }

bool DxfClose(CDxfGroupReader* reader)
{
    if (!reader)
        return false;
    // The result has to be taken before the delete; the caller's pointer is dead afterwards.
    const bool ok = reader->closeFile();
    delete reader;
    return ok;
}

bool DxfReadLine(CDxfGroupReader* reader, char* buffer, int capacity)
{
    if (!reader)
        return false;
    reader->readLine(buffer, capacity);
    return true;
}

// The value buffer must hold at least kValueCapacity bytes, since its size is not passed in.
bool DxfReadGroup(CDxfGroupReader* reader, int32_t& code, char* value)
{
    if (!reader)
        return false;
    reader->readGroup(code, value, CDxfGroupReader::kValueCapacity);
    return true;
}

bool DxfFindGroup(CDxfGroupReader* reader, int32_t code, const char* value)
{
    return reader && reader->findGroup(code, value);
}

bool DxfStorePos(CDxfGroupReader* reader)
{
    if (!reader)
        return false;
    reader->storePos();
    return true;
}

bool DxfRestorePos(CDxfGroupReader* reader)
{
    if (!reader)
        return false;
    reader->restorePos();
    return true;
}

int DxfNextSection(CDxfGroupReader* reader)
{
    if (!reader)
        return 0;
    // Cleared first, so a failed search leaves the reader in no section and the section-bound
    // calls refuse to run.
    reader->section = DXF_SECTION_NONE;
    if (!reader->findGroup(0, "SECTION") || reader->atEnd())
        return 0;
    char name[CDxfGroupReader::kSectionNameCapacity];
    int32_t code = 0;
    reader->readGroup(code, name, CDxfGroupReader::kSectionNameCapacity);
    reader->section = classifySection(name);
    return reader->section;
}

int DxfCurrentSection(CDxfGroupReader* reader) { return reader ? reader->section : 0; }

int DxfNextTable(CDxfGroupReader* reader)
{
    if (!reader || reader->section != DXF_SECTION_TABLES)
        return 0;
    if (!reader->findGroup(0, "TABLE"))
        return 0;
    return DxfReadTableName(reader);
}

// Takes the very next group as the name without checking its code, so the reader must stand right
// after 0/TABLE.
int DxfReadTableName(CDxfGroupReader* reader)
{
    if (!reader)
        return 0;
    char name[CDxfGroupReader::kValueCapacity];
    int32_t code = 0;
    reader->readGroup(code, name);
    reader->table = classifyTable(name);
    return reader->table;
}

int DxfCurrentTable(CDxfGroupReader* reader)
{
    // The section test hides a table code left over from TABLES, as DxfNextSection does not reset
    // it.
    if (!reader || reader->section != DXF_SECTION_TABLES)
        return 0;
    return reader->table;
}

int DxfNextTableEntry(CDxfGroupReader* reader, CDXFTABLEENTRY& entry)
{
    if (!reader || reader->section != DXF_SECTION_TABLES)
        return 0;
    // With no table current, the call moves on to the next one by itself. When none is found the
    // section is closed too, so DxfCurrentSection then gives 0.
    if (reader->table == DXF_TABLE_NONE && DxfNextTable(reader) == 0) {
        reader->section = DXF_SECTION_NONE;
        return 0;
    }
    int result = 0;
    switch (reader->table) {
    case DXF_TABLE_DIMSTYLE:
        if (reader->findGroup(0, "DIMSTYLE") && DxfReadDimStyleEntry(reader, entry.dimStyle))
            result = DXF_TABLE_DIMSTYLE;
        break;
    case DXF_TABLE_LAYER:
        if (reader->findGroup(0, "LAYER") && DxfReadLayerEntry(reader, entry.layer))
            result = DXF_TABLE_LAYER;
        break;
    case DXF_TABLE_LTYPE:
        if (reader->findGroup(0, "LTYPE") && DxfReadLineTypeEntry(reader, entry.lineType))
            result = DXF_TABLE_LTYPE;
        break;
    case DXF_TABLE_STYLE:
        if (reader->findGroup(0, "STYLE") && DxfReadStyleEntry(reader, entry.style))
            result = DXF_TABLE_STYLE;
        break;
    default: break;
    }
    // Runs even when no entry was read, so the end of an empty or unknown table is noticed as
    // well. After the last entry the result is still that entry's code, while the table is already
    // DXF_TABLE_NONE.
    checkTableEnd(reader);
    return result;
}

namespace {

template <typename Record>
int nextEntryOf(CDxfGroupReader* reader, Record& record, int tableCode, Record CDXFTABLEENTRY::*member)
{
    if (!reader)
        return 0;
    // Large records: keep the scratch off the stack of deep callers.
    static thread_local CDXFTABLEENTRY scratch;
    const int result = DxfNextTableEntry(reader, scratch);
    // An entry of another table is consumed and its code returned, but the record stays as it was:
    // asking for a CDXFLAYER inside LTYPE gives 16 and leaves the layer alone.
    if (result == tableCode)
        record = scratch.*member;
    return result;
}

} // namespace

int DxfNextTableEntry(CDxfGroupReader* reader, CDXFLAYER& layer)
{
    return nextEntryOf(reader, layer, DXF_TABLE_LAYER, &CDXFTABLEENTRY::layer);
}

int DxfNextTableEntry(CDxfGroupReader* reader, CDXFLTYPE& lineType)
{
    return nextEntryOf(reader, lineType, DXF_TABLE_LTYPE, &CDXFTABLEENTRY::lineType);
}

int DxfNextTableEntry(CDxfGroupReader* reader, CDXFSTYLE& style)
{
    return nextEntryOf(reader, style, DXF_TABLE_STYLE, &CDXFTABLEENTRY::style);
}

int DxfNextTableEntry(CDxfGroupReader* reader, CDXFDIMSTYLE& dimStyle)
{
    return nextEntryOf(reader, dimStyle, DXF_TABLE_DIMSTYLE, &CDXFTABLEENTRY::dimStyle);
}

// On a miss the reader goes back to where it stood. A true result may come with the section
// already closed, because DxfReadBlockHeader ends it when an empty block is the last one; callers
// must test the section before the next call.
bool DxfNextBlock(CDxfGroupReader* reader, CDXFBLOCKHEADER& block)
{
    if (!reader || reader->section != DXF_SECTION_BLOCKS)
        return false;
    reader->storePos();
    if (!reader->findGroup(0, "BLOCK")) {
        reader->restorePos();
        return false;
    }
    DxfReadBlockHeader(reader, block);
    return true;
}

// Unknown kinds are skipped within one call. For LINE, HATCH, CIRCLE the first call returns the
// line and stops on 0/HATCH; the second drops the HATCH groups and returns the circle.
bool DxfNextEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFENTITYDATA& data)
{
    if (!reader || reader->section != DXF_SECTION_ENTITIES)
        return false;
    reader->storePos();
    reader->readCurrentGroup();
    // An entity can start only at a 0 group; anything else is put back and the section stays open.
    if (reader->groupCode != 0) {
        reader->restorePos();
        return false;
    }
    DxfResetEntityHeader(header);
    bool result = false;
    for (;;) {
        // A section or block end met first ends the walk at once; skipping
        // "its groups" would swallow the next section.
        if (is(reader->groupValue, "ENDSEC") || is(reader->groupValue, "ENDBLK"))
            break;
        if (readKnownEntity(reader, header, data)) {
            result = true;
            break;
        }
        // An unknown kind: drop its groups up to the next 0 group.
        bool dataEnded = false;
        do {
            // Asked before the read, so a skip that ran to the end of the data leaves the outer
            // loop instead of going round again.
            dataEnded = reader->atEnd();
            // Each group's position is stored before it is read, which lets the step back below
            // land on the 0 group that ended the skip.
            reader->storePos();
            reader->readCurrentGroup();
        } while (reader->groupCode != 0);
        if (dataEnded)
            break;
    }
    // ENDSEC stays consumed and closes the section, even when an entity was just read: that call
    // returns true and the next one false. Any other closing group, ENDBLK included, is stepped
    // back onto.
    if (reader->groupCode == 0 && is(reader->groupValue, "ENDSEC"))
        reader->section = DXF_SECTION_NONE;
    else
        reader->restorePos();
    return result;
}
