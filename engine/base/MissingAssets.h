// Counts asset lookups that found nothing (frames, files, sounds), so tests and reports can fail on them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class MissingAssets {
public:
    // Records a miss and, the first time this name is missed, logs it as one line ("missing font: NAME: why",
    // control characters escaped); returns whether it was the
    // first time.
    static bool record(const std::string& kind, const std::string& name, const std::string& reason = "");
    // "kind:name" for every distinct miss, in the order first seen.
    static std::vector<std::string> list();
    static size_t count();
    static void clear();

private:
    static std::vector<std::string>& entries();
    static std::map<std::string, size_t>& index();
};

} // namespace engine
