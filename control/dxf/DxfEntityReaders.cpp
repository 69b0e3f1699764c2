/*
 * Fills one record per DXF entity from the groups that follow its opening group. A reader function
 * rejects a null group reader before touching anything, then sets the header's kind, resets the
 * record and walks the groups with forEntityGroups. The walk stops at the next group with code 0,
 * which stays the reader's current group with the position before it remembered, so the caller can
 * go on from there. Apart from the kind, the header is not reset here: values of an earlier entity
 * remain unless DxfResetEntityHeader runs first. The polyline reader also publishes its vertices
 * through shared globals.
 */
#include "control/dxf/DxfRecordReaders.h"

#include "control/dxf/DxfGroupValues.h"
#include "control/dxf/DxfImportState.h"

#include <algorithm>
#include <cstdint>
#include <new>

using namespace dxfvalues;

namespace {

// Groups 8, 6, 62 and (unless the kind passes over them) 39 and 48.
bool headerGroup(CDXFENTITYHEADER& h, int32_t code, const char* v, bool thicknessAndScale = true)
{
    // The result tells whether the group was consumed. The readers chain these helpers with ||, so
    // a true here keeps later helpers from looking at the same group.
    switch (code) {
    case 8: DxfCopyText(h.layer, v); return true;
    case 6: DxfCopyText(h.lineType, v); return true;
    case 62: h.colour = low16(v); return true;
    case 39:
        // A false here leaves the group to the caller's own switch, as for an unknown code.
        if (!thicknessAndScale)
            return false;
        h.thickness = real(v);
        return true;
    case 48:
        if (!thicknessAndScale)
            return false;
        h.lineTypeScale = real(v);
        return true;
    default: return false;
    }
}

// Reads 10+i, 20+i, 30+i into a point.
bool pointGroup(int32_t code, const char* v, int base, double& x, double& y, double& z)
{
    // With base 1 this takes codes 11, 21 and 31. The base has to stay below 10, because base 10
    // would make code 20 an x value.
    if (code == 10 + base) {
        x = real(v);
        return true;
    }
    if (code == 20 + base) {
        y = real(v);
        return true;
    }
    if (code == 30 + base) {
        z = real(v);
        return true;
    }
    return false;
}

bool normalGroup(int32_t code, const char* v, double& x, double& y, double& z)
{
    // A component that the file leaves out keeps the value the record was reset to.
    switch (code) {
    case 210: x = real(v); return true;
    case 220: y = real(v); return true;
    case 230: z = real(v); return true;
    default: return false;
    }
}

} // namespace

void DxfResetEntityHeader(CDXFENTITYHEADER& header)
{
    // Field by field: the texts only need their first byte cleared.
    header.kind = DXF_ENTITY_NONE;
    header.layer[0] = '\0';
    header.lineType[0] = '\0';
    // An entity without groups 62, 39 and 48 keeps these three values.
    header.colour = 256;
    header.thickness = 0.0;
    header.lineTypeScale = 1.0;
}

bool DxfReadLineEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFLINE& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_LINE;
    d = CDXFLINE{};
    // The chain is used only for its short circuit: each group goes to the first helper that
    // accepts it, and one that none accepts is dropped.
    forEntityGroups(r, [&](int32_t c, const char* v) {
        headerGroup(h, c, v) || pointGroup(c, v, 0, d.x1, d.y1, d.z1) || pointGroup(c, v, 1, d.x2, d.y2, d.z2);
    });
    return true;
}

bool DxfReadPointEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFPOINT& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_POINT;
    d = CDXFPOINT{};
    forEntityGroups(r, [&](int32_t c, const char* v) { headerGroup(h, c, v) || pointGroup(c, v, 0, d.x, d.y, d.z); });
    return true;
}

bool DxfReadCircleEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFCIRCLE& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_CIRCLE;
    d = CDXFCIRCLE{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        if (headerGroup(h, c, v) || pointGroup(c, v, 0, d.cx, d.cy, d.cz) || normalGroup(c, v, d.nx, d.ny, d.nz))
            return;
        if (c == 40)
            d.radius = real(v);
    });
    return true;
}

