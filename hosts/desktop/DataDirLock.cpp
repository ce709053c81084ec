/*
 * Holds an flock on a file in the data folder through one open descriptor: acquire() keeps it in
 * m_fd and release() closes it, which also drops the lock. A lock already held elsewhere is the
 * one case that makes acquire() fail.
 */
#include "hosts/desktop/DataDirLock.h"

#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool DataDirLock::acquire(const std::string& folder, std::string& why) {
    release();
    if (!engine::FileUtils::createDirectory(folder)) {
        return true;
    }
    const std::string path = engine::FileUtils::joinPath(folder, kFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, as close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            why = "another copy of the game is using " + folder + " (it holds " + path + ")";
            return false;
        }
        // A file system without locks: nothing to hold, nothing refused.
        return true;
    }
    m_fd = fd;
    return true;
}

void DataDirLock::release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
