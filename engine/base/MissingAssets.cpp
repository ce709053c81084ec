/*
 * Keeps one process-wide record of distinct missed lookups, as a list in first-seen order and a
 * map that tells whether a key is known. record() adds to both and clear() empties both, since a
 * key left only in the map would never be listed or logged again.
 */
#include "engine/base/MissingAssets.h"

#include "engine/base/SafeText.h"

#include <cstdio>

namespace engine {

std::vector<std::string>& MissingAssets::entries() {
    static std::vector<std::string> entries;
    return entries;
}

std::map<std::string, size_t>& MissingAssets::index() {
    static std::map<std::string, size_t> index;
    return index;
}

bool MissingAssets::record(const std::string& kind, const std::string& name, const std::string& reason) {
    std::string key = kind + ":" + name;
    if (index().count(key)) {
        return false;
    }
    // The size is the slot the push below fills: 0 for the first miss.
    index()[key] = entries().size();
    entries().push_back(key);
    const std::string why = reason.empty() ? std::string() : ": " + SafeText::escaped(reason);
    std::fprintf(stderr, "missing %s: %s%s\n", kind.c_str(), SafeText::escaped(name).c_str(), why.c_str());
    return true;
}

std::vector<std::string> MissingAssets::list() {
    return entries();
}

size_t MissingAssets::count() {
    return entries().size();
}

void MissingAssets::clear() {
    entries().clear();
    index().clear();
}

} // namespace engine
