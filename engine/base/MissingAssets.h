// Counts asset lookups that found nothing (frames, files, sounds), so tests and reports can fail on them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class MissingAssets {
public:
    // Records a miss; returns true the first time this name is missed, so callers log it once.
    static bool record(const std::string& kind, const std::string& name);
    // "kind:name" for every distinct miss, in the order first seen.
    static std::vector<std::string> list();
    static size_t count();
    static void clear();

private:
    static std::vector<std::string>& entries();
    static std::map<std::string, size_t>& index();
};

} // namespace engine
