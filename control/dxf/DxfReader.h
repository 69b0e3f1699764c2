#pragma once
#include "control/dxf/DxfGroupReader.h"
#include "control/dxf/DxfRecords.h"

#include <cstdint>

// The walk over a DXF file: sections, tables, table entries, blocks and
// entities in file order. Every operation given a null reader returns 0 /
// false and does nothing. Calling order: DxfOpen; DxfNextSection until 0;
// inside TABLES DxfNextTable, then DxfNextTableEntry while DxfCurrentTable
// still gives that table, then DxfNextTable again while still in TABLES;
// inside BLOCKS DxfNextBlock while true and still in BLOCKS; inside ENTITIES
// DxfNextEntity until false; DxfClose.

CDxfGroupReader* DxfOpen(const char* path);
// Closes the file and frees the reader; true when the file closed without error.
bool DxfClose(CDxfGroupReader* reader);

bool DxfReadLine(CDxfGroupReader* reader, char* buffer, int capacity);
bool DxfReadGroup(CDxfGroupReader* reader, int32_t& code, char* value);
bool DxfFindGroup(CDxfGroupReader* reader, int32_t code, const char* value);
bool DxfStorePos(CDxfGroupReader* reader);
bool DxfRestorePos(CDxfGroupReader* reader);

int DxfNextSection(CDxfGroupReader* reader);
int DxfCurrentSection(CDxfGroupReader* reader);
int DxfNextTable(CDxfGroupReader* reader);
int DxfReadTableName(CDxfGroupReader* reader);
int DxfCurrentTable(CDxfGroupReader* reader);

// Reads the next entry of the current table into the matching member of the
// record; the table code of the entry read, 0 when none was read.
int DxfNextTableEntry(CDxfGroupReader* reader, CDXFTABLEENTRY& entry);
// The same for one record kind: the record is filled only when the entry read
// belongs to its table (the walk goes on the same either way).
int DxfNextTableEntry(CDxfGroupReader* reader, CDXFLAYER& layer);
int DxfNextTableEntry(CDxfGroupReader* reader, CDXFLTYPE& lineType);
int DxfNextTableEntry(CDxfGroupReader* reader, CDXFSTYLE& style);
int DxfNextTableEntry(CDxfGroupReader* reader, CDXFDIMSTYLE& dimStyle);

bool DxfNextBlock(CDxfGroupReader* reader, CDXFBLOCKHEADER& block);

// True when an entity of a known kind was read into the header and the
// member of the data record for its kind; the reader then stands on the group
// that starts the next entity. The reader's groupCode/groupValue hold the
// group read last.
bool DxfNextEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFENTITYDATA& data);
