// Writes a whole file so that a crash or power loss leaves the old contents or the new, never half of them.
#pragma once

#include <string>

class AtomicFile {
public:
    // Writes <path>.tmp, flushes it to the disk and renames it over `path`. False, with `error` naming the
    // file, when any step fails; the temporary file is then removed.
    [[nodiscard]] static bool write(const std::string& path, const std::string& contents,
                                    std::string* error = nullptr);
};
