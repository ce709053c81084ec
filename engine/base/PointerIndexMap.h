// Maps object addresses to small indices in one flat table, so the per-frame bookkeeping of the action
// manager can look a node up, add it and drop it without allocating once the table has held that many.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PointerIndexMap {
public:
    static constexpr uint32_t kNotFound = 0xffffffffu;

    // Room for `reserved` keys before the table grows.
    explicit PointerIndexMap(size_t reserved = 0);

    // kNotFound when the key is absent.
    uint32_t find(const void* key) const;
    bool contains(const void* key) const { return find(key) != kNotFound; }
    // False, with nothing changed, when the key is already there. A null key is never stored.
    bool insert(const void* key, uint32_t value);
    // False when the key was absent.
    bool erase(const void* key);
    void clear();
    size_t size() const { return m_size; }
    void reserve(size_t count);

private:
    struct Entry {
        // Null marks a free slot.
        const void* key = nullptr;
        uint32_t value = 0;
    };

    size_t home(const void* key) const;
    void rehash(size_t slots);

    // A power of two in size, at most half full, so probe runs stay short.
    std::vector<Entry> m_entries;
    size_t m_size = 0;
};

} // namespace engine
