#include "hosts/desktop/DataDirLock.h"

#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

enum class Taken { Held, Busy, Unlockable };

// An exclusive lock on `fd`, which is closed unless held.
Taken lock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return Taken::Held;
    }
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK: somebody holds it. Anything else is a file system without locks: nothing to hold.
    return error == EWOULDBLOCK ? Taken::Busy : Taken::Unlockable;
}

} // namespace

bool DataDirLock::acquire(const std::string& folder, std::string& why) {
    release();
    if (!engine::FileUtils::createDirectory(folder)) {
        return true;
    }
    const std::string path = engine::FileUtils::joinPath(folder, kFileName);
    const std::string refusal = "another copy of the game is using " + folder + " (it holds " + path + ")";

    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        const Taken taken = lock(folderFd);
        if (taken == Taken::Busy) {
            why = refusal;
            return false;
        }
        if (taken == Taken::Held) {
            m_folderFd = folderFd;
        }
    }

    // Written to where it can be; else opened to read, which locks as well (a lock file made read-only, or
    // one that is a folder).
    int fileFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fileFd < 0) {
        fileFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fileFd >= 0) {
        const Taken taken = lock(fileFd);
        if (taken == Taken::Busy) {
            release();
            why = refusal;
            return false;
        }
        if (taken == Taken::Held) {
            m_fileFd = fileFd;
        }
    }
    return true;
}

void DataDirLock::release() {
    for (int* fd : {&m_fileFd, &m_folderFd}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}
