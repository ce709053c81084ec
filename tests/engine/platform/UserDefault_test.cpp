#include "engine/platform/UserDefault.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"
#include "support/ReadFile.h"

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::UserDefault;
using testing_support::TempDir;

namespace {

using testing_support::readFile;

int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

TEST(UserDefault, AbsentKeysReadAsTheirDefaults) {
    TempDir dir;
    UserDefault inMemory;
    UserDefault onDisk;
    ASSERT_TRUE(onDisk.open(dir.path()));
    for (UserDefault* store : {&inMemory, &onDisk}) {
        EXPECT_EQ(store->getIntegerForKey("Coins"), 0);
        EXPECT_FALSE(store->getBoolForKey("isPlayed"));
        EXPECT_EQ(store->getFloatForKey("MusicVolume"), 0.0f);
        EXPECT_EQ(store->getDoubleForKey("TiempoAnteriorTwitter"), 0.0);
        EXPECT_EQ(store->getStringForKey("lang"), "");
        EXPECT_EQ(store->getIntegerForKey("Coins", 5), 5);
        EXPECT_TRUE(store->getBoolForKey("isPlayed", true));
        EXPECT_FALSE(store->hasKey("Coins"));
    }
}

// Values at the edges of each type, written, then read back by a second store on the same file.
TEST(UserDefault, EveryTypeSurvivesReopeningExactly) {
    TempDir dir;
    const std::string awkward = "it's \"quoted\"'); DROP TABLE settings; --";
    {
        UserDefault store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("min", INT_MIN);
        store.setIntegerForKey("Coins", 1200);
        store.setBoolForKey("yes", true);
        store.setBoolForKey("no", false);
        store.setFloatForKey("tenth", 0.1f);
        store.setFloatForKey("tiny", FLT_MIN);
        store.setDoubleForKey("time", 1700000000.123456);
        store.setDoubleForKey("huge", DBL_MAX);
        store.setStringForKey("text", awkward);
        store.setIntegerForKey(awkward, 9);
        store.flush();
    }
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("Coins"), 1200);
    EXPECT_TRUE(store.getBoolForKey("yes"));
    EXPECT_FALSE(store.getBoolForKey("no", true));
    EXPECT_TRUE(store.hasKey("no"));
    EXPECT_EQ(store.getFloatForKey("tenth"), 0.1f);
    EXPECT_EQ(store.getFloatForKey("tiny"), FLT_MIN);
    EXPECT_EQ(store.getDoubleForKey("time"), 1700000000.123456);
    EXPECT_EQ(store.getDoubleForKey("huge"), DBL_MAX);
    EXPECT_EQ(store.getStringForKey("text"), awkward);
    EXPECT_EQ(store.getIntegerForKey(awkward), 9);
}

TEST(UserDefault, TheLastWriteWinsAndTypesConvert) {
    TempDir dir;
    {
        UserDefault store;
        ASSERT_TRUE(store.open(dir.path()));
        store.setIntegerForKey("Coins", 10);
        store.setIntegerForKey("Coins", 30);
        store.setFloatForKey("SoundVolume", 0.25f);
        store.setBoolForKey("flag", true);
    }
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.getIntegerForKey("Coins"), 30);
    EXPECT_EQ(store.getFloatForKey("Coins"), 30.0f);
    EXPECT_EQ(store.getIntegerForKey("SoundVolume"), 0);
    EXPECT_EQ(store.getIntegerForKey("flag"), 1);
    EXPECT_EQ(store.getStringForKey("Coins"), "30");
}

TEST(UserDefault, InMemoryStoresAreFreshAndTouchNoFile) {
    UserDefault store;
    store.setIntegerForKey("Coins", 7);
    EXPECT_EQ(store.getIntegerForKey("Coins"), 7);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(store.getPath(), "");
    store.openInMemory();
    EXPECT_EQ(store.getIntegerForKey("Coins"), 0);
}

TEST(UserDefault, TheSharedStoreOpensLazilyInTheDataDirectory) {
    TempDir dir;
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    std::string savedPath = files.getWritablePath();
    files.setWritablePath(dir / "data");

    UserDefault& shared = *UserDefault::getInstance();
    shared.close();
    shared.setIntegerForKey("Supernovas", 3);
    EXPECT_TRUE(shared.isPersistent());
    EXPECT_EQ(shared.getPath(), dir / "data/settings.db");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data/settings.db"));
    shared.close();
    EXPECT_EQ(shared.getIntegerForKey("Supernovas"), 3);

    shared.openInMemory();
    files.setWritablePath(savedPath);
}

