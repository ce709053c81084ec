/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. write()
 * first asks isReplaceable(), then keeps one success flag through writing, flushing, closing and
 * renaming, so a failed step skips the rename.
 */
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

bool AtomicFile::isReplaceable(const std::string& path, std::string* why) {
    struct stat info {};
    // lstat looks at a link itself; stat would follow it and report the target's type.
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT;
    }
    if (S_ISREG(info.st_mode)) {
        return true;
    }
    if (why) {
        const char* what = S_ISLNK(info.st_mode)    ? "a symbolic link"
                           : S_ISDIR(info.st_mode)  ? "a folder"
                           : S_ISFIFO(info.st_mode) ? "a pipe"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                                                    : "a device";
        *why = "'" + path + "' is " + what + ", not a regular file, and is left as it is";
    }
    return false;
}

bool AtomicFile::write(const std::string& path, const std::string& contents, std::string* error) {
    if (std::string why; !isReplaceable(path, &why)) {
        if (error) {
            *error = "cannot write " + path + ": " + why;
        }
        return false;
    }
    std::string temporary = path + ".tmp";
    // The temporary file sits in the same folder because rename cannot cross file systems.
    // O_NOFOLLOW refuses a link waiting under that name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool written = fd >= 0;
    size_t done = 0;
    while (written && done < contents.size()) {
        // One call may take only part of the data, so the loop goes on from `done`.
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        written = n > 0;
        done += written ? static_cast<size_t>(n) : 0;
    }
    // The data must reach the disk before the rename makes it visible under the final name.
    written = written && ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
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

} // namespace engine
