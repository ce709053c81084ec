/*
 * Writes a string to a temporary file beside the target, syncs and closes it, then renames it over
 * the target; one flag carries success through, so a failure skips the rename.
 */
#include "hosts/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

bool AtomicFile::write(const std::string& path, const std::string& contents, std::string* error) {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    size_t done = 0;
    while (written && done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        // An interrupted write stored nothing, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += written ? static_cast<size_t>(n) : 0;
    }
    written = written && ::fsync(fd) == 0;
    // Kept now because the later close and unlink can overwrite errno.
    int savedErrno = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        savedErrno = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        if (error) {
            *error = "cannot write " + path + ": " + std::strerror(savedErrno);
        }
    }
    return written;
}
