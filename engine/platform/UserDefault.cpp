/*
 * Keeps settings in a map in memory and mirrors them into an SQLite file. The getters read only
 * the map, which is filled when the store opens; a set changes the map first, notes the key in
 * m_unwritten and, outside a batch, writes the noted keys in one transaction. Keys stay noted when
 * a write fails, and the next set, flush(), retryUnwritten() or close() tries them again. m_state
 * decides what is possible: only File writes to disk, while ReadOnly and Memory keep changes for
 * this run. The shared instance starts as Unopened and opens its file on first use.
 */
#include "engine/platform/UserDefault.h"

#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace engine {

namespace {

// WAL with synchronous=FULL syncs the log at every commit: a set that returned is on disk, and a crash in the
// middle of one leaves the previous value. Each set outside a batch is its own transaction; a batch is one.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
// A key already in the table gets its value replaced instead of failing on the primary key.
// upsert() binds the key as ?1 and the value as ?2.
constexpr const char* kUpsertSql = "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kSelectAllSql = "SELECT key, value FROM settings";

// SQLite's shared-memory index grows in blocks of this size: anything shorter is the stub a failed start
// left behind (a full disk), never an index someone is using.
constexpr std::uintmax_t kSharedMemoryBlock = 32768;

// The file as an SQLite URI, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        // Unescaped, a "?" in a folder name would begin the query and a "#" the fragment. "a?b"
        // becomes "a%3Fb", and "%" itself is escaped so that it is not read as such a code.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool exists(const std::string& path) {
    std::error_code error;
    // Looks at the entry itself and not at what a link points to, so a dangling link counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

} // namespace

UserDefault* UserDefault::getInstance() {
    // Made once and not deleted, so the destructor does not run for it: close() is what gives
    // pending values their last write and releases the file.
    static UserDefault* instance = [] {
        auto* store = new UserDefault();
        store->m_opensLazily = true;
        store->m_state = State::Unopened;
        return store;
    }();
    return instance;
}

UserDefault::UserDefault() = default;

UserDefault::~UserDefault() {
    closeDatabase();
}

void UserDefault::ensureOpen() {
    // open() leaves Unopened at once, whatever its outcome, so a store that could not be opened is
    // not tried again on each access.
    if (m_state == State::Unopened) {
        open(FileUtils::getInstance()->getWritablePath());
    }
}

const Value* UserDefault::find(const std::string& key) {
    ensureOpen();
    // The pointer leads into m_values and is meant for immediate use: opening or closing the store
    // clears the map.
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    // The default is only returned, not stored, so hasKey() stays false for the key.
    return value ? value->asInt() : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    return value ? value->asBool() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    return value ? value->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    return value ? value->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    return value ? value->asString() : defaultValue;
}

