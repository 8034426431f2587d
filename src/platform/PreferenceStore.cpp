#include "platform/PreferenceStore.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace lumo {
namespace {

// Marks a SQLite file as ours in its header, so a database of another program is never taken over.
constexpr int64_t kApplicationId = 0x4C554D4F; // "LUMO"
// Bumped when the table layout changes; a file from a newer game is left alone.
constexpr int64_t kSchemaVersion = 1;
// Opening may wait this long for another program's commit or checkpoint to end: nothing is shown yet.
// Once open, writes happen on the frame loop and never wait (see Open).
constexpr int kOpenBusyTimeoutMs = 2000;

// How a kind is stored in the table's `kind` column; never renumber, files on disk hold these.
constexpr int KindCode(PreferenceWrite::Kind kind) {
    switch (kind) {
    case PreferenceWrite::Kind::Int: return 1;
    case PreferenceWrite::Kind::Float: return 2;
    case PreferenceWrite::Kind::String: return 3;
    case PreferenceWrite::Kind::Delete: return 0;
    }
    return 0;
}

// Resets a statement when a call leaves, so no read transaction stays open behind the caller's back.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* s) : statement(s) {}
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement;
};

// Keys and strings go in as blobs so every byte (a NUL, broken UTF-8) comes back as it went in.
int BindBytes(sqlite3_stmt* statement, int index, const std::string& bytes) {
    return sqlite3_bind_blob64(statement, index, bytes.data(), static_cast<sqlite3_uint64>(bytes.size()),
                               SQLITE_STATIC);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    // An empty blob comes back as a null pointer.
    if (data == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Runs a statement with no parameters that yields one integer; the SQLite result code comes back.
int QueryInt(sqlite3* db, const char* sql, int64_t* value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            *value = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string* text) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            *text = ColumnBytes(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// The player-facing reason an inspection query failed.
std::string DescribeOpenFailure(sqlite3* db, int rc, const std::filesystem::path& file) {
    const std::string detail = sqlite3_errmsg(db);
    const std::string untouched = "; the file was left untouched";
    if ((rc & 0xff) == SQLITE_NOTADB) {
        return file.string() + " is not a preference store (not a database file)" + untouched;
    }
    if ((rc & 0xff) == SQLITE_CORRUPT) {
        return "preference store " + file.string() + " is damaged (" + detail + ")" + untouched;
    }
    return "cannot read preference store " + file.string() + ": " + detail;
}

// The folders whose entries must reach the disk for the file to survive a power loss: the file's
// own folder, and the parent of every folder about to be created for it.
std::vector<std::filesystem::path> FoldersToSync(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::vector<std::filesystem::path> folders{folder};
    std::error_code ec;
    while (!std::filesystem::exists(folder, ec)) {
        std::filesystem::path parent = folder.parent_path();
        if (parent.empty()) parent = ".";
        if (parent == folder) break;
        folder = parent;
        folders.push_back(folder);
    }
    return folders;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder at all; their entries are as safe as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// What a failed call on `db` with result `rc` means for the caller: a lock held elsewhere or a full
// disk pass with time; anything else does not.
StoreFailure Classify(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return StoreFailure::Busy;
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) return StoreFailure::Full;
    return StoreFailure::Other;
}

void Fail(const std::string& message, StoreFailure kind, std::string* error, StoreFailure* failure) {
    // The player reads this reason first; the store's own detail follows it.
    const std::string told = kind == StoreFailure::Full ? "the disk is full (" + message + ")" : message;
    Log::Warning("PreferenceStore: " + told);
    if (error != nullptr) *error = told;
    if (failure != nullptr) *failure = kind;
}

} // namespace

PreferenceWrite PreferenceWrite::Int(std::string key, int32_t value) {
    return {std::move(key), Kind::Int, value, 0.0f, {}};
}

PreferenceWrite PreferenceWrite::Float(std::string key, float value) {
    return {std::move(key), Kind::Float, 0, value, {}};
}

PreferenceWrite PreferenceWrite::String(std::string key, std::string value) {
    return {std::move(key), Kind::String, 0, 0.0f, std::move(value)};
}

PreferenceWrite PreferenceWrite::Delete(std::string key) {
    return {std::move(key), Kind::Delete, 0, 0.0f, {}};
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file, std::string* error,
                                                       StoreFailure* failure) {
    std::vector<std::filesystem::path> folders = FoldersToSync(file);
    std::error_code ec;
    std::filesystem::create_directories(folders.front(), ec);
    if (ec) {
        const bool full = ec == std::errc::no_space_on_device || ec.value() == EDQUOT;
        Fail("cannot create the folder of " + file.string() + ": " + ec.message(),
             full ? StoreFailure::Full : StoreFailure::Other, error, failure);
        return nullptr;
    }
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // The store owns the handle from here on, even a failed one, so every path closes it.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(file, std::move(folders), handle));
    if (rc != SQLITE_OK) {
        Fail("cannot open " + file.string() + ": " + sqlite3_errmsg(handle), Classify(handle, rc), error, failure);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, kOpenBusyTimeoutMs);
    bool isFresh = false;
    std::string problem = store->Inspect(&isFresh);
    if (problem.empty()) problem = store->Configure();
    if (problem.empty() && isFresh) problem = store->CreateSchema();
    if (problem.empty()) problem = store->PrepareStatements();
    if (!problem.empty()) {
        Fail(problem, Classify(handle, sqlite3_extended_errcode(handle)), error, failure);
        return nullptr;
    }
    // From here on the store is written from the frame loop: a write that meets another process's
    // lock fails at once and is tried again at the next save, rather than freezing the game.
    sqlite3_busy_timeout(handle, 0);
    return store;
}

PreferenceStore::PreferenceStore(std::filesystem::path file, std::vector<std::filesystem::path> foldersToSync,
                                 sqlite3* handle)
    : path(std::move(file)), syncFolders(std::move(foldersToSync)), db(handle) {}

PreferenceStore::~PreferenceStore() {
    for (sqlite3_stmt* statement :
         {selectValue, upsertValue, deleteValue, deleteAllValues, beginBatch, commitBatch, rollbackBatch}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
}

// Reads only, so a file that turns out not to be ours is never written to.
std::string PreferenceStore::Inspect(bool* isFresh) const {
    if (sqlite3_db_readonly(db, "main") == 1) return "cannot write to " + path.string() + " (no permission)";
    int64_t objects = 0;
    int64_t applicationId = 0;
    int64_t version = 0;
    int rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &objects);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA application_id", &applicationId);
    if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", &version);
    if (rc != SQLITE_OK) return DescribeOpenFailure(db, rc, path);
    if (applicationId != kApplicationId && (applicationId != 0 || objects != 0)) {
        return path.string() + " is a database of another program, not a preference store; it was left untouched";
    }
    if (version > kSchemaVersion) {
        return path.string() + " was written by a newer version of the game; it was left untouched";
    }
    // A brand-new file, or one whose creation was cut short before its schema committed.
    *isFresh = objects == 0;
    if (*isFresh) return {};
    std::string verdict;
    rc = QueryText(db, "PRAGMA quick_check(1)", &verdict);
    if (rc != SQLITE_OK) return DescribeOpenFailure(db, rc, path);
    if (verdict != "ok") {
        return "preference store " + path.string() + " is damaged (" + verdict + "); it was left untouched";
    }
    return {};
}

std::string PreferenceStore::Configure() {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return "cannot set up " + path.string() + ": " + sqlite3_errmsg(db);
    walMode = mode == "wal";
    // With WAL, NORMAL makes a commit safe from a killed process and leaves power loss to Flush.
    // Without WAL (a file system with no shared memory), every commit pays for its own sync.
    const char* sync = walMode ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if (!walMode) Log::Warning("PreferenceStore: " + path.string() + " cannot use WAL; every write will sync");
    rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return "cannot set up " + path.string() + ": " + sqlite3_errmsg(db);
    return {};
}

// One transaction, so a process killed while creating the file leaves it empty, never half made.
std::string PreferenceStore::CreateSchema() {
    const std::string sql = "BEGIN IMMEDIATE;"
                            "CREATE TABLE IF NOT EXISTS preference ("
                            "  key BLOB PRIMARY KEY NOT NULL,"
                            "  kind INTEGER NOT NULL,"
                            "  value);"
                            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
                            "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    std::string message = "cannot create the store in " + path.string() + ": " + sqlite3_errmsg(db);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return message;
}

std::string PreferenceStore::PrepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&selectValue, "SELECT kind, value FROM preference WHERE key = ?1"},
        {&upsertValue, "INSERT INTO preference (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&deleteValue, "DELETE FROM preference WHERE key = ?1"},
        {&deleteAllValues, "DELETE FROM preference"},
        {&beginBatch, "BEGIN IMMEDIATE"},
        {&commitBatch, "COMMIT"},
        {&rollbackBatch, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            return "cannot read preference store " + path.string() + ": " + sqlite3_errmsg(db);
        }
    }
    return {};
}

