#pragma once
#include "control/dxf/DxfGroupReader.h"
#include "control/dxf/DxfRecords.h"

// Record readers: each maps group codes to fields until the group with code 0
// that ends the record. Values that hold no number read as 0; the last value
// of a repeated code wins; unlisted codes are passed over.

void DxfResetEntityHeader(CDXFENTITYHEADER& header);

// Entity readers, called right after the 0/<kind> group. They read into the
// reader's current group and remember the position before each group, so the
// caller can step back onto the group that ended the entity.
bool DxfReadLineEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFLINE& line);
bool DxfReadPointEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFPOINT& point);
bool DxfReadCircleEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFCIRCLE& circle);
bool DxfReadEllipseEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFELLIPSE& ellipse);
bool DxfReadTextEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFTEXT& text);
bool DxfReadArcEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFARC& arc);
bool DxfReadSolidEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFSOLID& solid);
bool DxfReadInsertEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFINSERT& insert);
// Also refills g_DxfPolyline (file order) and g_bDxfPolylineClosed.
bool DxfReadLwPolylineEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFLWPOLYLINE& polyline);
bool DxfReadDimensionEntity(CDxfGroupReader* reader, CDXFENTITYHEADER& header, CDXFDIMENSION& dimension);

// Table-entry readers, called right after the entry's 0/<name> group; they
// read into buffers of their own and end standing on the group that ended the entry.
bool DxfReadLayerEntry(CDxfGroupReader* reader, CDXFLAYER& layer);
bool DxfReadLineTypeEntry(CDxfGroupReader* reader, CDXFLTYPE& lineType);
bool DxfReadStyleEntry(CDxfGroupReader* reader, CDXFSTYLE& style);
bool DxfReadDimStyleEntry(CDxfGroupReader* reader, CDXFDIMSTYLE& dimStyle);

// Called right after 0/BLOCK. Stops on the block's first entity, or after
// ENDBLK on the group that follows it (after ENDSEC, which ends the section).
bool DxfReadBlockHeader(CDxfGroupReader* reader, CDXFBLOCKHEADER& block);
