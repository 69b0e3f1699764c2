/*
 * Keeps the entity records in table order beside an identifier index, so that a search needs no
 * scan. Each record gets a serial when appended; the index stores serials, which removals leave
 * valid, and turns them into positions on demand. Writable access only notes the position, and
 * searches and removals call reconcile() first to bring the index in step. Even const searches
 * therefore write to mutable state, so threads sharing a table need a lock around them.
 */
#include "control/scene/EntityRecord.h"

#include <algorithm>
#include <climits>

// The caller may change the identifier after this returns, so the position is only noted here and
// compared later in reconcile(). The flag keeps a position from entering the list twice.
CENTITYRECORD& CEntityArray::operator[](int index)
{
    const size_t i = static_cast<size_t>(index);
    if (!touched_[i]) {
        touched_[i] = 1;
        touchedList_.push_back(index);
    }
    return records_[i];
}

void CEntityArray::reconcile() const
{
    for (int p : touchedList_) {
        const size_t i = static_cast<size_t>(p);
        touched_[i] = 0;
        const int32_t now = records_[i].identifier;
        // indexedId_ still holds the old identifier, which is needed to find the entry to take
        // out: a record changed from 7 to 9 leaves 7 and joins 9 under its old serial.
        if (now != indexedId_[i]) {
            unindexSerial(indexedId_[i], serials_[i]);
            indexSerial(now, serials_[i]);
            indexedId_[i] = now;
        }
    }
    touchedList_.clear();
}

size_t CEntityArray::home(int32_t id) const
{
    // The top slotBits_ bits of the product pick the slot: with 4 bits the shift is 60 and the
    // result 0 to 15. The table must not be empty, as a shift by 64 is undefined.
    const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> (64 - slotBits_));
}

CEntityArray::IdSlot* CEntityArray::findSlot(int32_t id) const
{
    if (slots_.empty())
        return nullptr;
    const size_t mask = slots_.size() - 1;
    // The walk ends because insertSlot() keeps at least half of the slots unused.
    for (size_t i = home(id);; i = (i + 1) & mask) {
        IdSlot& s = slots_[i];
        if (!s.used)
            return nullptr;
        if (s.id == id)
            return &s;
    }
}

