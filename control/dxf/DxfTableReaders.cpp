/*
 * Fills the table-entry and block-header records from the group stream. Each reader clears its
 * record, lets forOwnGroups pass the record's groups to a switch on the group code, then steps
 * back onto the 0 group that ended it. That group is what the walk in DxfReader.cpp reads next to
 * find another entry or the table's end. A code has meaning only within its record: 42 is
 * lastHeight in a style but extLineOffset in a dimension style.
 */
#include "control/dxf/DxfRecordReaders.h"

#include "control/dxf/DxfGroupValues.h"

#include <cstring>

using namespace dxfvalues;

bool DxfReadLayerEntry(CDxfGroupReader* r, CDXFLAYER& e)
{
    if (!r)
        return false;
    // Callers reuse one record for many entries, so without this a field the file omits would keep
    // the previous entry's value.
    e = CDXFLAYER{};
    char buffer[CDxfGroupReader::kValueCapacity];
    forOwnGroups(r, buffer, [&](int32_t c, const char* v) {
        switch (c) {
        case 2: DxfCopyText(e.name, v); break;
        case 70: e.flags = low8(v); break;
        // DXF marks a layer that is switched off by a negative colour; no absolute value is taken
        // here, so users of the record must allow for the sign.
        case 62: e.colour = integer(v); break;
        case 6: DxfCopyText(e.lineType, v); break;
        default: break;
        }
    });
    // Without this step back the 0 group of the next entry would already be consumed, and the
    // findGroup in DxfNextTableEntry would run past that entry.
    r->restorePos();
    return true;
}

bool DxfReadLineTypeEntry(CDxfGroupReader* r, CDXFLTYPE& e)
{
    if (!r)
        return false;
    e = CDXFLTYPE{};
    // Counts the stored elements apart from group 73, so the two codes may come in either order.
    int elements = 0;
    char buffer[CDxfGroupReader::kValueCapacity];
    forOwnGroups(r, buffer, [&](int32_t c, const char* v) {
        switch (c) {
        case 2: DxfCopyText(e.name, v); break;
        case 70: e.flags = low8(v); break;
        case 3: DxfCopyText(e.description, v); break;
        case 73: e.elementCount = integer(v); break;
        case 40: e.patternLength = real(v); break;
        case 49:
            // Elements past the 30th are dropped. elementCount is what the file states, not what
            // was stored, so a loop over elements must also stop at kMaxElements.
            if (elements < CDXFLTYPE::kMaxElements)
                e.elements[elements++] = real(v);
            break;
        default: break;
        }
    });
    r->restorePos();
    return true;
}

bool DxfReadStyleEntry(CDxfGroupReader* r, CDXFSTYLE& e)
{
    if (!r)
        return false;
    // A style without group 41 therefore has widthFactor 0.0, not 1.0.
    e = CDXFSTYLE{};
    char buffer[CDxfGroupReader::kValueCapacity];
    forOwnGroups(r, buffer, [&](int32_t c, const char* v) {
        switch (c) {
        case 2: DxfCopyText(e.name, v); break;
        case 3: DxfCopyText(e.fontFile, v); break;
        case 70: e.flags = low8(v); break;
        case 71: e.generation = integer(v); break;
        case 40: e.fixedHeight = real(v); break;
        case 41: e.widthFactor = real(v); break;
        case 42: e.lastHeight = real(v); break;
        case 50: e.obliqueAngle = real(v); break;
        default: break;
        }
    });
    r->restorePos();
    return true;
}

bool DxfReadDimStyleEntry(CDxfGroupReader* r, CDXFDIMSTYLE& e)
{
    if (!r)
        return false;
    e = CDXFDIMSTYLE{};
    char buffer[CDxfGroupReader::kValueCapacity];
    forOwnGroups(r, buffer, [&](int32_t c, const char* v) {
        switch (c) {
        case 2: DxfCopyText(e.name, v); break;
        case 70: e.flags = low8(v); break;
        case 176: e.dimLineColour = integer(v); break;
        case 46: e.dimLineExtension = real(v); break;
        case 177: e.extLineColour = integer(v); break;
        case 44: e.extLineExtension = real(v); break;
        case 42: e.extLineOffset = real(v); break;
        case 6: DxfCopyText(e.block1, v); break;
        case 7: DxfCopyText(e.block2, v); break;
        case 41: e.arrowSize = real(v); break;
        case 340: e.ref340 = integer(v); break;
        case 178: e.textColour = integer(v); break;
        case 140: e.textHeight = real(v); break;
        case 77: e.textVertical = integer(v); break;
        case 147: e.textGap = real(v); break;
        default: break;
        }
    });
    r->restorePos();
    return true;
}

bool DxfReadBlockHeader(CDxfGroupReader* r, CDXFBLOCKHEADER& b)
{
    if (!r)
        return false;
    b = CDXFBLOCKHEADER{};
    char buffer[CDxfGroupReader::kValueCapacity];
    forOwnGroups(r, buffer, [&](int32_t c, const char* v) {
        switch (c) {
        // Both codes fill the same field, so whichever comes later in the file gives the name.
        case 2:
        case 3: DxfCopyText(b.name, v); break;
        case 70: b.flags = low8(v); break;
        case 10: b.x = real(v); break;
        case 20: b.y = real(v); break;
        case 30: b.z = real(v); break;
        case 8: DxfCopyText(b.layer, v); break;
        default: break;
        }
    });
    // The buffer still holds the value of the 0 group that ended the header: ENDBLK for an empty
    // block, else the kind of its first entity.
    if (std::strcmp(buffer, "ENDBLK") != 0) {
        // The block's first entity: step back onto it.
        r->restorePos();
        return true;
    }
    // An empty block: pass over ENDBLK's own groups.
    forOwnGroups(r, buffer, [](int32_t, const char*) {});
    // The buffer now holds the 0 group after ENDBLK. With 0/ENDBLK, 0/BLOCK the reader returns to
    // 0/BLOCK for the next DxfNextBlock; with 0/ENDBLK, 0/ENDSEC it stays past ENDSEC and the
    // section is closed.
    if (std::strcmp(buffer, "ENDSEC") == 0)
        r->section = DXF_SECTION_NONE;
    else
        r->restorePos();
    return true;
}
