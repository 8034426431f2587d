#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// One value write inside a batch; a Delete removes the key.
struct PreferenceWrite {
    enum class Kind { Int, Float, String, Delete };

    static PreferenceWrite Int(std::string key, int32_t value);
    static PreferenceWrite Float(std::string key, float value);
    static PreferenceWrite String(std::string key, std::string value);
    static PreferenceWrite Delete(std::string key);

    std::string key;         // any bytes; compared byte for byte
    Kind kind = Kind::Delete;
    int32_t intValue = 0;    // read when kind is Int
    float floatValue = 0;    // read when kind is Float
    std::string stringValue; // read when kind is String; any bytes
};

// Why the last write or flush failed. Busy: another process holds the store's write lock; Full:
// the disk (or the file system's quota) has no room left. Both pass, so a later try can succeed.
enum class StoreFailure { None, Busy, Full, Other };

// The game's only persistence: typed values under string keys in one SQLite file. A write that
// returned true survives a killed process; a Flush that returned true survives a power loss.
// The program owns one store; it is not thread-safe, so one thread uses it. Once open, a write
// never waits for another process's lock: it fails at once (StoreFailure::Busy) so the frame loop
// never stalls, and the caller tries again later.
class PreferenceStore {
public:
    // Opens or creates the store file (its folder is created). nullptr and a message in *error when it
    // cannot (no permission, not a database, a full disk...), and why in *failure (Full for a full
    // disk). A file that is not a store is never overwritten.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file, std::string* error = nullptr,
                                                 StoreFailure* failure = nullptr);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key missing or holding another type reads as the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    // Each returns true when committed; a key keeps only its last value and type.
    bool SetInt(const std::string& key, int32_t value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();
    // All or nothing, in one transaction; later writes to a key win over earlier ones.
    bool Apply(const std::vector<PreferenceWrite>& writes);
    // Durable against power loss when true.
    bool Flush();

    const std::filesystem::path& Path() const { return path; }
    // Why the last write or flush that failed did; None after one that succeeded.
    StoreFailure lastFailure() const { return failure; }

private:
    PreferenceStore(std::filesystem::path file, std::vector<std::filesystem::path> foldersToSync, sqlite3* handle);

    std::filesystem::path path;
    std::vector<std::filesystem::path> syncFolders; // the file's folder and the parents of folders Open created
    sqlite3* db = nullptr;
    StoreFailure failure = StoreFailure::None; // of the last write or flush
    bool walMode = true;                    // false when the file system refused WAL; then every commit syncs
    sqlite3_stmt* selectValue = nullptr;    // kind and value of one key
    sqlite3_stmt* upsertValue = nullptr;
    sqlite3_stmt* deleteValue = nullptr;
    sqlite3_stmt* deleteAllValues = nullptr;
    sqlite3_stmt* beginBatch = nullptr;     // takes the write lock up front
    sqlite3_stmt* commitBatch = nullptr;
    sqlite3_stmt* rollbackBatch = nullptr;

    // Open's steps after the file is open; each returns a message for the player's log, empty on success.
    std::string Inspect(bool* isFresh) const;
    std::string Configure();
    std::string CreateSchema();
    std::string PrepareStatements();

    // Runs `read` on the row of `key` with the expected kind; false when there is none.
    template <typename Read>
    bool ReadValue(const std::string& key, PreferenceWrite::Kind kind, Read read) const;
    bool ExecuteWrite(const PreferenceWrite& write);
    bool StepOnce(sqlite3_stmt* statement, const char* what);
    void RollbackBatch();
    bool SyncFolders() const;
    void Warn(const std::string& what) const;
    bool Failed(int rc, const char* what);
};

} // namespace lumo