// The identifier must not have a slot yet. Growing moves the slots, so IdSlot pointers taken
// earlier do not survive this call.
CEntityArray::IdSlot& CEntityArray::insertSlot(int32_t id) const
{
    // Sixteen slots take eight identifiers; the ninth gives 18 > 16 and doubles them to 32.
    if ((slotsUsed_ + 1) * 2 > slots_.size()) {
        std::vector<IdSlot> old;
        old.swap(slots_);
        slotBits_ = old.empty() ? 4 : slotBits_ + 1;
        slots_.assign(size_t(1) << slotBits_, IdSlot{});
        const size_t mask = slots_.size() - 1;
        for (const IdSlot& s : old) {
            if (!s.used)
                continue;
            size_t i = home(s.id);
            while (slots_[i].used)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t i = home(id);
    while (slots_[i].used)
        i = (i + 1) & mask;
    IdSlot& s = slots_[i];
    s = IdSlot{};
    s.id = id;
    s.used = true;
    ++slotsUsed_;
    return s;
}

void CEntityArray::eraseSlot(int32_t id) const
{
    IdSlot* found = findSlot(id);
    if (!found)
        return;
    const size_t mask = slots_.size() - 1;
    size_t hole = static_cast<size_t>(found - slots_.data());
    slots_[hole].used = false;
    --slotsUsed_;
    // Close the gap so that no probe sequence stops early.
    for (size_t j = (hole + 1) & mask; slots_[j].used; j = (j + 1) & mask) {
        const size_t k = home(slots_[j].id);
        // An entry stays when its home lies after the hole and up to j, counted around the ring.
        // With hole 3 and j 5, home 4 stays but home 3 moves, since its probe would stop at the
        // hole.
        const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
        if (stays)
            continue;
        slots_[hole] = slots_[j];
        slots_[j].used = false;
        hole = j;
    }
}

CEntityArray::IdSlot* CEntityArray::indexSerial(int32_t id, uint64_t serial) const
{
    IdSlot* e = findSlot(id);
    if (!e) {
        IdSlot& n = insertSlot(id);
        n.first = serial;
        n.epoch = kStale;
        markTaken(id);
        return &n;
    }
    std::vector<uint64_t>& more = more_[id];
    // A record given a new identifier can be older than the present first: with first 5 and more
    // [9], serial 2 gives first 2 and more [5, 9].
    if (serial < e->first) {
        more.insert(more.begin(), e->first);
        e->first = serial;
        e->epoch = kStale;
    } else {
        more.insert(std::upper_bound(more.begin(), more.end(), serial), serial);
    }
    e->hasMore = true;
    return e;
}

void CEntityArray::unindexSerial(int32_t id, uint64_t serial) const
{
    IdSlot* e = findSlot(id);
    if (!e)
        return;
    if (e->first == serial && !e->hasMore) {
        eraseSlot(id);
        markFree(id);
        return;
    }
    if (!e->hasMore)
        return;
    auto it = more_.find(id);
    std::vector<uint64_t>& more = it->second;
    if (e->first == serial) {
        e->first = more.front();
        e->epoch = kStale;
        more.erase(more.begin());
    } else {
        auto m = std::lower_bound(more.begin(), more.end(), serial);
        if (m != more.end() && *m == serial)
            more.erase(m);
    }
    if (more.empty()) {
        more_.erase(it);
        e->hasMore = false;
    }
}

int CEntityArray::firstPosition(IdSlot& slot) const
{
    // epoch_ starts at 1 and only rises, so a slot marked kStale (0) is always looked up again.
    if (slot.epoch != epoch_) {
        slot.pos = positionOfSerial(slot.first);
        slot.epoch = epoch_;
    }
    return slot.pos;
}

// Called only for an identifier that had no slot, so it lies in no run. Taking 6 between runs 3-5
// and 7-9 joins them into 3-9; the limit checks keep id + 1 and id - 1 from overflowing.
void CEntityArray::markTaken(int32_t id) const
{
    auto next = id < INT32_MAX ? takenRuns_.find(id + 1) : takenRuns_.end();
    auto prev = takenRuns_.end();
    if (id > INT32_MIN) {
        auto it = takenRuns_.lower_bound(id);
        if (it != takenRuns_.begin()) {
            --it;
            if (it->second == id - 1)
                prev = it;
        }
    }
    if (prev != takenRuns_.end() && next != takenRuns_.end()) {
        prev->second = next->second;
        takenRuns_.erase(next);
    } else if (prev != takenRuns_.end()) {
        prev->second = id;
    } else if (next != takenRuns_.end()) {
        const int32_t last = next->second;
        takenRuns_.erase(next);
        takenRuns_.emplace(id, last);
    } else {
        takenRuns_.emplace(id, id);
    }
}

void CEntityArray::markFree(int32_t id) const
{
    auto it = takenRuns_.upper_bound(id);
    if (it == takenRuns_.begin())
        return;
    --it;
    const int32_t first = it->first, last = it->second;
    if (last < id)
        return;
    if (first == id) {
        takenRuns_.erase(it);
        if (last != id)
            takenRuns_.emplace(id + 1, last);
    } else {
        it->second = id - 1;
        if (last != id)
            takenRuns_.emplace(id + 1, last);
    }
}

int CEntityArray::positionOfSerial(uint64_t serial) const
{
    auto it = std::lower_bound(serials_.begin(), serials_.end(), serial);
    return static_cast<int>(it - serials_.begin());
}

void CEntityArray::Add(const CENTITYRECORD& record)
{
    const uint64_t serial = nextSerial_++;
    records_.push_back(record);
    serials_.push_back(serial);
    indexedId_.push_back(record.identifier);
    touched_.push_back(0);
    // The newest serial is the largest, so it comes first only for a new identifier, whose
    // position is then known without a search.
    IdSlot* e = indexSerial(record.identifier, serial);
    if (e->first == serial) {
        e->pos = static_cast<int>(records_.size()) - 1;
        e->epoch = epoch_;
    }
}

void CEntityArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    // touchedList_ holds positions, which the erase would shift, so it must be emptied first.
    reconcile();
    const size_t i = static_cast<size_t>(index);
    unindexSerial(indexedId_[i], serials_[i]);
    records_.erase(records_.begin() + index);
    serials_.erase(serials_.begin() + index);
    indexedId_.erase(indexedId_.begin() + index);
    touched_.pop_back(); // all clear after reconcile()
    ++epoch_;
}

// Kept records slide down over the gaps: removing 1 and 3 of five moves 2 to 1 and 4 to 2. A
// position out of order would never match and would hold back all after it.
void CEntityArray::RemovePositions(const std::vector<int>& ascending)
{
    if (ascending.empty())
        return;
    reconcile();
    const size_t n = records_.size();
    size_t k = 0, w = 0;
    for (size_t i = 0; i < n; ++i) {
        if (k < ascending.size() && ascending[k] == static_cast<int>(i)) {
            unindexSerial(indexedId_[i], serials_[i]);
            ++k;
            continue;
        }
        if (w != i) {
            records_[w] = std::move(records_[i]);
            serials_[w] = serials_[i];
            indexedId_[w] = indexedId_[i];
        }
        ++w;
    }
    records_.resize(w);
    serials_.resize(w);
    indexedId_.resize(w);
    touched_.resize(w);
    ++epoch_;
}

void CEntityArray::RemoveAll()
{
    std::vector<CENTITYRECORD>().swap(records_);
    std::vector<uint64_t>().swap(serials_);
    std::vector<int32_t>().swap(indexedId_);
    std::vector<unsigned char>().swap(touched_);
    std::vector<int>().swap(touchedList_);
    std::vector<IdSlot>().swap(slots_);
    slotBits_ = 0;
    slotsUsed_ = 0;
    more_.clear();
    takenRuns_.clear();
    nextSerial_ = 0;
    ++epoch_;
}

int CEntityArray::FindFirst(int32_t id) const
{
    reconcile();
    IdSlot* e = findSlot(id);
    return e ? firstPosition(*e) : -1;
}

std::vector<int> CEntityArray::PositionsOf(int32_t id) const
{
    reconcile();
    std::vector<int> out;
    IdSlot* e = findSlot(id);
    if (!e)
        return out;
    out.push_back(firstPosition(*e));
    if (e->hasMore)
        for (uint64_t s : more_.at(id))
            out.push_back(positionOfSerial(s));
    return out;
}

std::optional<int32_t> CEntityArray::FirstFreeAtOrAbove(int32_t id) const
{
    reconcile();
    auto it = takenRuns_.upper_bound(id);
    if (it == takenRuns_.begin())
        return id;
    --it;
    if (it->second < id)
        return id;
    if (it->second == INT32_MAX)
        return std::nullopt;
    // Runs are maximal, so the value after one is free: with run 3-9, asking for 5 gives 10.
    return it->second + 1;
}

int32_t NextFreeEntityId(const CEntityArray& table, int32_t drawn)
{
    std::optional<int32_t> id = table.FirstFreeAtOrAbove(drawn);
    if (id && *id != 0)
        return *id;
    // Reached when the free value is 0 or none is left above drawn: with only -1 taken, drawing -1
    // finds 0 and the search restarts at 1. A result of 0 means that every positive identifier is
    // taken.
    id = table.FirstFreeAtOrAbove(1);
    return id ? *id : 0;
}
