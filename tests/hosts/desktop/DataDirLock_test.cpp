/*
 * These tests check the lock that keeps two copies of the game from using one data folder. A
 * DataDirLock is taken with acquire(), which fills in a reason when it fails, and is given up with
 * release(). Both sides of each conflict live in this one process, as two lock objects or as a
 * lock object and a raw flock() on the lock file.
 */
#include "hosts/desktop/DataDirLock.h"

#include "engine/platform/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// However the lock file is spoilt, a second copy on the folder is refused while the first runs, and comes
// in once it has gone.
TEST(DataDirLock, ASecondCopyIsRefusedWhateverStateTheLockFileIsIn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // folder as an argument.
        void (*spoil)(const std::string& folder);
    };
    const Case cases[] = {
        {"a plain lock file", [](const std::string&) {}},
        {"the lock file is a folder",
         [](const std::string& folder) { fs::create_directories(folder + "/" + DataDirLock::kFileName); }},
        {"the lock file is read-only",
         [](const std::string& folder) {
             const std::string file = folder + "/" + DataDirLock::kFileName;
             ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0444));
             // Sets the mode explicitly, because the mode passed to open() is narrowed by the
             // umask.
             fs::permissions(file, fs::perms::owner_read);
         }},
        {"the lock file is a link to nowhere",
         [](const std::string& folder) {
             // The link's target lies in a folder that does not exist, so opening through the link
             // cannot create the file.
             fs::create_symlink("/nonexistent/orvanta.lock", folder + "/" + DataDirLock::kFileName);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so one spoilt lock file does not affect the next.
        TempDir dir;
        const std::string folder = dir / "data";
        fs::create_directories(folder);
        c.spoil(folder);
        DataDirLock first;
        std::string why;
        ASSERT_TRUE(first.acquire(folder, why)) << why;
        EXPECT_TRUE(first.isHeld());
        DataDirLock second;
        EXPECT_FALSE(second.acquire(folder, why));
        // The reason has to name the folder, so the player can tell which one is taken.
        EXPECT_NE(why.find("another copy of the game is using " + folder), std::string::npos) << why;
        EXPECT_FALSE(second.isHeld());
        first.release();
        // Succeeds while the first object still exists, so it is release() and not the destructor
        // that frees the folder.
        EXPECT_TRUE(second.acquire(folder, why)) << why;
    }
}

// A copy that locks only the lock file, as older ones do, keeps a new one out too.
TEST(DataDirLock, ACopyHoldingOnlyTheLockFileKeepsANewOneOut) {
    TempDir dir;
    const std::string folder = dir / "data";
    fs::create_directories(folder);
    const std::string file = folder + "/" + DataDirLock::kFileName;
    const int older = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(older, 0);
    // flock() belongs to the open file description, so this descriptor conflicts with one opened
    // separately, even within the same process.
    ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
    DataDirLock lock;
    std::string why;
    EXPECT_FALSE(lock.acquire(folder, why));
    EXPECT_FALSE(lock.isHeld()) << "nothing is kept of a refused attempt";
    ::close(older);
    // Closing the only descriptor dropped the older lock. The same object can try again, because
    // its refused attempt left nothing held.
    EXPECT_TRUE(lock.acquire(folder, why)) << why;
}

} // namespace