template <typename Read>
bool PreferenceStore::ReadValue(const std::string& key, PreferenceWrite::Kind kind, Read read) const {
    const StatementReset reset(selectValue);
    BindBytes(selectValue, 1, key);
    const int rc = sqlite3_step(selectValue);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Warn("cannot read a value");
        return false;
    }
    if (sqlite3_column_int(selectValue, 0) != KindCode(kind)) return false;
    return read(selectValue);
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t defaultValue) const {
    int32_t value = defaultValue;
    ReadValue(key, PreferenceWrite::Kind::Int, [&value](sqlite3_stmt* row) {
        const int64_t stored = sqlite3_column_int64(row, 1);
        // Only a file edited by hand holds more; such a value is not an int of ours.
        if (stored < std::numeric_limits<int32_t>::min() || stored > std::numeric_limits<int32_t>::max()) return false;
        value = static_cast<int32_t>(stored);
        return true;
    });
    return value;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    float value = defaultValue;
    ReadValue(key, PreferenceWrite::Kind::Float, [&value](sqlite3_stmt* row) {
        // SQLite stores a NaN as NULL.
        value = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                           : static_cast<float>(sqlite3_column_double(row, 1));
        return true;
    });
    return value;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value = defaultValue;
    ReadValue(key, PreferenceWrite::Kind::String, [&value](sqlite3_stmt* row) {
        value = ColumnBytes(row, 1);
        return true;
    });
    return value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    const StatementReset reset(selectValue);
    BindBytes(selectValue, 1, key);
    const int rc = sqlite3_step(selectValue);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Warn("cannot read a value");
    return rc == SQLITE_ROW;
}