// A store that cannot be opened says so once and keeps working from memory; the file is left alone.
TEST(UserDefault, AStoreThatCannotOpenCarriesOnInMemory) {
    struct Case {
        const char* label;
        // Lays out the data folder; returns the folder to open.
        std::string (*prepare)(const TempDir& dir);
    };
    const Case cases[] = {
        {"not a database",
         [](const TempDir& dir) {
             dir.write("data/settings.db", std::string(4096, 'x'));
             return dir / "data";
         }},
        {"store is a folder",
         [](const TempDir& dir) {
             std::filesystem::create_directories(dir / "data/settings.db");
             return dir / "data";
         }},
        {"folder is a file",
         [](const TempDir& dir) {
             dir.write("data", "x");
             return dir / "data";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        std::string folder = c.prepare(dir);
        std::string before = readFile(dir / "data/settings.db");

        UserDefault store;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(store.open(folder));
        store.setIntegerForKey("Coins", 40);
        store.setBoolForKey("isPlayed", true);
        store.flush();
        std::string messages = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(lineCount(messages), 1) << messages;
        EXPECT_NE(messages.find(folder), std::string::npos) << messages;
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getIntegerForKey("Coins"), 40);
        EXPECT_TRUE(store.getBoolForKey("isPlayed"));
        EXPECT_EQ(readFile(dir / "data/settings.db"), before);
    }
}

// The store's file opened by another program, which has run `sql` on it; null when that fails.
sqlite3* anotherProgram(const TempDir& dir, const char* sql) {
    sqlite3* other = nullptr;
    if (sqlite3_open((dir / "settings.db").c_str(), &other) != SQLITE_OK ||
        sqlite3_exec(other, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(other);
        return nullptr;
    }
    return other;
}

// A failed write is not the end of the file: the values wait in memory, one line says so, and the next
// flush that can write them does.
TEST(UserDefault, AFailedWriteIsRetriedAtTheNextFlush) {
    TempDir dir;
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setIntegerForKey("Coins", 5);

    // Another hand pulls the table away underneath the open store.
    sqlite3* other = anotherProgram(dir, "DROP TABLE settings");
    ASSERT_NE(other, nullptr);

    ::testing::internal::CaptureStderr();
    store.setIntegerForKey("Coins", 6);
    store.setIntegerForKey("Supernovas", 2);
    EXPECT_FALSE(store.flush());
    std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_NE(messages.find("'Coins'"), std::string::npos) << messages;
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getUnwrittenCount(), 2u);
    EXPECT_EQ(store.getIntegerForKey("Coins"), 6);
    EXPECT_EQ(store.getIntegerForKey("Supernovas"), 2);

    // The table comes back; the next flush writes what waited.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getUnwrittenCount(), 0u);
    UserDefault reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_EQ(reader.getIntegerForKey("Coins"), 6);
    EXPECT_EQ(reader.getIntegerForKey("Supernovas"), 2);
}

// A store made by another run: Coins 350 and one unlock, in the journal mode given, nothing else beside it.
void writeSavedProgress(const std::string& folder, const char* journalMode) {
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/settings.db").c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("PRAGMA journal_mode=") + journalMode +
                            ";CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                            "INSERT INTO settings VALUES ('Coins', 350), ('Galaxia2Desbloqueada', 1);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// What a player who is not the file's owner sees: run in a child that drops to `nobody` when the tests run
// as root (for whom no permission bit stops a write). Returns what the child printed.
std::string openAsNormalUser(const std::string& folder, const std::string& stderrFile) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        FILE* errors = std::freopen(stderrFile.c_str(), "w", stderr);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        UserDefault store;
        const bool opened = store.open(folder);
        const bool readOnly = store.isReadOnly();
        const int coins = store.getIntegerForKey("Coins");
        const bool unlocked = store.getBoolForKey("Galaxia2Desbloqueada");
        store.setIntegerForKey("Coins", coins + 10);
        store.flush();
        store.close();
        if (errors) {
            std::fclose(errors);
        }
        std::ostringstream seen;
        seen << "opened " << opened << " readOnly " << readOnly << " coins " << coins << " unlocked "
             << unlocked;
        const std::string text = seen.str();
        ssize_t ignored = write(fds[1], text.data(), text.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

// Saved progress that cannot be written is still the player's progress: read, said once, changes kept for
// the run, and the file left exactly as it was, with nothing made beside it.
TEST(UserDefault, AStoreThatCanBeReadButNotWrittenIsLoadedReadOnly) {
    struct Case {
        const char* label;
        const char* journalMode;
        bool folderReadOnly;
    };
    const Case cases[] = {
        {"read-only file", "DELETE", false},
        {"read-only folder", "DELETE", true},
        {"read-only folder, file in WAL mode", "WAL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string folder = dir / "data";
        writeSavedProgress(folder, c.journalMode);
        const std::string before = readFile(folder + "/settings.db");
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
        if (c.folderReadOnly) {
            // The file its player's own, the folder not.
            if (geteuid() == 0) {
                ASSERT_EQ(chown((folder + "/settings.db").c_str(), 65534, 65534), 0);
            }
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
        } else {
            std::filesystem::permissions(folder, std::filesystem::perms::all);
            std::filesystem::permissions(folder + "/settings.db", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::others_read);
        }
        const std::string messagesFile = dir / "stderr.txt";
        EXPECT_EQ(openAsNormalUser(folder, messagesFile), "opened 0 readOnly 1 coins 350 unlocked 1");
        const std::string messages = readFile(messagesFile);
        EXPECT_EQ(lineCount(messages), 1) << messages;
        EXPECT_NE(messages.find("is read"), std::string::npos) << messages;
        EXPECT_EQ(readFile(folder + "/settings.db"), before);
        for (const char* beside : {"-shm", "-wal", "-journal"}) {
            EXPECT_FALSE(std::filesystem::exists(folder + "/settings.db" + beside)) << beside;
        }
    }
}

// A full disk at start, as a process limited to files of a few kilobytes sees it: the log's index cannot be
// made, so the progress is read as the file holds it, and no stub of the index is left behind.
TEST(UserDefault, AFullDiskAtStartStillReadsTheProgressAndLeavesNoStub) {
    TempDir dir;
    const std::string folder = dir / "data";
    writeSavedProgress(folder, "WAL");
    const std::string before = readFile(folder + "/settings.db");
    const std::string messagesFile = dir / "stderr.txt";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        FILE* errors = std::freopen(messagesFile.c_str(), "w", stderr);
        // Writes past 4 KB fail as on a full disk, instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            4096, 4096
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        UserDefault store;
        const bool opened = store.open(folder);
        const std::string seen = std::string(opened ? "opened" : "refused") +
                                 (store.isReadOnly() ? " read-only" : "") + " coins " +
                                 std::to_string(store.getIntegerForKey("Coins"));
        store.close();
        if (errors) {
            std::fclose(errors);
        }
        ssize_t ignored = write(fds[1], seen.data(), seen.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string seen;
    char buffer[128];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(seen, "refused read-only coins 350");
    const std::string messages = readFile(messagesFile);
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_NE(messages.find("is read"), std::string::npos) << messages;
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.db-shm")) << "no stub of the index";
    EXPECT_EQ(readFile(folder + "/settings.db"), before);
}

// Another program holding the file's write lock: the write gives up at once instead of waiting on the frame
// loop, one line says so, the values stay readable, and the frame loop's retry writes them once it lets go.
TEST(UserDefault, AWriteThatFindsTheFileLockedIsKeptAndLandsWhenTheLockGoes) {
    TempDir dir;
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setIntegerForKey("Coins", 5);

    sqlite3* other = anotherProgram(dir, "BEGIN EXCLUSIVE");
    ASSERT_NE(other, nullptr);

    ::testing::internal::CaptureStderr();
    store.setIntegerForKey("Coins", 40);
    {
        UserDefault::Batch batch(store);
        store.setBoolForKey("Galaxia2Desbloqueada", true);
    }
    EXPECT_FALSE(store.flush());
    store.retryUnwritten(5.0f);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(messages), 1) << messages;
    EXPECT_NE(messages.find("another program holds the file"), std::string::npos) << messages;
    EXPECT_EQ(store.getUnwrittenCount(), 2u);
    EXPECT_EQ(store.getIntegerForKey("Coins"), 40);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.retryUnwritten(0.5f);
    EXPECT_EQ(store.getUnwrittenCount(), 2u) << "not due yet";
    store.retryUnwritten(0.5f);
    EXPECT_EQ(store.getUnwrittenCount(), 0u);
    UserDefault reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_EQ(reader.getIntegerForKey("Coins"), 40);
    EXPECT_TRUE(reader.getBoolForKey("Galaxia2Desbloqueada"));
}

// A batch reaches the file whole at its end, never part of it: a reader in between sees the old values.
// The listener hears of each transaction that reached the file, once, and of nothing that did not: a page
// copies the file out of memory from there, so a copy made before the commit would lose the write.
TEST(UserDefault, TheCommitListenerHearsOfEveryWriteThatReachedTheFileAndOnlyThose) {
    TempDir dir;
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    int commits = 0;
    int coinsOnDisk = -1;
    store.setCommitListener([&] {
        ++commits;
        UserDefault reader;
        coinsOnDisk = reader.open(dir.path()) ? reader.getIntegerForKey("Coins", -1) : -2;
    });
    store.setIntegerForKey("Coins", 7);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(coinsOnDisk, 7) << "told only once the value is on disk";
    {
        UserDefault::Batch batch(store);
        store.setIntegerForKey("Coins", 8);
        store.setIntegerForKey("Supernovas", 1);
        EXPECT_EQ(commits, 1);
    }
    EXPECT_EQ(commits, 2) << "a batch is one transaction";

    // Another hand pulls the table away: the write fails, then lands once the table is back.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &other), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closeOther(other, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE settings RENAME TO away", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ::testing::internal::CaptureStderr();
    store.setIntegerForKey("Coins", 9);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(commits, 2) << "a failed write is not reported as kept";
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE away RENAME TO settings", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(coinsOnDisk, 9);
}

TEST(UserDefault, ABatchIsOneTransaction) {
    TempDir dir;
    UserDefault store;
    ASSERT_TRUE(store.open(dir.path()));
    store.setIntegerForKey("HighScore", 100);
    {
        UserDefault::Batch batch(store);
        store.setIntegerForKey("HighScore", 250);
        store.setIntegerForKey("galaxy_00_level_00_difficulty_00_highscore", 150);
        EXPECT_TRUE(store.flush()) << "a flush inside a batch waits for its end";
        EXPECT_EQ(store.getUnwrittenCount(), 2u);
        UserDefault reader;
        ASSERT_TRUE(reader.open(dir.path()));
        EXPECT_EQ(reader.getIntegerForKey("HighScore"), 100);
        EXPECT_FALSE(reader.hasKey("galaxy_00_level_00_difficulty_00_highscore"));
        EXPECT_EQ(store.getIntegerForKey("HighScore"), 250) << "the store reads its own batch";
    }
    EXPECT_EQ(store.getUnwrittenCount(), 0u);
    UserDefault reader;
    ASSERT_TRUE(reader.open(dir.path()));
    EXPECT_EQ(reader.getIntegerForKey("HighScore"), 250);
    EXPECT_EQ(reader.getIntegerForKey("galaxy_00_level_00_difficulty_00_highscore"), 150);
}

// The writer in the child process: carries on from the stored counter, and after each write returns reports
// the number written through the pipe. Each number n leaves three keys: the counter, "int<n>" and "real<n>".
[[noreturn]] void runWriter(const std::string& folder, int reportFd) {
    constexpr int kMaxWritesPerRound = 100000;
    UserDefault store;
    if (!store.open(folder)) {
        _exit(2);
    }
    int next = store.getIntegerForKey("counter") + 1;
    for (int i = 0; i < kMaxWritesPerRound; ++i, ++next) {
        store.setIntegerForKey("int" + std::to_string(next), next);
        store.setDoubleForKey("real" + std::to_string(next), next + 0.5);
        store.setIntegerForKey("counter", next);
        if (write(reportFd, &next, sizeof next) != sizeof next) {
            _exit(3);
        }
    }
    _exit(0);
}

std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// Kills a writer at moments picked by a seeded generator (after a random number of reported writes, so
// somewhere inside a later write), reopens the store and checks that nothing it was told about is lost.
TEST(UserDefaultCrash, AKilledWriterNeverLosesAReturnedWriteNorCorruptsTheStore) {
    constexpr int kRounds = 12;
    constexpr unsigned kSeed = 20130501;
    TempDir dir;
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 60);
    int highestReported = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runWriter(dir.path(), fds[1]);
        }
        close(fds[1]);

        int wanted = reportsBeforeKill(random);
        int received = 0;
        int value = 0;
        while (received < wanted && read(fds[0], &value, sizeof value) == sizeof value) {
            highestReported = std::max(highestReported, value);
            ++received;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Writes that returned before the kill landed may still sit in the pipe; they count too.
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            highestReported = std::max(highestReported, value);
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        ASSERT_EQ(received, wanted);

        ASSERT_EQ(integrityOf(dir / "settings.db"), "ok");
        UserDefault store;
        ASSERT_TRUE(store.open(dir.path()));
        int counter = store.getIntegerForKey("counter");
        EXPECT_GE(counter, highestReported);
        // The kill may land between the keys of one number: all of it or its counter may be missing,
        // but never a part of a number that was reported.
        for (int n = 1; n <= highestReported; ++n) {
            ASSERT_EQ(store.getIntegerForKey("int" + std::to_string(n)), n) << "lost int" << n;
            ASSERT_EQ(store.getDoubleForKey("real" + std::to_string(n)), n + 0.5) << "lost real" << n;
        }
    }
    EXPECT_GT(highestReported, kRounds);
}

} // namespace