bool DxfReadEllipseEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFELLIPSE& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_ELLIPSE;
    d = CDXFELLIPSE{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        if (headerGroup(h, c, v) || pointGroup(c, v, 0, d.cx, d.cy, d.cz) || pointGroup(c, v, 1, d.mx, d.my, d.mz) ||
            normalGroup(c, v, d.nx, d.ny, d.nz))
            return;
        // The ratio and both parameters are stored as read, without a range check or unit
        // conversion.
        switch (c) {
        case 40: d.ratio = real(v); break;
        case 41: d.startParam = real(v); break;
        case 42: d.endParam = real(v); break;
        default: break;
        }
    });
    return true;
}

bool DxfReadTextEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFTEXT& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_TEXT;
    d = CDXFTEXT{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        if (headerGroup(h, c, v) || pointGroup(c, v, 0, d.x, d.y, d.z) || pointGroup(c, v, 1, d.x2, d.y2, d.z2) ||
            normalGroup(c, v, d.nx, d.ny, d.nz))
            return;
        switch (c) {
        case 40: d.height = real(v); break;
        case 50: d.rotation = real(v); break;
        case 41: d.widthFactor = real(v); break;
        // Only the low eight bits of the alignment codes are kept, so 257 would be stored as 1.
        case 72: d.hAlign = lowU8(v); break;
        case 73: d.vAlign = lowU8(v); break;
        case 7: DxfCopyText(d.style, v); break;
        case 1: DxfCopyText(d.text, v); break;
        default: break;
        }
    });
    return true;
}

bool DxfReadArcEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFARC& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_ARC;
    d = CDXFARC{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        if (headerGroup(h, c, v) || pointGroup(c, v, 0, d.cx, d.cy, d.cz) || normalGroup(c, v, d.nx, d.ny, d.nz))
            return;
        // Both angles are stored as they stand in the file; nothing here converts their unit or
        // orders them.
        switch (c) {
        case 40: d.radius = real(v); break;
        case 50: d.startAngle = real(v); break;
        case 51: d.endAngle = real(v); break;
        default: break;
        }
    });
    return true;
}

bool DxfReadSolidEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFSOLID& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_SOLID;
    d = CDXFSOLID{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        if (headerGroup(h, c, v))
            return;
        // The corner number is the offset of the code: 22 fails for corners 0 and 1, then matches
        // 20 + 2 and sets y[2].
        for (int i = 0; i < 4; ++i)
            if (pointGroup(c, v, i, d.x[i], d.y[i], d.z[i]))
                return;
    });
    return true;
}

bool DxfReadInsertEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFINSERT& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_INSERT;
    d = CDXFINSERT{};
    // Must follow the reset above, which would overwrite it. A block reference without groups 41
    // to 43 then keeps its size instead of whatever scale the reset gives.
    d.sx = d.sy = d.sz = 1.0;
    forEntityGroups(r, [&](int32_t c, const char* v) {
        // The false makes headerGroup pass over 39 and 48, so an insert leaves the header's
        // thickness and line type scale as they were.
        if (headerGroup(h, c, v, false) || pointGroup(c, v, 0, d.x, d.y, d.z))
            return;
        switch (c) {
        case 41: d.sx = real(v); break;
        case 42: d.sy = real(v); break;
        case 43: d.sz = real(v); break;
        case 50: d.rotation = real(v); break;
        case 2: DxfCopyText(d.block, v); break;
        default: break;
        }
    });
    return true;
}

