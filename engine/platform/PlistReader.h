// Reads XML property lists (level catalogue, economy, sprite sheets, particle configs) into engine values.
#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

// The value read, or an error naming the file, the line where it can, and what was wrong.
struct PlistResult {
    Value value;
    std::string error;
    bool ok() const { return error.empty(); }
};

class PlistReader {
public:
    // `name` is found through FileUtils (search paths, or an absolute path). Reads <dict>, <array>, <string>,
    // <integer>, <real>, <true/> and <false/>; <date> and <data> entries are skipped, their keys with them.
    [[nodiscard]] static PlistResult readFile(const std::string& name);
    // Parses a document held in memory; `sourceName` is what error messages call it.
    [[nodiscard]] static PlistResult readString(const std::string& xml,
                                                const std::string& sourceName = "plist");
};

} // namespace engine