bool PreferenceStore::SetInt(const std::string& key, int32_t value) {
    return Apply({PreferenceWrite::Int(key, value)});
}

bool PreferenceStore::SetFloat(const std::string& key, float value) {
    return Apply({PreferenceWrite::Float(key, value)});
}

bool PreferenceStore::SetString(const std::string& key, const std::string& value) {
    return Apply({PreferenceWrite::String(key, value)});
}

bool PreferenceStore::DeleteKey(const std::string& key) { return Apply({PreferenceWrite::Delete(key)}); }

bool PreferenceStore::DeleteAll() {
    failure = StoreFailure::None;
    if (!StepOnce(beginBatch, "begin a write")) return false;
    if (!StepOnce(deleteAllValues, "delete every value") || !StepOnce(commitBatch, "commit")) {
        RollbackBatch();
        return false;
    }
    return true;
}

bool PreferenceStore::Apply(const std::vector<PreferenceWrite>& writes) {
    failure = StoreFailure::None;
    if (writes.empty()) return true;
    if (!StepOnce(beginBatch, "begin a write")) return false;
    for (const PreferenceWrite& write : writes) {
        if (!ExecuteWrite(write)) {
            RollbackBatch();
            return false;
        }
    }
    if (!StepOnce(commitBatch, "commit")) {
        RollbackBatch();
        return false;
    }
    return true;
}

bool PreferenceStore::Flush() {
    failure = StoreFailure::None;
    if (walMode) {
        int logFrames = 0;
        int copiedFrames = 0;
        // A FULL checkpoint syncs the WAL, copies it into the main file and syncs that file. Only when
        // every frame was copied is nothing left that power loss could take back.
        const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
        if (rc != SQLITE_OK) return Failed(rc, "copy every write into the main file");
        // Frames left over: another connection still reads them. That passes like a held lock.
        if (logFrames != copiedFrames) return Failed(SQLITE_BUSY, "copy every write into the main file");
    }
    if (!SyncFolders()) {
        failure = StoreFailure::Other;
        Warn("cannot sync the store's folder");
        return false;
    }
    return true;
}

bool PreferenceStore::ExecuteWrite(const PreferenceWrite& write) {
    sqlite3_stmt* statement = write.kind == PreferenceWrite::Kind::Delete ? deleteValue : upsertValue;
    int rc = BindBytes(statement, 1, write.key);
    if (write.kind != PreferenceWrite::Kind::Delete && rc == SQLITE_OK) {
        rc = sqlite3_bind_int(statement, 2, KindCode(write.kind));
    }
    if (rc == SQLITE_OK) {
        switch (write.kind) {
        case PreferenceWrite::Kind::Int: rc = sqlite3_bind_int(statement, 3, write.intValue); break;
        case PreferenceWrite::Kind::Float: rc = sqlite3_bind_double(statement, 3, double{write.floatValue}); break;
        case PreferenceWrite::Kind::String: rc = BindBytes(statement, 3, write.stringValue); break;
        case PreferenceWrite::Kind::Delete: break;
        }
    }
    // A value too big to bind would otherwise go in as NULL and lose the player's text.
    if (rc != SQLITE_OK) {
        failure = StoreFailure::Other;
        Warn("cannot bind a value");
        sqlite3_clear_bindings(statement);
        return false;
    }
    return StepOnce(statement, write.kind == PreferenceWrite::Kind::Delete ? "delete a value" : "write a value");
}

// Steps a statement that yields no rows and resets it; a failure is logged with `what`.
bool PreferenceStore::StepOnce(sqlite3_stmt* statement, const char* what) {
    const StatementReset reset(statement);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    return Failed(rc, what);
}

// Notes why a step failed (the first reason of a batch wins) and logs it with `what`.
bool PreferenceStore::Failed(int rc, const char* what) {
    if (failure == StoreFailure::None) failure = Classify(db, rc);
    Warn(std::string("cannot ") + what);
    return false;
}

// A failed COMMIT may already have rolled back on its own; a second ROLLBACK would only fail.
void PreferenceStore::RollbackBatch() {
    if (sqlite3_get_autocommit(db) != 0) return;
    const StatementReset reset(rollbackBatch);
    if (sqlite3_step(rollbackBatch) != SQLITE_DONE) Warn("cannot roll back a failed write");
}

bool PreferenceStore::SyncFolders() const {
    bool synced = true;
    for (const std::filesystem::path& folder : syncFolders) synced = SyncFolder(folder) && synced;
    return synced;
}

void PreferenceStore::Warn(const std::string& what) const {
    Log::Warning("PreferenceStore: " + what + " in " + path.string() + ": " + sqlite3_errmsg(db));
}

} // namespace lumo
