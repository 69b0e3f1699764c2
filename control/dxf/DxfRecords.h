#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Records the DXF reader fills from the group stream. Texts are NUL-terminated
// fields of fixed capacity: a longer value keeps its first capacity - 1 bytes.

// Section in which the reader stands (the value after 0/SECTION).
enum DxfSectionCode : int {
    DXF_SECTION_NONE = 0,
    DXF_SECTION_HEADER = 1,
    DXF_SECTION_TABLES = 4,
    DXF_SECTION_BLOCKS = 8,
    DXF_SECTION_ENTITIES = 16,
    DXF_SECTION_OTHER = 64,
};

// Table inside TABLES (the value after 0/TABLE).
enum DxfTableCode : int {
    DXF_TABLE_NONE = 0,
    DXF_TABLE_DIMSTYLE = 4,
    DXF_TABLE_LAYER = 8,
    DXF_TABLE_LTYPE = 16,
    DXF_TABLE_STYLE = 32,
    DXF_TABLE_OTHER = 512,
};

enum DxfEntityKind : uint16_t {
    DXF_ENTITY_NONE = 0,
    DXF_ENTITY_LINE = 1,
    DXF_ENTITY_POINT = 2,
    DXF_ENTITY_CIRCLE = 3,
    DXF_ENTITY_ELLIPSE = 5,
    DXF_ENTITY_TEXT = 7,
    DXF_ENTITY_ARC = 8,
    DXF_ENTITY_SOLID = 11,
    DXF_ENTITY_INSERT = 14,
    DXF_ENTITY_LWPOLYLINE = 19,
    DXF_ENTITY_DIMENSION = 23,
};