bool UserDefault::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store(key, Value(value));
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    store(key, Value(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Kept as a double, like the reals loaded from the file. Widening a float is exact, so nothing
    // is lost.
    store(key, Value(static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    store(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value(value));
}

void UserDefault::retryUnwritten(float dt) {
    // With nothing to retry the timer is held at zero, so after a failure a full kRetrySeconds
    // passes before the first retry. An Unopened store is not opened from here.
    if (m_unwritten.empty() || m_batchDepth > 0 || m_state != State::File) {
        m_sinceRetry = 0.0f;
        return;
    }
    m_sinceRetry += dt;
    if (m_sinceRetry >= kRetrySeconds) {
        // Reset before the attempt, so that another failure waits the whole interval again.
        m_sinceRetry = 0.0f;
        writeUnwritten();
    }
}

bool UserDefault::flush() {
    ensureOpen();
    // Inside a batch nothing is written early, as that would split its single transaction. The
    // answer is then whether the last attempt to write went through.
    if (m_batchDepth > 0) {
        return !m_failing;
    }
    return writeUnwritten();
}

void UserDefault::store(const std::string& key, Value value) {
    ensureOpen();
    // The map changes before any write is tried, so the getters see the new value even when the
    // disk refuses it.
    m_values[key] = std::move(value);
    if (m_state != State::File) {
        return;
    }
    // Only the key is noted. The value is looked up at the time of writing, so a key set several
    // times in a batch goes out with its latest value.
    m_unwritten.insert(key);
    if (m_batchDepth == 0) {
        writeUnwritten();
    }
}

void UserDefault::beginBatch() {
    ensureOpen();
    ++m_batchDepth;
}

void UserDefault::endBatch() {
    // Batches may nest: ending an inner one takes the depth from 2 to 1 and writes nothing. An end
    // without a begin is ignored, so the depth never goes below zero.
    if (m_batchDepth > 0 && --m_batchDepth == 0) {
        writeUnwritten();
    }
}

bool UserDefault::writeUnwritten() {
    // True here means that nothing is waiting for the disk. It is also the answer for stores kept
    // in memory or opened read-only, which note no keys.
    if (m_state != State::File || m_unwritten.empty()) {
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so a file held by another program shows up here
    // and not halfway through the keys.
    bool written = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    std::string error = written ? std::string() : sqlite3_errmsg(m_db);
    // Read before the rollback, which resets it.
    int code = written ? SQLITE_OK : sqlite3_errcode(m_db);
    for (auto key = m_unwritten.begin(); written && key != m_unwritten.end(); ++key) {
        auto value = m_values.find(*key);
        // The first failing key ends the loop. Its code and message are saved at once because the
        // rollback would replace them.
        if (value != m_values.end() && !upsert(*key, value->second)) {
            written = false;
            code = sqlite3_errcode(m_db);
            error = "cannot write '" + *key + "': " + sqlite3_errmsg(m_db);
        }
    }
    if (written && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        written = false;
        code = sqlite3_errcode(m_db);
        error = std::string("cannot commit: ") + sqlite3_errmsg(m_db);
    }
    if (!written) {
        // Undoes the keys already written in this round. m_unwritten is left as it was, so the
        // next attempt writes the whole set again. If BEGIN itself failed there is nothing to
        // undo, and the result is ignored.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The low byte holds the primary code of an extended one: SQLITE_BUSY_SNAPSHOT, 517, gives
        // 5, which is SQLITE_BUSY. m_failing limits the message to the first failure in a row.
        if (!m_failing && (code & 0xFF) == SQLITE_BUSY) {
            std::fprintf(stderr,
                         "settings store %s: another program holds the file; %zu values are kept in memory "
                         "and written when it lets go\n",
                         m_path.c_str(), m_unwritten.size());
        } else if (!m_failing) {
            std::fprintf(
                stderr,
                "settings store %s: %s; %zu values are kept in memory and written at the next flush\n",
                m_path.c_str(), error.c_str(), m_unwritten.size());
        }
        m_failing = true;
        return false;
    }
    // Forgotten only after the commit succeeded; clearing earlier would lose values on a failure.
    m_unwritten.clear();
    m_failing = false;
    // Called last, when the state is settled, so a listener that sets a value starts a fresh
    // write. It is not called when there was nothing to write.
    if (m_commitListener) {
        m_commitListener();
    }
    return true;
}

bool UserDefault::upsert(const std::string& key, const Value& value) {
    // The statement is shared by all writes, and SQLite refuses new bindings on one that has been
    // stepped and not reset.
    sqlite3_reset(m_upsert);
    sqlite3_clear_bindings(m_upsert);
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    switch (value.getType()) {
    case Value::Type::Boolean:
    case Value::Type::Integer:
        // Booleans are stored as integers and load as integers; getBoolForKey() converts them back
        // through asBool().
        sqlite3_bind_int64(m_upsert, 2, value.asInt64());
        break;
    case Value::Type::Real:
        sqlite3_bind_double(m_upsert, 2, value.asDouble());
        break;
    default: {
        std::string text = value.asString();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed here: `text` is gone
        // before the statement is stepped.
        sqlite3_bind_text(m_upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    int status = sqlite3_step(m_upsert);
    // The reset ends the statement so it does not stay active into the commit. The status is saved
    // beforehand, and SQLITE_DONE is the success value, since an insert returns no rows.
    sqlite3_reset(m_upsert);
    return status == SQLITE_DONE;
}

bool UserDefault::open(const std::string& directory) {
    // Reopening drops the old handle, values and unwritten keys without writing them; close()
    // first if they matter.
    closeDatabase();
    m_values.clear();
    m_unwritten.clear();
    m_failing = false;
    // Memory is the state until opening has succeeded, and it also keeps ensureOpen() from
    // starting a second open.
    m_state = State::Memory;
    m_path = FileUtils::joinPath(directory, kFileName);
    const std::string sharedMemory = m_path + "-shm";
    // Has to be asked before the database is opened, because opening may create the file.
    const bool hadSharedMemory = exists(sharedMemory);
    std::string error;
    if (openDatabase(directory, error)) {
        // From here on, writes never wait for a lock: they are tried again later instead.
        sqlite3_busy_timeout(m_db, 0);
        m_state = State::File;
        return true;
    }
    // The handle goes first, so that the stub is not removed under our own connection. Values
    // loaded before the failure are dropped too.
    closeDatabase();
    m_values.clear();
    // A start that failed may leave the stub of an index it began to make (a full disk): gone once no
    // connection of ours holds it.
    auto removeStub = [&] {
        std::error_code ignored;
        // Only a regular file that appeared during this call and is shorter than one block is
        // removed. One that was there before may belong to another program.
        if (!hadSharedMemory && exists(sharedMemory) &&
            std::filesystem::is_regular_file(sharedMemory, ignored) &&
            std::filesystem::file_size(sharedMemory, ignored) < kSharedMemoryBlock) {
            std::filesystem::remove(sharedMemory, ignored);
        }
    };
    removeStub();
    std::string readError;
    const bool readable = openReadOnly(readError);
    closeDatabase();
    // Asked again because the read-only attempt may have left a stub as well.
    removeStub();
    if (readable) {
        std::fprintf(
            stderr,
            "settings store %s: %s; what it holds is read, and changes are kept in memory for this run "
            "only\n",
            m_path.c_str(), error.c_str());
        m_state = State::ReadOnly;
        return false;
    }
    m_values.clear();
    // Reports why the store could not be opened for writing, not the error of the read-only
    // attempt that followed.
    fail(error);
    return false;
}

bool UserDefault::openReadOnly(std::string& error) {
    // Read-only first, which still sees a log the last writer left; a file in a folder where not even the
    // log's index can be made is read as it stands.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // Each attempt starts with no handle and an empty map, so rows from a read that broke off
        // do not mix with the next one's.
        closeDatabase();
        m_values.clear();
        const std::string uri = fileUri(m_path, query);
        // SQLITE_OPEN_URI is what makes SQLite read the name as a URI; without it the query would
        // be part of the file name.
        if (sqlite3_open_v2(uri.c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            error = m_db ? sqlite3_errmsg(m_db) : "cannot open";
            continue;
        }
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // SQLite puts off reading the file until the first statement, so an open that succeeded
        // proves little. Loading the rows is the real test.
        if (loadAll(error)) {
            return true;
        }
    }
    closeDatabase();
    return false;
}

bool UserDefault::openDatabase(const std::string& directory, std::string& error) {
    if (!FileUtils::createDirectory(directory)) {
        error = "cannot create the folder " + directory;
        return false;
    }
    int status = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (status != SQLITE_OK) {
        // The handle is null when SQLite could not allocate one; the text then comes from the
        // status code alone.
        error = std::string("cannot open: ") + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(status));
        return false;
    }
    // Set before the setup statements, which may need a lock, so that another program busy with
    // the file is waited for instead of failing the open.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    char* message = nullptr;
    if (sqlite3_exec(m_db, kSetupSql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = std::string("cannot set up: ") + (message ? message : sqlite3_errmsg(m_db));
        // SQLite allocates the message, so it must be given back with sqlite3_free once it has
        // been copied into `error`. Null is accepted.
        sqlite3_free(message);
        return false;
    }
    // Comes after the setup because preparing needs the table to exist. The statement is reused
    // for each write until closeDatabase().
    if (sqlite3_prepare_v2(m_db, kUpsertSql, -1, &m_upsert, nullptr) != SQLITE_OK) {
        error = std::string("cannot prepare writes: ") + sqlite3_errmsg(m_db);
        return false;
    }
    return loadAll(error);
}

bool UserDefault::loadAll(std::string& error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, kSelectAllSql, -1, &select, nullptr) != SQLITE_OK) {
        error = std::string("cannot read: ") + sqlite3_errmsg(m_db);
        return false;
    }
    int status;
    while ((status = sqlite3_step(select)) == SQLITE_ROW) {
        // The length comes from SQLite rather than from a terminating zero.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
        case SQLITE_INTEGER:
            m_values[key] = Value(static_cast<long long>(sqlite3_column_int64(select, 1)));
            break;
        case SQLITE_FLOAT:
            m_values[key] = Value(sqlite3_column_double(select, 1));
            break;
        // A row without a value is left out of the map, so the getters answer with their default.
        case SQLITE_NULL:
            break;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            m_values[key] =
                Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1))));
            break;
        }
        }
    }
    // The loop also ends on an error, with only some of the rows loaded. The callers clear the map
    // in that case.
    if (status != SQLITE_DONE) {
        error = std::string("cannot read: ") + sqlite3_errmsg(m_db);
    }
    sqlite3_finalize(select);
    return status == SQLITE_DONE;
}

