// The persistent key-value settings store: every value the game remembers between runs lives here.
#pragma once

#include "engine/base/Value.h"

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Values sit in memory for reading and are written through to an SQLite file at once, so a value whose
// set...() returned survives a crash. When the file cannot be opened or written, one line goes to stderr and
// the store carries on with the values it has in memory.
class UserDefault {
public:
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

    // Every set is already on disk; kept because the game flushes after each group of writes.
    void flush();

    // Closes whatever is open and opens <directory>/settings.db, creating the folder and the file as needed.
    // False (after one stderr line) when that fails; the store then holds no values and stays in memory.
    bool open(const std::string& directory);
    // A fresh, empty store that never touches the disk: one per test.
    void openInMemory();
    // Drops the values and the file handle; the next use of the shared store opens it again lazily.
    void close();

    // True while values are being written to a file.
    bool isPersistent() const { return m_state == State::File; }
    // The file in use, "" when in memory.
    const std::string& getPath() const { return m_path; }

private:
    // Another writer holding the file (a second copy of the game) is waited for this long before giving up.
    static constexpr int kBusyTimeoutMs = 2000;

    enum class State { Unopened, File, Memory };

    void ensureOpen();
    const Value* find(const std::string& key);
    void store(const std::string& key, Value value);
    bool writeThrough(const std::string& key, const Value& value);
    bool openDatabase(const std::string& directory, std::string& error);
    bool loadAll(std::string& error);
    void fail(const std::string& what);
    void closeDatabase();

    // The shared store opens lazily; stores made by tests start in memory.
    bool m_opensLazily = false;
    State m_state = State::Memory;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    std::string m_path;
    std::map<std::string, Value> m_values;
};

} // namespace engine
