// The persistent key-value settings store: every value the game remembers between runs lives here.
#pragma once

#include "engine/base/Value.h"

#include <functional>
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Values sit in memory for reading and are written through to an SQLite file at once, so a value whose
// set...() returned survives a crash; sets inside a Batch are written together, in one transaction, when
// the batch ends. When the file cannot be opened, one line goes to stderr and the store carries on in memory
// for the run; when it can be read but not written (a read-only file or folder, a full disk), what it holds
// is read all the same, one line says so, and changes stay in memory for the run. When a write fails (disk
// full, another program holding the file), one line goes to stderr, the values stay in memory and every
// unwritten value is tried again at the next set or flush, and about once a second from the frame loop:
// a locked file is never waited for during play, only at close().
class UserDefault {
public:
    // Sets made while it lives reach the file as one transaction when the outermost batch ends: all of them
    // or, after a crash, none. Flushes inside a batch wait for its end.
    class Batch {
    public:
        explicit Batch(UserDefault& store) : m_store(store) { m_store.beginBatch(); }
        ~Batch() { m_store.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault& m_store;
    };

    static constexpr const char* kFileName = "settings.db";

    // The shared store, opened on first use at <FileUtils writable path>/settings.db.
    static UserDefault* getInstance();

    // A store of its own, in memory until open() is called. The shared one is what the game uses.
    UserDefault();
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Absent keys read as the given default (0, false, 0.0, ""). A value stored as another type converts
    // loosely, as engine values do.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // Every value held, by key: for tests and tools that compare whole stores.
    const std::map<std::string, Value>& values() {
        ensureOpen();
        return m_values;
    }

    // Writes what is not on disk yet (values of a failed write); inside a batch, waits for its end. False
    // when a write failed and values wait for the next flush (always true in memory).
    bool flush();

    // Closes whatever is open and opens <directory>/settings.db, creating the folder and the file as needed.
    // False (after one stderr line) when that fails; the store then holds no values and stays in memory.
    bool open(const std::string& directory);
    // A fresh, empty store that never touches the disk: one per test.
    void openInMemory();
    // Drops the values and the file handle; the next use of the shared store opens it again lazily.
    void close();
    // Called after every transaction that reached the file, on the thread that wrote it: where the file
    // lives in memory first (a page's IndexedDB copy), the host copies it out from here, so a write that
    // returned survives the page being closed. Empty for none.
    void setCommitListener(std::function<void()> listener) { m_commitListener = std::move(listener); }

    // Called once a frame with its length in seconds: values a write left behind are tried again about once
    // a second, so they reach the file even when nothing else is set.
    void retryUnwritten(float dt);

    // True while values are being written to a file.
    bool isPersistent() const { return m_state == State::File; }
    // True when the file was read but cannot be written: its values are there, changes stay in memory.
    bool isReadOnly() const { return m_state == State::ReadOnly; }
    // Values set but not on disk yet: a batch still open, or a write that failed and waits for the next
    // flush.
    size_t getUnwrittenCount() const { return m_unwritten.size(); }
    // The file in use, "" when in memory.
    const std::string& getPath() const { return m_path; }

private:
    // Another program holding the file is waited for this long when the store opens and at close(), never
    // during play: a write that finds the file locked gives up at once and is tried again later.
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr float kRetrySeconds = 1.0f;

    enum class State { Unopened, File, ReadOnly, Memory };

    void ensureOpen();
    const Value* find(const std::string& key);
    void store(const std::string& key, Value value);
    void beginBatch();
    void endBatch();
    // Writes every unwritten value in one transaction; false (one line logged per run of failures) when it
    // could not, the values staying unwritten.
    bool writeUnwritten();
    bool upsert(const std::string& key, const Value& value);
    bool openDatabase(const std::string& directory, std::string& error);
    // Opens the file for reading only and loads it; false when even that fails.
    bool openReadOnly(std::string& error);
    bool loadAll(std::string& error);
    void fail(const std::string& what);
    void closeDatabase();

    // The shared store opens lazily; stores made by tests start in memory.
    bool m_opensLazily = false;
    State m_state = State::Memory;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::string m_path;
    std::function<void()> m_commitListener;
    std::map<std::string, Value> m_values;
    std::set<std::string> m_unwritten;
    int m_batchDepth = 0;
    // A failed write was reported and nothing has been written since: the next failure stays quiet.
    bool m_failing = false;
    float m_sinceRetry = 0.0f;
};

} // namespace engine