void UserDefault::openInMemory() {
    closeDatabase();
    m_values.clear();
    m_unwritten.clear();
    m_failing = false;
    m_path.clear();
    m_state = State::Memory;
}

void UserDefault::close() {
    // What a failed write left unwritten gets a last try; the game is leaving, so a lock is waited for.
    if (m_batchDepth == 0 && m_db) {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // m_unwritten and m_values are cleared below, so this has to come first; what fails here
        // is not tried again.
        writeUnwritten();
    }
    closeDatabase();
    m_values.clear();
    m_unwritten.clear();
    m_failing = false;
    m_path.clear();
    // The shared store goes back to Unopened, so the next access opens the file again at the
    // writable path of that moment. Other stores stay usable in memory.
    m_state = m_opensLazily ? State::Unopened : State::Memory;
}

void UserDefault::fail(const std::string& what) {
    std::fprintf(stderr, "settings store %s: %s; settings are kept in memory for this run only\n",
                 m_path.c_str(), what.c_str());
    closeDatabase();
    m_state = State::Memory;
}

void UserDefault::closeDatabase() {
    // Finalized before the close, because sqlite3_close refuses a connection that still has
    // statements. Both calls accept null and both pointers are reset, so closing twice does no
    // harm.
    sqlite3_finalize(m_upsert);
    m_upsert = nullptr;
    // A failed open still hands back a handle that must be closed.
    sqlite3_close(m_db);
    m_db = nullptr;
}

} // namespace engine
