#include "control/scene/EntityRecord.h"

#include <algorithm>
#include <climits>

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
        if (now != indexedId_[i]) {
            unindexSerial(indexedId_[i], serials_[i]);
            indexSerial(now, serials_[i]);
            indexedId_[i] = now;
        }
    }
    touchedList_.clear();
}

void CEntityArray::indexSerial(int32_t id, uint64_t serial) const
{
    auto [it, inserted] = byId_.try_emplace(id);
    Serials& e = it->second;
    if (inserted) {
        e.first = serial;
        markTaken(id);
        return;
    }
    if (serial < e.first) {
        e.more.insert(e.more.begin(), e.first);
        e.first = serial;
    } else {
        e.more.insert(std::upper_bound(e.more.begin(), e.more.end(), serial), serial);
    }
}

void CEntityArray::unindexSerial(int32_t id, uint64_t serial) const
{
    auto it = byId_.find(id);
    if (it == byId_.end())
        return;
    Serials& e = it->second;
    if (e.first == serial) {
        if (e.more.empty()) {
            byId_.erase(it);
            markFree(id);
            return;
        }
        e.first = e.more.front();
        e.more.erase(e.more.begin());
        return;
    }
    auto m = std::lower_bound(e.more.begin(), e.more.end(), serial);
    if (m != e.more.end() && *m == serial)
        e.more.erase(m);
}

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
    indexSerial(record.identifier, serial);
}

void CEntityArray::RemoveAt(int index)
{
    if (index < 0 || index >= GetSize())
        return;
    reconcile();
    const size_t i = static_cast<size_t>(index);
    unindexSerial(indexedId_[i], serials_[i]);
    records_.erase(records_.begin() + index);
    serials_.erase(serials_.begin() + index);
    indexedId_.erase(indexedId_.begin() + index);
    touched_.pop_back(); // all clear after reconcile()
}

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
}

void CEntityArray::RemoveAll()
{
    std::vector<CENTITYRECORD>().swap(records_);
    std::vector<uint64_t>().swap(serials_);
    std::vector<int32_t>().swap(indexedId_);
    std::vector<unsigned char>().swap(touched_);
    std::vector<int>().swap(touchedList_);
    std::unordered_map<int32_t, Serials>().swap(byId_);
    takenRuns_.clear();
    nextSerial_ = 0;
}

int CEntityArray::FindFirst(int32_t id) const
{
    reconcile();
    auto it = byId_.find(id);
    return it == byId_.end() ? -1 : positionOfSerial(it->second.first);
}

std::vector<int> CEntityArray::PositionsOf(int32_t id) const
{
    reconcile();
    std::vector<int> out;
    auto it = byId_.find(id);
    if (it == byId_.end())
        return out;
    out.push_back(positionOfSerial(it->second.first));
    for (uint64_t s : it->second.more)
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
    return it->second + 1;
}

int32_t NextFreeEntityId(const CEntityArray& table, int32_t drawn)
{
    std::optional<int32_t> id = table.FirstFreeAtOrAbove(drawn);
    if (id && *id != 0)
        return *id;
    id = table.FirstFreeAtOrAbove(1);
    return id ? *id : 0;
}
