#pragma once
// What the system knows about one entity beyond its shape, and the view's
// table of them.
#include <AIS_Shape.hxx>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Texture mapping values: scale U, scale V, repeat U, repeat V, origin U, origin V.
struct CTextureMapping {
    double scaleU = 1.0, scaleV = 1.0, repeatU = 1.0, repeatV = 1.0, originU = 1.0, originV = 1.0;
};

// The type of an entity as hosts see it (GetEntType); codes between these are unused.
enum EntityTypeCode : int {
    ENTITY_NONE = -1, // nothing pending: every registration leaves this
    ENTITY_POINT = 0,
    ENTITY_LINE = 1,
    ENTITY_ARC = 2,
    ENTITY_RECTANGLE = 3,
    ENTITY_ELLIPSE = 4,
    ENTITY_ELLIPTIC_ARC = 5,
    ENTITY_CIRCLE = 6,
    ENTITY_POLYLINE_2D = 7,
    ENTITY_SPLINE = 8,
    ENTITY_POLYLINE_3D = 9,
    ENTITY_SPIRAL = 10,
    ENTITY_POLYGON = 11,
    ENTITY_TEXT_2D = 12,
    ENTITY_IMAGE = 41,
    ENTITY_IMPORT_BREP = 42,
    ENTITY_IMPORT_CSFDB = 43,
    ENTITY_IMPORT_STEP = 44,
    ENTITY_IMPORT_IGES = 45,
    ENTITY_FACE = 50,
    ENTITY_BOX = 51,
    ENTITY_SPHERE = 52,
    ENTITY_CONE = 53,
    ENTITY_TORUS = 54,
    ENTITY_CYLINDER = 55,
    ENTITY_WEDGE = 56,
    ENTITY_PRISM = 57,
    ENTITY_REVOL = 58,
    ENTITY_PIPE = 59,
    ENTITY_LOFT = 60,
    ENTITY_BSPLINE_SURFACE = 61,
    ENTITY_UNION = 71,
    ENTITY_INTERSECTION = 72,
    ENTITY_SUBTRACTION = 73,
    ENTITY_OFFSET_SOLID = 74,
    ENTITY_FILLET = 75,
    ENTITY_CHAMFER = 76,
    ENTITY_DRAFT = 77,
    ENTITY_TEXT_3D = 78,
};

// One entity. A value: copies share the presentable object and copy the rest.
class CENTITYRECORD {
public:
    Handle(AIS_Shape) object;
    std::string layer;
    int type = ENTITY_NONE;
    int registered = 0;
    int32_t identifier = 0;
    unsigned char textured = 0;
    std::string textureFile;
    std::string spareText;      // kept only by the native archive
    int color = 0;              // legacy colour number
    int lineType = 0;           // Aspect_TypeOfLine value; the marker of a point entity
    double width = 0.0;         // line width; the marker scale of a point entity
    double transparency = -1.0; // -1.0: never set
    CTextureMapping mapping;
};

// The entities in table order: appended at the end, removal closes the gap.
// Searches give the first record in table order; an identifier index keeps
// them from scanning the table. Writing through the non-const operator[] is
// fine (the identifier is re-indexed before the next call), but do not keep
// such a reference across other calls on the table.
class CEntityArray {
public:
    int GetSize() const { return static_cast<int>(records_.size()); }
    bool IsEmpty() const { return records_.empty(); }

    const CENTITYRECORD& operator[](int index) const { return records_[static_cast<size_t>(index)]; }
    CENTITYRECORD& operator[](int index);

    void Add(const CENTITYRECORD& record);
    void RemoveAt(int index);
    // Removes the records at these positions (ascending, no repeats) in one pass.
    void RemovePositions(const std::vector<int>& ascending);
    // Empties the table and frees its storage.
    void RemoveAll();

    // Position of the first record with the identifier; -1 when none.
    int FindFirst(int32_t id) const;
    // Positions of every record with the identifier, in table order.
    std::vector<int> PositionsOf(int32_t id) const;
    bool Contains(int32_t id) const { return FindFirst(id) >= 0; }
    // The first identifier at or above id that no record has; empty when
    // every value up to the largest identifier is taken.
    std::optional<int32_t> FirstFreeAtOrAbove(int32_t id) const;

private:
    // Serial numbers grow with every append, so they ascend in table order and
    // a serial's position is a binary search away; the first record's position
    // is kept per identifier until a removal shifts the table.
    struct IdSlot {
        int32_t id = 0;
        bool used = false;
        bool hasMore = false; // further records with this identifier, in more_
        int32_t pos = 0;      // position of the first record while epoch is current
        uint64_t first = 0;   // serial of the first record
        uint64_t epoch = 0;
    };
    static constexpr uint64_t kStale = 0;

    void reconcile() const;
    IdSlot* indexSerial(int32_t id, uint64_t serial) const;
    void unindexSerial(int32_t id, uint64_t serial) const;
    int firstPosition(IdSlot& slot) const;
    // The identifier slots: open addressing with linear probing.
    size_t home(int32_t id) const;
    IdSlot* findSlot(int32_t id) const;
    IdSlot& insertSlot(int32_t id) const;
    void eraseSlot(int32_t id) const;
    void markTaken(int32_t id) const;
    void markFree(int32_t id) const;
    int positionOfSerial(uint64_t serial) const;

    std::vector<CENTITYRECORD> records_;
    std::vector<uint64_t> serials_;
    uint64_t nextSerial_ = 0;
    uint64_t epoch_ = 1; // advances with every removal
    // The identifier each position is indexed under, and the positions handed
    // out for writing since the index was last brought in step.
    mutable std::vector<int32_t> indexedId_;
    mutable std::vector<unsigned char> touched_;
    mutable std::vector<int> touchedList_;
    mutable std::vector<IdSlot> slots_; // size 0 or a power of two
    mutable unsigned slotBits_ = 0;
    mutable size_t slotsUsed_ = 0;
    mutable std::unordered_map<int32_t, std::vector<uint64_t>> more_; // ascending serials
    // Maximal runs of taken identifiers: first -> last (inclusive).
    mutable std::map<int32_t, int32_t> takenRuns_;
};

// The identifier NewEntityId gives for a drawn value: the first free one at
// or above it, never 0 (creators report failure with 0).
int32_t NextFreeEntityId(const CEntityArray& table, int32_t drawn);
