// Writes a whole file so that a crash or power loss leaves the old contents or the new, never half of them.
#pragma once

#include <string>

namespace engine {

class AtomicFile {
public:
    // Writes <path>.tmp, flushes it to the disk and renames it over `path`. False, with `error` naming the
    // file, when any step fails; the temporary file is then removed. A `path` that is there but is not a
    // regular file (a link, a device, a pipe, a socket) is refused and left as it is.
    [[nodiscard]] static bool write(const std::string& path, const std::string& contents,
                                    std::string* error = nullptr);
    // Whether a file may be written at `path`: nothing is there, or a regular file (not a link to one).
    // False with `why` otherwise.
    static bool isReplaceable(const std::string& path, std::string* why);
};

} // namespace engine
