// Keeps a second copy of the game off a data folder: advisory locks (flock) held for the whole run, so two
// processes never interleave their writes to one store. The folder itself is locked, which needs nothing
// but the folder, and so is the lock file in it, which older copies of the game look at.
#pragma once

#include <string>

class DataDirLock {
public:
    static constexpr const char* kFileName = "orvanta.lock";

    DataDirLock() = default;
    ~DataDirLock() { release(); }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the locks of `folder` (created as needed). False, with `why` set, when another process (or
    // another lock in this one) holds either. A lock file that cannot be opened for writing (read-only, or
    // a folder) is locked read-only, or left to the folder's lock; a folder that cannot be made or opened
    // is not locked and not refused: nothing can be written there, and the store reports it itself.
    bool acquire(const std::string& folder, std::string& why);
    void release();
    bool isHeld() const { return m_folderFd >= 0 || m_fileFd >= 0; }

private:
    int m_folderFd = -1;
    int m_fileFd = -1;
};