bool DxfReadLwPolylineEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFLWPOLYLINE& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_LWPOLYLINE;
    d.clear();
    // The shared list and flag are cleared before the walk, so nothing of an earlier polyline
    // shows through if this one has no vertices or no group 70.
    g_DxfPolyline.RemoveAll();
    g_bDxfPolylineClosed = false;

    std::vector<CDXFVERTEX> read; // file order; reversed into the record at the end
    bool outOfMemory = false;
    CDXFVERTEX current;
    // A vertex has no end marker, so it is finished by the next group 10 or by the end of the
    // walk, and only if a 20, 30 or 42 came since its 10. For 10, 20, 42, 10, 20 the second 10
    // completes the first vertex and the code after the loop completes the second.
    int state = 0; // 0 after 10, 1 after 20, 2 after 30, 3 after 42
    bool bulgeGiven = false;
    auto complete = [&]() {
        CDXFVERTEX v = current;
        // The flag keeps a bulge with its own vertex; without it, a vertex lacking group 42 would
        // inherit the previous one's bulge.
        v.bulge = bulgeGiven ? current.bulge : 0.0;
        bulgeGiven = false;
        // The size limit keeps the count representable in the 32-bit integers used below.
        if (outOfMemory || read.size() >= static_cast<size_t>(INT32_MAX))
            return;
        try {
            read.push_back(v);
        } catch (const std::bad_alloc&) {
            // Keep walking the entity's groups; the vertices that fit stay.
            outOfMemory = true;
        }
    };
    forEntityGroups(r, [&](int32_t c, const char* v) {
        switch (c) {
        case 10:
            if (state >= 1)
                complete();
            current.x = real(v);
            state = 0;
            break;
        case 20:
            current.y = real(v);
            state = 1;
            break;
        case 30:
            current.z = real(v);
            state = 2;
            break;
        case 42:
            current.bulge = real(v);
            bulgeGiven = true;
            state = 3;
            break;
        case 40:
        // Either code sets the same field and the last one read counts. The width is not reset
        // between vertices, so one given before the first group 10 carries over to those that
        // follow.
        case 43: current.width = real(v); break;
        case 38: d.elevation = real(v); break;
        case 210: d.nx = real(v); break;
        case 220: d.ny = real(v); break;
        case 230: d.nz = real(v); break;
        case 70:
            d.flags = lowU16(v);
            g_bDxfPolylineClosed = d.flags != 0;
            break;
        default: headerGroup(h, c, v); break;
        }
    });
    if (state >= 1)
        complete();
    // One allocation for the shared list instead of one growth step per vertex.
    const int n = static_cast<int>(read.size());
    // The shared list takes file order, so it has to be filled before the reversal below: vertices
    // A, B, C go into the list as A, B, C and into the record as C, B, A. If SetSize returns false
    // the list is left unfilled, yet the record still gets its vertices.
    if (g_DxfPolyline.SetSize(n)) {
        for (int i = 0; i < n; ++i)
            g_DxfPolyline[i] = CPOINTRECORD(read[i].x, read[i].y, read[i].z, read[i].bulge);
    }
    std::reverse(read.begin(), read.end());
    d.vertices.swap(read);
    d.vertexCount = static_cast<int32_t>(d.vertices.size());
    return true;
}

bool DxfReadDimensionEntity(CDxfGroupReader* r, CDXFENTITYHEADER& h, CDXFDIMENSION& d)
{
    if (!r)
        return false;
    h.kind = DXF_ENTITY_DIMENSION;
    d = CDXFDIMENSION{};
    forEntityGroups(r, [&](int32_t c, const char* v) {
        // Bases 3, 4 and 0 select the codes 13 to 33, 14 to 34 and 10 to 30, matching the field
        // names. The text codes 1, 2 and 3 fall outside them and reach the switch.
        if (headerGroup(h, c, v) || pointGroup(c, v, 3, d.x13, d.y13, d.z13) ||
            pointGroup(c, v, 4, d.x14, d.y14, d.z14) || pointGroup(c, v, 0, d.x10, d.y10, d.z10))
            return;
        switch (c) {
        case 53: d.textRotation = real(v); break;
        case 2: DxfCopyText(d.block, v); break;
        case 3: DxfCopyText(d.style, v); break;
        case 1: DxfCopyText(d.text, v); break;
        default: break;
        }
    });
    return true;
}