// Copies src into a field of the given capacity, cut to capacity - 1 bytes.
inline void DxfCopyText(char* dst, size_t capacity, const char* src)
{
    if (capacity == 0)
        return;
    if (!src) {
        dst[0] = '\0';
        return;
    }
    size_t n = std::strlen(src);
    if (n > capacity - 1)
        n = capacity - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

template <size_t N> inline void DxfCopyText(char (&dst)[N], const char* src) { DxfCopyText(dst, N, src); }

// Common part of every entity.
struct CDXFENTITYHEADER {
    uint16_t kind = DXF_ENTITY_NONE;
    char layer[512] = {};       // 8
    char lineType[512] = {};    // 6
    int16_t colour = 256;       // 62, AutoCAD Color Index; 256 is "by layer"
    double thickness = 0.0;     // 39
    double lineTypeScale = 1.0; // 48
};

struct CDXFLINE {
    double x1, y1, z1; // 10, 20, 30
    double x2, y2, z2; // 11, 21, 31
};

struct CDXFPOINT {
    double x, y, z; // 10, 20, 30
};

struct CDXFCIRCLE {
    double cx, cy, cz; // 10, 20, 30
    double radius;     // 40
    double nx, ny, nz; // 210, 220, 230; (0, 0, 0) when the file gives none
};

struct CDXFELLIPSE {
    double cx, cy, cz; // 10, 20, 30
    double mx, my, mz; // 11, 21, 31: end of the major axis, relative to the centre
    double ratio;      // 40
    double startParam; // 41
    double endParam;   // 42
    double nx, ny, nz; // 210, 220, 230
};

struct CDXFTEXT {
    double x, y, z;     // 10, 20, 30
    double height;      // 40
    double rotation;    // 50, degrees
    double widthFactor; // 41
    uint8_t hAlign;     // 72
    uint8_t vAlign;     // 73
    double x2, y2, z2;  // 11, 21, 31
    char style[512];    // 7
    char text[2048];    // 1
    double nx, ny, nz;  // 210, 220, 230; (0, 0, 0) when the file gives none
};

struct CDXFARC {
    double cx, cy, cz; // 10, 20, 30
    double radius;     // 40
    double startAngle; // 50, degrees
    double endAngle;   // 51, degrees
    double nx, ny, nz; // 210, 220, 230
};

struct CDXFSOLID {
    double x[4], y[4], z[4]; // 10..13, 20..23, 30..33
};

struct CDXFINSERT {
    double x, y, z;    // 10, 20, 30
    double sx, sy, sz; // 41, 42, 43; 1.0 unless given
    double rotation;   // 50, degrees
    char block[512];   // 2
};

struct CDXFVERTEX {
    double x = 0.0;     // 10
    double y = 0.0;     // 20
    double z = 0.0;     // 30
    double width = 0.0; // 40 or 43
    double bulge = 0.0; // 42
};

struct CDXFLWPOLYLINE {
    // Last vertex read first. The record owns the storage; the user may clear it.
    std::vector<CDXFVERTEX> vertices;
    int32_t vertexCount = 0;
    uint16_t flags = 0;     // 70
    double elevation = 0.0; // 38
    double nx = 0.0;        // 210, 220, 230; (0, 0, 0) when the file gives none
    double ny = 0.0;
    double nz = 0.0;

    void clear()
    {
        std::vector<CDXFVERTEX>().swap(vertices);
        vertexCount = 0;
        flags = 0;
        elevation = nx = ny = nz = 0.0;
    }
};

struct CDXFDIMENSION {
    double x13, y13, z13; // 13, 23, 33
    double x14, y14, z14; // 14, 24, 34
    double textRotation;  // 53
    double x10, y10, z10; // 10, 20, 30
    char block[16];       // 2
    char style[512];      // 3
    char text[1024];      // 1
};

// One data record per kind, reused from entity to entity; a reader clears and
// fills only the member of its kind.
struct CDXFENTITYDATA {
    CDXFLINE line{};
    CDXFPOINT point{};
    CDXFCIRCLE circle{};
    CDXFELLIPSE ellipse{};
    CDXFTEXT text{};
    CDXFARC arc{};
    CDXFSOLID solid{};
    CDXFINSERT insert{};
    CDXFLWPOLYLINE lwpolyline{};
    CDXFDIMENSION dimension{};
};

struct CDXFLAYER {
    char name[512];     // 2
    int8_t flags;       // 70
    int32_t colour;     // 62
    char lineType[512]; // 6
};

struct CDXFLTYPE {
    static constexpr int kMaxElements = 30;
    char name[512];                // 2
    int32_t flags;                 // 70, signed low byte
    char description[512];         // 3
    int32_t elementCount;          // 73
    double patternLength;          // 40
    double elements[kMaxElements]; // 49, one per group in order
};

struct CDXFSTYLE {
    char name[512];      // 2
    char fontFile[512];  // 3
    int32_t flags;       // 70, signed low byte
    int32_t generation;  // 71
    double fixedHeight;  // 40
    double widthFactor;  // 41
    double lastHeight;   // 42
    double obliqueAngle; // 50
};

struct CDXFDIMSTYLE {
    char name[512];          // 2
    int32_t flags;           // 70, signed low byte
    int32_t dimLineColour;   // 176
    double dimLineExtension; // 46
    int32_t extLineColour;   // 177
    double extLineExtension; // 44
    double extLineOffset;    // 42
    char block1[512];        // 6
    char block2[512];        // 7
    double arrowSize;        // 41
    int32_t ref340;          // 340, decimal conversion
    int32_t textColour;      // 178
    double textHeight;       // 140
    int32_t textVertical;    // 77
    double textGap;          // 147
};

// The entry records of the four tables the reader knows; DxfNextTableEntry
// fills the member of the current table.
struct CDXFTABLEENTRY {
    CDXFLAYER layer{};
    CDXFLTYPE lineType{};
    CDXFSTYLE style{};
    CDXFDIMSTYLE dimStyle{};
};

struct CDXFBLOCKHEADER {
    char name[512];  // 2 and 3
    int8_t flags;    // 70
    double x, y, z;  // 10, 20, 30
    char layer[512]; // 8
};
