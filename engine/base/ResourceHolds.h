// Who holds which shared resource (a sheet, a texture, an animation, an effect), so a resource goes only
// when the last of its holders lets go. A holder is any object's address, usually the screen's `this`.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class ResourceHolds {
public:
    // True when `key` had no holder before. Holding twice is one hold.
    bool hold(const std::string& key, const void* holder);
    // True when `holder` held `key` and nobody holds it now: the caller frees the resource.
    bool release(const std::string& key, const void* holder);
    // Releases every key `holder` holds; returns those nobody holds any more.
    std::vector<std::string> releaseAll(const void* holder);
    // Drops every hold on `key` (the resource was removed outright).
    void forget(const std::string& key);
    void clear();

    bool isHeld(const std::string& key) const { return m_holders.contains(key); }
    bool isHeldBy(const std::string& key, const void* holder) const;
    size_t getHolderCount(const std::string& key) const;
    // Every key somebody holds, in order.
    std::vector<std::string> heldKeys() const;

private:
    std::map<std::string, std::set<const void*>> m_holders;
    std::map<const void*, std::set<std::string>> m_keysOfHolder;
};

} // namespace engine
