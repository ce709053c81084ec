/*
 * An open-addressing hash table with linear probing: home() picks the slot where a key's search
 * starts, and find(), insert() and erase() step on from there, wrapping at the end, until they
 * meet the key or a free slot. Those loops have no other exit, so they depend on insert() growing
 * the table before it passes half full.
 */
#include "engine/base/PointerIndexMap.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

constexpr size_t kMinimumSlots = 16;
// Fibonacci hashing spreads the aligned addresses, whose low bits are all alike, over the table.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;

size_t slotsFor(size_t count) {
    // Nine keys ask for 18 slots and get 32; up to eight fit the minimum of 16.
    return std::bit_ceil(std::max(kMinimumSlots, count * 2));
}

} // namespace

PointerIndexMap::PointerIndexMap(size_t reserved) {
    reserve(reserved);
}

size_t PointerIndexMap::home(const void* key) const {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    // Keeps just the top bits of the product: 16 slots have 4 trailing zero bits, so the shift is
    // 60 and the result 0 to 15.
    const int shift = 64 - std::countr_zero(m_entries.size());
    return static_cast<size_t>((bits * kGoldenRatio) >> shift);
}

uint32_t PointerIndexMap::find(const void* key) const {
    if (!key || m_size == 0) {
        return kNotFound;
    }
    const size_t mask = m_entries.size() - 1;
    for (size_t i = home(key);; i = (i + 1) & mask) {
        const Entry& entry = m_entries[i];
        if (entry.key == key) {
            return entry.value;
        }
        if (!entry.key) {
            return kNotFound;
        }
    }
}

bool PointerIndexMap::insert(const void* key, uint32_t value) {
    if (!key) {
        return false;
    }
    if ((m_size + 1) * 2 > m_entries.size()) {
        rehash(slotsFor(m_size + 1));
    }
    const size_t mask = m_entries.size() - 1;
    for (size_t i = home(key);; i = (i + 1) & mask) {
        Entry& entry = m_entries[i];
        if (entry.key == key) {
            return false;
        }
        if (!entry.key) {
            entry = {key, value};
            ++m_size;
            return true;
        }
    }
}

bool PointerIndexMap::erase(const void* key) {
    if (!key || m_size == 0) {
        return false;
    }
    const size_t mask = m_entries.size() - 1;
    size_t hole = home(key);
    while (m_entries[hole].key != key) {
        if (!m_entries[hole].key) {
            return false;
        }
        hole = (hole + 1) & mask;
    }
    // Entries further along the run move back into the hole when their home allows it, so a lookup never
    // stops early at a gap the erase left (no tombstones to pile up over a long session).
    for (size_t next = (hole + 1) & mask; m_entries[next].key; next = (next + 1) & mask) {
        const size_t wanted = home(m_entries[next].key);
        // Both distances run back from `next`, modulo the table size. With 16 slots, the hole at
        // 15 and `next` at 1, an entry with home 14 is 3 steps out against the hole's 2, so it
        // moves; one with home 0 is 1 step out and stays, because its lookups start past slot 15.
        const bool reachesHole = ((next - wanted) & mask) >= ((next - hole) & mask);
        if (reachesHole) {
            m_entries[hole] = m_entries[next];
            hole = next;
        }
    }
    m_entries[hole] = Entry();
    --m_size;
    return true;
}

void PointerIndexMap::clear() {
    for (Entry& entry : m_entries) {
        entry = Entry();
    }
    m_size = 0;
}

void PointerIndexMap::reserve(size_t count) {
    if (slotsFor(count) > m_entries.size()) {
        rehash(slotsFor(count));
    }
}

void PointerIndexMap::rehash(size_t slots) {
    std::vector<Entry> old(slots);
    // From here m_entries is the new, empty table, which home() needs because it shifts by the
    // current size.
    old.swap(m_entries);
    const size_t mask = m_entries.size() - 1;
    for (const Entry& entry : old) {
        if (!entry.key) {
            continue;
        }
        size_t i = home(entry.key);
        while (m_entries[i].key) {
            i = (i + 1) & mask;
        }
        m_entries[i] = entry;
    }
}

} // namespace engine
