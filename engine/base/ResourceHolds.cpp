/*
 * Stores each hold twice, by key and by holder, so that releasing a key or a holder needs no scan
 * of the other map. Methods that change holds keep the two maps in step and erase a set once it
 * empties, so a key is present in m_holders only while somebody holds it. Nothing here frees a
 * resource; the return values tell the caller when a key gained its first holder or lost its last.
 */
#include "engine/base/ResourceHolds.h"

namespace engine {

bool ResourceHolds::hold(const std::string& key, const void* holder) {
    std::set<const void*>& holders = m_holders[key];
    // Read before the insert, after which the set can't be empty.
    bool first = holders.empty();
    holders.insert(holder);
    m_keysOfHolder[holder].insert(key);
    return first;
}

bool ResourceHolds::release(const std::string& key, const void* holder) {
    auto found = m_holders.find(key);
    // A holder without a hold on the key gets false, so a second release never reports the
    // resource as freed again.
    if (found == m_holders.end() || found->second.erase(holder) == 0) {
        return false;
    }
    auto keys = m_keysOfHolder.find(holder);
    if (keys != m_keysOfHolder.end()) {
        keys->second.erase(key);
        if (keys->second.empty()) {
            m_keysOfHolder.erase(keys);
        }
    }
    if (!found->second.empty()) {
        return false;
    }
    m_holders.erase(found);
    return true;
}

std::vector<std::string> ResourceHolds::releaseAll(const void* holder) {
    std::vector<std::string> freed;
    auto keys = m_keysOfHolder.find(holder);
    if (keys == m_keysOfHolder.end()) {
        return freed;
    }
    // The set is moved out so the loop still has its keys after the holder's entry is erased.
    std::set<std::string> held = std::move(keys->second);
    m_keysOfHolder.erase(keys);
    for (const std::string& key : held) {
        auto found = m_holders.find(key);
        if (found == m_holders.end()) {
            continue;
        }
        found->second.erase(holder);
        // If A and B hold one key and A alone holds another, releasing A returns just the second.
        if (found->second.empty()) {
            m_holders.erase(found);
            freed.push_back(key);
        }
    }
    return freed;
}

void ResourceHolds::forget(const std::string& key) {
    auto found = m_holders.find(key);
    if (found == m_holders.end()) {
        return;
    }
    for (const void* holder : found->second) {
        auto keys = m_keysOfHolder.find(holder);
        if (keys != m_keysOfHolder.end()) {
            keys->second.erase(key);
            if (keys->second.empty()) {
                m_keysOfHolder.erase(keys);
            }
        }
    }
    // Erased last, since the loop above walks the set stored in this entry.
    m_holders.erase(found);
}

void ResourceHolds::clear() {
    m_holders.clear();
    m_keysOfHolder.clear();
}

bool ResourceHolds::isHeldBy(const std::string& key, const void* holder) const {
    auto found = m_holders.find(key);
    return found != m_holders.end() && found->second.contains(holder);
}

size_t ResourceHolds::getHolderCount(const std::string& key) const {
    auto found = m_holders.find(key);
    return found == m_holders.end() ? 0 : found->second.size();
}

std::vector<std::string> ResourceHolds::heldKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_holders.size());
    for (const auto& [key, holders] : m_holders) {
        keys.push_back(key);
    }
    return keys;
}

} // namespace engine
