// Keeps a second copy of the game off a data folder: an advisory lock (flock) on a file in the folder, held
// for the whole run, so two processes never interleave their writes to one store.
#pragma once

#include <string>

class DataDirLock {
public:
    static constexpr const char* kFileName = "orvanta.lock";

    DataDirLock() = default;
    ~DataDirLock() { release(); }
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `folder` (created as needed). False, with `why` set, when another process (or another
    // lock in this one) holds it. A folder where no lock file can be made is not locked and not refused: the
    // store reports such a folder itself and plays on in memory.
    bool acquire(const std::string& folder, std::string& why);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
